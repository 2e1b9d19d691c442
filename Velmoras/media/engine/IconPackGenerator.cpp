/*
 * Turns one source image into Apple and Web icon sets plus an optional ZIP, mostly by building
 * shell lines and handing them to the injected command runner. run drives it all: it reserves a
 * name, builds in a partial folder, renames that folder, archives it and fills in two result
 * records. Each step reports through the confirm lambda, which gathers the finished files, the
 * first error and whether the disk itself refused a write. That last flag decides between keeping
 * an incomplete pack and removing everything. The static helpers only compute text, JSON or sizes
 * and keep no state.
 */
#include "Velmoras/media/engine/IconPackGenerator.h"

#include "Velmoras/core/files/FileRemover.h"
#include "Velmoras/media/engine/IcnsWriter.h"
#include "Velmoras/media/engine/MediaOutputReservations.h"
#include "Velmoras/media/engine/MediaPlacementJournal.h"
#include "Velmoras/media/engine/MediaToolOutputParsing.h"
#include "Velmoras/media/engine/StudioOutputFiles.h"
#include "Velmoras/model/ScanCategoryCleanup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>
#include <cerrno>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// What the steps of one run leave behind. An error set here makes the whole run unsuccessful, even
// when later steps succeed.
struct RunState {
    QStringList generated;
    std::optional<QString> firstError;
    void record(const QString& error) {
        if (!firstError) firstError = error;
    }
};

// Pretty JSON of one value with sorted object members, `indent` levels deep.
void writeSorted(QByteArray& out, const QJsonValue& value, int indent) {
    const QByteArray pad(indent * 2, ' ');
    // Members sit one level deeper than the closing bracket, which goes back to the pad of the
    // value itself.
    const QByteArray inner((indent + 1) * 2, ' ');
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        QStringList keys = object.keys();
        std::sort(keys.begin(), keys.end());
        if (keys.isEmpty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        for (qsizetype i = 0; i < keys.size(); ++i) {
            out += inner;
            // A one-element array gives the key its own JSON escaping.
            QByteArray key = QJsonDocument(QJsonArray{keys.at(i)}).toJson(QJsonDocument::Compact);
            // Drops the array's brackets: ["size"] becomes "size", with its quotes kept.
            out += key.mid(1, key.size() - 2);
            out += " : ";
            writeSorted(out, object.value(keys.at(i)), indent + 1);
            out += i + 1 < keys.size() ? ",\n" : "\n";
        }
        out += pad + "}";
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        if (array.isEmpty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        for (qsizetype i = 0; i < array.size(); ++i) {
            out += inner;
            writeSorted(out, array.at(i), indent + 1);
            out += i + 1 < array.size() ? ",\n" : "\n";
        }
        out += pad + "]";
    } else {
        // QJsonDocument takes only an array or an object at the top, so a scalar is wrapped too
        // and its brackets cut off: [1] becomes 1.
        const QByteArray scalar = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        out += scalar.mid(1, scalar.size() - 2);
    }
}

bool writeFileAtomically(const QString& path, const QByteArray& data) {
    // QSaveFile writes to a temporary file and puts it under the real name on commit, so a short
    // write never leaves a truncated file at the path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace

IconPackGenerator::IconPackGenerator(Setup setup) : setup_(std::move(setup)) {
    // Fills in the optional parts so that run can use them unchecked. runCommand gets no default:
    // the caller must set it, since calling an empty std::function throws.
    if (!setup_.reservations) setup_.reservations = &MediaOutputReservations::shared();
    if (!setup_.now) setup_.now = [] { return QDateTime::currentDateTime(); };
}

QString IconPackGenerator::text(const char* french, const char* english) const {
    return setup_.french ? QString::fromUtf8(french) : QString::fromUtf8(english);
}

// The row's pixel count is left out on purpose of the entry: size and scale already give it.
QMap<QString, QString> IconPackGenerator::appIconContentsEntry(const AppleIconRow& row) {
    return {{u"filename"_s, row.fileName}, {u"idiom"_s, row.idiom}, {u"scale"_s, row.scale}, {u"size"_s, row.size}};
}

QJsonObject IconPackGenerator::contentsDocument() {
    QJsonArray images;
    for (const AppleIconRow& row : appleAppIconRows()) {
        QJsonObject image;
        const QMap<QString, QString> entry = appIconContentsEntry(row);
        for (auto it = entry.cbegin(); it != entry.cend(); ++it) image.insert(it.key(), it.value());
        images.append(image);
    }
    return {{u"images"_s, images}, {u"info"_s, QJsonObject{{u"author"_s, u"xcode"_s}, {u"version"_s, 1}}}};
}

QJsonObject IconPackGenerator::webManifestDocument(const QString& stem) {
    const QJsonArray icons{
        QJsonObject{{u"src"_s, u"android-chrome-192x192.png"_s}, {u"sizes"_s, u"192x192"_s}, {u"type"_s, u"image/png"_s}},
        QJsonObject{{u"src"_s, u"android-chrome-512x512.png"_s}, {u"sizes"_s, u"512x512"_s}, {u"type"_s, u"image/png"_s}},
        QJsonObject{{u"src"_s, u"maskable-512x512.png"_s},
                    {u"sizes"_s, u"512x512"_s},
                    {u"type"_s, u"image/png"_s},
                    {u"purpose"_s, u"maskable any"_s}},
    };
    return {{u"name"_s, stem},
            {u"short_name"_s, stem},
            {u"icons"_s, icons},
            {u"theme_color"_s, u"#111111"_s},
            {u"background_color"_s, u"#ffffff"_s},
            {u"display"_s, u"standalone"_s}};
}

QByteArray IconPackGenerator::encodeSorted(const QJsonObject& object) {
    QByteArray out;
    writeSorted(out, object, 0);
    out += '\n';
    return out;
}

QString IconPackGenerator::dateStamp(const QDateTime& when) {
    const QLocale locale = QLocale::system();
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    // Many short time formats have no seconds, and then two runs in one minute would share a
    // stamp. The seconds go right after the minutes, so "h:mm AP" becomes "h:mm:ss AP".
    if (!timeFormat.contains(u's')) {
        const qsizetype minutes = timeFormat.lastIndexOf(u"mm"_s);
        if (minutes >= 0) timeFormat.insert(minutes + 2, u":ss"_s);
    }
    QString stamp = locale.toString(when.date(), QLocale::ShortFormat) + u' ' + locale.toString(when.time(), timeFormat);
    // A slash would split the folder name into path parts. "31/12/2024 14:05:09" ends up as
    // "31-12-2024_14-05-09".
    stamp.replace(u'/', u'-');
    stamp.replace(u':', u'-');
    stamp.replace(u' ', u'_');
    stamp.replace(QChar(0x202F), u'_');  // the narrow space some locales put before AM/PM
    return stamp;
}

// Adds one file to a running total. A missing path or a folder leaves the total as it was.
qint64 IconPackGenerator::totalFileBytes(qint64 total, const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) return total;
    return total + std::max<qint64>(0, info.size());
}

// The same number is given for height and width, so the output is square and a source that is not
// square gets stretched.
QString IconPackGenerator::macResizeLine(int pixels, const QString& source, const QString& output) {
    const QString n = QString::number(pixels);
    return u"/usr/bin/sips -s format png -z "_s + n + u' ' + n + u' ' + shellQuoted(source) + u" --out "_s + shellQuoted(output);
}

QString IconPackGenerator::macIcnsLine(const QString& iconset, const QString& icns) {
    return u"/usr/bin/iconutil -c icns "_s + shellQuoted(iconset) + u" -o "_s + shellQuoted(icns);
}

QString IconPackGenerator::macFaviconLine(const QString& source, const QString& favicon) {
    return u"/usr/bin/sips -s format ico "_s + shellQuoted(source) + u" --out "_s + shellQuoted(favicon);
}

// --keepParent puts the run folder itself at the top of the archive, matching what linuxZipLine
// does by changing folder.
QString IconPackGenerator::macZipLine(const QString& runFolder, const QString& zip) {
    return u"/usr/bin/ditto -c -k --sequesterRsrc --keepParent "_s + shellQuoted(runFolder) + u' ' + shellQuoted(zip);
}

// Goes by the extension alone, in any letter case: "photo.JPG" gives "jpeg" and "a.heif" gives
// "heic". The file is not opened.
QString IconPackGenerator::coderOfPath(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == u"jpg"_s || ext == u"jpeg"_s) return u"jpeg"_s;
    if (ext == u"tif"_s || ext == u"tiff"_s) return u"tiff"_s;
    if (ext == u"heif"_s) return u"heic"_s;
    for (const QString& known : {u"png"_s, u"heic"_s, u"webp"_s, u"bmp"_s, u"gif"_s})
        if (ext == known) return known;
    return {};
}

namespace {
// The source as ImageMagick reads it on Linux: its coder named, so the file's content cannot
// pick another one, and only its first frame.
QString magickInput(const QString& source) {
    const QString coder = IconPackGenerator::coderOfPath(source);
    // For /a/b.jpg the argument is jpeg:/a/b.jpg[0]. It is quoted as a whole, so the shell does
    // not take the brackets for a pattern. With an unknown extension the prefix is left out and
    // only the frame choice remains.
    return shellQuoted(QString((coder.isEmpty() ? QString() : coder + u':') + source + u"[0]"_s));
}
}  // namespace

QString IconPackGenerator::magickFaviconLine(const QString& magick, const QString& source, const QString& favicon,
                                             bool coderPrefix) {
    // Without the prefix the plain path is passed, with neither a coder nor a frame choice; run
    // does this on macOS.
    const QString input = coderPrefix ? magickInput(source) : shellQuoted(source);
    return shellQuoted(magick) + u' ' + input + u" -define icon:auto-resize=16,32,48 "_s + shellQuoted(favicon);
}

QString IconPackGenerator::linuxResizeLine(const QString& magick, int pixels, const QString& source, const QString& output) {
    const QString n = QString::number(pixels);
    // The "!" makes ImageMagick ignore the aspect ratio: 180 gives 180x180! and exactly that size,
    // as on the macOS side. The "png:" prefix fixes the output format whatever the file is called.
    return shellQuoted(magick) + u' ' + magickInput(source) + u" -resize "_s + shellQuoted(QString(n + u'x' + n + u'!')) + u' ' +
           shellQuoted(QString(u"png:"_s + output));
}

QString IconPackGenerator::linuxZipLine(const QString& zipProgram, const QString& runFolder, const QString& zip) {
    // The run folder is the archive's top folder: zip runs in its parent with the folder's name.
    const QFileInfo folder(runFolder);
    // "&&" keeps zip from running in the wrong folder when cd fails, and "./" keeps a folder name
    // that starts with a dash from being read as an option. Because of the cd, the zip path has to
    // be absolute.
    return u"cd "_s + shellQuoted(folder.absolutePath()) + u" && "_s + shellQuoted(zipProgram) + u" -r -q -X -nw "_s +
           shellQuoted(zip) + u' ' + shellQuoted(QString(u"./"_s + folder.fileName()));
}

// A step counts as done only when the command exits with 0 and the expected file is there; either
// sign alone is not enough. The tool's words are handed out on success as well.
bool IconPackGenerator::runAndCheck(const QString& line, const QString& expectedFile, const CancellationTokenPtr& cancel,
                                    QString* said) const {
    const CommandResult result = setup_.runCommand(line, cancel);
    if (said) *said = result.error + u'\n' + result.output;
    return result.exitCode == 0 && QFileInfo(expectedFile).isFile();
}

bool IconPackGenerator::resize(int pixels, const QString& source, const QString& output, const CancellationTokenPtr& cancel,
                               QString* said) const {
    if (setup_.macOS) return runAndCheck(macResizeLine(pixels, source, output), output, cancel, said);
    // No command runs here, so `said` stays untouched and confirm has no tool output to go by.
    if (!setup_.magickPath) return false;
    return runAndCheck(linuxResizeLine(*setup_.magickPath, pixels, source, output), output, cancel, said);
}

IconPackGenerator::Outcome IconPackGenerator::run(const Request& request, const CancellationTokenPtr& cancel) const {
    const QDateTime started = QDateTime::currentDateTimeUtc();
    const QFileInfo sourceInfo(request.sourcePath);
    // A missing source does not stop the run: it counts as 0 bytes, and the steps that read it
    // report their own failures.
    const qint64 sourceBytes = sourceInfo.exists() ? std::max<qint64>(0, sourceInfo.size()) : 0;
    // Only the last extension is dropped, so "logo.v2.png" gives "logo.v2" before it is sanitized.
    QString stem = sanitizedMediaOutputBaseName(sourceInfo.completeBaseName());
    if (stem.isEmpty()) stem = u"media"_s;
    QDir().mkpath(request.outputRoot);
    // A second run of the same name in the same second gets a folder of its own; the name stays
    // reserved until the folder takes it.
    const QString base = QDir(request.outputRoot).filePath(stem + u'-' + dateStamp(setup_.now()));
    const QString runFolder = setup_.reservations->reserve(base, QString());
    // The packs are built under the hidden partial name, recorded before it is made. Made here,
    // so a refused folder is known by its own reason before any tool runs.
    const QString partial = StudioOutputFiles::partialFolderPathOf(runFolder);
    MediaPartialFolderRecord record(setup_.placements.get(), partial);
    // EIO stands in for a record that could not be made; in that case the folder is not created at
    // all.
    int folderMade = record.recorded() ? StudioOutputFiles::createPartialFolder(partial) : EIO;
    // The folder exists but could not be noted as made, so it is taken away again. It is still
    // empty, which is why rmdir is enough, and the run then continues as if creation had failed.
    if (folderMade == 0 && !record.made()) {
        (void)::rmdir(QFile::encodeName(partial).constData());
        folderMade = EIO;
    }
    // The path a file built under the partial name has once the folder took its own.
    const auto finalPathOf = [&](const QString& path) {
        // The slash in the prefix limits the match to files inside the partial folder. Other
        // paths, such as that of the archive, come back unchanged.
        return path.startsWith(partial + u'/') ? runFolder + path.mid(partial.size()) : path;
    };

    RunState state;
    // What the last tool printed, for the reason of a write it could not make.
    QString said;
    // A write the disk refused (full, read-only, not permitted): the pack is not left half made.
    bool writeFault = false;
    // Settles one step and must be called right after it, while `said` still holds that step's
    // output. A success is listed under its final path, although the folder is only renamed later.
    const auto confirm = [&](bool ok, const QString& path, const QString& error) {
        // A tool that says nothing of the fault it met (ImageMagick only says the write failed)
        // leaves it to the volume: full or read-only.
        std::optional<int> fault;
        if (!ok) fault = StudioOutputFiles::writeFaultInToolOutput(said);
        if (!ok && !fault) fault = StudioOutputFiles::volumeFaultAt(path);
        if (ok) {
            state.generated << finalPathOf(path);
        } else if (fault) {
            // From here on the run is lost as a whole: the folder will not be placed, or is
            // removed if it already was. Later steps still run, but their files go too.
            writeFault = true;
            state.record(error + u' ' + StudioOutputFiles::cannotWriteText(path, *fault));
        } else {
            state.record(error);
        }
        // Without this, the words of one tool could be taken as the reason for the next step's
        // failure.
        said.clear();
    };
    const QString writeFailed = text("Echec ecriture ", "Failed writing ");
    const bool building = folderMade == 0;
    // With no folder to build in, each pack and the archive are skipped, and the run goes straight
    // to its results with this error.
    if (!building) state.record(StudioOutputFiles::cannotWriteText(runFolder, folderMade));

    if (building && request.options.includeApplePack) {
        const QDir apple(QDir(partial).filePath(u"Apple"_s));
        const QString appIconSet = apple.filePath(u"AppIcon.appiconset"_s);
        const QString iconset = apple.filePath(u"icon.iconset"_s);
        const QString icns = apple.filePath(u"AppIcon.icns"_s);
        QDir().mkpath(appIconSet);
        QDir().mkpath(iconset);
        // The loop does not stop at a failure or look at the token itself; cancellation reaches
        // each command through the runner.
        for (const AppleIconRow& row : appleAppIconRows()) {
            const QString out = QDir(appIconSet).filePath(row.fileName);
            confirm(resize(row.pixels, request.sourcePath, out, cancel, &said), out,
                    text("Echec generation PNG Apple.", "Failed generating Apple PNG."));
        }
        const QString contents = QDir(appIconSet).filePath(u"Contents.json"_s);
        confirm(writeFileAtomically(contents, encodeSorted(contentsDocument())), contents, writeFailed + u"Contents.json."_s);
        for (const SizedIconRow& row : macIconsetRows()) {
            const QString out = QDir(iconset).filePath(row.fileName);
            confirm(resize(row.pixels, request.sourcePath, out, cancel, &said), out,
                    text("Echec generation iconset macOS.", "Failed generating macOS iconset."));
        }
        // Both ways read the PNGs the loop above just made, so this has to follow it. The built-in
        // writer accepts an iconset with gaps and fails only when no usable PNG is left or the
        // file cannot be written.
        const bool icnsMade = setup_.macOS ? runAndCheck(macIcnsLine(iconset, icns), icns, cancel, &said)
                                           : IcnsWriter::writeFromIconset(iconset, icns);
        confirm(icnsMade, icns, text("Echec creation .icns.", "Failed creating .icns."));
    }

    if (building && request.options.includeWebPack) {
        const QString web = QDir(partial).filePath(u"Web"_s);
        QDir().mkpath(web);
        for (const SizedIconRow& row : webIconRows()) {
            const QString out = QDir(web).filePath(row.fileName);
            confirm(resize(row.pixels, request.sourcePath, out, cancel, &said), out,
                    text("Echec generation icones Web/PWA.", "Failed generating Web/PWA icons."));
        }
        const QString favicon = QDir(web).filePath(u"favicon.ico"_s);
        // The ways are tried in turn, each only when the one before gave no file. confirm is
        // called once, after the last, so a failed first try leaves no error if a later one works.
        bool faviconMade = false;
        if (setup_.magickPath)
            faviconMade = runAndCheck(magickFaviconLine(*setup_.magickPath, request.sourcePath, favicon, !setup_.macOS), favicon,
                                      cancel, &said);
        // The system's converter has no counterpart here: the next way follows at once.
        if (!faviconMade && setup_.macOS)
            faviconMade = runAndCheck(macFaviconLine(request.sourcePath, favicon), favicon, cancel, &said);
        if (!faviconMade) {
            const QString small = QDir(web).filePath(u"favicon-32x32.png"_s);
            if (QFileInfo(small).isFile()) {
                // QFile::copy does not overwrite, so anything a failed tool left under this name
                // has to go first.
                QFile::remove(favicon);
                QFile::copy(small, favicon);
                faviconMade = QFileInfo(favicon).isFile();
            }
        }
        confirm(faviconMade, favicon, text("Echec generation favicon.ico.", "Failed generating favicon.ico."));
        const QString manifest = QDir(web).filePath(u"site.webmanifest"_s);
        confirm(writeFileAtomically(manifest, encodeSorted(webManifestDocument(stem))), manifest,
                writeFailed + u"site.webmanifest."_s);
    }

    // A pack the disk refused part of goes with everything in it; one whose tool failed on an
    // image keeps the rest, as a failed step lets the job go on. Whole, it takes its name.
    bool placed = false;
    // Ordinary step failures do not block this: the folder is placed with the files that did work,
    // while the run is still reported as unsuccessful.
    if (building && !writeFault) {
        const int code = StudioOutputFiles::place(partial, runFolder, false);
        placed = code == 0;
        if (!placed) {
            // Treated like a refused write, so that the cleanup below removes the partial folder.
            writeFault = true;
            state.record(StudioOutputFiles::cannotWriteText(runFolder, code));
        }
    }
    setup_.reservations->release(runFolder);
    std::optional<QString> zipPath;
    if (placed && !writeFault && request.options.includeZipArchive) {
        // Reserved only now, because the archive is made from the folder under its final name. The
        // name is held while the tool runs and given back whatever the result.
        const QString zip = setup_.reservations->reserve(runFolder, u"zip"_s);
        const QString line = setup_.macOS ? macZipLine(runFolder, zip) : linuxZipLine(setup_.zipProgram, runFolder, zip);
        const bool ok = runAndCheck(line, zip, cancel, &said);
        setup_.reservations->release(zip);
        // If the disk refused the archive, this sets writeFault, and the folder that was already
        // placed is removed below. With another kind of failure the folder stays and the run only
        // reports the error.
        confirm(ok, zip, text("Echec creation archive ZIP.", "Failed creating ZIP archive."));
        if (ok) zipPath = zip;
    }
    if (building && writeFault) {
        FileRemover().removePermanently({placed ? runFolder : partial});
        // The listed files are gone, so the list must be empty before the sizes are added up.
        state.generated.clear();
    }

    qint64 optimized = 0;
    // The list holds final paths, so this works only after the folder has been placed. A finished
    // archive is in the list too and adds its size to that of the files it contains.
    for (const QString& path : std::as_const(state.generated)) optimized = totalFileBytes(optimized, path);
    // The second condition covers a request with no pack and no archive chosen: nothing failed,
    // yet nothing was made, and the general error text is used.
    const bool success = !state.firstError && !state.generated.isEmpty();
    std::optional<QString> error;
    if (!success)
        error = state.firstError.value_or(text("Generation du pack d'icones echouee.", "Icon pack generation failed."));
    const QDateTime finished = QDateTime::currentDateTimeUtc();

    Outcome outcome;
    MediaOptimizationJobResult& job = outcome.job;
    job.id = QUuid::createUuid();
    job.inputPath = request.sourcePath;
    // Points to the archive when there is one, else to the run folder, even if that folder was
    // never made or has been removed.
    job.outputPath = zipPath.value_or(runFolder);
    job.assetType = MediaAssetType::image;
    job.originalBytes = sourceBytes;
    job.optimizedBytes = optimized;
    job.operationMode = MediaOperationMode::convert;
    job.preset = request.preset;
    job.targetFormat = MediaOptimizationTargetFormat::png;
    job.startedAt = started;
    job.finishedAt = finished;
    job.success = success;
    job.errorMessage = error;
    MediaIconPackResult& pack = outcome.pack;
    pack.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    pack.sourcePath = request.sourcePath;
    pack.outputDirectory = runFolder;
    pack.zipPath = zipPath;
    pack.generatedFiles = state.generated;
    pack.startedAt = started;
    pack.finishedAt = finished;
    pack.success = success;
    pack.errorMessage = error;
    return outcome;
}

}  // namespace velmoras
