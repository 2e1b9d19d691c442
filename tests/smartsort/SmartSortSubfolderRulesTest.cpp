/*
 * Checks how a file name and its prediction lead to a subfolder, from single helpers up to the
 * item that a planned move works from. A table of names goes through the rule decision first.
 * Further tests then cover the rule table's own limits, the text matching, the cleaning of folder
 * names and the reason suffix. The resolver tests feed a SmartSortFileItem to
 * smartSortApplySubfolderDecision and read back its destination, subfolder and reasons. Some of
 * them call it several times on one item, so each step starts from what the step before left
 * there.
 */
#include "Velmoras/smartsort/engine/SmartSortKeywordTables.h"
#include "Velmoras/smartsort/engine/SmartSortSubfolderMatcher.h"
#include "Velmoras/smartsort/engine/SmartSortSubfolderRuleTable.h"
#include "Velmoras/smartsort/engine/SmartSortSubfolderRules.h"
#include "tests/smartsort/SmartSortTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using P = SmartSortNamePrediction;

namespace {

// One row of the table. The strings are plain pointers to literals, which keeps the rows cheap to
// copy; a null subfolder expects no decision at all, and the reason is then not looked at.
struct RuleCase {
    const char* name;
    P prediction;
    const char16_t* fileName;
    const char16_t* subfolder;  // null: none
    const char16_t* reason;
    std::optional<int> pixels = std::nullopt;  // square Spotlight size
};

class SubfolderRuleCases : public testing::TestWithParam<RuleCase> {};

TEST_P(SubfolderRuleCases, GiveTheirSubfolderOrNone) {
    const RuleCase& c = GetParam();
    std::optional<SmartSortSpotlightMeta> meta;
    // Without a size the metadata stays absent rather than zero, so those rows are decided from
    // the name, its extension and the prediction.
    if (c.pixels) {
        meta.emplace();
        meta->pixelWidth = *c.pixels;
        meta->pixelHeight = *c.pixels;
    }
    const QString name = QString::fromUtf16(c.fileName);
    // The extension is whatever follows the last dot, in lower case: "Show.S02E05.mkv" gives
    // "mkv". A name without a dot would pass whole as its own extension, so each row's name has
    // one.
    const auto decision = smartSortSubfolderRuleDecision(c.prediction, name, name.section(u'.', -1).toLower(), std::nullopt, meta);
    if (!c.subfolder) {
        // The streamed text is evaluated when the expectation fails, which is exactly when
        // decision holds a value, so the dereference is valid.
        EXPECT_FALSE(decision) << decision->subfolderName.toStdString();
        return;
    }
    ASSERT_TRUE(decision);
    EXPECT_EQ(decision->subfolderName, QString::fromUtf16(c.subfolder));
    EXPECT_EQ(decision->reason, QString::fromUtf16(c.reason));
}

// Rows come in near pairs, where a small change turns the result. "facture_edf_mars.pdf" gives
// EDF, but "edf_mars.pdf" gives nothing because the invoice word is missing, and "facture orange
// freebox.pdf" gives nothing because two suppliers fit. "Distribution.pdf" lands in RIB since
// "rib" is found inside the word, so matching is not bound to whole words. "logo.png" has no
// telling word and is placed by its size of 192. When adding a keyword, watch the rows with
// nullptr: a second match there or elsewhere changes the outcome.
INSTANTIATE_TEST_SUITE_P(
    Table, SubfolderRuleCases,
    testing::Values(RuleCase{"ChequeName", P::bankStatements, u"cheque_avril.pdf", u"Chèques", u"bank-cheque"},
                    RuleCase{"ThreeBankRulesAreAmbiguous", P::bankStatements, u"releve bnp paribas.pdf", nullptr, nullptr},
                    RuleCase{"RibInsideDistribution", P::bankStatements, u"Distribution.pdf", u"RIB", u"bank-rib"},
                    RuleCase{"BankNameAndLoanWord", P::bankStatements, u"Crédit Agricole.pdf", nullptr, nullptr},
                    RuleCase{"InvoiceSupplier", P::invoices, u"facture_edf_mars.pdf", u"EDF", u"invoice-supplier-edf"},
                    RuleCase{"InvoiceSupplierAlias", P::invoices, u"Facture 1&1.pdf", u"Ionos", u"invoice-supplier-ionos"},
                    RuleCase{"TwoSuppliers", P::invoices, u"facture orange freebox.pdf", nullptr, nullptr},
                    RuleCase{"TwoSuppliersSpelledOut", P::invoices, u"Facture Free et Orange.pdf", nullptr, nullptr},
                    RuleCase{"SupplierWithoutInvoiceWord", P::invoices, u"edf_mars.pdf", nullptr, nullptr},
                    RuleCase{"EnglishPhrase", P::work, u"Employer certificate.pdf", u"Attestations employeur", u"work-attestation"},
                    RuleCase{"LetterWithoutMotivation", P::administrative, u"Lettre au syndic.pdf", u"Lettres", u"administrative-lettre"},
                    RuleCase{"MotivationLetterIsNoPlainLetter", P::administrative, u"Lettre de motivation.pdf", nullptr, nullptr},
                    RuleCase{"MotivationLetterForWork", P::work, u"Lettre de motivation.pdf", u"Lettres motivation", u"work-lettre-motivation"},
                    RuleCase{"WebIconBySize", P::webAssets, u"logo.png", u"PWA", u"webassets-pwa", 192},
                    RuleCase{"TouchIconIsAlsoAnIcon", P::webAssets, u"apple-touch-icon.png", nullptr, nullptr},
                    RuleCase{"UnityPackage", P::gameAssets, u"Unity_assets.unitypackage", u"Unity", u"game-unity"},
                    RuleCase{"SeriesEpisode", P::films, u"Show.S02E05.mkv", u"Séries", u"films-series"},
                    RuleCase{"NoRulesForPhotosByDate", P::photosByDate, u"facture_edf.jpg", nullptr, nullptr},
                    RuleCase{"NoRulesForManualSort", P::manualSort, u"cheque.pdf", nullptr, nullptr}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST(SubfolderRuleTable, IdentifiersAreUniqueAndNamesOncePerGroup) {
    // Lives across all groups, so a rule identifier may appear once in the whole table, whereas
    // the names set further down starts empty for each group.
    QSet<QString> identifiers;
    int groups = 0;
    for (const auto p : allCases<SmartSortNamePrediction>()) {
        const auto& rules = smartSortSubfolderRules(p);
        // These two predictions must have no rules, and they skip the counter below.
        if (p == P::photosByDate || p == P::manualSort) {
            EXPECT_TRUE(rules.isEmpty());
            continue;
        }
        ASSERT_FALSE(rules.isEmpty()) << rawValue(p).toStdString();
        ++groups;
        QSet<QString> names;
        for (const auto& rule : rules) {
            EXPECT_FALSE(identifiers.contains(rule.identifier)) << rule.identifier.toStdString();
            identifiers.insert(rule.identifier);
            // Rules of the invoiceSuppliers kind may share a subfolderName with another rule of
            // their group; their identifiers still have to be unique.
            if (rule.kind != SmartSortSubfolderRuleKind::invoiceSuppliers) {
                EXPECT_FALSE(names.contains(rule.subfolderName)) << rule.subfolderName.toStdString();
                names.insert(rule.subfolderName);
            }
            // Both ends are allowed: 0.90 and 0.98 pass, as does a rule with 24 keywords.
            EXPECT_GE(rule.confidence, 0.90);
            EXPECT_LE(rule.confidence, 0.98);
            EXPECT_LE(rule.keywords.size(), 24);
        }
    }
    // Counts the predictions that have rules; with the two skipped above, the loop visits 43. A
    // new prediction with rules must raise this number.
    EXPECT_EQ(groups, 41);
}

TEST(SubfolderMatcher, PhraseTokenAndTranslationStages) {
    // Whole phrase without blanks, accents and separators.
    EXPECT_TRUE(smartSortTextMatchesKeywords(u"Bon-De_Livraison.PDF"_s, {u"bon de livraison"_s}));
    // Here the text has no blanks at all, so the phrase has to be compared with its own blanks
    // removed as well.
    EXPECT_TRUE(smartSortTextMatchesKeywords(u"bondelivraison"_s, {u"bon de livraison"_s}));
    // English wording of a French phrase.
    EXPECT_TRUE(smartSortTextMatchesKeywords(u"delivery slip 12"_s, {u"bon de livraison"_s}));
    // Every significant word found, French or English.
    EXPECT_TRUE(smartSortTextMatchesKeywords(u"contract of employment"_s, {u"contrat de travail"_s}));
    // "contract" answers for "contrat", but nothing answers for "travail", and one missing word is
    // enough to refuse the keyword.
    EXPECT_FALSE(smartSortTextMatchesKeywords(u"contract only"_s, {u"contrat de travail"_s}));
    // Translation tables are looked up by their normalised key only.
    EXPECT_TRUE(smartSortPhraseTranslations().contains(u"avis d echeance"_s));
    // Accents and the apostrophe are still in this key, so a caller has to normalise a phrase
    // before looking it up.
    EXPECT_FALSE(smartSortPhraseTranslations().contains(u"avis d'échéance"_s));
    EXPECT_EQ(smartSortWordTranslations().value(u"proces"_s), smartSortWordTranslations().value(u"verbal"_s));
    // The sizes are pinned, so an entry added to or lost from a table shows up here and the number
    // must be changed with it.
    EXPECT_EQ(smartSortPhraseTranslations().size(), 15);
    EXPECT_EQ(smartSortWordTranslations().size(), 77);
    EXPECT_EQ(smartSortInvoiceSuppliers().size(), 12);
    // Short keywords only take part as whole phrases.
    EXPECT_TRUE(smartSortTextMatchesKeywords(u"dcv"_s, {u"cv_"_s}));
    // Empty text matches no keyword, and an empty keyword list matches no text.
    EXPECT_FALSE(smartSortTextMatchesKeywords(u""_s, {u"cv"_s}));
    EXPECT_FALSE(smartSortTextMatchesKeywords(u"anything"_s, {}));
    // Case and accents go, the apostrophe, underscore, hyphen and dot each become a blank, and the
    // outer blanks are trimmed.
    EXPECT_EQ(smartSortNormalizedMatchText(u"  L’été_Facture-2024.Relevé  "_s), u"l ete facture 2024 releve"_s);
    // Small linking words such as "de" and "la" are dropped, which is why they need no counterpart
    // when a phrase is matched word by word.
    EXPECT_EQ(smartSortSignificantTokens(u"Relevé de la banque"_s), (QStringList{u"releve"_s, u"banque"_s}));
    // One needle is enough, and it may sit in the middle of a word; no needles means no match.
    EXPECT_TRUE(smartSortTextContainsAny({u"xyz"_s, u"abc"_s}, u"zzabczz"_s));
    EXPECT_FALSE(smartSortTextContainsAny({}, u"abc"_s));
}

TEST(SubfolderSanitizer, CleansToOneFolderName) {
    EXPECT_EQ(smartSortSanitizedSubfolderName(u"  Banque/2024:janvier  "_s), u"Banque 2024 janvier"_s);
    // Each of these is left empty, or as "." or "..", once separators are blanked and the ends
    // trimmed. Such a result names no folder of its own, so there is no value.
    for (const auto& blank : {u"   "_s, u"/ : /"_s, u"\\"_s, u"."_s, u".."_s, u" .. "_s, u"/../"_s})
        EXPECT_FALSE(smartSortSanitizedSubfolderName(blank)) << blank.toStdString();
    // The slashes become blanks, so the dots are ordinary characters within one folder name and no
    // longer lead upwards.
    EXPECT_EQ(smartSortSanitizedSubfolderName(u"../../etc"_s), u".. .. etc"_s);
    EXPECT_FALSE(smartSortSanitizedSubfolderName(std::nullopt));
    // Each é takes two bytes in UTF-8, so 300 of them make 600 bytes. The limit of 255 is odd, so
    // a cut at whole characters ends at 254 bytes or fewer.
    const QString longName(300, u'é');
    const auto cut = smartSortSanitizedSubfolderName(longName);
    ASSERT_TRUE(cut);
    EXPECT_LE(cut->toUtf8().size(), 255);
    EXPECT_EQ(cut->toUtf8().size() % 2, 0);  // never half a character
}

TEST(SubfolderReason, SuffixIsReplacedNeverDoubled) {
    EXPECT_EQ(smartSortReasonWithSubfolder(u"user-requalified"_s, u"Banque"_s), u"user-requalified | subfolder:Banque"_s);
    EXPECT_EQ(smartSortReasonWithSubfolder(u"filename | subfolder:Old"_s, u"Banque"_s), u"filename | subfolder:Banque"_s);
    // With no reason before it, the suffix stands alone, without the separating bar.
    EXPECT_EQ(smartSortReasonWithSubfolder(u""_s, u"Banque"_s), u"subfolder:Banque"_s);
}

class SubfolderResolver : public testing::Test {
protected:
    // The layout and home are fixed so that the expected paths do not depend on the machine or
    // user running the tests.
    HomeFolderPaths folders = HomeFolders::resolve(HomeFolderLayout::macOS, u"/home/ann"_s);
};

TEST_F(SubfolderResolver, ManualThenRulesThenNone) {
    SmartSortFileItem item = test::documentItem(u"cheque_avril.pdf"_s, P::bankStatements);
    item.classificationDecision = SmartSortClassificationDecision{P::bankStatements, 0.62, u"filename"_s,
                                                                  SmartSortClassificationSource::filename, {}};
    // documentItem sets no destination, so this base has to come from the prediction and the
    // folders.
    const QString base = u"/home/ann/Documents/Bank Statements"_s;
    smartSortApplySubfolderDecision(item, {}, folders);
    EXPECT_EQ(item.destinationPath, base + u"/Chèques"_s);
    EXPECT_EQ(item.subfolderReason, u"bank-cheque"_s);
    EXPECT_EQ(item.classificationDecision->reason, u"filename | subfolder:Chèques"_s);

    item.manualSubfolderOverride = u"  Banque/2024:janvier  "_s;
    smartSortApplySubfolderDecision(item, {}, folders);
    // The cleaned name is written back to the item, and it takes the place of Chèques in the path
    // instead of being nested under it.
    EXPECT_EQ(item.manualSubfolderOverride, u"Banque 2024 janvier"_s);
    EXPECT_EQ(item.destinationPath, base + u"/Banque 2024 janvier"_s);
    EXPECT_EQ(item.subfolderReason, u"manual-subfolder"_s);
    EXPECT_EQ(item.classificationDecision->reason, u"filename | subfolder:Banque 2024 janvier"_s);

    item.manualSubfolderOverride = u" / : "_s;  // nothing usable: the rules decide again
    smartSortApplySubfolderDecision(item, {}, folders);
    EXPECT_FALSE(item.manualSubfolderOverride);
    EXPECT_EQ(item.predictedSubfolder, u"Chèques"_s);

    item.semanticPrediction = P::manualSort;  // no rules: the subfolder and the suffix go
    smartSortApplySubfolderDecision(item, {}, folders);
    EXPECT_FALSE(item.predictedSubfolder);
    EXPECT_FALSE(item.subfolderReason);
    // The base follows the new prediction too, so nothing of the Bank Statements path remains.
    EXPECT_EQ(item.destinationPath, u"/home/ann/Documents/Manual Sort"_s);
    EXPECT_EQ(item.classificationDecision->reason, u"filename"_s);
}

TEST_F(SubfolderResolver, PhotoByDateKeepsItsDatedFolder) {
    SmartSortFileItem item;
    item.category = SmartSortFileCategory::images;
    item.fileName = u"IMG_2023-07-14.jpg"_s;
    item.semanticPrediction = P::photosByDate;
    item.destinationPath = u"/home/ann/Pictures/Photos/Photos 2023-07"_s;
    // The dated folder is not recorded as a predicted subfolder, so it must be neither stripped
    // nor replaced by the general folder of the prediction.
    smartSortApplySubfolderDecision(item, {}, folders);
    EXPECT_EQ(item.destinationPath, u"/home/ann/Pictures/Photos/Photos 2023-07"_s);
}

TEST_F(SubfolderResolver, FileWithoutPredictionDropsItsOldSubfolder) {
    SmartSortFileItem item = test::documentItem(u"notes.pdf"_s, std::nullopt);
    item.destinationPath = u"/x/Base/Old"_s;
    // With no prediction to derive a base from, the current destination is used, and its last part
    // is removed because it equals this recorded subfolder.
    item.predictedSubfolder = u"Old"_s;
    smartSortApplySubfolderDecision(item, {}, folders);
    EXPECT_EQ(item.destinationPath, u"/x/Base"_s);
    // With neither a destination nor a prediction, the folder of the item's category is what
    // remains.
    item.destinationPath.clear();
    item.predictedSubfolder.reset();
    smartSortApplySubfolderDecision(item, {}, folders);
    EXPECT_EQ(item.destinationPath, u"/home/ann/Documents"_s);
}

TEST_F(SubfolderResolver, DestinationHonoursSafeEnabledOverridesOnly) {
    const auto override = [](bool enabled, const QString& folder) {
        return SmartSortPredictionOverride{QUuid::createUuid(), P::invoices, folder, enabled};
    };
    // The disabled entry comes first and has to be skipped, not end the search; the enabled folder
    // is then used as it stands.
    EXPECT_EQ(smartSortPredictionDestination(P::invoices, SmartSortFileCategory::documents,
                                             {override(false, u"/mnt/Old"_s), override(true, u"/Volumes/Archive/Factures"_s)}, folders),
              u"/Volumes/Archive/Factures"_s);
    // Stored folders that are relative, unclean or inside the system are passed over.
    for (const auto& bad : {u"relative/x"_s, u"/home/ann/../bob"_s, u"/etc/cron.d"_s, u"/"_s, u"/home/ann//x"_s})
        EXPECT_EQ(smartSortPredictionDestination(P::invoices, SmartSortFileCategory::documents, {override(true, bad)}, folders),
                  u"/home/ann/Documents/Invoices"_s)
            << bad.toStdString();
    // A photographed invoice goes with the papers; a screenshot stays with the images.
    EXPECT_EQ(smartSortPredictionDestination(P::invoices, SmartSortFileCategory::images, {}, folders), u"/home/ann/Documents/Invoices"_s);
    EXPECT_EQ(smartSortPredictionDestination(P::screenshots, SmartSortFileCategory::images, {}, folders),
              u"/home/ann/Pictures/Screenshots"_s);
    // This writes to the shared settings store, so the English expectations have to come before
    // it.
    test::useFrench();
    EXPECT_EQ(smartSortPredictionDestination(P::invoices, SmartSortFileCategory::documents, {}, folders),
              u"/home/ann/Documents/Factures"_s);
}

TEST(SubfolderHostileNames, NeverLeaveTheirBase) {
    QTemporaryDir dir;
    const QString base = dir.path() + u"/Base"_s;
    QDir().mkpath(base);
    QDir().mkpath(dir.path() + u"/Outside"_s);
    // Escape lies inside Base by name but leads to Outside, which comparing path strings alone
    // would not show.
    QFile::link(dir.path() + u"/Outside"_s, base + u"/Escape"_s);
    SmartSortFileItem item = test::documentItem(u"notes.pdf"_s, std::nullopt);
    for (const auto& hostile : {u".."_s, u"../../x"_s, u"a/../../b"_s, u"Escape"_s, u"./.."_s}) {
        // Every name starts again from the bare base, so an earlier result cannot affect the next
        // one.
        item.destinationPath = base;
        item.predictedSubfolder.reset();
        item.manualSubfolderOverride = hostile;
        smartSortApplySubfolderDecision(item, {});
        // canonicalFilePath follows links but returns an empty string for a path that does not
        // exist, so a folder not yet created is tidied as text instead.
        const QString canonical = QFileInfo(item.destinationPath).exists()
                                      ? QFileInfo(item.destinationPath).canonicalFilePath()
                                      : QDir::cleanPath(item.destinationPath);
        // The added slash keeps a sibling such as "Base2" from counting as inside "Base".
        EXPECT_TRUE(canonical == QFileInfo(base).canonicalFilePath() ||
                    canonical.startsWith(QFileInfo(base).canonicalFilePath() + u'/'))
            << hostile.toStdString() << " -> " << item.destinationPath.toStdString();
    }
}

}  // namespace
