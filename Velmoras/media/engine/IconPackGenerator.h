#pragma once

#include "Velmoras/core/jobs/CancellationToken.h"
#include "Velmoras/core/shell/CommandResult.h"
#include "Velmoras/model/media/MediaIconPackOptions.h"
#include "Velmoras/model/media/MediaIconPackResult.h"
#include "Velmoras/model/media/MediaOptimizationJobResult.h"
#include "Velmoras/media/engine/IconPackTables.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace velmoras {

class MediaOutputReservations;
class MediaPlacementJournal;

// Builds the icon packs of one source image inside a run folder of its own:
// Apple/AppIcon.appiconset (28 PNGs and Contents.json), Apple/icon.iconset (10 PNGs),
// Apple/AppIcon.icns, Web (6 PNGs, favicon.ico, site.webmanifest) and, beside the run folder,
// a ZIP archive of it. Each image is resampled from the source itself. A failed step records its
// text (the first one wins) and the job goes on. Commands run one after another.
// The run folder is built under a hidden partial name beside its own (recorded in the placement
// journal, so a restart removes one a kill left) and takes its name only once every pack is in
// it; the archive is made of the folder under its own name, after that.
// A write the disk refuses (a full disk, a read-only folder, a refused permission) leaves no
// pack and no archive under their names, and the text says which file and why (from the tool's
// words, else from the state of the volume); the archive is zip's own whole file or nothing.
//
// The macOS side runs the system's image, icon and archive tools; the Linux side resizes with
// ImageMagick (the tools folder's `magick`), writes the icon file itself and archives with zip.
// Blocks; call it off the main thread.
class IconPackGenerator final {
public:
    using CommandRunner = std::function<CommandResult(const QString& line, const CancellationTokenPtr& cancel)>;

    struct Setup {
        CommandRunner runCommand;
        std::optional<QString> magickPath;  // the tools folder's image tool, when verified
        bool macOS = false;                 // which side runs
        QString zipProgram = QStringLiteral("/usr/bin/zip");
        bool french = false;
        MediaOutputReservations* reservations = nullptr;  // empty: the process's
        std::function<QDateTime()> now;                   // empty: the clock
        std::shared_ptr<MediaPlacementJournal> placements;  // empty: the partial folder is not recorded
    };

    struct Request {
        QString sourcePath;  // normalised, absolute
        MediaIconPackOptions options;
        QString outputRoot;  // normalised, absolute
        MediaQualityPreset preset = MediaQualityPreset::balanced;
    };

    struct Outcome {
        MediaOptimizationJobResult job;
        MediaIconPackResult pack;
    };

    explicit IconPackGenerator(Setup setup);

    Outcome run(const Request& request, const CancellationTokenPtr& cancel = {}) const;

    // The pieces, public for tests.
    static QMap<QString, QString> appIconContentsEntry(const AppleIconRow& row);
    static QJsonObject contentsDocument();
    static QJsonObject webManifestDocument(const QString& stem);
    // Pretty JSON with the members of every object in sorted order.
    static QByteArray encodeSorted(const QJsonObject& object);
    // The locale's short date and time (with seconds), "/" and ":" as "-", spaces as "_".
    static QString dateStamp(const QDateTime& when);
    static qint64 totalFileBytes(qint64 total, const QString& path);

    // The command lines of each side.
    static QString macResizeLine(int pixels, const QString& source, const QString& output);
    static QString macIcnsLine(const QString& iconset, const QString& icns);
    static QString macFaviconLine(const QString& source, const QString& favicon);
    static QString macZipLine(const QString& runFolder, const QString& zip);
    static QString magickFaviconLine(const QString& magick, const QString& source, const QString& favicon, bool coderPrefix);
    static QString linuxResizeLine(const QString& magick, int pixels, const QString& source, const QString& output);
    static QString linuxZipLine(const QString& zipProgram, const QString& runFolder, const QString& zip);
    // The ImageMagick coder of an image path by its extension ("jpeg" for .jpg); empty when unknown.
    static QString coderOfPath(const QString& path);

private:
    // `said`, when given, gets what the tool printed.
    bool runAndCheck(const QString& line, const QString& expectedFile, const CancellationTokenPtr& cancel,
                     QString* said = nullptr) const;
    bool resize(int pixels, const QString& source, const QString& output, const CancellationTokenPtr& cancel,
                QString* said = nullptr) const;
    QString text(const char* french, const char* english) const;

    Setup setup_;
};

}  // namespace velmoras
