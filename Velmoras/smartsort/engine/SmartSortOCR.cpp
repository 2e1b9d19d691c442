/*
 * Gets text out of an image by asking recognisers in order until one gives an acceptable result.
 * SmartSortOCR passes the image to its backends in turn: one hands the encoded bytes to
 * LocalModels and judges the returned lines, the other runs an external program on an image file
 * and judges its standard output. Both collapse white space before measuring length, so layout
 * cannot make up the minimum. Failure, cancellation and too little text all come back as nullopt,
 * which lets the next engine try.
 */
#include "Velmoras/smartsort/engine/SmartSortOCR.h"

#include "Velmoras/smartsort/engine/SmartSortDocumentReaders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <mutex>

Q_LOGGING_CATEGORY(smartSortMLLog, "com.velmoras.app.SmartSortML", QtInfoMsg)

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Bounds what encodedBytes() loads from a file; a file of exactly this size still passes.
constexpr qint64 maximumImageFileBytes = 64LL * 1024 * 1024;

}  // namespace

QString smartSortCollapsedWhitespace(const QString& text) {
    static const QRegularExpression whitespace(u"\\s+"_s);
    QString collapsed = text;
    // Runs at the ends shrink to one space each, which trimmed() then removes: " a \n\n b " gives
    // "a b".
    collapsed.replace(whitespace, u" "_s);
    return collapsed.trimmed();
}

QByteArray SmartSortOCRImage::encodedBytes() const {
    // Bytes already in memory win over the path, and the size limit is not applied to them.
    if (!png.isEmpty() || filePath.isEmpty()) return png;
    QFile file(filePath);
    // An unopenable or oversized file gives the same empty array as an empty one.
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumImageFileBytes) return {};
    return file.readAll();
}

// ---- System recogniser ---------------------------------------------------------------------

SmartSortVisionOCRBackend::SmartSortVisionOCRBackend(std::shared_ptr<LocalModels> models) : models_(std::move(models)) {}

QString SmartSortVisionOCRBackend::id() const { return u"vision"_s; }

std::optional<SmartSortOCRResult> SmartSortVisionOCRBackend::resultFromLines(const QList<LocalModels::RecognizedLine>& lines) {
    // Empty lines count too. Requiring four also keeps the division for the mean away from zero.
    if (lines.size() <= 3) return std::nullopt;
    // Recognisers give single-precision confidences; the mean is taken and compared in that
    // precision, so a mean of exactly 0.45 passes.
    QStringList first;
    float total = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Later lines add no text but still weigh on the mean: with 100 lines, 80 give text and
        // the sum is divided by 100.
        if (i < 80) first << lines[i].text;
        total += static_cast<float>(lines[i].confidence);
    }
    const QString text = smartSortCollapsedWhitespace(first.join(u' '));
    // The joining spaces count: four lines of 6 characters make 27 and are refused, four of 7 make
    // 31 and pass.
    if (text.size() < 30) return std::nullopt;
    const float mean = total / static_cast<float>(lines.size());
    if (mean < 0.45f) return std::nullopt;
    return SmartSortOCRResult{text, double(mean), SmartSortClassificationSource::ocrVision};
}

std::optional<SmartSortOCRResult> SmartSortVisionOCRBackend::recognizeText(const SmartSortOCRImage& image, CancellationToken*) {
    // Tested before encodedBytes(), so no file is read when there is no recogniser. An unreadable
    // file still gets past isEmpty(), which looks only at the path.
    if (!models_ || !models_->hasTextRecognizer() || image.isEmpty()) return std::nullopt;
    QString failure;
    const auto lines = models_->recognizeTextLines(image.encodedBytes(), &failure);
    if (!lines) {
        if (!failure.isEmpty()) qCInfo(smartSortMLLog, "[SmartSort ML] Vision OCR failed: %s", qUtf8Printable(failure));
        return std::nullopt;
    }
    return resultFromLines(*lines);
}

// ---- tesseract -----------------------------------------------------------------------------

SmartSortTesseractOCRBackend::SmartSortTesseractOCRBackend(Setup setup) : setup_(std::move(setup)) {
    // Both functions are called later without a test, and calling an empty std::function throws.
    // bundledTool may stay empty; candidateExecutables() checks it.
    if (!setup_.run) setup_.run = smartSortRunTool;
    if (!setup_.systemTool) setup_.systemTool = &SmartSortTesseractOCRBackend::systemTesseractPath;
}

QString SmartSortTesseractOCRBackend::id() const { return u"tesseract"_s; }

std::optional<QString> SmartSortTesseractOCRBackend::bundledTessdataPrefix(const QString& executablePath) {
    const QDir binFolder = QFileInfo(executablePath).absoluteDir();
    // For /opt/app/bin/tesseract this gives /opt/app/tesseract. The prefix returned is the folder
    // that contains tessdata, not tessdata itself.
    const QString prefix = QDir::cleanPath(binFolder.absolutePath() + u"/../tesseract"_s);
    if (!QFileInfo::exists(prefix + u"/tessdata"_s)) return std::nullopt;
    return prefix;
}

std::optional<QString> SmartSortTesseractOCRBackend::executableFromWhich(const SmartSortToolRun& run) {
    if (!run.succeeded()) return std::nullopt;
    const auto text = smartSortStrictUtf8(run.output);
    if (!text) return std::nullopt;
    const QString path = text->trimmed();
    if (path.isEmpty()) return std::nullopt;
    const QFileInfo info(path);
    if (!info.isFile() || !info.isExecutable()) return std::nullopt;
    return path;
}

std::optional<QString> SmartSortTesseractOCRBackend::systemTesseractPath() {
    static std::once_flag once;
    static std::optional<QString> path;
    // Concurrent first callers wait for the one lookup. A failed lookup is kept as well, so a
    // program installed later is found only after a restart. No cancellation token is passed, so
    // one caller's cancellation cannot settle the answer for the whole process.
    std::call_once(once, [] { path = executableFromWhich(smartSortRunTool(u"/usr/bin/which"_s, {u"tesseract"_s}, {}, 10, nullptr)); });
    return path;
}

QList<SmartSortTesseractOCRBackend::Candidate> SmartSortTesseractOCRBackend::candidateExecutables() const {
    QList<Candidate> candidates;
    if (setup_.bundledTool)
        if (const auto bundled = setup_.bundledTool(); bundled && !bundled->isEmpty())
            candidates << Candidate{*bundled, bundledTessdataPrefix(*bundled)};
    if (const auto system = setup_.systemTool(); system && !system->isEmpty()) {
        // The same program reached through a link of the tools folder is run once.
        const auto same = [&](const Candidate& c) {
            if (c.executablePath == *system) return true;
            const QString a = QFileInfo(c.executablePath).canonicalFilePath();
            // canonicalFilePath() is empty for a missing file; without this test two missing paths
            // would count as the same program.
            return !a.isEmpty() && a == QFileInfo(*system).canonicalFilePath();
        };
        if (candidates.isEmpty() || !same(candidates.first())) candidates << Candidate{*system, std::nullopt};
    }
    return candidates;
}

std::optional<SmartSortOCRResult> SmartSortTesseractOCRBackend::resultFromOutput(const QByteArray& output) {
    const auto text = smartSortStrictUtf8(output);
    if (!text) return std::nullopt;
    const QString normalized = smartSortCollapsedWhitespace(*text);
    if (normalized.size() < 30) return std::nullopt;
    // Plain text output carries no score, so the confidence is a fixed value. The cut comes after
    // collapsing, so the 14000 characters hold no runs of white space.
    return SmartSortOCRResult{normalized.left(14000), 0.62, SmartSortClassificationSource::ocrTesseract};
}

std::optional<SmartSortOCRResult> SmartSortTesseractOCRBackend::recognizeText(const SmartSortOCRImage& image, CancellationToken* cancel) {
    const QList<Candidate> candidates = candidateExecutables();
    if (candidates.isEmpty() || image.isEmpty()) return std::nullopt;

    // An image file tesseract reads itself is passed as it is; other images go through a
    // private temporary PNG (mode 0600 in a name no one else can take), removed on every path.
    QString imagePath = image.filePath;
    // Declared outside the block because its destructor removes the file, which must outlast every
    // candidate's run.
    std::optional<QTemporaryFile> temporary;
    // Here a path wins over the PNG bytes when both are set, the reverse of encodedBytes().
    if (image.filePath.isEmpty()) {
        temporary.emplace(QDir::tempPath() + u"/velmor_ocr_XXXXXX.png"_s);
        // The flush matters because another process reads the file by name and would miss bytes
        // still in this one's buffer.
        if (!temporary->open() || temporary->write(image.png) != image.png.size() || !temporary->flush()) return std::nullopt;
        imagePath = temporary->fileName();
    }
    for (const Candidate& candidate : candidates) {
        if (cancel && cancel->isCancelled()) return std::nullopt;
        // Recognitions run side by side, one per processor: each keeps to one thread (tesseract
        // otherwise starts a thread per processor for each image, and the oversubscribed machine
        // crawls until the time limit stops them).
        QMap<QString, QString> environment{{u"OMP_THREAD_LIMIT"_s, u"1"_s}};
        if (candidate.tessdataPrefix) environment.insert(u"TESSDATA_PREFIX"_s, *candidate.tessdataPrefix);
        const SmartSortToolRun run = setup_.run(candidate.executablePath,
                                                {imagePath, u"stdout"_s, u"-l"_s, u"fra+eng"_s, u"--oem"_s, u"1"_s, u"--psm"_s, u"6"_s},
                                                environment, setup_.timeLimitSeconds, cancel);
        if (!run.started) {
            qCInfo(smartSortMLLog, "[SmartSort ML] Tesseract launch failed (%s): %s", qUtf8Printable(candidate.executablePath),
                   qUtf8Printable(run.launchError));
            continue;
        }
        if (!run.succeeded()) continue;
        // Output that is too short or not valid UTF-8 moves on to the next candidate, just as a
        // failed run does.
        if (auto result = resultFromOutput(run.output)) return result;
    }
    return std::nullopt;
}

// ---- Order ---------------------------------------------------------------------------------

SmartSortOCR::SmartSortOCR(std::shared_ptr<SmartSortOCRBackend> vision, std::shared_ptr<SmartSortOCRBackend> tesseract)
    : vision_(std::move(vision)), tesseract_(std::move(tesseract)) {}

// The list order is the priority. Null backends are left out, so recognizeText() can call each
// entry without a test.
QList<std::shared_ptr<SmartSortOCRBackend>> SmartSortOCR::ocrBackends(bool allowTesseract) const {
    QList<std::shared_ptr<SmartSortOCRBackend>> backends;
    if (vision_) backends << vision_;
    if (allowTesseract && tesseract_) backends << tesseract_;
    return backends;
}

std::optional<SmartSortOCRResult> SmartSortOCR::recognizeText(const SmartSortOCRImage& image, bool allowTesseract,
                                                              CancellationToken* cancel) const {
    // Confidences are not compared between engines: a vision result at 0.45 is returned at once,
    // although tesseract would report 0.62.
    for (const auto& backend : ocrBackends(allowTesseract))
        if (auto result = backend->recognizeText(image, cancel)) return result;
    return std::nullopt;
}

}  // namespace velmoras
