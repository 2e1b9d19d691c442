/*
 * Checks how text is read from images: which recognised lines or program output are good enough,
 * which tesseract programs are tried, and which recogniser goes first. The backends answer with an
 * optional result, and an empty one means refused or failed, which is what lets SmartSortOCR pass
 * on to its second backend. Most tests use fakes in place of the recogniser and the tool runner,
 * so they can count calls and look at arguments. ReadsARenderedPage needs an installed tesseract,
 * and the last test starts real shell processes.
 */
#include "SmartSortTestTools.h"

#include "tests/support/FakeLocalModels.h"
#include "tests/support/FixtureTree.h"
#include "Velmoras/smartsort/engine/SmartSortOCR.h"

#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

using Line = LocalModels::RecognizedLine;
using Runner = test::RecordingToolRunner;

// Puts the index in place of %1, so the lines differ: lines(4, "mot%1", c) gives mot0 to mot3, all
// with confidence c.
QList<Line> lines(int count, const QString& text, double confidence) {
    QList<Line> list;
    for (int i = 0; i < count; ++i) list << Line{text.arg(i), confidence};
    return list;
}

// The name becomes part of the test's name, so it must be unique in its list and made of letters
// and digits only.
struct VisionCase {
    const char* name;
    QList<Line> lines;
    bool accepted;
};

// googletest finds this by the argument's type, so it has to stay in the same namespace as
// VisionCase; without it a failure would print raw bytes.
void PrintTo(const VisionCase& c, std::ostream* os) { *os << c.name; }

class VisionAcceptanceTest : public ::testing::TestWithParam<VisionCase> {};

TEST_P(VisionAcceptanceTest, NeedsFourLinesThirtyCharactersAndMeanConfidence) {
    EXPECT_EQ(SmartSortVisionOCRBackend::resultFromLines(GetParam().lines).has_value(), GetParam().accepted);
}

// Each refused case breaks one rule only. Three lines of 35 characters have plenty of text but are
// one line short; mot0 to mot3 make four lines but only 16 characters; "ligne de texte 0" has 16
// characters, so four such lines pass on length and leave the confidence to decide. A mean of
// exactly 0.45 is accepted.
INSTANTIATE_TEST_SUITE_P(
    Lines, VisionAcceptanceTest,
    ::testing::Values(VisionCase{"ThreeLinesRefused", lines(3, u"une longue ligne de texte lisible %1"_s, 0.9), false},
                      VisionCase{"FourLinesAccepted", lines(4, u"ligne de texte %1"_s, 0.9), true},
                      VisionCase{"UnderThirtyCharactersRefused", lines(4, u"mot%1"_s, 0.9), false},
                      VisionCase{"MeanOfExactly045Accepted", lines(4, u"ligne de texte %1"_s, 0.45), true},
                      VisionCase{"MeanBelow045Refused", lines(4, u"ligne de texte %1"_s, 0.44), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VisionAcceptanceTest, TextOfEightyLinesConfidenceOfAll) {
    QList<Line> list = lines(80, u"l%1"_s, 1.0);
    list += lines(20, u"late%1"_s, 0.0);  // never in the text, but in the mean
    const auto result = SmartSortVisionOCRBackend::resultFromLines(list);
    ASSERT_TRUE(result);
    // The mean is (80 × 1.0 + 20 × 0.0) / 100 = 0.8. Averaging only the 80 lines kept in the text
    // would give 1.0.
    EXPECT_NEAR(result->confidence, 0.8, 1e-6);
    EXPECT_TRUE(result->text.endsWith(u"l79"_s));
    EXPECT_FALSE(result->text.contains(u"late"_s));
    EXPECT_EQ(result->source, SmartSortClassificationSource::ocrVision);
}

TEST(VisionBackendTest, UnavailableRecognizerIsNotAsked) {
    auto models = std::make_shared<test::FakeLocalModels>();
    SmartSortVisionOCRBackend backend(models);
    // The fake has no lines yet and so counts as unavailable; the backend must notice this before
    // it sends a request, which the zero call count proves.
    EXPECT_FALSE(backend.recognizeText(SmartSortOCRImage{{}, "png"}, nullptr));
    EXPECT_EQ(models->recognitionCalls, 0);
    models->lines = lines(5, u"ligne de texte %1"_s, 0.9);
    EXPECT_TRUE(backend.recognizeText(SmartSortOCRImage{{}, "png"}, nullptr));
    // The lines are still set, so the recogniser is available and the request itself fails; the
    // backend turns that into an empty result.
    models->recognitionFailure = u"request failed"_s;
    EXPECT_FALSE(backend.recognizeText(SmartSortOCRImage{{}, "png"}, nullptr));
}

// textLength is the expected length after normalising; no value means that the output must be
// refused.
struct OutputCase {
    const char* name;
    QByteArray output;
    std::optional<qsizetype> textLength;
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class TesseractOutputTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(TesseractOutputTest, NormalisedThenThirtyCharactersAtLeast) {
    const auto result = SmartSortTesseractOCRBackend::resultFromOutput(GetParam().output);
    // Compared first and with ASSERT, so that neither optional is read below when only one of them
    // holds a value.
    ASSERT_EQ(result.has_value(), GetParam().textLength.has_value());
    if (!result) return;
    EXPECT_EQ(result->text.size(), *GetParam().textLength);
    // An accepted output gets this fixed confidence, whatever its text or length.
    EXPECT_EQ(result->confidence, 0.62);
    EXPECT_EQ(result->source, SmartSortClassificationSource::ocrTesseract);
}

// Outer blanks are trimmed and a run of inner ones shrinks to one character: 14 + 1 + 14 = 29 is
// refused, 15 + 1 + 14 = 30 is accepted. The invalid UTF-8 case has 40 good letters, so it is the
// two bad bytes that get it refused, not its length.
INSTANTIATE_TEST_SUITE_P(Output, TesseractOutputTest,
                         ::testing::Values(OutputCase{"TwentyNineRefused", "  " + QByteArray(14, 'a') + "\n\n\t" + QByteArray(14, 'b') + " \n", std::nullopt},
                                           OutputCase{"ThirtyAccepted", QByteArray(15, 'a') + "\n\n" + QByteArray(14, 'b'), 30},
                                           OutputCase{"CutAt14000", QByteArray(20000, 'x'), 14000},
                                           OutputCase{"InvalidUtf8Refused", QByteArray(40, 'a') + "\xff\xfe", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TesseractCandidatesTest, ToolsFolderFirstSameProgramOnceAndItsDataFolder) {
    test::FixtureTree tree;
    const QString bundled = tree.writeFile(u"Vendor/bin/tesseract"_s, "#!/bin/sh\n");
    tree.setPermissions(u"Vendor/bin/tesseract"_s, 0755);
    const QString system = tree.writeFile(u"usr/bin/tesseract"_s, "#!/bin/sh\n");
    const QString link = tree.makeSymlink(u"Vendor/bin/tesseract-link"_s, system);

    using B = SmartSortTesseractOCRBackend;
    // The runner is left empty because listing candidates starts no program. The two lookups give
    // the tools folder's program first, then the system's.
    B both({{}, [&] { return std::optional(bundled); }, [&] { return std::optional(system); }, 60});
    EXPECT_EQ(both.candidateExecutables(), (QList<B::Candidate>{{bundled, std::nullopt}, {system, std::nullopt}}));

    B same({{}, [&] { return std::optional(system); }, [&] { return std::optional(system); }, 60});
    EXPECT_EQ(same.candidateExecutables().size(), 1);
    // A link and its target are the same program, so one candidate remains: the first found, under
    // the link's own path and not the resolved one.
    B linked({{}, [&] { return std::optional(link); }, [&] { return std::optional(system); }, 60});
    EXPECT_EQ(linked.candidateExecutables(), (QList<B::Candidate>{{link, std::nullopt}}));

    tree.makeDir(u"Vendor/tesseract/tessdata"_s);
    EXPECT_EQ(B::bundledTessdataPrefix(bundled), tree.path(u"Vendor/tesseract"_s));
    // The same object gave no prefix before the folder was made, so the data folder is looked up
    // at each call and not remembered. The prefix is the parent of tessdata, not tessdata itself.
    EXPECT_EQ(both.candidateExecutables().first().tessdataPrefix, tree.path(u"Vendor/tesseract"_s));

    B none({{}, [] { return std::optional<QString>(); }, [] { return std::optional<QString>(u""_s); }, 60});
    EXPECT_TRUE(none.candidateExecutables().isEmpty());
}

TEST(TesseractCandidatesTest, WhichAnswerMustNameAnExecutable) {
    // The answer ends with a newline, which has to be cut off before the path can be tested.
    EXPECT_EQ(SmartSortTesseractOCRBackend::executableFromWhich(Runner::succeeded("/bin/sh\n")), u"/bin/sh"_s);
    // A successful exit is not enough: the path it names must exist.
    EXPECT_FALSE(SmartSortTesseractOCRBackend::executableFromWhich(Runner::succeeded("/nonexistent/tesseract\n")));
    EXPECT_FALSE(SmartSortTesseractOCRBackend::executableFromWhich(Runner::exited(1)));
    EXPECT_FALSE(SmartSortTesseractOCRBackend::executableFromWhich(Runner::succeeded("  \n")));
}

// Each candidate in turn until one reads 30 characters; the temporary PNG exists while the
// program runs and is gone afterwards, on success and on failure.
TEST(TesseractBackendTest, TriesCandidatesInOrderWithTheirEnvironment) {
    test::FixtureTree tree;
    tree.makeDir(u"Vendor/tesseract/tessdata"_s);
    const QString bundled = tree.writeFile(u"Vendor/bin/tesseract"_s);
    Runner runner;
    int answered = 0;
    runner.answer = [&](const Runner::Call& call) {
        ++answered;
        // A bundled program that cannot be started must not end the attempt; the backend goes on
        // to the system one.
        if (call.executable == bundled) return Runner::notStarted();
        return Runner::succeeded("Facture numéro 42 du 3 mars, total dû 120 euros\n");
    };
    SmartSortTesseractOCRBackend backend({runner.runner(), [&] { return std::optional(bundled); }, [] { return std::optional(u"/usr/bin/tesseract"_s); }, 60});
    // Only bytes are given, no path, so the backend has to write them to a temporary file for the
    // program.
    const auto result = backend.recognizeText(SmartSortOCRImage{{}, "\x89PNG image"}, nullptr);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->text, u"Facture numéro 42 du 3 mars, total dû 120 euros"_s);
    const auto calls = runner.calls();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].environment.value(u"TESSDATA_PREFIX"_s), tree.path(u"Vendor/tesseract"_s));
    // The comparison is with the whole map: the system program must not inherit the
    // TESSDATA_PREFIX meant for the bundled one.
    EXPECT_EQ(calls[1].environment, (QMap<QString, QString>{{u"OMP_THREAD_LIMIT"_s, u"1"_s}}));
    // The first argument is the image path, which changes with each temporary file, so it is
    // skipped here and checked on its own below.
    EXPECT_EQ(calls[1].arguments.mid(1), (QStringList{u"stdout"_s, u"-l"_s, u"fra+eng"_s, u"--oem"_s, u"1"_s, u"--psm"_s, u"6"_s}));
    // Recorded by the runner during the call; the check after the run can only show that the file
    // is gone.
    EXPECT_TRUE(calls[1].firstArgumentExisted);
    EXPECT_TRUE(calls[1].arguments[0].contains(u"velmor_ocr_"_s));
    EXPECT_TRUE(calls[1].arguments[0].endsWith(u".png"_s));
    EXPECT_FALSE(QFile::exists(calls[1].arguments[0]));

    // Now both candidates fail, which must give an empty result and still remove the temporary
    // file.
    runner.answer = [](const Runner::Call&) { return Runner::exited(1); };
    EXPECT_FALSE(backend.recognizeText(SmartSortOCRImage{{}, "\x89PNG image"}, nullptr));
    EXPECT_FALSE(QFile::exists(runner.calls().last().arguments[0]));
}

TEST(TesseractBackendTest, ImageFilesAreReadInPlace) {
    test::FixtureTree tree;
    const QString image = tree.writeFile(u"scan.png"_s, "\x89PNG");
    Runner runner;
    runner.answer = [](const Runner::Call&) { return Runner::succeeded(QByteArray(40, 'a')); };
    SmartSortTesseractOCRBackend backend({runner.runner(), {}, [] { return std::optional(u"/usr/bin/tesseract"_s); }, 60});
    ASSERT_TRUE(backend.recognizeText(SmartSortOCRImage{image, {}}, nullptr));
    // An image that already has a path is handed over as it is, without a temporary copy. It
    // belongs to the user, so the clean-up must leave it alone.
    EXPECT_EQ(runner.calls().first().arguments.first(), image);
    EXPECT_TRUE(QFile::exists(image));
}

TEST(OCROrderTest, SystemRecognizerFirstTesseractOnlyWhenAllowed) {
    auto vision = std::make_shared<test::ScriptedOCRBackend>();
    auto tesseract = std::make_shared<test::ScriptedOCRBackend>();
    tesseract->answer = [](int, const SmartSortOCRImage&) {
        return std::optional(SmartSortOCRResult{u"t"_s, 0.62, SmartSortClassificationSource::ocrTesseract});
    };
    SmartSortOCR ocr(vision, tesseract);
    // The first backend has no scripted answer and gives nothing. With the flag false, the second
    // is not asked even so.
    EXPECT_FALSE(ocr.recognizeText(SmartSortOCRImage{{}, "png"}, false));
    EXPECT_EQ(tesseract->calls, 0);
    EXPECT_EQ(ocr.recognizeText(SmartSortOCRImage{{}, "png"}, true)->source, SmartSortClassificationSource::ocrTesseract);
    vision->answer = [](int, const SmartSortOCRImage&) {
        return std::optional(SmartSortOCRResult{u"v"_s, 0.9, SmartSortClassificationSource::ocrVision});
    };
    EXPECT_EQ(ocr.recognizeText(SmartSortOCRImage{{}, "png"}, true)->source, SmartSortClassificationSource::ocrVision);
    // Still 1 from the call before: once the first recogniser answers, tesseract is not started,
    // even where it is allowed.
    EXPECT_EQ(tesseract->calls, 1);
}

// The installed tesseract reads a rendered French page, through the real runner.
TEST(TesseractBackendTest, ReadsARenderedPage) {
    const QString program = QStandardPaths::findExecutable(u"tesseract"_s);
    if (program.isEmpty()) GTEST_SKIP() << "tesseract is not installed";
    test::FixtureTree tree;
    QImage page(1400, 500, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The painter has its own block so that painting has ended before the image is saved.
        QPainter painter(&page);
        painter.setPen(Qt::black);
        QFont font(u"DejaVu Sans"_s);
        // A size in pixels keeps the letters equally large whatever the screen resolution; a size
        // in points would depend on it.
        font.setPixelSize(44);
        painter.setFont(font);
        painter.drawText(60, 120, u"FACTURE N° 2024-117"_s);
        painter.drawText(60, 220, u"Montant total TTC : 1250 euros"_s);
        painter.drawText(60, 320, u"Date d'échéance : 15 mars 2024"_s);
    }
    const QString path = tree.path(u"page.png"_s);
    ASSERT_TRUE(page.save(path));
    SmartSortToolRun last;
    // Passes each call to the real runner and keeps a copy of its outcome, so that a failed read
    // can report the exit code and error output.
    const SmartSortToolRunner keepLast = [&last](const QString& executable, const QStringList& arguments,
                                                 const QMap<QString, QString>& environment, double limit, CancellationToken* cancel) {
        last = smartSortRunTool(executable, arguments, environment, limit, cancel);
        return last;
    };
    SmartSortTesseractOCRBackend backend({keepLast, {}, [program] { return std::optional(program); }, 60});
    const auto result = backend.recognizeText(SmartSortOCRImage{path, {}}, nullptr);
    ASSERT_TRUE(result) << "exit " << last.exitCode << (last.timedOut ? " (timed out) " : " ") << last.errorOutput.constData()
                        << " output: " << last.output.constData();
    // Only plain words and digits are looked for, so a misread accent or degree sign does not fail
    // the test.
    EXPECT_TRUE(result->text.contains(u"FACTURE"_s, Qt::CaseInsensitive)) << qPrintable(result->text);
    EXPECT_TRUE(result->text.contains(u"1250"_s)) << qPrintable(result->text);
}

TEST(ToolRunnerTest, StopsAProgramAtItsLimitAndOnCancel) {
    // The program would sleep for 30 seconds, so only the 0.5 second limit can end it early. It
    // did start, which sets this apart from a program that is not found.
    auto run = smartSortRunTool(u"/bin/sh"_s, {u"-c"_s, u"sleep 30"_s}, {}, 0.5, nullptr);
    EXPECT_TRUE(run.started);
    EXPECT_TRUE(run.timedOut);
    EXPECT_FALSE(run.succeeded());

    auto token = CancellationToken::create();
    // The thread holds its own reference to the token, while the runner gets a bare pointer; the
    // local variable keeps the token alive for the whole run.
    std::thread canceller([token] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        token->cancel();
    });
    run = smartSortRunTool(u"/bin/sh"_s, {u"-c"_s, u"sleep 30"_s}, {}, 60, token.get());
    // A thread that is still joinable when destroyed ends the whole process, so it is joined
    // before anything else.
    canceller.join();
    EXPECT_TRUE(run.cancelled);
    // The limit of 60 is longer than the sleep, so this stop can only come from the token, and it
    // must not be reported as a timeout.
    EXPECT_FALSE(run.timedOut);

    // printf %s adds no newline, so the output must be exactly the value passed in the
    // environment.
    run = smartSortRunTool(u"/bin/sh"_s, {u"-c"_s, u"printf %s \"$VELMORAS_PROBE\""_s}, {{u"VELMORAS_PROBE"_s, u"set"_s}}, 10, nullptr);
    EXPECT_TRUE(run.succeeded());
    EXPECT_EQ(run.output, "set");
    EXPECT_FALSE(smartSortRunTool(u"/nonexistent/program"_s, {}, {}, 1, nullptr).started);
}

}  // namespace
