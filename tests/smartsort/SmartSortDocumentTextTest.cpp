/*
 * Checks how text is taken out of documents: fonts normalised around a body size, PDFs with a text
 * layer, scanned PDFs sent page by page to a recogniser, plain files chosen by extension, and
 * .docx archives. Tests that need a file make it in a FixtureTree and compare the extracted text,
 * or its refusal as an empty optional, with a value written out by hand. The font and extension
 * checks are tables of cases run by one parameterised body each. The scanned tests share a fixture
 * that makes the PDF, runs the extraction and keeps the scripted recogniser so that its call count
 * can be read afterwards.
 */
#include "SmartSortDocumentFixtures.h"
#include "SmartSortTestTools.h"

#include "tests/support/FixtureTree.h"
#include "Velmoras/smartsort/engine/SmartSortDocumentReaders.h"
#include "Velmoras/smartsort/engine/SmartSortDocumentText.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Input fonts carry a real family while the expected ones, from system(), do not, so a run that
// escapes normalisation fails the comparison even when its size and traits are right.
SmartSortFont font(double size, bool bold = false, bool italic = false) { return {u"Helvetica"_s, size, bold, italic}; }

struct FontCase {
    // Also the suffix of the generated test name: gtest accepts only letters, digits and
    // underscores there, and names must be unique in the suite.
    const char* name;
    SmartSortStyledText input;
    SmartSortStyledText expected;
};

// gtest finds this by argument lookup and prints the case's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }

// Pieces are appended in text order; one given std::nullopt is a run without a font, which
// normalisation has to supply.
SmartSortStyledText styled(std::initializer_list<std::pair<QString, std::optional<SmartSortFont>>> pieces) {
    SmartSortStyledText text;
    for (const auto& [piece, f] : pieces) text.append(piece, f);
    return text;
}

SmartSortFont system(double size, bool bold = false, bool italic = false) { return {u"system"_s, size, bold, italic}; }

class FontNormalizationTest : public ::testing::TestWithParam<FontCase> {};

// Sizes are judged against the body size. Over a body of 12, a title at 14 is below 1.2 × 12 =
// 14.4 and is raised to it, while one at 20 keeps its size; both turn bold. The body is not simply
// the size with the most characters: "Grand" has five at 20 points against four at 12, and 12 is
// still expected.
TEST_P(FontNormalizationTest, BodySizeDecidesTheHeadings) {
    EXPECT_EQ(smartSortNormalizeDocumentFonts(GetParam().input), GetParam().expected);
}

// The raised size is written as 1.2 * 12 because that product differs from the literal 14.4 in its
// last bit. The last case shows that line breaks are counted across runs: the first run already
// ends with two, so the second loses both of its own, although it has no font.
INSTANTIATE_TEST_SUITE_P(
    Fonts, FontNormalizationTest,
    ::testing::Values(
        FontCase{"FourteenOverTwelveBecomesBoldAt14_4",
                 styled({{u"Titre"_s, font(14)}, {u" corps"_s, font(12)}, {u" du"_s, font(12)}, {u" texte"_s, font(12)}}),
                 styled({{u"Titre"_s, system(1.2 * 12, true)}, {u" corps du texte"_s, system(12)}})},
        FontCase{"TwentyStaysTwentyBold", styled({{u"Grand"_s, font(20)}, {u" a"_s, font(12)}, {u" b"_s, font(12)}}),
                 styled({{u"Grand"_s, system(20, true)}, {u" a b"_s, system(12)}})},
        FontCase{"BoldBodyStaysAtBodySize", styled({{u"Gras"_s, font(12, true)}, {u" a"_s, font(12)}}),
                 styled({{u"Gras"_s, system(12, true)}, {u" a"_s, system(12)}})},
        FontCase{"ItalicKeptBoldItalicKept",
                 styled({{u"it"_s, font(12, false, true)}, {u"bi"_s, font(12, true, true)}, {u"x"_s, font(12)}}),
                 styled({{u"it"_s, system(12, false, true)}, {u"bi"_s, system(12, true, true)}, {u"x"_s, system(12)}})},
        FontCase{"NoFontsTakeTwelve", styled({{u"texte sans police"_s, std::nullopt}}), styled({{u"texte sans police"_s, system(12)}})},
        FontCase{"FourLineBreaksBecomeTwo", styled({{u"page un\n\n\n\npage deux\n\n\nfin"_s, font(12)}}),
                 styled({{u"page un\n\npage deux\n\nfin"_s, system(12)}})},
        FontCase{"LineBreaksAcrossRunsCounted", styled({{u"a\n\n"_s, font(12)}, {u"\n\nb"_s, std::nullopt}}),
                 styled({{u"a\n\n"_s, system(12)}, {u"b"_s, system(12)}})}),
    [](const auto& info) { return std::string(info.param.name); });

// Traits come from words in the name, after a subset prefix ("ABCDEF+") or a comma as well;
// "Oblique" counts as italic.
TEST(FontNamesTest, TraitsFromTheName) {
    EXPECT_TRUE(smartSortFontFromName(u"ABCDEF+Helvetica-BoldOblique"_s, 10).bold);
    EXPECT_TRUE(smartSortFontFromName(u"ABCDEF+Helvetica-BoldOblique"_s, 10).italic);
    EXPECT_TRUE(smartSortFontFromName(u"Arial,Bold"_s, 10).bold);
    EXPECT_FALSE(smartSortFontFromName(u"DejaVuSans"_s, 10).bold);
}

TEST(PdfTextTest, PagesJoinedAndLimitedAndShortTextsRefused) {
    test::FixtureTree tree;
    const QString pdf = tree.path(u"three.pdf"_s);
    ASSERT_TRUE(test::writeTextPdf(pdf, {{u"Facture numéro 2024-001"_s, u"Montant total TTC 120 euros"_s, u"Payable sous trente jours fin de mois"_s},
                                         {u"Deuxième page du document"_s},
                                         {u"Troisième page oubliée"_s}},
                                   18));
    // A limit of two pages out of three: the third page's text must be absent below, and the line
    // break before "Deuxième" shows that pages are not run together.
    const auto two = SmartSortDocumentText::pdfAttributedText(pdf, 2);
    ASSERT_TRUE(two);
    EXPECT_TRUE(two->text.contains(u"Facture numéro 2024-001"_s)) << qPrintable(two->text);
    EXPECT_TRUE(two->text.contains(u"\nDeuxième page du document"_s)) << qPrintable(two->text);
    EXPECT_FALSE(two->text.contains(u"Troisième"_s));
    // The 18-point title over an 11-point body comes out bold.
    ASSERT_FALSE(two->runs.isEmpty());
    EXPECT_TRUE(two->runs.first().font->bold);
    // The size is read back from the PDF, so it is compared with a tolerance.
    EXPECT_NEAR(two->runs.first().font->pointSize, 18, 0.5);

    const QString tiny = tree.path(u"tiny.pdf"_s);
    ASSERT_TRUE(test::writeTextPdf(tiny, {{u"Court"_s}}));
    // The page is readable, but five characters are too few to count as a text layer.
    EXPECT_FALSE(SmartSortDocumentText::pdfAttributedText(tiny, 20));
    // Only the header looks like a PDF; the parse failure must come back as an empty optional, as
    // for the missing file below.
    EXPECT_FALSE(SmartSortDocumentText::pdfAttributedText(tree.writeFile(u"fake.pdf"_s, "%PDF-1.4 not a pdf"), 20));
    EXPECT_FALSE(SmartSortDocumentText::pdfAttributedText(tree.path(u"missing.pdf"_s), 20));
}

TEST(ScannedPdfTest, ThumbnailFitsInto1700By2200) {
    // The smaller ratio wins: 2200 / 842 = 2.613 against 1700 / 595 = 2.857, so the width is 595 ×
    // 2.613 = 1554.6, rounded to 1555. On its side the page is bound by the width: 1700 / 842 =
    // 2.019 gives a height of 1201.
    EXPECT_EQ(SmartSortDocumentText::thumbnailSize(595, 842), QSize(1555, 2200));
    EXPECT_EQ(SmartSortDocumentText::thumbnailSize(842, 595), QSize(1700, 1201));
    EXPECT_TRUE(SmartSortDocumentText::thumbnailSize(0, 842).isEmpty());
}

// Pages are rendered by pdftoppm; the recogniser is the test's: three pages at most, the
// character budget stops early, unreadable pages are skipped.
class ScannedPdfRecognitionTest : public ::testing::Test {
protected:
    // A skip or a failed assertion here also keeps the test body from running. Ten pages are made
    // so that the limit of three has something to cut.
    void SetUp() override {
        if (QStandardPaths::findExecutable(u"pdftoppm"_s).isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
        QList<QStringList> pages;
        for (int i = 1; i <= 10; ++i) pages << QStringList{u"Page %1"_s.arg(i)};
        pdf = tree.path(u"scan.pdf"_s);
        ASSERT_TRUE(test::writeScannedPdf(pdf, pages));
    }
    // Makes a new backend on each call, so a test that calls it twice reads the count of the
    // latest run only. The limits passed are three pages and 12000 characters.
    std::optional<SmartSortOCRResult> recognize(std::function<std::optional<SmartSortOCRResult>(int, const SmartSortOCRImage&)> answer) {
        backend = std::make_shared<test::ScriptedOCRBackend>();
        backend->answer = std::move(answer);
        SmartSortDocumentText text({std::make_shared<SmartSortOCR>(backend, nullptr), smartSortRunTool, {}, 60});
        return text.scannedPDFOCRText(pdf, 3, 12000, false);
    }
    test::FixtureTree tree;
    QString pdf;
    std::shared_ptr<test::ScriptedOCRBackend> backend;
};

TEST_F(ScannedPdfRecognitionTest, FirstThreePagesOnly) {
    QStringList seenFiles;
    const auto result = recognize([&](int call, const SmartSortOCRImage& image) {
        seenFiles << image.filePath;
        // The page image has to exist while the recogniser works on it; the paths are collected to
        // check after the run that it was removed.
        EXPECT_TRUE(QFile::exists(image.filePath));
        return std::optional(SmartSortOCRResult{u"texte  de   la page %1 reconnue\n"_s.arg(call + 1), 0.5 + call * 0.1,
                                                call == 1 ? SmartSortClassificationSource::ocrTesseract : SmartSortClassificationSource::ocrVision});
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(backend->calls, 3);
    // Runs of spaces and line ends inside a page shrink to one space, and pages are joined by one
    // space.
    EXPECT_EQ(result->text, u"texte de la page 1 reconnue texte de la page 2 reconnue texte de la page 3 reconnue"_s);
    // The pages answer 0.5, 0.6 and 0.7; a mean would give 0.6.
    EXPECT_NEAR(result->confidence, 0.7, 1e-9);
    // Only the middle page came from ocrTesseract, so one such page is enough to mark the whole
    // result.
    EXPECT_EQ(result->source, SmartSortClassificationSource::ocrTesseract);
    for (const QString& file : seenFiles) EXPECT_FALSE(QFile::exists(file));  // page images are gone
}

TEST_F(ScannedPdfRecognitionTest, FullBudgetOnTheFirstPageStopsThere) {
    const auto result = recognize([](int, const SmartSortOCRImage&) {
        return std::optional(SmartSortOCRResult{QString(13000, u'a'), 0.9, SmartSortClassificationSource::ocrVision});
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(backend->calls, 1);
    // The page's 13000 characters are cut to the budget, not kept whole because they came in one
    // piece.
    EXPECT_EQ(result->text.size(), 12000);
}

TEST_F(ScannedPdfRecognitionTest, UnreadablePageSkippedAndShortTextRefused) {
    auto result = recognize([](int call, const SmartSortOCRImage&) -> std::optional<SmartSortOCRResult> {
        if (call == 0) return std::nullopt;
        return SmartSortOCRResult{u"une page lue correctement ici"_s, 0.8, SmartSortClassificationSource::ocrVision};
    });
    ASSERT_TRUE(result);
    // The page that gave nothing still uses one of the three, so no fourth page is tried in its
    // place.
    EXPECT_EQ(backend->calls, 3);
    EXPECT_TRUE(result->text.startsWith(u"une page lue"_s));

    result = recognize([](int, const SmartSortOCRImage&) {
        return std::optional(SmartSortOCRResult{u"court"_s, 0.8, SmartSortClassificationSource::ocrVision});
    });
    EXPECT_FALSE(result.has_value());  // three pages of "court": 17 characters
}

struct PlainCase {
    const char* name;
    QString fileName;
    QByteArray content;
    // std::nullopt means that the file gives no text at all, which is not the same as an empty
    // string.
    std::optional<QString> expected;
};

void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.name; }

class DocumentPlainTextTest : public ::testing::TestWithParam<PlainCase> {};

TEST_P(DocumentPlainTextTest, ReadsByExtension) {
    test::FixtureTree tree;
    const QString path = tree.writeFile(GetParam().fileName, GetParam().content);
    // No recogniser and no tool runner are supplied: these formats must be read without either.
    SmartSortDocumentText text({nullptr, {}, {}, 60});
    EXPECT_EQ(text.documentPlainText(path, QFileInfo(path).suffix().toLower()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Extensions, DocumentPlainTextTest,
    ::testing::Values(
        PlainCase{"Utf8Text", u"a.txt"_s, "Relevé de compte", u"Relevé de compte"_s},
        PlainCase{"Latin1Fallback", u"a.csv"_s, "Relev\xe9;compte", u"Relevé;compte"_s},
        PlainCase{"MarkupKept", u"a.html"_s, "<p>Bonjour</p>", u"<p>Bonjour</p>"_s},
        PlainCase{"FirstFourThousandCharacters", u"a.log"_s, QByteArray(5000, 'x'), QString(4000, u'x')},
        PlainCase{"RtfStripped", u"a.rtf"_s,
                  "{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}{\\colortbl;\\red0\\green0\\blue0;}\\f0\\fs24 Contrat de bail\\par "
                  "Loyer mensuel : 800 \\'80 {\\*\\generator Word;}\\u8364? total\\par\\{fin\\}}",
                  u"Contrat de bail\nLoyer mensuel : 800 € € total\n{fin}"_s},
        PlainCase{"NotRtfRefused", u"b.rtf"_s, "plain text", std::nullopt},
        PlainCase{"PagesGivesNothing", u"a.pages"_s, "PK\x03\x04", std::nullopt},
        PlainCase{"OdtGivesNothing", u"a.odt"_s, "PK\x03\x04", std::nullopt},
        PlainCase{"DocxNotAZip", u"a.docx"_s, "this is not a zip archive", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A log of gigabytes (sparse) is read at the cap: the answer comes at once and is 4000
// characters long.
TEST(DocumentPlainTextTest, HugeLogStaysWithinItsCap) {
    test::FixtureTree tree;
    // More than the 64 KiB read cap, so the bytes read are all 'L' and none comes from the zeros
    // of the extended part.
    const QString path = tree.writeFile(u"huge.log"_s, QByteArray(100 * 1024, 'L'));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Extends the file without writing data; the LL suffix keeps the product from overflowing
        // int.
        ASSERT_TRUE(file.resize(8LL * 1024 * 1024 * 1024));
    }
    SmartSortDocumentText text({nullptr, {}, {}, 60});
    const auto read = text.documentPlainText(path, u"log"_s);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, QString(4000, u'L'));
    EXPECT_EQ(smartSortReadTextPrefix(path, SmartSortDocumentText::plainTextReadLimit)->size(), 64 * 1024);
}

TEST(DocxTest, WordsOfTheBodyJoined) {
    test::FixtureTree tree;
    const QString path = tree.path(u"contrat.docx"_s);
    ASSERT_TRUE(test::writeDocx(path, {u"Contrat   de location"_s, u"Entre les soussignés"_s}));
    EXPECT_EQ(SmartSortDocumentText::docxPlainText(path), u"Contrat de location Entre les soussignés"_s);
    SmartSortDocumentText text({nullptr, {}, {}, 60});
    EXPECT_EQ(text.documentPlainText(path, u"docx"_s), u"Contrat de location Entre les soussignés"_s);
}

// Hostile archives: a body far above the cap (a zip bomb in miniature), a missing body, a
// body that is not UTF-8. None is unpacked to disk; none gives text.
TEST(DocxTest, HostileArchivesGiveNoText) {
    test::FixtureTree tree;
    const QString bomb = tree.path(u"bomb.docx"_s);
    // One byte over the cap once unpacked. Spaces compress so well that the archive stays under 1
    // MiB, so its size on disk cannot be what refuses it.
    ASSERT_TRUE(test::writeZip(bomb, {{u"word/document.xml"_s, QByteArray(smartSortDocxMemberLimit + 1, ' ')}}));
    EXPECT_LT(QFileInfo(bomb).size(), 1024 * 1024);
    EXPECT_FALSE(SmartSortDocumentText::docxPlainText(bomb));

    const QString atLimit = tree.path(u"limit.docx"_s);
    // A small body that is accepted, with the padding after the text trimmed away.
    ASSERT_TRUE(test::writeZip(atLimit, {{u"word/document.xml"_s, "<w:t>ok texte</w:t>" + QByteArray(1024, ' ')}}));
    EXPECT_EQ(SmartSortDocumentText::docxPlainText(atLimit), u"ok texte"_s);

    const QString missing = tree.path(u"missing.docx"_s);
    ASSERT_TRUE(test::writeZip(missing, {{u"word/other.xml"_s, "<w:t>texte</w:t>"}}));
    EXPECT_FALSE(SmartSortDocumentText::docxPlainText(missing));

    const QString latin = tree.path(u"latin.docx"_s);
    // Unlike a .csv, a body that is not UTF-8 has no Latin-1 fallback.
    ASSERT_TRUE(test::writeZip(latin, {{u"word/document.xml"_s, "<w:t>caf\xe9</w:t>"}}));
    EXPECT_FALSE(SmartSortDocumentText::docxPlainText(latin));
}

TEST(TextBytesTest, CutCharacterDroppedOnlyAtTheCap) {
    // E2 82 are the first two of the three bytes of €. With true, the bytes are taken as cut at
    // the cap and the incomplete end is dropped; with false, the same bytes are not UTF-8 and are
    // read as Latin-1.
    EXPECT_EQ(smartSortDecodeTextBytes("abc\xe2\x82", true), u"abc"_s);
    EXPECT_EQ(smartSortDecodeTextBytes("abc\xe2\x82\xac", true), u"abc€"_s);
    EXPECT_EQ(smartSortDecodeTextBytes("abc\xe2\x82", false), QString::fromLatin1("abc\xe2\x82"));
    // A letter with its combining accent counts as one character, so a limit of 2 keeps three code
    // units.
    EXPECT_EQ(smartSortLeftCharacters(u"e\u0301te\u0301"_s, 2), u"e\u0301t"_s);
}

}  // namespace
