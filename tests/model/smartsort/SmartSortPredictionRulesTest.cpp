/*
 * Pins the keyword tables and the rules that turn a file name or a piece of document text into a
 * prediction. The first tests fix the table sizes, weights and ordering that scoring relies on,
 * the next ones check single scores worked out by hand. The fast best-score search is then
 * compared with a slow search that calls keywordScore for one prediction after another, over names
 * generated from the tables themselves. Two parameterised tables close the file, one for whole
 * file names and one for text markers, and their rows show which rule wins when several could
 * apply.
 */
#include "Velmoras/model/smartsort/SmartSortPredictionRules.h"
#include "Velmoras/model/smartsort/SmartSortSeedKeywords.h"
#include "Velmoras/model/smartsort/SmartSortText.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

using P = SmartSortNamePrediction;
using C = SmartSortFileCategory;

// Guards the tables against accidental edits: a keyword lost, doubled or moved to another
// prediction changes a size even when no scoring test notices.
TEST(SmartSortSeedKeywordsTest, TableSizes) {
    std::size_t total = 0;
    int nonEmpty = 0;
    for (const P p : allCases<P>()) {
        const auto list = seedKeywords(p);
        total += list.size();
        if (!list.empty()) ++nonEmpty;
        for (const auto& k : list) {
            // Every seed weight lies between 3 and 12; the score checks below depend on weights of
            // this scale.
            EXPECT_GE(k.weight, 3);
            EXPECT_LE(k.weight, 12);
        }
    }
    EXPECT_EQ(total, 1340u);
    EXPECT_EQ(nonEmpty, 41);
    EXPECT_TRUE(seedKeywords(P::photosByDate).empty());
    EXPECT_TRUE(seedKeywords(P::manualSort).empty());
    // The 41 sizes add up to the total of 1340 above, so a keyword moved between two predictions
    // leaves the total alone but fails in two rows here. Adding a keyword means changing its row
    // and the total.
    const std::pair<P, std::size_t> sizes[] = {
        {P::bankStatements, 24}, {P::insurance, 34},        {P::invoices, 22},      {P::purchaseOrders, 41},
        {P::quotes, 21},         {P::shippingDocuments, 55}, {P::tax, 26},          {P::medical, 41},
        {P::cvResume, 11},       {P::contracts, 15},        {P::scannedDocs, 17},   {P::receipts, 18},
        {P::screenshots, 20},    {P::education, 35},        {P::realEstate, 29},    {P::travel, 25},
        {P::administrative, 48}, {P::warranties, 19},       {P::telecom, 23},       {P::automobile, 25},
        {P::creativeProjects, 20}, {P::subscriptions, 24},  {P::legalDocs, 30},     {P::work, 42},
        {P::accounting, 33},     {P::donations, 17},        {P::pets, 17},          {P::kids, 21},
        {P::sports, 17},         {P::business, 56},         {P::marketing, 44},     {P::logos, 18},
        {P::gameAssets, 24},     {P::wallpapers, 17},       {P::socialMedia, 25},   {P::webAssets, 118},
        {P::memes, 17},          {P::references, 24},       {P::films, 123},        {P::gifsAnimations, 46},
        {P::softwareInstallers, 58}};
    EXPECT_EQ(std::size(sizes), 41u);
    for (const auto& [p, n] : sizes) EXPECT_EQ(seedKeywords(p).size(), n) << rawValue(p).toStdString();
    // The first and last entries are pinned by text because a size alone would not notice a list
    // that was replaced or reordered.
    EXPECT_EQ(QString::fromUtf16(seedKeywords(P::bankStatements).front().keyword), u"releve de compte"_s);
    EXPECT_EQ(QString::fromUtf16(seedKeywords(P::films).back().keyword), u"[erai-raws]"_s);
    // Penalty words lower a score and are kept apart from the seeds, so they do not count in the
    // 1340.
    EXPECT_EQ(negativeKeywords(P::invoices).size(), 52u);
    EXPECT_EQ(negativeKeywords(P::purchaseOrders).size(), 13u);
    EXPECT_EQ(negativeKeywords(P::quotes).size(), 9u);
    EXPECT_EQ(negativeKeywords(P::contracts).size(), 16u);
    EXPECT_EQ(negativeKeywords(P::receipts).size(), 13u);
    EXPECT_EQ(negativeKeywords(P::socialMedia).size(), 4u);
    EXPECT_TRUE(negativeKeywords(P::tax).empty());
}

// weightedKeywords is the list after merging: keywords that fold alike appear once, heavier ones
// come first, and among equal weights the longer keyword comes first.
TEST(SmartSortSeedKeywordsTest, WeightedKeywordsMergeAndOrder) {
    const auto& medical = weightedKeywords(P::medical);
    int count = 0;
    for (const auto& k : medical)
        if (k.keyword == u"certificat medical") {
            ++count;
            EXPECT_EQ(k.weight, 10);
        }
    EXPECT_EQ(count, 1);
    for (const P p : allCases<P>()) {
        const auto& list = weightedKeywords(p);
        for (qsizetype i = 1; i < list.size(); ++i) {
            // These are ASSERTs so that a broken order stops at the first bad pair instead of
            // reporting every later one.
            ASSERT_GE(list[i - 1].weight, list[i].weight);
            if (list[i - 1].weight == list[i].weight) {
                ASSERT_GE(smartSortCharacterCount(list[i - 1].keyword), smartSortCharacterCount(list[i].keyword));
            }
        }
    }
    // "vostfr" is listed twice for films; accents merge for screenshots.
    qsizetype vostfr = 0;
    for (const auto& k : weightedKeywords(P::films)) vostfr += k.keyword == u"vostfr" ? 1 : 0;
    EXPECT_EQ(vostfr, 1);
    // Four accented/unaccented pairs of the 20 screenshot keywords fold alike.
    EXPECT_EQ(weightedKeywords(P::screenshots).size(), 16);
}

TEST(SmartSortKeywordScoreTest, InvoiceWithPenalty) {
    // 27 is 32 points from four keywords less 5 for "devis". The two notes checked below bring 9
    // and 8, which leaves 15 for the other two keywords; the penalty is not counted as a match.
    const auto score = keywordScore(P::invoices, u"facture_devis_2024.pdf"_s, C::documents, u"pdf"_s);
    ASSERT_TRUE(score);
    EXPECT_EQ(score->score, 27);
    EXPECT_EQ(score->matchCount, 4);
    // Neither "fact-" nor "no facture" stands literally in the name; they match through the
    // normalised or translated forms.
    EXPECT_TRUE(score->notes.contains(u"fact-(+9)"_s));
    EXPECT_TRUE(score->notes.contains(u"no facture(+8)"_s));
    // Penalties are noted after the keywords that earned points.
    EXPECT_EQ(score->notes.last(), u"devis(-5)"_s);
    // A name that offers only the penalty word gets no score at all, not a negative one.
    EXPECT_EQ(keywordScore(P::invoices, u"devis_2024.pdf"_s, C::documents, u"pdf"_s), std::nullopt);
}

// The best keyword score taken the slow way: every prediction scored on its own, the first of
// the highest kept.
std::optional<std::pair<P, int>> bestByEachScore(const QString& name, C category) {
    // Without a dot, section would return the whole name as its extension, hence the test first. A
    // name such as "sans extension" is scored with no extension, while ".cache" has the extension
    // "cache".
    const QString ext = name.contains(u'.') ? smartSortLowercased(name.section(u'.', -1)) : QString();
    const std::optional<QString> extension = ext.isEmpty() ? std::nullopt : std::optional<QString>(ext);
    std::optional<std::pair<P, int>> best;
    for (const P p : allCases<P>()) {
        if (p == P::photosByDate) continue;
        const auto score = keywordScore(p, name, category, extension);
        // The strict comparison keeps the earlier prediction on a tie: with scores 9, 12 and 12 in
        // case order, the second one wins. Using >= would pick the last and disagree with the fast
        // search.
        if (score && (!best || score->score > best->second)) best = std::pair<P, int>(p, score->score);
    }
    return best;
}

// Every name in every category: the fast best score equals the slow one.
void expectEveryBestScoreAsEachPredictionsOwn(const QStringList& names) {
    int scored = 0;
    for (const QString& name : names) {
        // The category matters to the score, since the same name can score in one and get nothing
        // in another, so each name is tried in all of them.
        for (const C c : allCases<C>()) {
            const auto expected = bestByEachScore(name, c);
            if (expected) ++scored;
            // Both the prediction and its score are compared, so a tie broken differently fails
            // even though the numbers are equal.
            ASSERT_EQ(smartSortBestKeywordScore(name, c), expected)
                << name.toStdString() << " as category " << int(c);
        }
    }
    EXPECT_GT(scored, int(names.size()));  // the table exercises the scorer, not only empty results
}

TEST(SmartSortKeywordScoreTest, TheBestScoreIsTheFirstHighestOfEveryPredictionsOwnScore) {
    // Names built from the keywords and penalties themselves (alone, in pairs from different
    // predictions, in capitals, with separators, digits and accents), so that many predictions
    // score, several tie and penalties bite.
    QStringList words;
    for (const P p : allCases<P>()) {
        const auto seeds = seedKeywords(p);
        // Every fifth seed keeps the run short while still drawing from each list that has
        // keywords, because index 0 is always taken.
        for (std::size_t i = 0; i < seeds.size(); i += 5) words.append(QString::fromUtf16(seeds[i].keyword));
        // Penalty words are all taken, as they are few and a missed penalty would leave the fast
        // score too high.
        for (const auto& penalty : negativeKeywords(p)) words.append(QString::fromUtf16(penalty.keyword));
    }
    // Guards the generator: with empty tables the comparison below would have almost nothing to
    // compare.
    ASSERT_GT(words.size(), 200);
    const QStringList extensions{u"pdf"_s, u"JPG"_s, u"mkv"_s, u"mp3"_s, u"dmg"_s, u"PKG"_s, u"zip"_s, u"docx"_s};
    // Edge cases the generator does not make: no dot, a leading dot, accents with a capital
    // extension, and a single letter.
    QStringList names{u"sans extension"_s, u".cache"_s, u"Relevé_Écran été.PDF"_s, u"x"_s};
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& ext = extensions[i % extensions.size()];
        // Stepping by 7 from 3 pairs each word with one from elsewhere in the list: word 0 goes
        // with word 3, word 1 with word 10. The remainder keeps the index inside the list.
        const QString& other = words[(i * 7 + 3) % words.size()];
        names.append(words[i] + u'.' + ext);
        // Capitals and underscores have to be folded away before matching, so this form fails if
        // the fast search skips that step.
        names.append(words[i].toUpper() + u"_2024-03 "_s + other + u'.' + ext);
        names.append(other + u"-"_s + words[i] + u"_v2."_s + ext);
    }
    expectEveryBestScoreAsEachPredictionsOwn(names);
}

TEST(SmartSortKeywordScoreTest, TranslatedAndMixedNamesScoreAsEveryPredictionsOwnScore) {
    // A keyword can be met through its English forms, through each of its words in either
    // language, or through several of these in one name (where it still counts once).
    QStringList names;
    for (const P p : allCases<P>()) {
        const auto seeds = seedKeywords(p);
        // The step of 3 again takes at least the first seed of every list that has any.
        for (std::size_t i = 0; i < seeds.size(); i += 3) {
            const QString keyword = QString::fromUtf16(seeds[i].keyword);
            const QStringList variants = smartSortKeywordVariants(keyword);
            for (const QString& variant : variants) {
                names.append(variant + u".pdf"_s);
                // Keyword and variant stand side by side here, so a search that counts each form
                // it meets would score the keyword twice.
                names.append(keyword + u' ' + variant + u"_03.jpg"_s);
            }
            const QStringList tokens = smartSortKeywordTokens(keyword);
            // A keyword of one word has nothing to mix, and its variants were added above.
            if (tokens.size() < 2) continue;
            // The first word as it stands, every other one in its English form.
            QString mixed = tokens.first();
            for (qsizetype t = 1; t < tokens.size(); ++t) {
                const QStringList english = smartSortKeywordVariants(tokens[t]);
                // More than one variant means the word has a translation, and the last one is
                // used. A word with a single variant stays as it is, so the name is mixed only
                // where the table allows it.
                mixed += u'_' + (english.size() > 1 ? english.last() : tokens[t]);
            }
            names.append(mixed + u".docx"_s);
            names.append(u"scan "_s + mixed.toUpper() + u" 2.png"_s);
        }
    }
    ASSERT_GT(names.size(), 200);
    expectEveryBestScoreAsEachPredictionsOwn(names);
}

TEST(SmartSortKeywordScoreTest, InstallerExtensionBonus) {
    // The extension is passed in capitals while the note reads ".dmg", so the bonus must not
    // depend on case.
    const auto score = keywordScore(P::softwareInstallers, u"Setup_App.dmg"_s, C::archives, u"DMG"_s);
    ASSERT_TRUE(score);
    EXPECT_TRUE(score->notes.contains(u".dmg(+18)"_s));
    EXPECT_EQ(score->notes.last(), u".dmg(+18)"_s);
    // setup_ and setup- 9 each, setup. and .dmg 8 each (normalised forms), and the bonus.
    EXPECT_EQ(score->score, 9 + 9 + 8 + 8 + 18);
    // The bonus counts as a match too: four keywords and the bonus make five.
    EXPECT_EQ(score->matchCount, 5);
    // Only the category differs from the first call: as a document, the installer name gets no
    // score despite its extension.
    EXPECT_EQ(keywordScore(P::softwareInstallers, u"Setup_App.dmg"_s, C::documents, u"dmg"_s), std::nullopt);
    const auto bare = keywordScore(P::softwareInstallers, u"thing.pkg"_s, C::archives, u"pkg"_s);
    ASSERT_TRUE(bare);
    // Nothing but the extension speaks for this name: 8 for the keyword ".pkg" and a bonus of 20,
    // against 18 for ".dmg".
    EXPECT_EQ(bare->score, 8 + 20);
}

// One row of the file-name table. The name becomes the end of the test's name, so it must be
// unique and hold only letters, digits or underscores. An empty prediction means that none is
// expected.
struct FileNameCase {
    const char* name;
    QString fileName;
    C category;
    std::optional<P> prediction;
    int score;  // -1: any positive score
};

class SmartSortPredictFromFileNameTest : public testing::TestWithParam<FileNameCase> {};

TEST_P(SmartSortPredictFromFileNameTest, Predicts) {
    const auto& c = GetParam();
    const auto result = smartSortPredictFromFileName(c.fileName, c.category);
    EXPECT_EQ(result.prediction, c.prediction);
    // A score of -1 leaves the exact value open, so those rows survive a change of keyword weights
    // as long as the prediction stays.
    if (c.score >= 0) {
        EXPECT_EQ(result.score, c.score);
    }
    // No prediction goes with a score of zero, never with the rejected score, so callers do not
    // see a number without a prediction.
    if (!result.prediction) {
        EXPECT_EQ(result.score, 0);
    }
}

// The rows pair names that differ in one respect. "favicon-32x32.png" gets 100 as an image but 38
// as a document, where its keywords are added up. "rib.pdf" is accepted with 6 as a document while
// "rib.png" gives nothing as an image, yet a wallpaper image passes with 9. Where two rules could
// apply, the row fixes the winner: "recto verso carte vitale.jpg" goes to medical and not to
// administrative. An invoice word in a music file predicts nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, SmartSortPredictFromFileNameTest,
    testing::Values(
        FileNameCase{"webIcon", u"favicon-32x32.png"_s, C::images, P::webAssets, 100},
        FileNameCase{"webIconAsDocumentIsScored", u"favicon-32x32.png"_s, C::documents, P::webAssets, 38},
        FileNameCase{"iconSizeImage", u"icon-192x192.png"_s, C::images, P::webAssets, 100},
        FileNameCase{"amendmentFirst", u"Avenant_contrat_2024.pdf"_s, C::documents, P::contracts, 97},
        FileNameCase{"identityCni", u"scan_recto_verso_CNI.jpg"_s, C::images, P::administrative, 96},
        FileNameCase{"healthBeforeRectoVerso", u"recto verso carte vitale.jpg"_s, C::images, P::medical, 94},
        FileNameCase{"identityPassport", u"recto_verso_passeport.pdf"_s, C::documents, P::administrative, 96},
        FileNameCase{"rectoVerso", u"recto_verso_titre_sejour.pdf"_s, C::documents, P::administrative, 95},
        FileNameCase{"exportAccounting", u"export_rapprochement_2024.csv"_s, C::documents, P::accounting, 96},
        FileNameCase{"exportBank", u"export_releve_compte.csv"_s, C::documents, P::bankStatements, 94},
        FileNameCase{"contract", u"conditions_generales_v2.pdf"_s, C::documents, P::contracts, 96},
        FileNameCase{"dueNotice", u"echeancier_2024.pdf"_s, C::documents, P::administrative, 93},
        FileNameCase{"proofOfAddress", u"justificatif_domicile.pdf"_s, C::documents, P::administrative, 94},
        FileNameCase{"proofOfPurchase", u"justificatif_achat_tv.pdf"_s, C::documents, P::receipts, 94},
        FileNameCase{"cvFragment", u"mon_cv_2024.pdf"_s, C::documents, P::work, 95},
        FileNameCase{"cvPrefix", u"cv2024.pdf"_s, C::documents, P::work, 95},
        FileNameCase{"cvtheque", u"cvtheque.pdf"_s, C::documents, P::work, 95},
        FileNameCase{"letter", u"lettre_resiliation.pdf"_s, C::documents, P::administrative, 92},
        FileNameCase{"coverLetter", u"lettre_motivation.pdf"_s, C::documents, P::work, 95},
        FileNameCase{"minutes", u"proces-verbal-ag.pdf"_s, C::documents, P::legalDocs, 93},
        FileNameCase{"keywordInvoice", u"facture_edf_mars.pdf"_s, C::documents, P::invoices, -1},
        FileNameCase{"belowThreshold", u"tva.pdf"_s, C::documents, std::nullopt, 0},
        FileNameCase{"imageWithDocumentMarker", u"facture_edf_mars.png"_s, C::images, P::invoices, -1},
        FileNameCase{"imageMarkerNeedsTen", u"rib.png"_s, C::images, std::nullopt, 0},
        FileNameCase{"documentNeedsSix", u"rib.pdf"_s, C::documents, P::bankStatements, 6},
        FileNameCase{"imageNoDocumentMarker", u"ordonnance_pharmacie_medecin.png"_s, C::images, std::nullopt, 0},
        FileNameCase{"mediaPrediction", u"wallpaper_mountains.jpg"_s, C::images, P::wallpapers, 9},
        FileNameCase{"film", u"Movie.2019.1080p.BluRay.x264.mkv"_s, C::videos, P::films, -1},
        FileNameCase{"musicNeverScored", u"facture_song.mp3"_s, C::music, std::nullopt, 0},
        FileNameCase{"installer", u"Firefox Installer.dmg"_s, C::archives, P::softwareInstallers, -1},
        FileNameCase{"nothing", u"holiday.txt"_s, C::documents, std::nullopt, 0},
        // Social-media name fragments inside common words: no social-media prediction.
        FileNameCase{"installScript", u"install-tool.sh"_s, C::code, std::nullopt, 0},
        FileNameCase{"snapshotScript", u"snapshot_db.sh"_s, C::code, std::nullopt, 0},
        FileNameCase{"instanceImage", u"instance_42.png"_s, C::images, std::nullopt, 0},
        FileNameCase{"instaFragment", u"insta_story_0412.jpg"_s, C::images, P::socialMedia, 6},
        FileNameCase{"instagramWithInstall", u"instagram_install_guide.png"_s, C::images, P::socialMedia, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// One row of the marker table. The reason is compared only when a prediction is expected, so rows
// without one leave it empty.
struct MarkerCase {
    const char* name;
    QString text;
    C category;
    std::optional<QString> extension;
    std::optional<P> prediction;
    QString reason;
};

class SmartSortDocumentMarkerTest : public testing::TestWithParam<MarkerCase> {};

TEST_P(SmartSortDocumentMarkerTest, Predicts) {
    const auto& c = GetParam();
    const auto result = smartSortDocumentMarkerPrediction(c.text, c.category, c.extension);
    // Returning here keeps the checks below from reading through an empty prediction or an empty
    // result.
    if (!c.prediction) {
        EXPECT_EQ(result, std::nullopt);
        return;
    }
    ASSERT_TRUE(result);
    EXPECT_EQ(result->prediction, *c.prediction);
    // The reason tells which rule fired, which matters where one prediction has several: invoices
    // can come from the anchor rule or from the heading rule.
    EXPECT_EQ(result->reason, c.reason);
}

// The first row is cut to 19 characters and still holds "avis d'imposition", the phrase that gives
// tax in a longer text, so length alone rejects it. The delivery note also contains "date
// facture", yet shipping wins over the invoice heading. The installer sentence appears twice and
// counts only with the installer extension, again whatever its case. Videos are refused even with
// clear tax wording, while an image may carry identity markers.
INSTANTIATE_TEST_SUITE_P(
    Table, SmartSortDocumentMarkerTest,
    testing::Values(
        MarkerCase{"tooShort", u"avis d'imposition 2x"_s.left(19), C::documents, std::nullopt, std::nullopt, {}},
        MarkerCase{"videoNever", u"avis d'imposition de l'annee 2024"_s, C::videos, std::nullopt, std::nullopt, {}},
        MarkerCase{"tax", u"Votre avis d'imposition de l'année 2024"_s, C::documents, std::nullopt, P::tax, u"tax markers"_s},
        MarkerCase{"invoiceNumber", u"Facture N° FA-2024-001 Total TTC 120 EUR"_s, C::documents, std::nullopt,
                   P::invoices, u"invoice anchor markers"_s},
        MarkerCase{"shippingBeforeHeading", u"Bon de livraison, date facture du mois de mars"_s, C::documents, std::nullopt,
                   P::shippingDocuments, u"shipping markers"_s},
        MarkerCase{"invoiceHeading", u"Facture — date facture : mars, net à payer 120 €"_s, C::documents, std::nullopt,
                   P::invoices, u"invoice heading markers"_s},
        MarkerCase{"coverLetter", u"Objet : lettre de candidature et motivation"_s, C::documents, std::nullopt, P::work,
                   u"employment markers"_s},
        MarkerCase{"plainLetter", u"Madame, veuillez trouver cette lettre ci-jointe"_s, C::documents, std::nullopt,
                   P::administrative, u"administrative-letter markers"_s},
        MarkerCase{"bankExport", u"Export du relevé de compte au 31/12"_s, C::documents, std::nullopt, P::bankStatements,
                   u"bank-export markers"_s},
        MarkerCase{"identity", u"République française carte nationale d'identité"_s, C::images, std::nullopt,
                   P::administrative, u"identity-document markers"_s},
        MarkerCase{"quote", u"Devis pour la rénovation de la cuisine"_s, C::documents, std::nullopt, P::quotes,
                   u"quote markers"_s},
        MarkerCase{"receipt", u"Ticket de caisse du magasin, merci de votre visite"_s, C::documents, std::nullopt,
                   P::receipts, u"purchase-proof markers"_s},
        MarkerCase{"registration", u"Extrait publié au journal officiel des associations"_s, C::documents, std::nullopt,
                   P::business, u"registration markers"_s},
        MarkerCase{"installer", u"This setup will guide you through the installation"_s, C::documents, u"DMG"_s,
                   P::softwareInstallers, u"installer markers"_s},
        MarkerCase{"installerNeedsExtension", u"This setup will guide you through the installation"_s, C::documents,
                   std::nullopt, std::nullopt, {}},
        MarkerCase{"nothing", u"Les vacances au bord de la mer étaient belles"_s, C::documents, std::nullopt,
                   std::nullopt, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
