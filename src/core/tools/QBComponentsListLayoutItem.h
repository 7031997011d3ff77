// One row of a QBComponentsListLayout.
#pragma once

#include "core/base/WeakRef.h"
#include "core/model/AbstractQueryComponent.h"

namespace QB {

struct QBComponentsListLayoutItem {
    /// Null in a closing row and a placeholder, and once somebody else's edit has removed the component.
    WeakRef<AbstractQueryComponent> component;
    int level = 0;                                 ///< how many brackets stand around the row
    QBComponentsListLayoutItem* partner = nullptr; ///< in a closing row, its opening row
    bool placeholder = false;                      ///< the row stands for an empty clause or bracket
    bool lastAtLevel = false;                      ///< the next row is less deep, or there is none

private:
    friend class QBComponentsListLayout;
    int _row = 0; ///< where it stood when it was last in the list
};

} // namespace QB
