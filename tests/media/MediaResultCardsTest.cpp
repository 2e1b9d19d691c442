// The result cards' counting rules: result lists in, chips, summary, titles, rows and footer
// out, in both languages; the PDF merge card and the history rows.
#include "Velmoras/media/MediaResultCards.h"
#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/model/RelativeDateTimeText.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

using F = MediaOptimizationTargetFormat;
using Mode = MediaOperationMode;

// One result, the fields a card reads.
struct R {
    // The defaults describe a successful in-range image compression from 1000 to 500 bytes without
    // a message, so a braced row in the tables spells out its arguments only up to the last one
    // that matters. The parameters are positional: passing a message, for instance, means giving
    // both sizes and the success flag first. An empty pair of braces in the message position means
    // no message.
    R(QString input, QString output = {}, qint64 sizeBefore = 1000, qint64 sizeAfter = 500, bool succeeded = true,
      std::optional<QString> text = std::nullopt, Mode operation = Mode::compress, MediaAssetType kind = MediaAssetType::image,
      F format = F::keepOriginal)
        : in(std::move(input)), out(std::move(output)), before(sizeBefore), after(sizeAfter), ok(succeeded),
          message(std::move(text)), mode(operation), type(kind), target(format) {}
    // This need not be a local path: the dispatcher test puts a web address here to stand for a
    // download.
    QString in;
    QString out;
    // Sizes are in bytes, and the expected texts use decimal units, so 1000 reads as 1 KB while
    // 600 stays 600 bytes.
    qint64 before;
    qint64 after;
    bool ok;
    // For a successful result, the presence of a message is what separates the counts: no message
    // means the file was processed, a message means it was left as it was and counts as already
    // optimized. For a failure it is the reason shown in the row, and it may be missing.
    std::optional<QString> message;
    Mode mode;
    MediaAssetType type;
    F target;
};

// Copies the short row into the job result type the card functions take, so the tables stay
// readable and the fields left out here keep the defaults of that type.
MediaOptimizationJobResult make(const R& r) {
    MediaOptimizationJobResult j;
    // The id is random on each call, so no expectation can be written as a literal; the row test
    // reads the ids back from the list it passed in.
    j.id = QUuid::createUuid();
    j.inputPath = r.in;
    j.outputPath = r.out;
    j.originalBytes = r.before;
    j.optimizedBytes = r.after;
    j.success = r.ok;
    j.errorMessage = r.message;
    j.operationMode = r.mode;
    j.assetType = r.type;
    j.targetFormat = r.target;
    return j;
}

// The order of the rows is kept, and the expectations depend on it: the first result decides
// between compression and conversion wording, and the first processed one gives the path to
// reveal.
MediaJobResultList list(std::initializer_list<R> rows) {
    MediaJobResultList out;
    for (const R& r : rows) out << make(r);
    return out;
}

// Flattens the chips into one string so that a single comparison covers their number, order,
// symbols and texts, for example "checkmark.circle.fill 1 success | xmark.circle.fill 1 failed". A
// card without chips gives an empty string, which equals the empty braces used in the tables.
QString chipTexts(const MediaResultCard& card) {
    QStringList out;
    for (const MediaResultChip& c : card.chips) out << c.symbol + u' ' + c.text;
    return out.join(u" | "_s);
}

// Joins the optional summary box into one line, caption then value then note, as in "Space freed:
// −600 bytes (60%)". A card without a box gives an empty string. The note adds its separating
// space only when it has text, so a summary without a note has no trailing blank.
QString summaryText(const MediaResultCard& card) {
    if (!card.summary) return {};
    QString text = card.summary->caption + u": "_s + card.summary->value;
    if (!card.summary->note.isEmpty()) text += u' ' + card.summary->note;
    return text;
}

// Two in-place compressions (the output is the input, no message), the case that read as
// "0 succeeded • 2 already optimized".
const MediaJobResultList inPlacePair = list({{u"/p/a.jpg"_s, u"/p/a.jpg"_s, 2000, 1000}, {u"/p/b.png"_s, u"/p/b.png"_s, 1000, 500}});

// One row of the conversion table. It is filled by position, so moving or inserting a field shifts
// the meaning of the values in the whole table; several neighbours are strings, and the compiler
// would not notice a swap.
struct CardCase {
    // Becomes the last part of the test's name, so it must be unique within the table and made of
    // characters GoogleTest accepts there, which excludes spaces and dashes.
    const char* name;
    bool french;
    MediaJobResultList results;
    QString state;
    QString symbol;
    QString title;
    QString countLine;
    // Written in the format chipTexts produces, with the symbol before the text and " | " between
    // chips.
    QString chips;
    QString summary;
    // Empty means that neither a path nor a button label is expected.
    QString revealPath;
    QString newRun;
};

// Holds no state; it exists to tie the table of cases to the parameterized test by name.
class ConversionCardTest : public ::testing::TestWithParam<CardCase> {};

// Builds the card once per case and compares it field by field. The checks are non-fatal, so one
// run reports all the differences of a case together.
TEST_P(ConversionCardTest, CountsComeFromTheResults) {
    const CardCase& c = GetParam();
    const MediaResultCard card = conversionResultCard(c.results, c.french);
    // Without a failure the state is complete, even for an empty list or for files that were
    // merely kept. Failures alone give failed, and a failure next to a processed file gives
    // partial.
    EXPECT_EQ(card.state, c.state);
    EXPECT_EQ(card.symbol, c.symbol);
    EXPECT_EQ(card.title, c.title);
    // This line counts the whole list, including kept and failed files, unlike the success chip:
    // one processed, one kept and one failed file read as 3 here and as 1 in the chip.
    EXPECT_EQ(card.countLine, c.countLine);
    // Chips come in the order success, already optimized, failed, whatever the order of the list,
    // and a count of zero draws no chip. A conversion marks kept files with doc.fill where a
    // compression uses the seal.
    EXPECT_EQ(chipTexts(card), c.chips);
    // A compression sums the sizes of processed files and shows a box only when bytes were saved;
    // a conversion shows the number of converted files instead, and nothing when that number is
    // zero.
    EXPECT_EQ(summaryText(card), c.summary);
    // The path is the output of the first processed file, so a kept file at the head of the list
    // is passed over: kept a.jpg, then b.jpg written to /out, gives /out/b.jpg.
    EXPECT_EQ(card.revealPath, c.revealPath);
    // Label and path must be present or absent together, otherwise the card would offer a button
    // with no target or a target with no button.
    EXPECT_EQ(card.revealLabel.isEmpty(), c.revealPath.isEmpty());
    EXPECT_EQ(card.newRunLabel, c.newRun);
    // Kept and failed files have a row too, so no result disappears from the card.
    EXPECT_EQ(card.rows.size(), c.results.size());
}

// The percentage is cut, not rounded: 3000 to 1000 saves 2000 bytes, 66.67 percent, shown as 66.
// The in-place pair goes from 3000 to 1500 bytes, which gives 50 percent and a saving of 1500
// bytes shown as 2 KB. In the case about processed results only, 1000 to 400 gives 600 bytes and
// 60 percent; adding the kept 5000 or the failed 9000 would change both figures. Mixed modes
// follow the first result, so a compression after a conversion is counted as a converted file.
INSTANTIATE_TEST_SUITE_P(
    Cards, ConversionCardTest,
    ::testing::Values(
        CardCase{"EmptyListIsACompleteOptimization", false, {}, u"complete"_s, u"checkmark.circle.fill"_s,
                 u"Optimization complete"_s, u"0 file(s) processed"_s, {}, {}, {}, u"New optimization"_s},
        CardCase{"InPlaceCompressionsAreProcessed", false, inPlacePair, u"complete"_s, u"checkmark.circle.fill"_s,
                 u"Optimization complete"_s, u"2 file(s) processed"_s, u"checkmark.circle.fill 2 success"_s,
                 u"Space freed: \u22122 KB (50%)"_s, u"/p/a.jpg"_s, u"New optimization"_s},
        CardCase{"InPlaceCompressionsInFrench", true, inPlacePair, u"complete"_s, u"checkmark.circle.fill"_s,
                 u"Optimisation terminée"_s, u"2 fichier(s) traité(s)"_s, u"checkmark.circle.fill 2 succès"_s,
                 u"Espace libéré: \u22122 Ko (50%)"_s, u"/p/a.jpg"_s, u"Nouvelle optimisation"_s},
        CardCase{"AlreadyOptimizedOnlyHasNoSummaryNorReveal", false,
                 list({{u"/p/a.jpg"_s, u"/p/a.jpg"_s, 1000, 1000, true, u"Already optimized"_s},
                       {u"/p/b.jpg"_s, u"/p/b.jpg"_s, 800, 800, true, u"Kept the original"_s}}),
                 u"complete"_s, u"checkmark.circle.fill"_s, u"Optimization complete"_s, u"2 file(s) processed"_s,
                 u"checkmark.seal.fill 2 already optimized"_s, {}, {}, u"New optimization"_s},
        CardCase{"EveryJobFailed", false,
                 list({{u"/p/a.jpg"_s, {}, 1000, 0, false, u"broken"_s}, {u"/p/b.jpg"_s, {}, 1000, 0, false}}), u"failed"_s,
                 u"xmark.circle.fill"_s, u"Optimization failed"_s, u"2 file(s) processed"_s, u"xmark.circle.fill 2 failed"_s, {}, {},
                 u"New optimization"_s},
        CardCase{"PartialShowsTheThreeChipsInOrder", true,
                 list({{u"/p/a.jpg"_s, {}, 1000, 0, false, u"broken"_s},
                       {u"/p/b.jpg"_s, u"/p/b.jpg"_s, 900, 900, true, u"Deja optimise"_s},
                       {u"/p/c.jpg"_s, u"/p/c.jpg"_s, 3000, 1000}}),
                 u"partial"_s, u"exclamationmark.circle.fill"_s, u"Terminée avec des erreurs"_s, u"3 fichier(s) traité(s)"_s,
                 u"checkmark.circle.fill 1 succès | checkmark.seal.fill 1 déjà optimisé(s) | xmark.circle.fill 1 échec(s)"_s,
                 u"Espace libéré: \u22122 Ko (66%)"_s, u"/p/c.jpg"_s, u"Nouvelle optimisation"_s},
        CardCase{"PartialInEnglish", false,
                 list({{u"/p/a.jpg"_s, u"/p/a.jpg"_s, 3, 2}, {u"/p/b.jpg"_s, {}, 10, 0, false}}), u"partial"_s,
                 u"exclamationmark.circle.fill"_s, u"Completed with errors"_s, u"2 file(s) processed"_s,
                 u"checkmark.circle.fill 1 success | xmark.circle.fill 1 failed"_s, u"Space freed: \u22121 byte (33%)"_s,
                 u"/p/a.jpg"_s, u"New optimization"_s},
        CardCase{"NoSavingNoBox", false,
                 list({{u"/p/a.jpg"_s, u"/p/a.jpg"_s, 1000, 1000}, {u"/p/b.jpg"_s, u"/p/b-optimized.jpg"_s, 1000, 1200}}),
                 u"complete"_s, u"checkmark.circle.fill"_s, u"Optimization complete"_s, u"2 file(s) processed"_s,
                 u"checkmark.circle.fill 2 success"_s, {}, u"/p/a.jpg"_s, u"New optimization"_s},
        CardCase{"SavingCountsProcessedResultsOnly", false,
                 list({{u"/p/a.jpg"_s, u"/p/a.jpg"_s, 1000, 400}, {u"/p/b.jpg"_s, u"/p/b.jpg"_s, 5000, 5000, true, u"kept"_s},
                       {u"/p/c.jpg"_s, {}, 9000, 0, false}}),
                 u"partial"_s, u"exclamationmark.circle.fill"_s, u"Completed with errors"_s, u"3 file(s) processed"_s,
                 u"checkmark.circle.fill 1 success | checkmark.seal.fill 1 already optimized | xmark.circle.fill 1 failed"_s,
                 u"Space freed: \u2212600 bytes (60%)"_s, u"/p/a.jpg"_s, u"New optimization"_s},
        CardCase{"RevealIsTheFirstProcessedFileInListOrder", false,
                 list({{u"/p/a.jpg"_s, u"/p/a.jpg"_s, 100, 100, true, u"kept"_s}, {u"/p/b.jpg"_s, u"/out/b.jpg"_s, 100, 50},
                       {u"/p/c.jpg"_s, u"/out/c.jpg"_s, 100, 50}}),
                 u"complete"_s, u"checkmark.circle.fill"_s, u"Optimization complete"_s, u"3 file(s) processed"_s,
                 u"checkmark.circle.fill 2 success | checkmark.seal.fill 1 already optimized"_s, u"Space freed: \u2212100 bytes (50%)"_s,
                 u"/out/b.jpg"_s, u"New optimization"_s},
        CardCase{"ConversionCountsConvertedFiles", false,
                 list({{u"/p/a.png"_s, u"/p/a.webp"_s, 1000, 300, true, {}, Mode::convert, MediaAssetType::image, F::webp},
                       {u"/p/b.mov"_s, u"/p/b.mp4"_s, 9000, 9500, true, {}, Mode::convert, MediaAssetType::video, F::mp4}}),
                 u"complete"_s, u"checkmark.circle.fill"_s, u"Conversion complete"_s, u"2 file(s) processed"_s,
                 u"checkmark.circle.fill 2 success"_s, u"Files converted: 2 file(s)"_s, u"/p/a.webp"_s, u"New conversion"_s},
        CardCase{"ConversionWithErrorsInFrench", true,
                 list({{u"/p/a.png"_s, u"/p/a.webp"_s, 1000, 300, true, {}, Mode::convert},
                       {u"/p/b.png"_s, u"/p/b.png"_s, 1000, 1000, true, u"Deja au format"_s, Mode::convert},
                       {u"/p/c.png"_s, {}, 1000, 0, false, u"Echec"_s, Mode::convert}}),
                 u"partial"_s, u"exclamationmark.circle.fill"_s, u"Conversion avec des erreurs"_s, u"3 fichier(s) traité(s)"_s,
                 u"checkmark.circle.fill 1 succès | doc.fill 1 déjà optimisé(s) | xmark.circle.fill 1 échec(s)"_s,
                 u"Fichiers convertis: 1 fichier(s)"_s, u"/p/a.webp"_s, u"Nouvelle conversion"_s},
        CardCase{"ConversionWithErrorsInEnglish", false,
                 list({{u"/p/a.png"_s, u"/p/a.webp"_s, 1000, 300, true, {}, Mode::convert},
                       {u"/p/c.png"_s, {}, 1000, 0, false, {}, Mode::convert}}),
                 u"partial"_s, u"exclamationmark.circle.fill"_s, u"Conversion completed with errors"_s, u"2 file(s) processed"_s,
                 u"checkmark.circle.fill 1 success | xmark.circle.fill 1 failed"_s, u"Files converted: 1 file(s)"_s, u"/p/a.webp"_s,
                 u"New conversion"_s},
        CardCase{"FailedConversionInFrench", true, list({{u"/p/a.png"_s, {}, 1000, 0, false, u"x"_s, Mode::convert}}),
                 u"failed"_s, u"xmark.circle.fill"_s, u"Échec de la conversion"_s, u"1 fichier(s) traité(s)"_s,
                 u"xmark.circle.fill 1 échec(s)"_s, {}, {}, u"Nouvelle conversion"_s},
        CardCase{"TheFirstResultSetsTheMode", false,
                 list({{u"/p/a.png"_s, u"/p/a.webp"_s, 1000, 300, true, {}, Mode::convert}, {u"/p/b.jpg"_s, u"/p/b.jpg"_s, 1000, 100}}),
                 u"complete"_s, u"checkmark.circle.fill"_s, u"Conversion complete"_s, u"2 file(s) processed"_s,
                 u"checkmark.circle.fill 2 success"_s, u"Files converted: 2 file(s)"_s, u"/p/a.webp"_s, u"New conversion"_s}),
    [](const ::testing::TestParamInfo<CardCase>& info) { return std::string(info.param.name); });

// Covers the row variants of a compression: processed, processed with an original size of zero,
// kept with a message, failed with a message and failed without one.
TEST(ConversionCardRows, EachResultKindHasItsRow) {
    const MediaJobResultList results =
        list({{u"/p/a.jpg"_s, u"/p/a.jpg"_s, 2000, 500},
              {u"/p/zero.jpg"_s, u"/p/zero.jpg"_s, 0, 0},
              {u"/p/b.jpg"_s, u"/p/b.jpg"_s, 900, 900, true, u"Larger output, original kept"_s},
              {u"/p/c.jpg"_s, {}, 900, 0, false, u"magick failed"_s},
              {u"/p/d.jpg"_s, {}, 900, 0, false}});
    const MediaResultCard card = conversionResultCard(results, false);
    // Fatal on purpose in effect: the lines below index into the rows, and a shorter list would be
    // read out of bounds.
    ASSERT_EQ(card.rows.size(), 5);
    const MediaResultRow& done = card.rows[0];
    EXPECT_EQ(done.symbol + u' ' + done.color, u"checkmark.circle.fill green"_s);
    EXPECT_EQ(done.name, u"a.jpg"_s);
    EXPECT_FALSE(done.renamed);
    // 2000 to 500 bytes saves 1500, shown as 2 KB because kilobytes carry no decimals, and 1500 of
    // 2000 is 75 percent. Both minus signs are the typographic one (U+2212), so an ASCII hyphen
    // would not match.
    EXPECT_EQ(done.detail, u"\u22122 KB (\u221275%)"_s);
    EXPECT_EQ(done.detailColor, u"green"_s);
    EXPECT_EQ(done.revealPath, u"/p/a.jpg"_s);
    // The percentage divides by the original size, so a size of zero needs its own answer; the
    // saving itself is then worded as Zero KB.
    EXPECT_EQ(card.rows[1].detail, u"\u2212Zero KB (\u22120%)"_s) << "no original size: a 0 percentage";
    // A kept file shows its message in place of the saving. It has no reveal path although the
    // result carries an output path, in line with the card's own button, which ignores kept files.
    const MediaResultRow& kept = card.rows[2];
    EXPECT_EQ(kept.symbol + u' ' + kept.color, u"checkmark.seal.fill accent"_s);
    EXPECT_EQ(kept.message, u"Larger output, original kept"_s);
    EXPECT_EQ(kept.messageColor, u"accent"_s);
    EXPECT_TRUE(kept.detail.isEmpty());
    EXPECT_TRUE(kept.revealPath.isEmpty());
    const MediaResultRow& failed = card.rows[3];
    EXPECT_EQ(failed.symbol + u' ' + failed.color, u"xmark.circle.fill red"_s);
    EXPECT_EQ(failed.message + u' ' + failed.messageColor, u"magick failed red"_s);
    EXPECT_TRUE(failed.revealPath.isEmpty());
    // Joining name, message and detail and comparing with the bare name proves that the other two
    // are empty.
    EXPECT_EQ(card.rows[4].name + card.rows[4].message + card.rows[4].detail, u"d.jpg"_s) << "a failure without message: its name only";
    // Row i must belong to result i and carry its id as text without braces, so the list's order
    // is part of the contract.
    for (int i = 0; i < results.size(); ++i) EXPECT_EQ(card.rows[i].id, results[i].id.toString(QUuid::WithoutBraces));
}

// For conversions the row compares the file names of input and output, not their full paths, and
// shows the output folder where a compression shows the saving.
TEST(ConversionCardRows, ConvertedRowsNameTheOutputWhenItChanged) {
    const MediaResultCard card = conversionResultCard(
        list({{u"/p/a.png"_s, u"/out/a.webp"_s, 1000, 300, true, {}, Mode::convert},
              {u"/p/b.webp"_s, u"/out/b.webp"_s, 1000, 300, true, {}, Mode::convert},
              {u"/p/c.png"_s, {}, 1000, 0, false, u"no tool"_s, Mode::convert}}),
        false);
    ASSERT_EQ(card.rows.size(), 3);
    // a.png became a.webp, so the row needs both names, the second one in outputName.
    EXPECT_TRUE(card.rows[0].renamed);
    EXPECT_EQ(card.rows[0].name + u" → "_s + card.rows[0].outputName, u"a.png → a.webp"_s);
    EXPECT_EQ(card.rows[0].folder, u"/out"_s);
    EXPECT_TRUE(card.rows[0].detail.isEmpty()) << "a conversion row gives no saving";
    // The file moved from /p to /out but is called b.webp in both places; the folder line is what
    // tells the reader where it went.
    EXPECT_FALSE(card.rows[1].renamed) << "the same name is shown once";
    EXPECT_EQ(card.rows[1].name, u"b.webp"_s);
    EXPECT_EQ(card.rows[1].folder, u"/out"_s);
    EXPECT_EQ(card.rows[2].message, u"no tool"_s);
    // The failed job has no output path, so there is no folder to derive.
    EXPECT_TRUE(card.rows[2].folder.isEmpty());
}

// One row of the audio table, filled by position like the conversion one. The count line and the
// new-run label are not listed because the test derives them from the number of results and the
// language.
struct AudioCase {
    const char* name;
    bool french;
    MediaJobResultList results;
    QString state;
    QString symbol;
    // The accent of the whole card: green when complete, "audio" when partial and red when failed.
    QString color;
    QString title;
    QString chips;
    QString summary;
    QString revealPath;
};

// Stateless, and separate from the conversion fixture because a fixture is bound to one parameter
// type.
class AudioExtractionCardTest : public ::testing::TestWithParam<AudioCase> {};

// Here an extracted file is a success without a message; the chips, summary and reveal path follow
// that count, while the count line takes the whole list.
TEST_P(AudioExtractionCardTest, CountsComeFromTheExtractedFiles) {
    const AudioCase& c = GetParam();
    const MediaResultCard card = audioExtractionResultCard(c.results, c.french);
    EXPECT_EQ(card.state, c.state);
    EXPECT_EQ(card.symbol, c.symbol);
    EXPECT_EQ(card.color, c.color);
    EXPECT_EQ(card.title, c.title);
    // A success with a message still counts here, so that case reads 1 file processed while its
    // chips, summary and reveal path are empty.
    EXPECT_EQ(card.countLine, QString::number(c.results.size()) + (c.french ? u" fichier(s) traité(s)"_s : u" file(s) processed"_s));
    EXPECT_EQ(chipTexts(card), c.chips);
    // The summary gives the total size of the extracted audio and adds the gain only when the
    // outputs are smaller than their inputs.
    EXPECT_EQ(summaryText(card), c.summary);
    EXPECT_EQ(card.revealPath, c.revealPath);
    EXPECT_EQ(card.newRunLabel, c.french ? u"Nouvelle extraction audio"_s : u"New audio extraction"_s);
    EXPECT_EQ(card.newRunSymbol, u"waveform.badge.plus"_s);
}

// Fixes mode, asset type and target format to a video converted to audio. The target stays mp3
// even when a case names a .wav or .m4a output, so names shown in the rows must come from the path
// and not from the format.
R audio(const QString& in, const QString& out, qint64 before, qint64 after, bool ok = true, std::optional<QString> message = {}) {
    return {in, out, before, after, ok, std::move(message), Mode::convert, MediaAssetType::video, F::mp3};
}

// In the first case the outputs total 2000 + 1000 = 3000 bytes against 15000 of input, hence 3 KB
// and a gain of 12 KB. From 1000 to 4000 bytes there is no gain part. In the partial case only
// b.mov counts, 3000 to 1000 giving a gain of 2 KB; including the failed file's 1000 bytes would
// raise it to 3. The failed case has an output path and still offers nothing to reveal.
INSTANTIATE_TEST_SUITE_P(
    Cards, AudioExtractionCardTest,
    ::testing::Values(
        AudioCase{"AllExtractedWithAGain", false,
                  list({audio(u"/v/a.mov"_s, u"/v/a.mp3"_s, 10000, 2000), audio(u"/v/b.mp4"_s, u"/v/b.mp3"_s, 5000, 1000)}),
                  u"complete"_s, u"waveform.circle.fill"_s, u"green"_s, u"Audio extraction complete"_s,
                  u"checkmark.circle.fill 2 audio extracted"_s, u"Extracted audio: 3 KB • gain 12 KB"_s, u"/v/a.mp3"_s},
        AudioCase{"LargerOutputsHaveNoGain", true, list({audio(u"/v/a.mov"_s, u"/v/a.wav"_s, 1000, 4000)}), u"complete"_s,
                  u"waveform.circle.fill"_s, u"green"_s, u"Extraction audio terminée"_s, u"checkmark.circle.fill 1 audio extrait(s)"_s,
                  u"Audio extrait: 4 Ko"_s, u"/v/a.wav"_s},
        AudioCase{"PartialShowsBothChips", true,
                  list({audio(u"/v/a.mov"_s, {}, 1000, 0, false, u"no audio track"_s), audio(u"/v/b.mov"_s, u"/v/b.mp3"_s, 3000, 1000)}),
                  u"partial"_s, u"exclamationmark.triangle.fill"_s, u"audio"_s, u"Extraction audio partielle"_s,
                  u"checkmark.circle.fill 1 audio extrait(s) | xmark.circle.fill 1 échec(s)"_s, u"Audio extrait: 1 Ko • gain 2 Ko"_s,
                  u"/v/b.mp3"_s},
        AudioCase{"NothingExtracted", false, list({audio(u"/v/a.mov"_s, u"/v/a.mp3"_s, 1000, 0, false)}), u"failed"_s,
                  u"xmark.octagon.fill"_s, u"red"_s, u"Audio extraction failed"_s, u"xmark.circle.fill 1 failed"_s, {}, {}},
        AudioCase{"SuccessesWithAMessageCountNowhere", false,
                  list({audio(u"/v/a.mov"_s, u"/v/a.mp3"_s, 1000, 900, true, u"Already extracted"_s)}), u"complete"_s,
                  u"waveform.circle.fill"_s, u"green"_s, u"Audio extraction complete"_s, {}, {}, {}}),
    [](const ::testing::TestParamInfo<AudioCase>& info) { return std::string(info.param.name); });

// Puts one extracted, one failed and one kept file in a card and checks what their rows show, then
// repeats a single row in French for the singular and plural of the byte unit.
TEST(AudioExtractionCardRows, NamesSizesFolderOrMessage) {
    const MediaResultCard card = audioExtractionResultCard(
        list({audio(u"/v/clip.mov"_s, u"/out/clip.m4a"_s, 2000000, 300000),
              audio(u"/v/mute.mov"_s, u"/out/mute.m4a"_s, 1000, 0, false, u"no audio stream"_s),
              audio(u"/v/kept.mov"_s, u"/out/kept.m4a"_s, 1000, 900, true, u"kept"_s)}),
        false);
    ASSERT_EQ(card.rows.size(), 3);
    const MediaResultRow& ok = card.rows[0];
    EXPECT_TRUE(ok.renamed);
    EXPECT_EQ(ok.name + u" → "_s + ok.outputName, u"clip.mov → clip.m4a"_s);
    EXPECT_EQ(ok.symbol + u' ' + ok.color, u"waveform.circle.fill audio"_s);
    // The row states both sizes rather than a saving: 2000000 bytes read as 2 MB and 300000 as 300
    // KB.
    EXPECT_EQ(ok.detail, u"Before 2 MB • Audio 300 KB"_s);
    EXPECT_EQ(ok.folder, u"/out"_s);
    EXPECT_EQ(ok.revealPath, u"/out/clip.m4a"_s);
    const MediaResultRow& failed = card.rows[1];
    EXPECT_EQ(failed.outputName, u"mute.m4a"_s) << "a failed row still names its output";
    EXPECT_EQ(failed.symbol + u' ' + failed.color, u"xmark.circle.fill red"_s);
    EXPECT_EQ(failed.message + u' ' + failed.messageColor, u"no audio stream red"_s);
    EXPECT_TRUE(failed.detail.isEmpty());
    // The output path is set on this result, but a failed job gives no file to reveal; success is
    // required as well.
    EXPECT_TRUE(failed.revealPath.isEmpty());
    EXPECT_EQ(card.rows[2].message, u"kept"_s);
    EXPECT_TRUE(card.rows[2].revealPath.isEmpty()) << "a success with a message is not usable";
    const MediaResultCard french = audioExtractionResultCard(list({audio(u"/v/c.mov"_s, u"/o/c.mp3"_s, 2, 1)}), true);
    ASSERT_EQ(french.rows.size(), 1);
    // Sizes of 2 and 1 byte test the agreement of the unit: octets, then octet.
    EXPECT_EQ(french.rows[0].detail, u"Avant 2 octets • Audio 1 octet"_s);
}

// Checks precedence. A manual result kind wins over the list, then a download is recognised, then
// an audio extraction, and conversion is the fallback.
TEST(ResultCardKind, TheDispatcherPicksInOrder) {
    // Mode, asset type and format equal those of an extraction; the web address as input is what
    // differs. Testing for extraction first would therefore misfile this download.
    const MediaJobResultList download = list({{u"https://clips.test/a"_s, u"/m/a.mp3"_s, 1, 1, true, {}, Mode::convert, MediaAssetType::video, F::mp3}});
    const MediaJobResultList extraction = list({audio(u"/v/a.mov"_s, u"/v/a.mp3"_s, 1, 1)});
    // A single image conversion beside an audio extraction is enough to make the whole list a
    // conversion.
    const MediaJobResultList mixed = list({audio(u"/v/a.mov"_s, u"/v/a.mp3"_s, 1, 1), {u"/p/b.png"_s, u"/p/b.webp"_s, 1, 1, true, {}, Mode::convert}});
    EXPECT_EQ(mediaResultCardKind(MediaManualResultKind::gifStudio, {}, false), u"gifStudio"_s);
    EXPECT_EQ(mediaResultCardKind(MediaManualResultKind::gifStudio, download, true), u"gifStudio"_s);
    // The last argument decides between the two icon kinds: false gives the empty card even with
    // results in the list, true gives the real one. The GIF kind comes out the same for either
    // value.
    EXPECT_EQ(mediaResultCardKind(MediaManualResultKind::iconComposer, extraction, false), u"iconComposerEmpty"_s);
    EXPECT_EQ(mediaResultCardKind(MediaManualResultKind::iconComposer, {}, true), u"iconComposer"_s);
    EXPECT_EQ(mediaResultCardKind(std::nullopt, download, false), u"videoURL"_s) << "a download to audio stays a download";
    EXPECT_EQ(mediaResultCardKind(std::nullopt, extraction, false), u"audioExtraction"_s);
    EXPECT_EQ(mediaResultCardKind(std::nullopt, mixed, false), u"conversion"_s);
    // An empty list must not pass as a list made up entirely of downloads or extractions, so it
    // ends at the fallback.
    EXPECT_EQ(mediaResultCardKind(std::nullopt, {}, false), u"conversion"_s);
}

// Three successes and two failures, mixed in order, from one source video. The originals have size
// zero, as the row reports the size of the GIF itself and no saving.
TEST(GifStudioCard, CountsRowsAndTheFolderButton) {
    const MediaJobResultList results = list({{u"/v/a.mov"_s, u"/gif/a.gif"_s, 0, 1500000},
                                             {u"/v/a.mov"_s, u"/gif/b.gif"_s, 0, 0, false, u"ffmpeg failed"_s},
                                             {u"/v/a.mov"_s, u"/gif/c.gif"_s, 0, 0, false},
                                             {u"/v/a.mov"_s, u"/gif/d.gif"_s, 0, 2000},
                                             {u"/v/a.mov"_s, u"/gif/e.gif"_s, 0, 2000}});
    MediaResultCard card = gifStudioResultCard(results, u"/gif"_s, true);
    EXPECT_EQ(card.title, u"GIF Studio terminé"_s);
    EXPECT_EQ(card.countLine, u"3 succès • 2 échec(s)"_s);
    EXPECT_EQ(card.revealLabel + u' ' + card.revealPath, u"Voir dossier /gif"_s);
    EXPECT_EQ(card.newRunLabel, u"Nouveau GIF"_s);
    ASSERT_EQ(card.rows.size(), 5);
    // 1500000 bytes keep one decimal at this scale, with the French decimal comma. The full path
    // has its own line under the short name.
    EXPECT_EQ(card.rows[0].name + u'|' + card.rows[0].pathLine + u'|' + card.rows[0].detail, u"a.gif|/gif/a.gif|1,5 Mo"_s);
    EXPECT_EQ(card.rows[0].revealPath, u"/gif/a.gif"_s);
    EXPECT_EQ(card.rows[1].message, u"ffmpeg failed"_s);
    EXPECT_TRUE(card.rows[1].revealPath.isEmpty());
    EXPECT_EQ(card.rows[2].name + card.rows[2].detail + card.rows[2].message, u"c.gif"_s) << "a failed GIF without message: name and path";
    // An empty run still gives a titled card with zero counts, in contrast to the chips of the
    // other cards, where a zero count is left out.
    card = gifStudioResultCard({}, {}, false);
    EXPECT_EQ(card.title, u"GIF Studio complete"_s);
    EXPECT_EQ(card.countLine, u"0 success • 0 failed"_s);
    EXPECT_TRUE(card.revealPath.isEmpty()) << "no output folder, no folder button";
    EXPECT_EQ(card.newRunLabel, u"New GIF"_s);
}

// Walks one pack object through several states, so each block starts from what the previous one
// left in it.
TEST(IconComposerCard, TitleCountMessageAndTheZip) {
    MediaIconPackResult pack;
    pack.outputDirectory = u"/icons/pack"_s;
    pack.generatedFiles = {u"/icons/pack/icon_16.png"_s, u"/icons/pack/app.ico"_s};
    pack.zipPath = u"/icons/pack.zip"_s;
    pack.success = true;
    MediaResultCard card = iconComposerResultCard(pack, false);
    EXPECT_EQ(card.title, u"Icon Composer complete"_s);
    EXPECT_EQ(card.countLine, u"2 generated file(s)"_s);
    EXPECT_TRUE(card.message.isEmpty());
    EXPECT_EQ(card.revealLabel + u' ' + card.revealPath, u"Reveal folder /icons/pack"_s);
    // The ZIP has its own label and path pair, so the folder button stays available beside it.
    EXPECT_EQ(card.secondRevealLabel + u' ' + card.secondRevealPath, u"Reveal ZIP /icons/pack.zip"_s);
    EXPECT_EQ(card.newRunLabel, u"New pack"_s);
    ASSERT_EQ(card.rows.size(), 2);
    // The rows follow the order of the generated files, and each has its own path to reveal.
    EXPECT_EQ(card.rows[1].name + u' ' + card.rows[1].symbol + u' ' + card.rows[1].color, u"app.ico doc accent"_s);
    EXPECT_EQ(card.rows[1].revealPath, u"/icons/pack/app.ico"_s);

    pack.success = false;
    pack.errorMessage = u""_s;
    // Clearing the archive path and the file list while the output directory stays set isolates
    // what the ZIP button and the count line depend on.
    pack.zipPath.reset();
    pack.generatedFiles.clear();
    card = iconComposerResultCard(pack, true);
    EXPECT_EQ(card.title, u"Icon Composer avec erreurs"_s);
    EXPECT_EQ(card.countLine, u"0 fichier(s) généré(s)"_s);
    EXPECT_TRUE(card.message.isEmpty()) << "an empty message draws no red line";
    EXPECT_TRUE(card.secondRevealPath.isEmpty()) << "no ZIP, no ZIP button";
    pack.success = true;
    pack.errorMessage = u"ICNS skipped"_s;
    card = iconComposerResultCard(pack, false);
    // A message does not turn a successful pack into one with errors: the title follows the
    // success flag and the message is shown next to it.
    EXPECT_EQ(card.title + u'|' + card.message, u"Icon Composer complete|ICNS skipped"_s);

    // With no pack at all the function itself returns the empty kind, the same name the dispatcher
    // gives, and fills emptyText instead of title and rows.
    card = iconComposerResultCard(std::nullopt, true);
    EXPECT_EQ(card.kind, u"iconComposerEmpty"_s);
    EXPECT_EQ(card.emptyText, u"Aucun resultat Icon Composer."_s);
    EXPECT_EQ(iconComposerEmptyResultText(false), u"No Icon Composer result."_s);
}

// The wording depends on the system held by the shared CommandPolicy at the time of the call;
// these neutral words are those for a system other than macOS.
TEST(RevealLabel, NamesTheFileManager) {
    EXPECT_EQ(mediaRevealInFileManagerLabel(true), u"Voir dans le gestionnaire de fichiers"_s);
    EXPECT_EQ(mediaRevealInFileManagerLabel(false), u"Reveal in file manager"_s);
    EXPECT_EQ(conversionResultCard(inPlacePair, true).revealLabel, u"Voir dans le gestionnaire de fichiers"_s);
}

// Where the texts name macOS, the card's quoted words come back unchanged.
TEST(RevealLabel, NamesTheFinderOnMacOS) {
    // The policy is one object shared by the process, taken by reference, so a change made here is
    // seen by whatever test runs next.
    CommandPolicy& policy = CommandPolicy::shared();
    // Must be read before the override below, or the restore at the end would put macOS back.
    const CommandPolicy::System previous = policy.system();
    policy.setSystem(CommandPolicy::System::macOS);
    EXPECT_EQ(mediaRevealInFileManagerLabel(true), u"Voir dans le Finder"_s);
    EXPECT_EQ(mediaRevealInFileManagerLabel(false), u"Reveal in Finder"_s);
    // The non-fatal checks matter in this test: a fatal one would return early and skip the
    // restore that follows.
    EXPECT_EQ(conversionResultCard(inPlacePair, false).revealLabel, u"Reveal in Finder"_s);
    policy.setSystem(previous);
}

// One row of the merge table, filled by position. The source files are not listed, as the test
// uses the same three for every case.
struct MergeCase {
    const char* name;
    bool french;
    bool success;
    qint64 before;
    qint64 after;
    // Added to a fixed start time to get the finish, so it may be negative to describe a finish
    // before the start.
    qint64 seconds;
    // Independent of the success flag: a successful merge can carry a message too, for example
    // when compression kept the merged file.
    std::optional<QString> error;
    QString title;
    QString subtitle;
    QString sizes;
    QString saved;
};

class PdfMergeCardTest : public ::testing::TestWithParam<MergeCase> {};

// Fills a summary from the case and checks the card's texts, with the sizes before and after
// joined by an arrow for one comparison.
TEST_P(PdfMergeCardTest, ChipsAndDuration) {
    const MergeCase& c = GetParam();
    MediaPDFMergeResultSummary s;
    // Three sources give the "3 PDF" at the start of each expected subtitle.
    s.sourcePaths = {u"/d/a.pdf"_s, u"/d/b.pdf"_s, u"/d/c.pdf"_s};
    s.outputPath = u"/d/Fusion.pdf"_s;
    s.originalBytes = c.before;
    s.mergedBytes = c.after;
    // A fixed UTC instant keeps the durations free of the machine's clock and of daylight-saving
    // changes.
    s.startedAt = QDateTime(QDate(2025, 1, 1), QTime(10, 0), Qt::UTC);
    s.finishedAt = s.startedAt.addSecs(c.seconds);
    s.success = c.success;
    s.errorMessage = c.error;
    const MediaPdfMergeCard card = pdfMergeResultCard(s, c.french);
    EXPECT_EQ(card.title, c.title);
    EXPECT_EQ(card.subtitle, c.subtitle);
    EXPECT_EQ(card.beforeText + u" → "_s + card.afterText, c.sizes);
    EXPECT_EQ(card.savedText, c.saved);
    // The reveal button follows success alone, not the presence of a message.
    EXPECT_EQ(card.showReveal, c.success);
    EXPECT_EQ(card.symbol, c.success ? u"doc.on.doc.fill"_s : u"xmark.octagon.fill"_s);
    EXPECT_EQ(card.errorText, c.error.value_or(QString()));
}

// Durations read minutes and seconds until an hour is reached: 75 seconds give 01:15, while 3725 =
// 3600 + 2 × 60 + 5 gives 1:02:05. A span of −30 seconds is held at 00:00. From 1001 to 1000 bytes
// both sizes read 1 KB, yet the chip still says one byte was saved, so the saving is computed from
// the bytes and not from the rounded texts. Equal or larger results give no chip.
INSTANTIATE_TEST_SUITE_P(
    Cards, PdfMergeCardTest,
    ::testing::Values(
        MergeCase{"SavedInEnglish", false, true, 3000, 2000, 75, {}, u"PDF merge complete"_s, u"3 PDF • 01:15"_s,
                  u"Before 3 KB → After 2 KB"_s, u"Saved \u22121 KB"_s},
        MergeCase{"SavedInFrench", true, true, 3000, 2000, 3725, {}, u"Fusion PDF terminée"_s, u"3 PDF • 1:02:05"_s,
                  u"Avant 3 Ko → Après 2 Ko"_s, u"Gain de \u22121 Ko"_s},
        MergeCase{"OneByteIsASaving", false, true, 1001, 1000, 1, {}, u"PDF merge complete"_s, u"3 PDF • 00:01"_s,
                  u"Before 1 KB → After 1 KB"_s, u"Saved \u22121 byte"_s},
        MergeCase{"NoSavingNoChip", false, true, 1000, 1000, 0, u"Compression kept the merged file"_s, u"PDF merge complete"_s,
                  u"3 PDF • 00:00"_s, u"Before 1 KB → After 1 KB"_s, {}},
        MergeCase{"LargerNoChipAndAFinishBeforeTheStart", true, false, 1000, 1200, -30, u"Fusion annulee."_s,
                  u"Échec de la fusion PDF"_s, u"3 PDF • 00:00"_s, u"Avant 1 Ko → Après 1 Ko"_s, {}}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

// One row of the history table, filled by position. The four numbers after the preset share a
// type, so a swap among them would compile.
struct HistoryCase {
    const char* name;
    bool french;
    Mode mode;
    MediaQualityPreset preset;
    qint64 successes;
    qint64 failures;
    qint64 before;
    qint64 after;
    // The part after the date, with its leading separator; the date is worked out in the test.
    QString summaryTail;
    QString counts;
    QString saving;
};

class HistoryRowTest : public ::testing::TestWithParam<HistoryCase> {};

// Checks the three texts of a history row against totals stored in the entry, without any list of
// results.
TEST_P(HistoryRowTest, SummaryCountsAndSaving) {
    const HistoryCase& c = GetParam();
    MediaOptimizationHistoryEntry e;
    // The current time is passed in and fixed, so the relative date, five minutes earlier, does
    // not depend on when the test runs.
    const QDateTime now(QDate(2025, 3, 10), QTime(12, 0), Qt::UTC);
    e.createdAt = now.addSecs(-5 * 60);
    e.operationMode = c.mode;
    e.preset = c.preset;
    e.successCount = c.successes;
    e.failureCount = c.failures;
    e.totalOriginalBytes = c.before;
    e.totalOptimizedBytes = c.after;
    const MediaHistoryRowTexts texts = mediaHistoryRowTexts(e, now, c.french);
    // The expected date comes from the same helper with the locale matching the language, so its
    // wording is not repeated in the table; a wrong locale in the row would still show as a
    // difference.
    const QString date = relativeDateTimeText(e.createdAt, now, c.french ? QLocale(QLocale::French, QLocale::France)
                                                                         : QLocale(QLocale::English, QLocale::UnitedStates));
    // Without this check, a helper returning nothing could leave the date out of both sides and
    // the comparison below would still pass.
    EXPECT_FALSE(date.isEmpty());
    EXPECT_EQ(texts.summary, date + c.summaryTail);
    EXPECT_EQ(texts.counts, c.counts);
    EXPECT_EQ(texts.saving, c.saving);
}

// The saving is the original total minus the optimized one: 5000 − 2000 gives 3 KB and 1000 − 400
// gives 600 bytes. Growth from 1000 to 5000 is held at zero and worded as such. The sign here is
// an ASCII hyphen, unlike the typographic minus on the cards. The preset name is shown for
// conversions as well, and a count of 1000 has no thousands separator.
INSTANTIATE_TEST_SUITE_P(
    Rows, HistoryRowTest,
    ::testing::Values(
        HistoryCase{"CompressBalancedInFrench", true, Mode::compress, MediaQualityPreset::balanced, 2, 1, 5000, 2000,
                    u" • Compresser • Equilibre"_s, u"2 succès • 1 échec(s)"_s, u"-3 Ko"_s},
        HistoryCase{"ConvertKeepsItsProfile", false, Mode::convert, MediaQualityPreset::high, 1, 0, 1000, 400,
                    u" • Convert • Optimal"_s, u"1 success • 0 failed"_s, u"-600 bytes"_s},
        HistoryCase{"OnlyFailures", false, Mode::compress, MediaQualityPreset::custom, 0, 3, 3000, 0,
                    u" • Compress • Custom"_s, u"0 success • 3 failed"_s, u"-3 KB"_s},
        HistoryCase{"NoSavingIsZero", true, Mode::convert, MediaQualityPreset::aggressive, 1000, 0, 1000, 5000,
                    u" • Convertir • Agressif"_s, u"1000 succès • 0 échec(s)"_s, u"-Zéro Ko"_s}),
    [](const ::testing::TestParamInfo<HistoryCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmoras
