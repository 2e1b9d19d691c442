#include "Velmoras/media/engine/MediaPdfMerge.h"

#include "Velmoras/media/engine/MediaJobRunner.h"
#include "Velmoras/media/engine/MediaPlacementJournal.h"

// The smart-pointer interface of current qpdf, without its transition warning.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cstdio>
#include <exception>
#include <list>
#include <map>

using namespace Qt::StringLiterals;

namespace velmoras {

QString pathWithPDFExtension(const QString& path) {
    if (QFileInfo(path).suffix().toLower() == u"pdf"_s) return path;
    return path + u".pdf"_s;
}

MediaOptimizationJobResult mergePDFDocuments(const QStringList& sources, const QString& outputPath, MediaQualityPreset preset,
                                             bool preserveFileDates, const CancellationTokenPtr& cancel, bool french,
                                             MediaPlacementJournal* placements) {
    const auto text = [french](const QString& fr, const QString& en) { return french ? fr : en; };
    MediaOptimizationJobResult result;
    result.id = QUuid::createUuid();
    result.startedAt = QDateTime::currentDateTimeUtc();
    result.assetType = MediaAssetType::pdf;
    result.operationMode = MediaOperationMode::compress;
    result.preset = preset;
    result.targetFormat = MediaOptimizationTargetFormat::pdf;
    QStringList paths;
    for (const QString& source : sources) paths << QDir::cleanPath(QFileInfo(source).absoluteFilePath());
    for (const QString& path : paths) result.originalBytes += std::max<qint64>(0, QFileInfo(path).size());
    result.optimizedBytes = result.originalBytes;
    result.inputPath = paths.value(0);
    const auto fail = [&](const QString& message) {
        result.success = false;
        result.errorMessage = message;
        result.optimizedBytes = result.originalBytes;
        result.finishedAt = QDateTime::currentDateTimeUtc();
        return result;
    };
    if (paths.size() < 2) {
        result.outputPath = paths.value(0);
        return fail(text(u"Au moins 2 PDF sont requis pour la fusion."_s, u"At least 2 PDFs are required for merging."_s));
    }
    const QString target = pathWithPDFExtension(outputPath);
    result.outputPath = target;
    const QFileInfo targetInfo(target);
    QDir().mkpath(targetInfo.absolutePath());
    const QString cancelled = text(u"Fusion annulee."_s, u"Merge cancelled."_s);
    const auto isCancelled = [&cancel] { return cancel && cancel->isCancelled(); };

    const QString temporary = targetInfo.absolutePath() + u"/."_s + targetInfo.completeBaseName() + u".velmoras-"_s +
                              QUuid::createUuid().toString(QUuid::WithoutBraces).left(8) + u".pdf"_s;
    std::optional<MediaPartialRecord> record;  // settled on every way out, once the file is renamed or removed
    try {
        QPDF merged;
        merged.emptyPDF();
        QPDFPageDocumentHelper pages(merged);
        // The sources stay open until the merged file is written; a file listed twice is read once.
        std::list<QPDF> documents;
        std::map<QString, QPDF*> opened;
        int inserted = 0;
        for (const QString& path : paths) {
            if (isCancelled()) return fail(cancelled);
            QPDF*& known = opened[path];
            if (!known) {
                QPDF& document = documents.emplace_back();
                try {
                    document.setSuppressWarnings(true);
                    document.processFile(QFile::encodeName(path).constData());
                } catch (const std::exception&) {
                    return fail(text(u"Impossible de lire un des PDF sources."_s, u"Unable to read one of the source PDFs."_s));
                }
                known = &document;
            }
            QPDF& source = *known;
            const std::vector<QPDFPageObjectHelper> sourcePages = QPDFPageDocumentHelper(source).getAllPages();
            if (sourcePages.empty())
                return fail(text(u"Impossible de lire un des PDF sources."_s, u"Unable to read one of the source PDFs."_s));
            for (const QPDFPageObjectHelper& page : sourcePages) {
                if (isCancelled()) return fail(cancelled);
                pages.addPage(page, false);
                ++inserted;
            }
        }
        if (inserted == 0) return fail(text(u"Aucune page PDF exploitable pour la fusion."_s, u"No usable PDF page to merge."_s));
        if (!record.emplace(placements, temporary).recorded())
            return fail(text(u"Echec ecriture du PDF fusionne."_s, u"Failed writing merged PDF."_s));
        QPDFWriter writer(merged, QFile::encodeName(temporary).constData());
        writer.write();
    } catch (const std::exception&) {
        QFile::remove(temporary);
        return fail(text(u"Echec ecriture du PDF fusionne."_s, u"Failed writing merged PDF."_s));
    }
    if (isCancelled()) {
        QFile::remove(temporary);
        return fail(cancelled);
    }
    // rename(2) replaces the destination in one step.
    if (!QFileInfo(temporary).isFile() ||
        std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temporary);
        return fail(text(u"Echec ecriture du PDF fusionne."_s, u"Failed writing merged PDF."_s));
    }
    if (preserveFileDates) MediaJobRunner::copyModificationDate(paths.first(), target);
    result.optimizedBytes = std::max<qint64>(0, QFileInfo(target).size());
    result.success = true;
    result.finishedAt = QDateTime::currentDateTimeUtc();
    return result;
}

}  // namespace velmoras
