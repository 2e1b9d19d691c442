// What a Linux line prints of its own comes in the window's language: every word it hands to echo
// or printf (its fallbacks' and its conditions' messages included, quoted or bare) and the strings
// its awk programs print (tests/support/PrintedTexts.h says what is read). Both languages run the
// same command apart from those texts, and the parsers read both forms into the same rows.
#include "LinuxWordsSupport.h"
#include "tests/support/PrintedTexts.h"

#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"
#include "Velmoras/actions/engine/runner/ActionResultRows.h"
#include "Velmoras/core/parser/OutputParser.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

using test::linuxActions;
using test::printedTexts;

// Every line of an action: its steps, then its switch's check and off lines.
QStringList linesOf(const OptimizerAction& action) {
    QStringList lines;
    for (const CommandStep& step : action.steps) lines.append(step.command);
    if (action.toggleInfo) lines << action.toggleInfo->checkCommand << action.toggleInfo->disableCommand;
    return lines;
}

// The line with every printed text replaced by the same mark: what both languages must share.
QString withoutPrintedTexts(const QString& line) { return test::withPrintedTextsAs(line, u"<text>"_s); }

// Words of one language only, beyond the shared lists: the ones these lines' messages use.
QStringList frenchWords() {
    return test::frenchOnlyWords() + QStringList{
        u"indisponible"_s, u"indisponibles"_s, u"vidé"_s,      u"vidée"_s,     u"vidés"_s,       u"supprimé"_s,
        u"supprimés"_s,    u"reconstruit"_s,   u"reconstruite"_s, u"activé"_s, u"désactivé"_s,   u"activées"_s,
        u"désactivées"_s,  u"programmé"_s,     u"annulé"_s,    u"annulée"_s,   u"rétablis"_s,    u"non"_s,
        u"trouvé"_s,       u"trouvée"_s,       u"Profil"_s,    u"Noyau"_s,     u"octets"_s,      u"Depuis"_s,
        u"Rien"_s,         u"terminé"_s,       u"terminées"_s, u"Tâches"_s,    u"de"_s,          u"du"_s,
        u"le"_s,           u"la"_s,            u"et"_s,        u"sur"_s,       u"par"_s,         u"ce"_s,
        u"Veille"_s,       u"Réveil"_s,        u"Écran"_s,     u"Réglages"_s,  u"Paquets"_s,     u"Rapports"_s,
    };
}

QStringList englishWords() {
    return test::englishOnlyWords() + QStringList{
        u"unavailable"_s, u"emptied"_s,  u"cleared"_s, u"removed"_s,  u"rebuilt"_s, u"turned"_s,  u"scheduled"_s,
        u"cancelled"_s,   u"restored"_s, u"not"_s,     u"No"_s,       u"missing"_s, u"Profile"_s, u"Kernel"_s,
        u"bytes"_s,       u"Since"_s,    u"of"_s,      u"for"_s,      u"on"_s,      u"off"_s,     u"to"_s,
        u"Nothing"_s,     u"finished"_s, u"jobs"_s,    u"file"_s,     u"Sleep"_s,   u"Screen"_s,  u"Reports"_s,
    };
}

class LinuxLineLanguageTest : public ::testing::Test {
protected:
    void TearDown() override { SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s); }
};

TEST_F(LinuxLineLanguageTest, WhatALinePrintsOfItsOwnIsInTheWindowsLanguage) {
    for (const auto& [setting, foreign] : {std::pair{u"french"_s, englishWords()}, std::pair{u"english"_s, frenchWords()}}) {
        QStringList found;
        int texts = 0;
        for (const OptimizerAction& action : linuxActions(setting))
            for (const QString& line : linesOf(action)) {
                EXPECT_FALSE(line.contains(QChar(0x27E6)) || line.contains(QChar(0x27E7))) << line.toStdString();
                const QStringList printed = printedTexts(line);
                texts += static_cast<int>(printed.size());
                // Product names read the same in both languages.
                for (const QString& finding : test::wordsFound(printed, foreign, {}, {u"Wake on LAN"_s}))
                    found.append(action.title + u": "_s + finding);
            }
        EXPECT_GT(texts, 200) << setting.toStdString();
        EXPECT_TRUE(found.isEmpty()) << setting.toStdString() << "\n" << found.join(u'\n').toStdString();
    }
}

struct PrintedCase {
    const char* name;
    QString line;
    QStringList printed;
};

void PrintTo(const PrintedCase& c, std::ostream* os) { *os << c.name; }

class PrintedTextsTest : public ::testing::TestWithParam<PrintedCase> {};

// What the walk reads of a line: every printed word wherever it stands, and nothing of what a
// program brings or what goes into a file.
TEST_P(PrintedTextsTest, ReadsWhatTheLinePrintsOfItsOwn) {
    EXPECT_EQ(printedTexts(GetParam().line), GetParam().printed) << GetParam().line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PrintedTextsTest,
    ::testing::Values(
        PrintedCase{"EveryArgumentOfEcho", u"echo 'Done' \"for $USER\" now"_s, {u"Done"_s, u"for …"_s, u"now"_s}},
        PrintedCase{"EchoOptionsAreNoText", u"echo -e 'a\\tb'; echo -n Ready"_s, {u"a\\tb"_s, u"Ready"_s}},
        PrintedCase{"PrintfFormatAndArguments", u"printf '%s\\n' \"Profile: $p\" 'Missing'"_s,
                    {u"%s\\n"_s, u"Profile: …"_s, u"Missing"_s}},
        PrintedCase{"AFallbackAndAConditionInAGroup", u"[ -d /x ] || { echo 'Folder missing'; exit 1; }; ls /x && echo Done"_s,
                    {u"Folder missing"_s, u"Done"_s}},
        PrintedCase{"CaseBranches", u"case $v in *a*) echo 'Turned on';; (*) echo off;; esac"_s, {u"Turned on"_s, u"off"_s}},
        PrintedCase{"ProgramOutputIsNotTheLinesWords",
                    u"echo \"Taint: $(cat /proc/sys/kernel/tainted) ${n} $((1 + 2)) `uname -r`\""_s, {u"Taint: … … … …"_s}},
        PrintedCase{"AnEchoInsideAPrintedSubstitution", u"echo \"Speed: $(cat /sys/x 2>/dev/null || echo 'unknown')\""_s,
                    {u"Speed: …"_s, u"unknown"_s}},
        PrintedCase{"AnsiQuoting", u"echo $'Line\\nnext'"_s, {u"Line\\nnext"_s}},
        PrintedCase{"IntoAFileOrNowhereIsNotShown",
                    u"echo 'a=1' > /etc/x.conf; printf 'b\\n' >> \"$HOME/y\"; echo z &>/dev/null; echo 'Written' >&2"_s,
                    {u"Written"_s}},
        PrintedCase{"ACommandAWrapperRuns", u"ls | wc -l | xargs -r echo 'Files:'; sudo -u \"$U\" echo 'Done'"_s,
                    {u"Files:"_s, u"Done"_s}},
        PrintedCase{"StandardErrorAwayStillShows", u"echo 'Kept' 2>/dev/null"_s, {u"Kept"_s}},
        PrintedCase{"WhatAnAwkProgramPrints", u"awk -F: '/^Swap/ {print $2 \" kB\", n} END {printf \"%d files\\n\", c}' f"_s,
                    {u" kB"_s, u"%d files\\n"_s}},
        PrintedCase{"AssignmentsAndOtherCommandsPrintNothing", u"x='Not shown'; grep -q 'pattern' f; y=$(date)"_s, {}}),
    [](const ::testing::TestParamInfo<PrintedCase>& info) { return std::string(info.param.name); });

TEST_F(LinuxLineLanguageTest, BothLanguagesRunTheSameCommandApartFromThePrintedTexts) {
    const QList<OptimizerAction> french = linuxActions(u"french"_s);
    const QList<OptimizerAction> english = linuxActions(u"english"_s);
    ASSERT_EQ(french.size(), english.size());
    bool someDiffer = false;
    for (qsizetype i = 0; i < french.size(); ++i) {
        const QStringList frenchLines = linesOf(french[i]);
        const QStringList englishLines = linesOf(english[i]);
        ASSERT_EQ(frenchLines.size(), englishLines.size()) << english[i].title.toStdString();
        for (qsizetype j = 0; j < frenchLines.size(); ++j) {
            EXPECT_EQ(withoutPrintedTexts(frenchLines[j]), withoutPrintedTexts(englishLines[j]))
                << english[i].title.toStdString() << "\n" << frenchLines[j].toStdString() << "\n" << englishLines[j].toStdString();
            EXPECT_EQ(printedTexts(frenchLines[j]).size(), printedTexts(englishLines[j]).size()) << englishLines[j].toStdString();
            someDiffer = someDiffer || frenchLines[j] != englishLines[j];
        }
        // The words of a message never turn a read-only action into one that changes the system.
        EXPECT_EQ(french[i].isAnalysisOnly(), english[i].isAnalysisOnly()) << english[i].title.toStdString();
    }
    EXPECT_TRUE(someDiffer);
}

TEST_F(LinuxLineLanguageTest, ThePairsOfALineAreResolvedWhereTheyStand) {
    const QString line = u"x || echo '⟦Aucun disque|No disk⟧'; printf '%s\\n' \"⟦Profil:|Profile:⟧ $p\" | wc -l"_s;
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"french"_s);
    EXPECT_EQ(catalog::spokenLine(line), u"x || echo 'Aucun disque'; printf '%s\\n' \"Profil: $p\" | wc -l"_s);
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
    EXPECT_EQ(catalog::spokenLine(line), u"x || echo 'No disk'; printf '%s\\n' \"Profile: $p\" | wc -l"_s);
    EXPECT_EQ(catalog::spokenLine(catalog::said({u"a b"_s, u"c d"_s})), u"c d"_s);
    // A line without pairs, or with a broken one, is kept as written.
    EXPECT_EQ(catalog::spokenLine(u"ls | head -n 3"_s), u"ls | head -n 3"_s);
    EXPECT_EQ(catalog::spokenLine(u"echo '⟦a|b'"_s), u"echo '⟦a|b'"_s);
}

using RowText = std::tuple<QString, QString, QString, std::optional<ResultAccent>, bool>;

QList<RowText> rowTexts(const QList<ResultRow>& rows) {
    QList<RowText> out;
    for (const ResultRow& row : rows) out.append({row.icon, row.label, row.value, row.accent, row.isWarning});
    return out;
}

// An action's result is parsed in French whatever the language: the rows a French window and an
// English one get from the action's own texts (each its title, each its lines) are the same.
// (Lines shown as they are, by the parser for actions without one of their own, keep the language
// they were printed in.)
TEST_F(LinuxLineLanguageTest, AnActionsResultIsTheSameWhicheverWindowRanIt) {
    const QList<OptimizerAction> french = linuxActions(u"french"_s);
    const QList<OptimizerAction> english = linuxActions(u"english"_s);
    ASSERT_EQ(french.size(), english.size());
    const auto printedBy = [](const OptimizerAction& action) {
        QString output;
        for (const CommandStep& step : action.steps) output += printedTexts(step.command).join(u'\n') + u'\n';
        return output;
    };
    int parsed = 0;
    for (qsizetype i = 0; i < french.size(); ++i) {
        const QString frenchOutput = printedBy(french[i]);
        const QString englishOutput = printedBy(english[i]);
        const QList<RowText> fromFrench = rowTexts(actionResultRows(french[i], frenchOutput));
        const QList<RowText> fromEnglish = rowTexts(actionResultRows(english[i], englishOutput));
        if (fromFrench == rowTexts(OutputParser::parseGeneric(french[i].title, frenchOutput)) &&
            fromEnglish == rowTexts(OutputParser::parseGeneric(english[i].title, englishOutput)))
            continue;
        ++parsed;
        EXPECT_EQ(fromFrench, fromEnglish) << french[i].title.toStdString() << " / " << english[i].title.toStdString() << "\n"
                                           << englishOutput.toStdString();
    }
    EXPECT_GT(parsed, 5);
}

TEST(LinuxLineParsersTest, ReadTheEnglishMessagesAsTheFrenchOnes) {
    struct Case {
        const char* title;
        QString french;
        QString english;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"Vider caches utilisateur", u"2,1G\t/home/a/.cache\nCaches utilisateur vidés\n"_s,
              u"2,1G\t/home/a/.cache\nUser caches emptied\n"_s},
             {"Nettoyage logs", u"Fichiers supprimés: 3\nRapports supprimés: 0\n"_s, u"Files removed: 3\nReports removed: 0\n"_s},
             {"Diagnostic réseau", u"Pas de connexion internet\n"_s, u"No internet connection\n"_s},
             {"Statut des connexions VPN", u"Aucune configuration VPN trouvée\nAucun tunnel actif\n"_s,
              u"No VPN configuration found\nNo active tunnel\n"_s},
         }) {
        const QString title = QString::fromUtf8(c.title);
        EXPECT_EQ(rowTexts(OutputParser::parseInFrench(title, c.french)), rowTexts(OutputParser::parseInFrench(title, c.english)))
            << c.title;
        EXPECT_NE(rowTexts(OutputParser::parseInFrench(title, c.english)), rowTexts(OutputParser::parseGeneric(title, c.english)))
            << c.title;
    }
}

}  // namespace
}  // namespace velmoras
