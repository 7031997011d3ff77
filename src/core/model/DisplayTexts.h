// What the user reads for the values of the model's enumerations. A value outside its enumeration gives "".
#pragma once

#include "core/model/Enums.h"

#include <string>

namespace QB::Tools {

std::string obtainInvalidReasonString(InvalidReason reason);
std::string obtainCompareOperatorText(CompareOp op);
std::string obtainJoinTypeDisplayText(JoinType type);

} // namespace QB::Tools
