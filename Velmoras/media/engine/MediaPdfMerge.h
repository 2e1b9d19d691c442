#pragma once

#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/model/media/MediaOptimizationJobResult.h"

#include <QString>
#include <QStringList>

namespace velmoras {

class MediaPlacementJournal;

// Appends the pages of the sources, in order, into one new PDF at `outputPath` (".pdf" added
// when missing). The document is written to a temporary file in the destination folder and
// renamed over the destination only once it is complete, so a source that is also the
// destination stays readable until then and a failed or cancelled merge leaves the old file.
// Checks the cancellation before each source and each page. The temporary file is recorded in
// `placements` (when given) before it is made, so a restart removes one a crash left behind.
// Blocks; call it off the main thread.
MediaOptimizationJobResult mergePDFDocuments(const QStringList& sources, const QString& outputPath, MediaQualityPreset preset,
                                             bool preserveFileDates, const CancellationTokenPtr& cancel, bool french,
                                             MediaPlacementJournal* placements = nullptr);

// The path with the extension "pdf" appended unless it already ends in ".pdf" (any case).
QString pathWithPDFExtension(const QString& path);

}  // namespace velmoras
