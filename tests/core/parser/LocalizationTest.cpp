/*
 * Checks the translation of French result texts into English, from single strings through whole
 * rows to complete parser results. The language is shared state: useLanguage sets it, and
 * translate, localizeRows and parse read it when they are called, so a test that depends on it
 * must set it first. With the "system" setting the code comes from the preferred languages, which
 * ScopedPreferredLanguages replaces for the length of a block. The last suite runs parse from
 * title and output to English rows, which exercises parsing and translation together.
 */
#include "Velmoras/core/parser/Localization.h"
#include "Velmoras/core/parser/OutputParser.h"

#include "Velmoras/platform/PreferredLanguages.h"

#include "tests/core/parser/ParserTestSupport.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::OutputParser;
using velmoras::test::u8;

namespace {

struct TranslateCase {
    // Only labels the case. gtest wants these names unique within an instantiation and made of
    // ASCII letters, digits or underscores.
    const char* name;
    // UTF-8 text, turned into a QString by u8() before it is compared, because the accents have to
    // survive.
    const char* french;
    const char* english;
};

class TranslateTest : public testing::TestWithParam<TranslateCase> {};

TEST_P(TranslateTest, EnglishFromTheTables) {
    velmoras::test::useLanguage(u"english"_s);
    EXPECT_EQ(translate(u8(GetParam().french)), u8(GetParam().english));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TranslateTest,
    testing::Values(
        TranslateCase{"labelTable", "Mémoire RAM", "RAM memory"},
        TranslateCase{"valueTable", "Aucun swap utilisé", "No swap used"},
        TranslateCase{"labelTableHasValuesToo", "DerivedData supprimé", "DerivedData removed"},
        TranslateCase{"resolverPair", "Mis à jour (1.1.1.1, 8.8.8.8)", "Updated (1.1.1.1, 8.8.8.8)"},
        TranslateCase{"countOfUpdates", "3 mise(s) à jour", "3 update(s)"},
        TranslateCase{"profilesBeforeDetected", "2 profil(s) détecté(s)", "2 profile(s) detected"},
        TranslateCase{"tunnels", "1 tunnel(s) détecté(s)", "1 tunnel(s) detected"},
        TranslateCase{"agents", "4 agent(s) trouvé(s)", "4 agent(s) found"},
        TranslateCase{"freedSize", "2.3G libérés", "2.3G freed"},
        TranslateCase{"entries", "5 entrée(s)", "5 entry(ies)"},
        TranslateCase{"fragmentKeepsOtherFrench", "Aucun simulateur", "No simulateur"},
        TranslateCase{"feminineNone", "Aucune réponse", "No réponse"},
        TranslateCase{"suspectFiles", "2 fichier(s) suspect(s)", "2 suspicious file(s)"},
        TranslateCase{"capitalRemoved", "Supprimé le dossier", "Removed le dossier"},
        // Texts of our parsers the three tables leave out are translated by the supplement.
        TranslateCase{"gapLabelTranslated", "Mémoire libre (système)", "Free memory (system)"},
        TranslateCase{"gapConnectionsTranslated", "Connexions réseau établies", "Established network connections"},
        TranslateCase{"gapCountTranslated", "3 connexion(s)", "3 connection(s)"},
        TranslateCase{"gapOperationTranslated", "Opération exécutée", "Operation executed"},
        TranslateCase{"wholeTextOnly", "Mémoire RAM totale", "Mémoire RAM totale"},
        TranslateCase{"empty", "", ""}),
    velmoras::test::CaseName());

// A plain TEST may share its name with the parameterised suite, since gtest registers that one
// under the prefix "Texts/".
TEST(TranslateTest, FrenchAndSystemLanguage) {
    velmoras::test::useLanguage(u"french"_s);
    EXPECT_EQ(translate(u"Mémoire RAM"_s), u"Mémoire RAM"_s);
    velmoras::test::useLanguage(u"system"_s);
    {
        // The region is dropped, so "fr-CA" counts as French. The braces end the override before
        // the next one starts.
        ScopedPreferredLanguages languages({u"fr-CA"_s});
        EXPECT_EQ(languageCode(), u"fr"_s);
        EXPECT_EQ(translate(u"Mémoire RAM"_s), u"Mémoire RAM"_s);
    }
    {
        // With no preferred language at all, English is the fallback.
        ScopedPreferredLanguages languages({});
        EXPECT_EQ(languageCode(), u"en"_s);
    }
    EXPECT_EQ(languageCode(), u"en"_s);  // the tests' default system language is English
}

// In French the list comes back as it is. In English the rows are made anew and get new ids, but
// icon, accent, mark and file path must carry over. A text without a translation ("sortie brute")
// and an empty label stay as they are.
TEST(LocalizeRowsTest, FrenchKeepsTheRowsEnglishRebuildsThem) {
    const QList<ResultRow> rows{
        ResultRow::make(u"doc"_s, u"Résultat"_s, u"Aucun"_s, ResultAccent::orange, true, u"/tmp/x"_s),
        ResultRow::make(u"terminal"_s, QString(), u"sortie brute"_s),
    };
    velmoras::test::useLanguage(u"french"_s);
    EXPECT_EQ(localizeRows(rows), rows);  // ids included

    velmoras::test::useLanguage(u"english"_s);
    const QList<ResultRow> english = localizeRows(rows);
    // Stops the test here if the size is wrong, because at() below needs both rows.
    ASSERT_EQ(english.size(), 2);
    EXPECT_NE(english.at(0).id, rows.at(0).id);
    EXPECT_NE(english.at(1).id, rows.at(1).id);
    EXPECT_EQ(velmoras::test::describe(english),
              velmoras::test::u8List({"doc|Result|None|orange|!|/tmp/x", "terminal||sortie brute||"}));
    EXPECT_TRUE(localizeRows({}).isEmpty());
}

// The same title and empty output are parsed twice with only the language changed, so a result
// kept from the first call would make the second check fail.
TEST(LocalizeRowsTest, LanguageChangeAppliesToTheNextParse) {
    velmoras::test::useLanguage(u"french"_s);
    EXPECT_EQ(parse(u"Vider la corbeille"_s, QString()).first().value, u"Vidée avec succès"_s);
    velmoras::test::useLanguage(u"english"_s);
    EXPECT_EQ(parse(u"Vider la corbeille"_s, QString()).first().value, u"Emptied successfully"_s);
}

TEST(TranslationTablesTest, SizesAndDisjointKeys) {
    // The sizes are fixed numbers: adding or removing a table entry means changing the count here
    // too.
    EXPECT_EQ(labelTranslations().size(), 102);
    EXPECT_EQ(valueTranslations().size(), 45);
    EXPECT_EQ(fragmentTranslations().size(), 16);
    // A key in both tables could have two translations, and the result would then depend on which
    // table is asked first. The key is printed on failure to find the entry.
    for (auto it = labelTranslations().cbegin(); it != labelTranslations().cend(); ++it)
        EXPECT_FALSE(valueTranslations().contains(it.key())) << it.key().toStdString();
}

}  // namespace

namespace {

struct EnglishCase {
    const char* name;
    const char* title;
    // Inline text or a "fixture:" name, resolved by caseOutput().
    const char* output;
    QStringList expected;
};

class EnglishResultsTest : public testing::TestWithParam<EnglishCase> {};

// Whole results in English mode: the texts of the tables and of our own parsers translated.
TEST_P(EnglishResultsTest, TranslatedWithTheTablesAndTheSupplement) {
    // Must come before parse(), which returns rows already in the current language.
    velmoras::test::useLanguage(u"english"_s);
    const EnglishCase& c = GetParam();
    EXPECT_EQ(velmoras::test::joined(velmoras::test::describe(parse(u8(c.title), velmoras::test::caseOutput(c.output)))),
              velmoras::test::joined(c.expected));
}

// The command outputs stay partly French in English mode, so the parsers must recognise the French
// text first and translate afterwards: "Corbeille: 3 supprimé(s), 1 échec(s), 2 restant(s)" gives
// "2 remaining, 1 failure(s)". Text taken from the output, such as "Label: A" or "Safari", is not
// translated.
INSTANTIATE_TEST_SUITE_P(
    Results, EnglishResultsTest,
    testing::Values(
        EnglishCase{"softwareUpdateCount", "Software Update", "* Label: A\n* Label: B\n* Label: C\n",
                    velmoras::test::u8List({"arrow.down.circle.fill|Available updates|3 update(s)|orange|!",
                                            "arrow.down.circle|Label: A|||", "arrow.down.circle|Label: B|||",
                                            "arrow.down.circle|Label: C|||"})},
        EnglishCase{"processesTranslated", "Processes and services",
                    "Safari 1 TCP (ESTABLISHED)\n",
                    velmoras::test::u8List({"gearshape.2|Active third-party services|0 service(s)||",
                                            "network|Established network connections|1 connection(s)||",
                                            "app.connected.to.app.below.fill|Connected process|Safari||"})},
        EnglishCase{"batteryReport", "Battery health report", "fixture:battery_health.txt",
                    velmoras::test::u8List({"arrow.2.circlepath|Charge cycles|901 cycles|red|!",
                                            "battery.100|Battery health|89% (4450/5000 mAh)|orange|",
                                            "thermometer.medium|Battery temperature|40.0 °C|orange|!",
                                            "bolt.fill|Power source|Charging||"})},
        EnglishCase{"emptyCaches", "Empty user caches", "Caches utilisateur vidés\n",
                    velmoras::test::u8List({"checkmark.circle.fill|Caches|Emptied successfully|green|"})},
        EnglishCase{"customDns", "Custom DNS", "DNS mis à jour sur Wi-Fi\n",
                    velmoras::test::u8List({"checkmark.circle.fill|DNS|Updated (1.1.1.1, 8.8.8.8)|green|",
                                            "server.rack|Cloudflare DNS|1.1.1.1||",
                                            "server.rack|Google DNS (fallback)|8.8.8.8||"})},
        EnglishCase{"trashWarning", "Empty Trash", "Corbeille: 3 supprimé(s), 1 échec(s), 2 restant(s)\n",
                    velmoras::test::u8List({"trash.fill|Deleted items|3||",
                                            "exclamationmark.triangle.fill|Trash|2 remaining, 1 failure(s)|orange|!"})}),
    velmoras::test::CaseName());

}  // namespace
