// The reference command catalogue: its 126 rows, their labels, examples and the one-time build.
#include "Velmoras/actions/engine/catalog/CommandCatalog.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

const CommandCatalogItem& row(int number) { return commandCatalogItems().at(number - 1); }

std::vector<int> rowsWhere(const std::function<bool(const CommandCatalogItem&)>& test) {
    std::vector<int> rows;
    const QList<CommandCatalogItem>& items = commandCatalogItems();
    for (qsizetype i = 0; i < items.size(); ++i)
        if (test(items[i])) rows.push_back(int(i + 1));
    return rows;
}

TEST(CommandCatalogTest, HoldsItsRowsWithTheirRiskLabels) {
    const QList<CommandCatalogItem>& items = commandCatalogItems();
    ASSERT_EQ(items.size(), 126);
    QMap<ActionRisk, int> risks;
    for (const CommandCatalogItem& item : items) ++risks[item.risk];
    EXPECT_EQ(risks, (QMap<ActionRisk, int>{{ActionRisk::safe, 97}, {ActionRisk::advanced, 22}, {ActionRisk::aggressive, 7}}));
    EXPECT_EQ(rowsWhere([](const CommandCatalogItem& i) { return i.risk == ActionRisk::aggressive; }),
              (std::vector<int>{24, 30, 38, 63, 69, 108, 118}));
    EXPECT_EQ(row(1).command, u"sw_vers"_s);
    EXPECT_EQ(row(126).command, u"taskpolicy -b <cmd>"_s);
    EXPECT_EQ(row(126).example, u"taskpolicy -b rsync -a /source /dest"_s);
    for (const CommandCatalogItem& item : items) {
        EXPECT_FALSE(item.command.isEmpty());
        EXPECT_FALSE(item.example.isEmpty());
        EXPECT_FALSE(item.description.isEmpty()) << item.command.toStdString();
    }
}

TEST(CommandCatalogTest, ExamplesAndTheirSudoPrefix) {
    EXPECT_EQ(rowsWhere([](const CommandCatalogItem& i) { return i.example == i.command; }).size(), 44u);
    EXPECT_EQ(rowsWhere([](const CommandCatalogItem& i) { return i.example.startsWith(u"sudo "_s); }),
              (std::vector<int>{10, 11, 13, 29, 30, 35, 36, 38, 43, 49, 50, 55, 56, 62, 63, 64, 66, 67, 69, 91, 97, 104,
                                105, 106, 108, 115, 121}));
    // The prefix says nothing of the risk: nine of these rows are safe.
    EXPECT_EQ(rowsWhere([](const CommandCatalogItem& i) {
                  return i.example.startsWith(u"sudo "_s) && i.risk == ActionRisk::safe;
              }).size(),
              9u);
    EXPECT_EQ(rowsWhere([](const CommandCatalogItem& i) { return i.example.contains(u"<pid>"_s); }),
              (std::vector<int>{88, 90, 95}));
}

TEST(CommandCatalogTest, ExamplesWithQuotesStayPlainText) {
    EXPECT_EQ(row(99).example, uR"(sysctl hw.perflevel0.l2cachesize | awk '{printf "%.0f MB", $2/1048576}')"_s);
    EXPECT_EQ(row(100).example, uR"(sysctl hw.perflevel1.l2cachesize | awk '{printf "%.0f MB", $2/1048576}')"_s);
    EXPECT_EQ(row(109).example, uR"(ioreg -r -c IOPlatformExpertDevice | grep -E '"Model"|platform-name')"_s);
    EXPECT_EQ(row(24).command, u"tmutil thinlocalsnapshots / <bytes> <urgence>"_s);
    EXPECT_TRUE(row(58).example.contains(u"/Applications/MonApp.app"_s));
}

TEST(CommandCatalogTest, RepeatedCommandsAreRowsOfTheirOwn) {
    EXPECT_EQ(row(3).command, u"vm_stat"_s);
    EXPECT_EQ(row(84).command, u"vm_stat"_s);
    EXPECT_EQ(row(4).command, u"memory_pressure"_s);
    EXPECT_EQ(row(85).command, u"memory_pressure"_s);
    EXPECT_EQ(row(11).command, u"purge"_s);
    EXPECT_EQ(row(97).command, u"purge"_s);
    EXPECT_EQ(row(11).example, u"sudo purge"_s);
    EXPECT_EQ(row(97).example, u"sudo purge"_s);
    EXPECT_EQ(row(76).command, row(83).command);
    EXPECT_TRUE(row(76).example.endsWith(u"-float 0.2; killall Dock"_s));
    EXPECT_TRUE(row(83).example.endsWith(u"-float 0; killall Dock"_s));
    QSet<QUuid> ids;
    for (const CommandCatalogItem& item : commandCatalogItems()) ids.insert(item.id);
    EXPECT_EQ(ids.size(), 126);
}

TEST(CommandCatalogTest, CategoriesRunInTheirOrder) {
    QMap<ActionCategory, int> counts;
    QList<ActionCategory> runs;
    for (const CommandCatalogItem& item : commandCatalogItems()) {
        ++counts[item.category];
        if (runs.isEmpty() || runs.last() != item.category) runs.append(item.category);
    }
    EXPECT_EQ(counts, (QMap<ActionCategory, int>{
                          {ActionCategory::diagnostics, 9}, {ActionCategory::cleanup, 2}, {ActionCategory::caches, 10},
                          {ActionCategory::snapshots, 6}, {ActionCategory::services, 7}, {ActionCategory::power, 9},
                          {ActionCategory::network, 11}, {ActionCategory::security, 10},
                          {ActionCategory::backgroundItems, 1}, {ActionCategory::maintenance, 5},
                          {ActionCategory::finder, 5}, {ActionCategory::tweaks, 8}, {ActionCategory::ram, 14},
                          {ActionCategory::applesilicon, 14}, {ActionCategory::macos26, 15}}));
    // Services come in two runs (rows 28 to 30 and 61 to 64); every other category in one.
    EXPECT_EQ(runs.size(), 16);
    EXPECT_EQ(runs.count(ActionCategory::services), 2);
    for (int number : {28, 29, 30, 61, 62, 63, 64}) EXPECT_EQ(row(number).category, ActionCategory::services) << number;
    EXPECT_EQ(row(65).category, ActionCategory::backgroundItems);
}

TEST(CommandCatalogTest, BuiltOnceInTheLanguageOfTheFirstRead) {
    const QList<CommandCatalogItem>& first = commandCatalogItems();
    const QString description = first.first().description;
    ASSERT_TRUE(description == u"Version et build macOS."_s || description == u"macOS version and build."_s);
    const QString other = description == u"Version et build macOS."_s ? u"english"_s : u"french"_s;
    SettingsStore::standard().setValue(appLanguageDefaultsKey, other);
    const QList<CommandCatalogItem>& second = commandCatalogItems();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.first().description, description);
    for (qsizetype i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].id, second[i].id);
}

}  // namespace
}  // namespace velmoras
