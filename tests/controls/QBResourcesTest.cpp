/*
 * Checks that icon lookups cover their whole range and nothing beyond it, that an icon follows the
 * theme, and that core texts pass through an installed Qt translator.
 */
#include "controls/QBResources.h"

#include "controls/Conversions.h"
#include "core/base/Callback.h"
#include "core/base/Localized.h"
#include "core/base/ScopeExit.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace QB;

namespace {

TEST(Resources, EveryTypeHasAnImageOfItsSizeAndNoOtherNumberHas)
{
    const std::tuple<QIcon (*)(int), int, QSize> tables[] = {
        {QBResources::qb16x16IconWithType, 17, {16, 16}},
        {QBResources::qb42x42IconWithType, 7, {42, 42}},
        {QBResources::qb56x42IconWithType, 1, {56, 42}},
        {QBResources::qbCustomCursorWithType, 2, {24, 16}},
    };
    for (const auto& [lookUp, count, size] : tables) {
        // Valid types run from 0 to count - 1: with 17 icons, 16 is the last, and both -1 and 17
        // must give a null icon.
        for (int type = 0; type < count; ++type)
            EXPECT_EQ(lookUp(type).availableSizes(), QList{size}) << type << " of " << count;
        EXPECT_TRUE(lookUp(-1).isNull());
        EXPECT_TRUE(lookUp(count).isNull());
    }
}

TEST(Resources, AnImageFollowsTheTheme)
{
    const QIcon image = QBResources::qb16x16IconWithType(QB16x16IconTypeAdd);
    // Each call renders the same QIcon again, so the second reading shows the new theme without
    // another lookup.
    const auto ink = [&] { return image.pixmap(16).toImage().pixelColor(7, 7); };
    EXPECT_LT(ink().lightness(), 128);

    // The theme hook is global; it is put back on leaving the test, so that later tests do not run
    // dark.
    const ScopeExit restore([] { Callback::isDarkTheme = Callback::DefaultImpl::isDarkTheme_default; });
    Callback::isDarkTheme = [] { return true; };
    EXPECT_GT(ink().lightness(), 128);
}

TEST(Resources, TextsOfTheCoreGoThroughQtsTranslation)
{
    struct : QTranslator {
        bool isEmpty() const override { return false; }
        QString translate(const char* context, const char* key, const char*, int) const override
        {
            // The null string means no translation, so Qt falls back to the source text, as
            // "Build" shows below.
            return context == QString(TranslationContext) && key == QString("Main Query") ? "Hauptabfrage" : QString();
        }
    } german;
    // A QTranslator removes itself from the application when destroyed, so this one ends with the
    // test.
    QCoreApplication::installTranslator(&german);
    EXPECT_EQ(Localized::MainQuery.text(), "Hauptabfrage");
    EXPECT_EQ(localizedText("Build"), "Build");
}

} // namespace
