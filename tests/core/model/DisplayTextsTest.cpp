/*
 * Tests that display texts pass through an installable lookup where they are words and bypass it
 * where they are symbols, and that values outside an enum give an empty text.
 */
#include "core/model/DisplayTexts.h"

#include "core/base/Localized.h"
#include "core/base/ScopeExit.h"

#include <gtest/gtest.h>

namespace QB::Tools {
namespace {

TEST(DisplayTexts, WordsAreLookedUpAndSymbolsAreNot)
{
    EXPECT_EQ(obtainCompareOperatorText(CompareOpNotInList), "is not in list");
    EXPECT_EQ(obtainJoinTypeDisplayText(JoinTypeCustom), "[Custom Join]");

    setTextLookup([](const char* key) { return "«" + std::string(key) + "»"; });
    // The lookup outlives the test that installs it, so it is taken out again on leaving the
    // scope; otherwise later tests would get their texts in guillemets.
    const ScopeExit restore([] { setTextLookup(nullptr); });
    EXPECT_EQ(obtainCompareOperatorText(CompareOpGreaterOrEqual), ">=");
    EXPECT_EQ(obtainCompareOperatorText(CompareOpLike), "«is like»");
    EXPECT_EQ(obtainCompareOperatorText(CompareOpCustom), "[«Custom»]");
    EXPECT_EQ(obtainInvalidReasonString(InvalidReasonJoinTypeEmpty), "«Join Type is empty»");
    EXPECT_EQ(obtainCompareOperatorText(CompareOp(22)), "");
    EXPECT_EQ(obtainInvalidReasonString(InvalidReasonDistinctOnNotFirst),
              "«With DISTINCT ON, sort first by its expressions»");
    EXPECT_EQ(obtainInvalidReasonString(InvalidReason(InvalidReasonJoinMatchLost + 1)), "");
}

} // namespace
} // namespace QB::Tools
