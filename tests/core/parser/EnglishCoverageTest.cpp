// Every row our parsers build reads English in an English window: the rows are kept in French
// and translated when shown, so a French text the translation misses would stay French there.
#include "Velmoras/core/parser/Localization.h"
#include "Velmoras/core/parser/OutputParser.h"

#include "tests/core/parser/ParserTestSupport.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::u8;

namespace {

// French as our rows write it: accented letters, or one of the words the parsers use.
bool looksFrench(const QString& text) {
    static const QRegularExpression accents(u"[àâçéèêëîïôûùüœÀÂÇÉÈÊÎÔÛ]"_s);
    static const QRegularExpression words(
        uR"(\b(le|la|les|de|du|des|et|sur|avec|sans|aucun|aucune|libre|libres|utilisés|connexion|connexions|)"
        uR"(réseau|fichier|fichiers|mémoire|disque|batterie|jamais|sain|interne|amovible|moyen|faible|bon|restant|)"
        uR"(échec|élément|inchangé|capacité|santé|cycles de charge|ports en|Mo|Go|Ko|To)\b)"_s);
    return accents.match(text).hasMatch() || words.match(text).hasMatch();
}

// One title per parser of the dispatch, as the catalogue names its actions.
const QStringList parserTitles{
    u"Diagnostic complet"_s, u"Statistiques mémoire"_s, u"Santé du disque"_s, u"Gros fichiers"_s,
    u"Software Update"_s, u"Processus et services"_s, u"Purger la RAM"_s, u"Aperçu des caches"_s,
    u"Vider caches utilisateur"_s, u"Thinning snapshots"_s, u"Lister les snapshots"_s, u"Diagnostic énergie"_s,
    u"Profil économique"_s, u"Diagnostic réseau"_s, u"Connexions actives"_s, u"Wi-Fi"_s,
    u"DNS personnalisée"_s, u"Réinitialiser DNS"_s, u"Nettoyage logs"_s, u"Vider la corbeille"_s,
    u"Flush DNS"_s, u"DerivedData"_s, u"Simulateurs iOS"_s, u"Statut Time Machine"_s,
    u"Interfaces réseau détaillées"_s, u"Qualité réseau"_s, u"Connexions VPN"_s, u"Rapport santé batterie"_s,
    u"Malwares connus"_s, u"Éléments d'ouverture"_s, u"Temps de démarrage"_s,
};

// Outputs that lead the parsers through their branches: every fixture, and short outputs for
// the branches the fixtures do not reach.
QStringList outputs() {
    QStringList out{QString()};
    const QDir folder(QStringLiteral(VELMORAS_TEST_SOURCE_DIR) + u"/fixtures/parser"_s);
    for (const QString& name : folder.entryList({u"*.txt"_s}, QDir::Files, QDir::Name))
        out.append(velmoras::test::parserFixture(name));
    out << u"tcp4 0 0 10.0.0.2.51234 93.184.216.34.443 ESTABLISHED\nSafari 123 u 4u IPv4 TCP *:5000 (LISTEN)\n"_s
        << u"Corbeille: 3 supprimé(s), 1 échec(s), 2 restant(s)\n"_s
        << u"     agrCtlRSSI: -60\n"_s << u"     agrCtlRSSI: -75\n"_s << u"     agrCtlRSSI: -85\n"_s
        << u"   SMART Status:              Failing\n"_s
        << u"Disk examined: /dev/vda\nSMART unreadable on /dev/vda (code 1)\n"_s
        << u"Disque examiné: /dev/sda\nSMART overall-health self-assessment test result: PASSED\n"_s
        << u"Removable Media: Removable\nDevice Location: Internal\n"_s
        << u"vm.swapusage: total = 2048.00M  used = 512.00M  free = 1536.00M\n"
           u"vm.swapusage: total = 2048.00M  used = 512.00M  free = 1536.00M\nPages free: 1000.\nPages free: 900.\n"_s
        << u"Purge terminée\n"_s
        << u"sleep 0\ndisplaysleep 0\n"_s
        << u"TROUVÉ: /Library/Application Support/Example/agent\n"_s
        << u"/dev/disk1s1 500Gi 400Gi 100Gi 81% /\nSystem-wide memory free percentage: 12%\n"_s;
    return out;
}

// Whether a row's text is copied from the command's output (the macOS scripts print French of
// their own, dates come in the system's language): every piece of it between separators occurs
// in the output as printed.
bool copiedFromOutput(const QString& text, const QString& output) {
    static const QRegularExpression separators(u"[,|]"_s);
    for (const QString& piece : text.split(separators, Qt::SkipEmptyParts))
        if (!output.contains(piece.trimmed())) return false;
    return true;
}

TEST(EnglishCoverageTest, NoParsedRowOfOursStaysFrench) {
    int rowCount = 0;
    for (const QString& output : outputs()) {
        for (const QString& title : parserTitles) {
            const QList<ResultRow> french = OutputParser::parseInFrench(title, output);
            const QList<ResultRow> english = OutputParser::localizeRows(french, u"en"_s);
            ASSERT_EQ(english.size(), french.size());
            for (qsizetype i = 0; i < english.size(); ++i) {
                ++rowCount;
                const ResultRow& row = english.at(i);
                if (!copiedFromOutput(french.at(i).label, output)) {
                    EXPECT_FALSE(looksFrench(row.label)) << title.toStdString() << ": " << row.label.toStdString();
                }
                if (!copiedFromOutput(french.at(i).value, output)) {
                    EXPECT_FALSE(looksFrench(row.value))
                        << title.toStdString() << ": " << row.label.toStdString() << " = " << row.value.toStdString();
                }
            }
        }
    }
    EXPECT_GT(rowCount, 200);  // the outputs reach the parsers' rows, not only their fallbacks
}

struct SupplementCase {
    const char* name;
    const char* french;
    const char* english;
};

class SupplementTest : public testing::TestWithParam<SupplementCase> {};

TEST_P(SupplementTest, EnglishOfOurOwnTexts) {
    velmoras::test::useLanguage(u"english"_s);
    EXPECT_EQ(OutputParser::translate(u8(GetParam().french)), u8(GetParam().english));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SupplementTest,
    testing::Values(
        SupplementCase{"establishedConnections", "Connexions établies", "Established connections"},
        SupplementCase{"listeningPorts", "Ports en écoute", "Listening ports"},
        SupplementCase{"suspectBeforeFiles", "2 fichier(s) suspect(s)", "2 suspicious file(s)"},
        SupplementCase{"usedOfTotal", "3.2 Go utilisés / 16.0 Go total", "3.2 GB used / 16.0 GB total"},
        SupplementCase{"megabytesUnchanged", "512 Mo (inchangé)", "512 MB (unchanged)"},
        SupplementCase{"unitNeedsANumber", "Mode Go", "Mode Go"},
        SupplementCase{"unitInsideAWord", "12 Mois", "12 Mois"},
        SupplementCase{"freePercent", "42% libre", "42% free"},
        SupplementCase{"trashCounts", "2 restant(s), 1 échec(s)", "2 remaining, 1 failure(s)"},
        SupplementCase{"signalGood", "Bon (-60 dBm)", "Good (-60 dBm)"},
        SupplementCase{"signalWordOnlyAtStart", "Très Bon (-60 dBm)", "Très Bon (-60 dBm)"},
        SupplementCase{"smartWarning", "Attention: Failing", "Warning: Failing"}),
    velmoras::test::CaseName());

TEST(SupplementTest, FrenchWindowKeepsTheRowsAndASwitchRendersThemAgain) {
    const QList<ResultRow> stored = OutputParser::parseInFrench(
        u"Connexions actives"_s, u"a ESTABLISHED\nb LISTEN\n"_s);
    ASSERT_GE(stored.size(), 2);
    EXPECT_EQ(OutputParser::localizeRows(stored, u"en"_s).at(0).label, u"Established connections"_s);
    // The stored rows are unchanged by a rendering: the next one, in French, shows them again.
    EXPECT_EQ(OutputParser::localizeRows(stored, u"fr"_s).at(0).label, u"Connexions établies"_s);
    EXPECT_EQ(OutputParser::localizeRows(stored, u"en"_s).at(1).label, u"Listening ports"_s);
}

}  // namespace
