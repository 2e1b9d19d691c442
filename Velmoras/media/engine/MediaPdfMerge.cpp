/*
 * Merges PDFs by appending their pages one by one to an empty document held open next to its
 * sources, then writing it to a hidden temporary file and renaming that over the target. Every
 * exit returns the same result object: the early ones go through the fail lambda, the last one
 * fills in the success fields. The journal entry for the temporary file is begun before the write
 * and closed when the function returns, by which time the file has been renamed or its removal
 * attempted.
 */
#include "Velmoras/media/engine/MediaPdfMerge.h"

#include "Velmoras/media/engine/MediaJobRunner.h"
#include "Velmoras/media/engine/MediaPlacementJournal.h"
#include "Velmoras/media/engine/QpdfDocuments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cstdio>
#include <list>
#include <map>

using namespace Qt::StringLiterals;

namespace velmoras {

QString pathWithPDFExtension(const QString& path) {
    // Only the last suffix counts: report.PDF stays as it is, while report.v2 becomes
    // report.v2.pdf.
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
    // A source listed twice counts twice here, as its pages do in the merged document.
    for (const QString& path : paths) result.originalBytes += std::max<qint64>(0, QFileInfo(path).size());
    result.optimizedBytes = result.originalBytes;
    result.inputPath = paths.value(0);
    const auto fail = [&](const QString& message) {
        result.success = false;
        result.errorMessage = message;
        // The output size is set equal to the input size, so a failed merge reports no saving.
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

    // For /d/all.pdf this gives /d/.all.velmoras-, eight random hex digits and .pdf. Being in the
    // target's own folder keeps the final rename on one file system, where it can replace the
    // target atomically.
    const QString temporary = targetInfo.absolutePath() + u"/."_s + targetInfo.completeBaseName() + u".velmoras-"_s +
                              QUuid::createUuid().toString(QUuid::WithoutBraces).left(8) + u".pdf"_s;
    std::optional<MediaPartialRecord> record;  // settled on every way out, once the file is renamed or removed
    const QString unreadable = text(u"Impossible de lire un des PDF sources."_s, u"Unable to read one of the source PDFs."_s);
    const QString unwritten = text(u"Echec ecriture du PDF fusionne."_s, u"Failed writing merged PDF."_s);
    std::optional<QpdfDocument> merged = QpdfDocument::empty();
    if (!merged) return fail(unwritten);
    // The sources stay open until the merged file is written; a file listed twice is read once.
    std::list<QpdfDocument> documents;
    // Maps each cleaned absolute path to its open document. The pointers stay valid because a
    // std::list does not move its elements as it grows; a vector could.
    std::map<QString, QpdfDocument*> opened;
    int inserted = 0;
    for (const QString& path : paths) {
        if (isCancelled()) return fail(cancelled);
        // A reference to the map's slot, null on first sight of a path, so assigning known below
        // also stores the document for the next time the path comes up.
        QpdfDocument*& known = opened[path];
        if (!known) {
            std::optional<QpdfDocument> document = QpdfDocument::open(path);
            if (!document) return fail(unreadable);
            known = &documents.emplace_back(std::move(*document));
        }
        QpdfDocument& source = *known;
        const qint64 pages = source.pageCount().value_or(0);
        // An unknown page count and an empty document both end the merge as an unreadable source.
        if (pages <= 0) return fail(unreadable);
        for (qint64 page = 0; page < pages; ++page) {
            if (isCancelled()) return fail(cancelled);
            if (!merged->appendPage(source, page)) return fail(unwritten);
            ++inserted;
        }
    }
    if (inserted == 0) return fail(text(u"Aucune page PDF exploitable pour la fusion."_s, u"No usable PDF page to merge."_s));
    if (!record.emplace(placements, temporary).recorded()) return fail(unwritten);
    if (!merged->write(temporary)) {
        QFile::remove(temporary);
        return fail(unwritten);
    }
    // The last point at which a cancellation counts; once the rename has succeeded the merge is
    // reported as done.
    if (isCancelled()) {
        QFile::remove(temporary);
        return fail(cancelled);
    }
    // rename(2) replaces the destination in one step.
    if (!QFileInfo(temporary).isFile() ||
        std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temporary);
        return fail(unwritten);
    }
    if (preserveFileDates) MediaJobRunner::copyModificationDate(paths.first(), target);
    result.optimizedBytes = std::max<qint64>(0, QFileInfo(target).size());
    result.success = true;
    result.finishedAt = QDateTime::currentDateTimeUtc();
    return result;
}

}  // namespace velmoras
