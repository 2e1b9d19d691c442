#pragma once

#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/model/smartsort/SmartSortClassificationSource.h"
#include "Velmoras/platform/LocalModels.h"
#include "Velmoras/smartsort/engine/SmartSortToolRunner.h"

#include <QByteArray>
#include <QList>
#include <QLoggingCategory>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(smartSortMLLog)

namespace velmoras {

// An image handed to the recognisers: an image file the recognisers read as it is (PNG, JPEG,
// BMP), or encoded PNG bytes (a decoded frame or page).
struct SmartSortOCRImage {
    QString filePath;
    QByteArray png;

    bool isEmpty() const { return filePath.isEmpty() && png.isEmpty(); }
    // The encoded bytes, read from the file when the image is one (capped at 64 MiB).
    QByteArray encodedBytes() const;
};

struct SmartSortOCRResult {
    QString text;
    double confidence = 0;
    SmartSortClassificationSource source = SmartSortClassificationSource::ocrVision;
    bool operator==(const SmartSortOCRResult&) const = default;
};

// One text-recognition engine.
class SmartSortOCRBackend {
public:
    virtual ~SmartSortOCRBackend() = default;
    virtual QString id() const = 0;
    virtual std::optional<SmartSortOCRResult> recognizeText(const SmartSortOCRImage& image, CancellationToken* cancel) = 0;
};

// The system's own recogniser (LocalModels): more than three lines, at least 30 characters
// from the first 80 lines, a mean confidence of at least 0.45 over all lines.
class SmartSortVisionOCRBackend final : public SmartSortOCRBackend {
public:
    explicit SmartSortVisionOCRBackend(std::shared_ptr<LocalModels> models);
    QString id() const override;
    std::optional<SmartSortOCRResult> recognizeText(const SmartSortOCRImage& image, CancellationToken* cancel) override;
    // The acceptance rules over the recognised lines.
    static std::optional<SmartSortOCRResult> resultFromLines(const QList<LocalModels::RecognizedLine>& lines);

private:
    std::shared_ptr<LocalModels> models_;
};

// The tesseract program: the tools-folder copy first, then the one on the search path.
class SmartSortTesseractOCRBackend final : public SmartSortOCRBackend {
public:
    struct Candidate {
        QString executablePath;
        std::optional<QString> tessdataPrefix;
        bool operator==(const Candidate&) const = default;
    };

    struct Setup {
        SmartSortToolRunner run = smartSortRunTool;
        // The tools folder's verified copy (ShellExecutor::resolveToolPath("tesseract")).
        std::function<std::optional<QString>()> bundledTool;
        // The search path's copy; empty: systemTesseractPath().
        std::function<std::optional<QString>()> systemTool;
        // A stuck recognition is stopped here (the program has no limit of its own).
        double timeLimitSeconds = 60;
    };

    explicit SmartSortTesseractOCRBackend(Setup setup);
    QString id() const override;
    std::optional<SmartSortOCRResult> recognizeText(const SmartSortOCRImage& image, CancellationToken* cancel) override;

    QList<Candidate> candidateExecutables() const;
    // <executable's folder>/../tesseract when it holds a tessdata folder.
    static std::optional<QString> bundledTessdataPrefix(const QString& executablePath);
    // /usr/bin/which tesseract, asked once per process.
    static std::optional<QString> systemTesseractPath();
    // The answer of a `which` run: its first line when it names an executable file.
    static std::optional<QString> executableFromWhich(const SmartSortToolRun& run);
    // The normalised output when long enough: at least 30 characters, cut at 14000.
    static std::optional<SmartSortOCRResult> resultFromOutput(const QByteArray& output);

private:
    Setup setup_;
};

// The recognisers in their order: the system's first, then tesseract when allowed.
class SmartSortOCR final {
public:
    SmartSortOCR(std::shared_ptr<SmartSortOCRBackend> vision, std::shared_ptr<SmartSortOCRBackend> tesseract);

    QList<std::shared_ptr<SmartSortOCRBackend>> ocrBackends(bool allowTesseract) const;
    // The first backend's result; none when every backend gives nothing.
    std::optional<SmartSortOCRResult> recognizeText(const SmartSortOCRImage& image, bool allowTesseract,
                                                    CancellationToken* cancel = nullptr) const;

private:
    std::shared_ptr<SmartSortOCRBackend> vision_;
    std::shared_ptr<SmartSortOCRBackend> tesseract_;
};

// White-space runs made one space, ends trimmed.
QString smartSortCollapsedWhitespace(const QString& text);

}  // namespace velmoras
