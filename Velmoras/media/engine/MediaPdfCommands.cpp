#include "Velmoras/media/engine/MediaCommandBuilder.h"

#include "Velmoras/media/engine/MediaCommandWords.h"
#include "Velmoras/model/ScanCategoryCleanup.h"
#include "Velmoras/model/media/MediaPDFColorStrategy.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace velmoras {

QString MediaCommandBuilder::pdfProfileWord(MediaQualityPreset preset, MediaCompressionBoostLevel boost) {
    switch (boost) {
        case MediaCompressionBoostLevel::standard:
            if (preset == MediaQualityPreset::high) return u"/prepress"_s;
            if (preset == MediaQualityPreset::aggressive) return u"/screen"_s;
            return u"/ebook"_s;
        case MediaCompressionBoostLevel::strong: return u"/ebook"_s;
        case MediaCompressionBoostLevel::maximum: return u"/screen"_s;
    }
    return u"/ebook"_s;
}

QString MediaCommandBuilder::pdfCompatibilityLevel(const QString& stored) {
    static const QStringList levels{u"1.4"_s, u"1.5"_s, u"1.6"_s, u"1.7"_s};
    // The level reaches the command line unquoted: only a known one is ever written.
    if (levels.contains(stored)) return stored;
    return MediaOptimizationAdvancedSettings{}.pdfCompatibilityLevel;
}

namespace {

// The images inside the document are brought down to the chosen resolution (72...600 DPI); the
// profile still decides the rest. One-bit images keep the profile's own resolution.
QString imageResolutionArguments(const MediaOptimizationAdvancedSettings& s) {
    const QString dpi = QString::number(s.effectivePDFImageDPI());
    return u" -dDownsampleColorImages=true -dColorImageResolution="_s + dpi + u" -dDownsampleGrayImages=true -dGrayImageResolution="_s + dpi;
}

}  // namespace

std::optional<QString> MediaCommandBuilder::pdfCommand(const MediaCommandWords& w) const {
    const MediaOptimizationAdvancedSettings& s = w.settings();
    const std::optional<QString> gs = tools_.toolPath(u"gs"_s);
    if (gs) {
        // Ghostscript reads "%d" in an output name as a page number; "%%" is a plain "%".
        QString output = w.request.outputPath;
        output.replace(u'%', u"%%"_s);
        const QString line = shellQuoted(*gs) + u" -sDEVICE=pdfwrite -dCompatibilityLevel="_s +
                             pdfCompatibilityLevel(s.pdfCompatibilityLevel) + u" -dPDFSETTINGS="_s +
                             pdfProfileWord(w.request.preset, s.compressionBoost) + imageResolutionArguments(s) +
                             u" -dNOPAUSE -dQUIET -dBATCH"_s +
                             ghostscriptArguments(s.pdfColorStrategy) +
                             (s.pdfSubsetFonts ? u" -dSubsetFonts=true"_s : u" -dSubsetFonts=false"_s) +
                             (s.pdfDeduplicateImages ? u" -dDetectDuplicateImages=true"_s : QString()) +
                             u" -sOutputFile="_s + shellQuoted(output) + u' ' + w.quotedInput;
        const std::optional<QString> qpdf =
            (s.pdfQPDFOptimize || s.pdfLinearize) ? tools_.toolPath(u"qpdf"_s) : std::optional<QString>();
        if (!qpdf) return line + w.dateSuffix;
        const QFileInfo out(w.request.outputPath);
        const QString temporary = shellQuoted(QString(out.path() + u"/_tmp_"_s + out.fileName()));
        // A document qpdf only warns about is still written and valid: warnings do not stop the line.
        return line + u" && "_s + shellQuoted(*qpdf) + u" --warning-exit-0"_s +
               (s.pdfQPDFOptimize ? u" --optimize-images --recompress-flate --compression-level=9"_s : QString()) +
               (s.pdfLinearize ? u" --linearize"_s : QString()) + u' ' + w.quotedOutput + u' ' + temporary +
               u" && mv "_s + temporary + u' ' + w.quotedOutput + w.dateSuffix;
    }
    const std::optional<QString> qpdf = tools_.toolPath(u"qpdf"_s);
    if (!qpdf) return std::nullopt;
    return shellQuoted(*qpdf) + u" --warning-exit-0 "_s + (s.pdfLinearize ? u"--linearize"_s : u"--compress-streams=y"_s) +
           u" --optimize-images --recompress-flate --compression-level=9 "_s + w.quotedInput + u' ' + w.quotedOutput +
           w.dateSuffix;
}

}  // namespace velmoras
