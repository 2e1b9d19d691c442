/*
 * Runs items with made-up metadata through the hint rules and checks what the rules change:
 * prediction, image subtype, folder and destination. Each HintCase row holds one file and its
 * expected outcome; the parameterised test puts the metadata in a fake index under the file's
 * path, lets smartSortApplySpotlightHints edit the list in place and compares the item with the
 * row. A smaller table calls the document-name rule directly. The last test covers which existing
 * prediction a hint may replace, a rule also visible in the quote and tax rows of the first table.
 */
#include "tests/support/FakeMetadataIndex.h"
#include "Velmoras/model/smartsort/SmartSortFileCategory.h"
#include "Velmoras/smartsort/engine/SmartSortSpotlightHints.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

using P = SmartSortNamePrediction;
using C = SmartSortFileCategory;

// Handed to the hint rules as their way to build a destination. It spells out both arguments by
// raw value, so images with screenshots gives "/dest/Images/Captures d'écran" and a wrong category
// or prediction shows up in the path. Raw values are French while predictedFolder is English in
// these rows, so the two differ for one prediction.
QString destination(P p, C c) { return u"/dest/"_s + rawValue(c) + u'/' + rawValue(p); }

// Rows are filled by position, so a field added in the middle shifts the values after it. The
// fields down to subtype are input, the rest is the outcome.
struct HintCase {
    // Becomes part of the GoogleTest name, so it must be unique within the table and keep to
    // letters and digits, without spaces or dashes.
    const char* name;
    QString fileName;
    C category;
    // The prediction before the hints run. It decides whether a document hint may act: for the
    // same name, facture-2024.pdf, none or quotes turns into invoices, while tax stays tax.
    std::optional<P> prediction;
    FileMetadata meta;
    std::optional<SmartSortImageSubtype> subtype;
    // expected
    std::optional<P> expectedPrediction;
    QString expectedReason;  // empty: no decision written by the hints
    // "planned" means that no rule moved the file. A folder can change without a written decision:
    // several music and video rows expect a new folder together with an empty reason.
    QString expectedFolder;
    QString expectedDestination;
    std::optional<SmartSortImageSubtype> expectedSubtype;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HintCase; without it a failed case would be printed as raw bytes.
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

// Alpha defaults to a known false, not to unknown, so a row has to ask for transparency to reach
// the logo rule.
FileMetadata image(int w, int h, std::optional<bool> alpha = false) {
    FileMetadata m;
    m.pixelWidth = w;
    m.pixelHeight = h;
    m.hasAlphaChannel = alpha;
    return m;
}

// Changes its own copy and returns it. Starting from {} gives metadata with nothing set but what
// the lambda adds.
FileMetadata with(FileMetadata m, const std::function<void(FileMetadata&)>& change) {
    change(m);
    return m;
}

class SpotlightHintsTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(SpotlightHintsTest, AppliesTheRulesInOrder) {
    const HintCase& c = GetParam();
    SmartSortFileItem item;
    item.path = u"/src/"_s + c.fileName;
    item.fileName = c.fileName;
    item.category = c.category;
    item.semanticPrediction = c.prediction;
    item.imageSubtype = c.subtype;
    item.predictedFolder = u"planned"_s;
    item.destinationPath = u"/planned"_s;
    QList<SmartSortFileItem> items{item};
    test::FakeMetadataIndex index;
    index.files.insert(item.path, c.meta);
    smartSortApplySpotlightHints(items, destination, index);
    const SmartSortFileItem& r = items[0];
    // Metadata is attached even where no rule fires and where the index entry is empty, as in the
    // invoice-name rows.
    ASSERT_TRUE(r.spotlightMeta.has_value());
    EXPECT_EQ(r.semanticPrediction, c.expectedPrediction);
    if (c.expectedReason.isEmpty()) EXPECT_FALSE(r.classificationDecision.has_value());
    else {
        ASSERT_TRUE(r.classificationDecision.has_value());
        EXPECT_EQ(r.classificationDecision->reason, c.expectedReason);
        EXPECT_EQ(r.classificationDecision->source, SmartSortClassificationSource::spotlightHint);
    }
    EXPECT_EQ(r.predictedFolder, c.expectedFolder);
    // "{videos}", "{music}" and "{home}" stand for the folders of the test's home.
    QString expected = c.expectedDestination;
    // The placeholders are filled in while the test runs, not when the table is built, so the
    // paths follow the home folder in force at this point.
    expected.replace(u"{videos}"_s, destinationPath(C::videos)).replace(u"{music}"_s, destinationPath(C::music));
    expected.replace(u"{code}"_s, destinationPath(C::code));
    EXPECT_EQ(r.destinationPath, expected);
    EXPECT_EQ(r.imageSubtype, c.expectedSubtype);
}

// The video rows with a duration mark the edges: 5 seconds goes to the short-clips folder and 45
// minutes (2700 s) to films, while 44 minutes (2640 s) keeps the planned folder.
const QString videos = u"{videos}"_s;
const QString music = u"{music}"_s;

// The image sizes sit on the edges of the rules. For wallpapers 2560 by 1440 (ratio about 1.78)
// passes, while exactly 1.5 (3000 by 2000) and exactly 1.9 (3800 by 2000) fail, so both limits are
// exclusive; 1919 by 1080 fails on width despite a fitting ratio. A logo needs alpha, and 1000
// pixels pass where 1025 do not. A height of 0 gives no usable ratio and is refused. A known
// creator application wins over a wallpaper size.
INSTANTIATE_TEST_SUITE_P(
    Rules, SpotlightHintsTest,
    ::testing::Values(
        HintCase{"ScreenCaptureAlreadyScreenshotKeepsItsDecision", u"a.png"_s, C::images, P::screenshots,
                 with(image(2560, 1440), [](FileMetadata& m) { m.isScreenCapture = true; }), std::nullopt, P::screenshots, {},
                 u"planned"_s, u"/planned"_s, SmartSortImageSubtype::screenshot},
        HintCase{"ScreenCaptureHinted", u"a.png"_s, C::images, std::nullopt,
                 with(image(2560, 1440), [](FileMetadata& m) { m.isScreenCapture = true; }), std::nullopt, P::screenshots,
                 u"spotlight-screenshot"_s, u"Screenshots"_s, u"/dest/Images/Captures d'écran"_s, SmartSortImageSubtype::screenshot},
        HintCase{"WebIconBySize", u"icon.png"_s, C::images, std::nullopt, image(192, 192, true), std::nullopt, P::webAssets,
                 u"spotlight-pwa"_s, u"Web & Dev Assets"_s, u"/dest/Images/Assets Web & Dev"_s, std::nullopt},
        HintCase{"Wallpaper2560By1440", u"a.jpg"_s, C::images, std::nullopt, image(2560, 1440), std::nullopt, P::wallpapers,
                 u"spotlight-wallpaper"_s, u"Wallpapers"_s, u"/dest/Images/Fonds d'écran"_s, std::nullopt},
        HintCase{"Wallpaper1919WideRefused", u"a.jpg"_s, C::images, std::nullopt, image(1919, 1080), std::nullopt, std::nullopt, {},
                 u"planned"_s, u"/planned"_s, std::nullopt},
        HintCase{"WallpaperRatioExactly15Refused", u"a.jpg"_s, C::images, std::nullopt, image(3000, 2000), std::nullopt, std::nullopt,
                 {}, u"planned"_s, u"/planned"_s, std::nullopt},
        HintCase{"WallpaperRatioExactly19Refused", u"a.jpg"_s, C::images, std::nullopt, image(3800, 2000), std::nullopt, std::nullopt,
                 {}, u"planned"_s, u"/planned"_s, std::nullopt},
        HintCase{"Logo1024WithAlpha", u"a.png"_s, C::images, std::nullopt, image(1000, 1000, true), std::nullopt, P::logos,
                 u"spotlight-icon"_s, u"Logos & Icons"_s, u"/dest/Images/Logos & Icônes"_s, std::nullopt},
        HintCase{"LogoWithoutAlphaRefused", u"a.png"_s, C::images, std::nullopt, image(1000, 1000, false), std::nullopt, std::nullopt,
                 {}, u"planned"_s, u"/planned"_s, std::nullopt},
        HintCase{"Logo1025WideRefused", u"a.png"_s, C::images, std::nullopt, image(1025, 1025, true), std::nullopt, std::nullopt, {},
                 u"planned"_s, u"/planned"_s, std::nullopt},
        HintCase{"LogoZeroHeightRefused", u"a.png"_s, C::images, std::nullopt, image(100, 0, true), std::nullopt, std::nullopt, {},
                 u"planned"_s, u"/planned"_s, std::nullopt},
        HintCase{"PhotoshopWallpaperIsCreative", u"a.jpg"_s, C::images, std::nullopt,
                 with(image(2560, 1440), [](FileMetadata& m) { m.creator = u"Adobe Photoshop 25.1 (Windows)"_s; }), std::nullopt,
                 P::creativeProjects, u"spotlight-creator-app"_s, u"Creative Projects"_s, u"/dest/Images/Projets créatifs"_s, std::nullopt},
        HintCase{"LargeDownloadBecomesPhoto", u"a.jpg"_s, C::images, std::nullopt, image(3000, 2000, false),
                 SmartSortImageSubtype::downloaded, std::nullopt, {}, u"planned"_s, u"/planned"_s, SmartSortImageSubtype::photo},
        HintCase{"InvoiceName", u"facture-2024.pdf"_s, C::documents, std::nullopt, FileMetadata{}, std::nullopt, P::invoices,
                 u"spotlight-document-hint"_s, u"Invoices"_s, u"/dest/Documents/Factures"_s, std::nullopt},
        HintCase{"QuoteMayBecomeInvoice", u"facture-2024.pdf"_s, C::documents, P::quotes, FileMetadata{}, std::nullopt, P::invoices,
                 u"spotlight-document-hint"_s, u"Invoices"_s, u"/dest/Documents/Factures"_s, std::nullopt},
        HintCase{"TaxNeverChanged", u"facture-2024.pdf"_s, C::documents, P::tax, FileMetadata{}, std::nullopt, P::tax, {},
                 u"planned"_s, u"/planned"_s, std::nullopt},
        HintCase{"TeamGroupsMatchesUps", u"team groups.pdf"_s, C::documents, std::nullopt, FileMetadata{}, std::nullopt,
                 P::shippingDocuments, u"spotlight-document-hint"_s, u"Shipping & Delivery"_s, u"/dest/Documents/Expédition & Livraison"_s,
                 std::nullopt},
        HintCase{"FiveSecondClip", u"a.mov"_s, C::videos, std::nullopt, with({}, [](FileMetadata& m) { m.durationSeconds = 5; }),
                 std::nullopt, std::nullopt, {}, u"Clips courts"_s, videos + u"/Clips courts"_s, std::nullopt},
        HintCase{"FortyFourMinutesNothing", u"a.mov"_s, C::videos, std::nullopt, with({}, [](FileMetadata& m) { m.durationSeconds = 2640; }),
                 std::nullopt, std::nullopt, {}, u"planned"_s, u"/planned"_s, std::nullopt},
        HintCase{"FortyFiveMinutesFilm", u"a.mov"_s, C::videos, std::nullopt, with({}, [](FileMetadata& m) { m.durationSeconds = 2700; }),
                 std::nullopt, std::nullopt, {}, u"Films & Épisodes"_s, videos + u"/Films & Épisodes"_s, std::nullopt},
        HintCase{"PodcastGenreFirst", u"a.mp3"_s, C::music, std::nullopt,
                 with({}, [](FileMetadata& m) { m.musicalGenre = u"Tech Podcast"_s; m.album = u"Blue"_s; }), std::nullopt, std::nullopt, {},
                 u"Podcasts"_s, music + u"/Podcasts"_s, std::nullopt},
        HintCase{"AuthorAndAlbum", u"a.mp3"_s, C::music, std::nullopt,
                 with({}, [](FileMetadata& m) { m.author = u"Ann"_s; m.album = u"Blue"_s; }), std::nullopt, std::nullopt, {},
                 u"Ann — Blue"_s, music + u"/Albums/Ann — Blue"_s, std::nullopt},
        HintCase{"AlbumThatClimbsOutStaysInside", u"a.mp3"_s, C::music, std::nullopt,
                 with({}, [](FileMetadata& m) { m.album = u"../../.config/autostart"_s; }), std::nullopt, std::nullopt, {},
                 u".. .. .config autostart"_s, music + u"/Albums/.. .. .config autostart"_s, std::nullopt},
        HintCase{"SeparatorsInAnAlbumMakeOneFolder", u"a.mp3"_s, C::music, std::nullopt,
                 with({}, [](FileMetadata& m) { m.album = u"AC/DC: Live\\1"_s; }), std::nullopt, std::nullopt, {}, u"AC DC Live 1"_s,
                 music + u"/Albums/AC DC Live 1"_s, std::nullopt},
        HintCase{"DotDotAlbumDropped", u"a.mp3"_s, C::music, std::nullopt, with({}, [](FileMetadata& m) { m.album = u" .. "_s; }),
                 std::nullopt, std::nullopt, {}, u"planned"_s, u"/planned"_s, std::nullopt},
        HintCase{"GenreFolder", u"a.mp3"_s, C::music, std::nullopt, with({}, [](FileMetadata& m) { m.musicalGenre = u"Jazz"_s; }),
                 std::nullopt, std::nullopt, {}, u"Jazz"_s, music + u"/By genre/Jazz"_s, std::nullopt},
        HintCase{"ImageFromX", u"a.jpg"_s, C::images, std::nullopt,
                 with({}, [](FileMetadata& m) { m.whereFroms = QStringList{u"https://x.com/ann/status/1"_s}; }), std::nullopt,
                 P::socialMedia, u"spotlight-referrer-social"_s, u"Social Media"_s, u"/dest/Images/Réseaux sociaux"_s, std::nullopt},
        HintCase{"NetflixCountsAsX", u"a.mp4"_s, C::videos, std::nullopt,
                 with({}, [](FileMetadata& m) { m.whereFroms = QStringList{u"https://www.netflix.com/title"_s}; }), std::nullopt,
                 P::socialMedia, u"spotlight-referrer-social"_s, u"Social Media"_s, u"/dest/Vidéos/Réseaux sociaux"_s, std::nullopt},
        HintCase{"PdfFromUnsplashNoWallpaper", u"notice.pdf"_s, C::documents, std::nullopt,
                 with({}, [](FileMetadata& m) { m.whereFroms = QStringList{u"https://unsplash.com/photos/1"_s}; }), std::nullopt,
                 std::nullopt, {}, u"planned"_s, u"/planned"_s, std::nullopt},
        HintCase{"IcnsAfterSocial", u"a.icns"_s, C::images, std::nullopt,
                 with({}, [](FileMetadata& m) {
                     // Gives the file a social source and an icon type at once. The expected logos
                     // prediction shows that the content type has the last word, so the order of
                     // these two rules matters.
                     m.whereFroms = QStringList{u"https://reddit.com/r/x"_s};
                     m.contentType = u"com.apple.icns"_s;
                 }),
                 std::nullopt, P::logos, u"spotlight-uti-icon"_s, u"Logos & Icons"_s, u"/dest/Images/Logos & Icônes"_s, std::nullopt},
        HintCase{"ScriptGoesToCode", u"run.sh"_s, C::code, std::nullopt,
                 with({}, [](FileMetadata& m) { m.contentType = u"public.shell-script"_s; }), std::nullopt, std::nullopt, {}, u"Code"_s,
                 u"{code}/Code"_s, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpotlightHintsTest, CustomPredictionGetsMetadataOnlyAndUnknownPathsNothing) {
    SmartSortFileItem custom;
    custom.path = u"/src/a.png"_s;
    custom.fileName = u"a.png"_s;
    custom.category = C::images;
    custom.customPredictionId = QUuid::createUuid();
    SmartSortFileItem unknown = custom;
    unknown.path = u"/src/b.png"_s;
    unknown.customPredictionId.reset();
    QList<SmartSortFileItem> items{custom, unknown};
    test::FakeMetadataIndex index;
    // The same metadata makes a screenshot in the table above. Here it is attached but changes
    // neither prediction nor subtype, so the custom id is what holds the rules back. The second
    // path has no index entry, and its item gets no metadata at all.
    index.files.insert(custom.path, with(image(2560, 1440), [](FileMetadata& m) { m.isScreenCapture = true; }));
    smartSortApplySpotlightHints(items, destination, index);
    ASSERT_TRUE(items[0].spotlightMeta);
    EXPECT_TRUE(items[0].spotlightMeta->isScreenCapture);
    EXPECT_FALSE(items[0].semanticPrediction);
    EXPECT_FALSE(items[0].imageSubtype);
    EXPECT_FALSE(items[1].spotlightMeta);
}

struct DocumentHintCase {
    const char* name;
    QString fileName;
    // Left empty in the rows decided by the file name. The tax-domain and signature rows supply
    // one, because the hint also reads the creator.
    std::optional<QString> creator;
    std::optional<P> expected;
};

void PrintTo(const DocumentHintCase& c, std::ostream* os) { *os << c.name; }

class DocumentHintTest : public ::testing::TestWithParam<DocumentHintCase> {};

TEST_P(DocumentHintTest, ListsInOrderThenTheCommercialFlags) {
    SmartSortSpotlightMeta meta;
    meta.creator = GetParam().creator;
    EXPECT_EQ(smartSortSpotlightDocumentHint(GetParam().fileName, meta), GetParam().expected);
}

// Conflicting signs cancel out: a quote word with an invoice word, or an invoice word with
// "packing slip", gives no hint. "facture bon de livraison" still gives shipping, because that
// phrase is decided earlier, before the conflict is weighed. "fact" followed by a space counts as
// an invoice word: alone it gives invoices, next to "devis" it gives nothing.
INSTANTIATE_TEST_SUITE_P(Names, DocumentHintTest,
                         ::testing::Values(DocumentHintCase{"Invoice", u"facture-2024.pdf"_s, {}, P::invoices},
                                           DocumentHintCase{"QuoteAndFactSpace", u"devis fact 12.pdf"_s, {}, std::nullopt},
                                           DocumentHintCase{"PurchaseOrder", u"bon de commande.pdf"_s, {}, P::purchaseOrders},
                                           DocumentHintCase{"InvoiceAndPackingSlip", u"facture packing slip.pdf"_s, {}, std::nullopt},
                                           DocumentHintCase{"DeliveryNoteBeforeInvoice", u"facture bon de livraison.pdf"_s, {}, P::shippingDocuments},
                                           DocumentHintCase{"Quote", u"Devis cuisine.pdf"_s, {}, P::quotes},
                                           DocumentHintCase{"FactSpaceAlone", u"fact 2024.pdf"_s, {}, P::invoices},
                                           DocumentHintCase{"TaxDomain", u"avis.pdf"_s, u"impots.gouv.fr"_s, P::tax},
                                           DocumentHintCase{"CreatorSignature", u"doc.pdf"_s, u"DocuSign"_s, P::contracts},
                                           DocumentHintCase{"Registry", u"Extrait Infogreffe.pdf"_s, {}, P::business},
                                           DocumentHintCase{"Nothing", u"vacances.pdf"_s, {}, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first argument is the prediction in place, the second the hint. No prediction and manualSort
// give way to the hints tried here, and a hint equal to the present value is refused. Otherwise
// the pair decides: quotes gives way to invoices but not to medical, shipping gives way to
// business, and neither invoices nor tax gives way to the other.
TEST(DocumentHintTest, MayReplace) {
    EXPECT_TRUE(smartSortSpotlightHintMayReplace(std::nullopt, P::invoices));
    EXPECT_FALSE(smartSortSpotlightHintMayReplace(P::quotes, P::quotes));
    EXPECT_TRUE(smartSortSpotlightHintMayReplace(P::manualSort, P::tax));
    EXPECT_FALSE(smartSortSpotlightHintMayReplace(P::invoices, P::tax));
    EXPECT_TRUE(smartSortSpotlightHintMayReplace(P::quotes, P::invoices));
    EXPECT_TRUE(smartSortSpotlightHintMayReplace(P::shippingDocuments, P::business));
    EXPECT_FALSE(smartSortSpotlightHintMayReplace(P::tax, P::invoices));
    EXPECT_FALSE(smartSortSpotlightHintMayReplace(P::quotes, P::medical));
}

}  // namespace
