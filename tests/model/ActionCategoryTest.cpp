/*
 * Pins down what each action category carries: its raw text, its colour, the icon it wants and the
 * icon that is drawn. One table feeds both the parameterised checks and the check of declaration
 * order, so a new category needs a row at the matching position. The remaining tests cover exact
 * parsing from text, hashing, and how an icon is replaced when the symbol catalogue lacks it.
 */
#include "Velmoras/model/ActionCategory.h"
#include "Velmoras/model/SymbolCatalog.h"

#include <QSet>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace Qt::StringLiterals;

namespace {

using velmoras::AccentColor;
using velmoras::ActionCategory;
using velmoras::SystemColor;

// The name is kept apart from the raw text because it becomes part of a test name, where spaces,
// accents and signs as in "Finder & UI" are not allowed.
struct CategoryCase {
    const char* name;
    ActionCategory category;
    QString raw;
    AccentColor color;
    QString icon;
};

// Short forms that keep the table rows readable: one for named system colours, one for fixed
// components.
AccentColor sys(SystemColor c) { return AccentColor::system(c); }
AccentColor rgb(double r, double g, double b) { return AccentColor::srgb(r, g, b); }

// The rows stand in the order of the enum's declaration, which a test below relies on. The static
// table is built once and returned by reference, so every caller reads the same rows.
const std::vector<CategoryCase>& categoryTable() {
    static const std::vector<CategoryCase> table{
        {"diagnostics", ActionCategory::diagnostics, u"Diagnostic"_s, sys(SystemColor::blue), u"stethoscope"_s},
        {"cleanup", ActionCategory::cleanup, u"Nettoyage"_s, sys(SystemColor::orange), u"trash.fill"_s},
        {"caches", ActionCategory::caches, u"Caches"_s, sys(SystemColor::yellow), u"archivebox.fill"_s},
        {"ram", ActionCategory::ram, u"Mémoire RAM"_s, rgb(0.6, 0.2, 1.0), u"memorychip.fill"_s},
        {"snapshots", ActionCategory::snapshots, u"Snapshots"_s, sys(SystemColor::teal), u"clock.arrow.2.circlepath"_s},
        {"apps", ActionCategory::apps, u"Applications"_s, sys(SystemColor::purple), u"app.badge.fill"_s},
        {"finder", ActionCategory::finder, u"Finder & UI"_s, sys(SystemColor::cyan), u"folder.fill"_s},
        {"power", ActionCategory::power, u"Énergie"_s, sys(SystemColor::green), u"bolt.fill"_s},
        {"network", ActionCategory::network, u"Réseau"_s, sys(SystemColor::indigo), u"network"_s},
        {"security", ActionCategory::security, u"Sécurité"_s, sys(SystemColor::red), u"lock.shield.fill"_s},
        {"services", ActionCategory::services, u"Services"_s, sys(SystemColor::gray), u"gearshape.2.fill"_s},
        {"maintenance", ActionCategory::maintenance, u"Maintenance"_s, sys(SystemColor::brown),
         u"wrench.and.screwdriver.fill"_s},
        {"tweaks", ActionCategory::tweaks, u"Tweaks macOS"_s, sys(SystemColor::pink), u"slider.horizontal.3"_s},
        {"applesilicon", ActionCategory::applesilicon, u"Apple Silicon"_s, rgb(0.0, 0.78, 0.45), u"cpu.fill"_s},
        {"macos26", ActionCategory::macos26, u"macOS 26 / Tahoe"_s, rgb(0.4, 0.6, 1.0), u"sparkles"_s},
        {"backgroundItems", ActionCategory::backgroundItems, u"Background Items"_s, sys(SystemColor::mint),
         u"rectangle.3.group.fill"_s},
        {"storage", ActionCategory::storage, u"Stockage"_s, rgb(0.9, 0.55, 0.1), u"internaldrive.fill"_s},
        {"developer", ActionCategory::developer, u"Développeur"_s, rgb(0.15, 0.65, 0.55), u"hammer.fill"_s},
        {"display", ActionCategory::display, u"Affichage & Polices"_s, rgb(0.45, 0.35, 0.85), u"textformat.size"_s},
        {"input", ActionCategory::input, u"Clavier & Saisie"_s, rgb(0.1, 0.7, 0.7), u"keyboard.fill"_s},
        {"safari", ActionCategory::safari, u"Safari"_s, rgb(0.0, 0.48, 1.0), u"safari.fill"_s},
        {"timeMachine", ActionCategory::timeMachine, u"Time Machine"_s, rgb(0.2, 0.7, 0.4),
         u"externaldrive.connected.to.line.below.fill"_s},
    };
    return table;
}

// Failure messages name the case rather than dumping its bytes.
void PrintTo(const CategoryCase& c, std::ostream* os) { *os << c.name; }

class ActionCategoryTableTest : public testing::TestWithParam<CategoryCase> {};

// Text and category must convert both ways without loss, so a changed accent or letter in a raw
// value shows up here.
TEST_P(ActionCategoryTableTest, RawValueColourAndIcon) {
    const CategoryCase& c = GetParam();
    EXPECT_EQ(velmoras::rawValue(c.category), c.raw);
    EXPECT_EQ(velmoras::fromRaw<ActionCategory>(c.raw), c.category);
    EXPECT_EQ(velmoras::color(c.category), c.color);
    // Holds for named colours and for those given by components: no category is drawn translucent.
    EXPECT_EQ(velmoras::color(c.category).rgba().alpha, 1.0);
    // The wanted name does not depend on the catalogue; iconName below does, and may return
    // something else.
    EXPECT_EQ(velmoras::wantedIconName(c.category), c.icon);
    // Drawn as wanted whenever the icon set has the symbol.
    velmoras::ScopedSymbolCatalog catalog({c.icon});
    EXPECT_EQ(velmoras::iconName(c.category), c.icon);
}

INSTANTIATE_TEST_SUITE_P(Table, ActionCategoryTableTest, testing::ValuesIn(categoryTable()),
                         [](const testing::TestParamInfo<CategoryCase>& info) { return std::string(info.param.name); });

// Compares whole lists, so a category that is missing from the table, listed twice or out of place
// fails here, even though the row-by-row checks would pass.
TEST(ActionCategoryTest, CasesInDeclarationOrder) {
    std::vector<ActionCategory> expected;
    for (const CategoryCase& c : categoryTable()) expected.push_back(c.category);
    EXPECT_EQ(velmoras::allCases<ActionCategory>(), expected);
}

// Near misses give no value: a French wording, lower case, an added "s", a dropped accent, a
// trailing space. Nothing is trimmed, folded or translated on the way in.
TEST(ActionCategoryTest, ConstructionFromTextIsExact) {
    EXPECT_EQ(velmoras::fromRaw<ActionCategory>(u"Background Items"), ActionCategory::backgroundItems);
    for (const QString& text : {u"Éléments en arrière-plan"_s, u"diagnostic"_s, u"Diagnostics"_s, u"Background items"_s,
                                u"Memoire RAM"_s, u"Energie"_s, u"Safari "_s, u""_s})
        EXPECT_EQ(velmoras::fromRaw<ActionCategory>(text), std::nullopt) << text.toStdString();
}

// The hash with a seed equals that of the raw text with the same seed, here 7.
TEST(ActionCategoryTest, HashesByRawValue) {
    for (ActionCategory c : velmoras::allCases<ActionCategory>())
        EXPECT_EQ(qHash(c, 7), qHash(velmoras::rawValue(c), 7));
    // The repeated category collapses, so three entries leave two.
    QSet<ActionCategory> set{ActionCategory::ram, ActionCategory::ram, ActionCategory::input};
    EXPECT_EQ(set.size(), 2);
}

TEST(ActionCategoryTest, IconsResolveWithTheGridFallback) {
    // The built-in catalogue lacks the newer Time Machine symbol: its older replacement is drawn.
    EXPECT_EQ(velmoras::iconName(ActionCategory::timeMachine), u"externaldrive.fill"_s);
    // A symbol that the built-in catalogue has is drawn under its own name.
    EXPECT_EQ(velmoras::iconName(ActionCategory::diagnostics), u"stethoscope"_s);
    {
        // With the grid as the only symbol, a missing "stethoscope" falls back to it. Time Machine
        // takes another path: its replacement "externaldrive.fill" is missing too, and the result
        // is "circle" although the grid is there.
        velmoras::ScopedSymbolCatalog catalog({u"square.grid.2x2.fill"_s});
        EXPECT_EQ(velmoras::iconName(ActionCategory::diagnostics), u"square.grid.2x2.fill"_s);
        // A listed symbol goes to its replacement, never to the fallback.
        EXPECT_EQ(velmoras::iconName(ActionCategory::timeMachine), u"circle"_s);
    }
    // The block above has ended the previous catalogue's life. With no symbols at all even the
    // grid is missing, and "circle" is the last resort.
    velmoras::ScopedSymbolCatalog empty({});
    EXPECT_EQ(velmoras::iconName(ActionCategory::safari), u"circle"_s);
}

}  // namespace
