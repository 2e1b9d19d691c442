#pragma once

#include "Velmoras/core/files/FileIdentity.h"
#include "Velmoras/core/stores/Journal.h"
#include "Velmoras/media/engine/MediaJobRunner.h"
#include "Velmoras/media/engine/MediaToolbox.h"

#include <QByteArray>
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace velmoras::test {

// A toolbox whose tools live at /t/<name> and whose ffmpeg has the given encoders.
inline std::shared_ptr<MediaToolbox> fakeMediaToolbox(const QStringList& tools, std::optional<QSet<QString>> encoders = {},
                                                      bool systemImageConverter = false,
                                                      QStringList* log = nullptr) {
    MediaToolbox::Setup setup;
    setup.resolveTool = [tools](const QString& name) -> std::optional<QString> {
        if (!tools.contains(name)) return std::nullopt;
        return QStringLiteral("/t/") + name;
    };
    if (encoders) {
        const QSet<QString> names = *encoders;
        setup.probeEncoders = [names](const QString&) -> std::optional<QString> {
            QString listing = QStringLiteral("Encoders:\n V..... = Video\n ------\n");
            for (const QString& name : names) listing += QStringLiteral(" A....D ") + name + QStringLiteral("   some encoder\n");
            return listing;
        };
    }
    if (systemImageConverter) setup.systemImageConverter = QStringLiteral("/usr/bin/sips");
    if (log) setup.log = [log](const QString& line, bool) { log->append(line); };
    return std::make_shared<MediaToolbox>(std::move(setup));
}

inline QStringList allMediaTools() {
    return {QStringLiteral("ffmpeg"), QStringLiteral("magick"), QStringLiteral("gs"), QStringLiteral("qpdf"),
            QStringLiteral("img2pdf")};
}

// A job setup whose tool writes `size` bytes to the job's own output name and whose read-back
// check passes.
inline MediaJobRunner::Setup writingToolSetup(qint64 size) {
    MediaJobRunner::Setup setup;
    setup.tools = fakeMediaToolbox(allMediaTools());
    setup.runCommand = [size](const QString& line, const CancellationTokenPtr&) {
        static const QRegularExpression output(QStringLiteral("'([^']*/out(\\.[a-z0-9]+)?)'"));
        QFile f(output.match(line).captured(1));
        if (f.open(QIODevice::WriteOnly)) f.write(QByteArray(size, 'n'));
        return CommandResult{0, {}, {}};
    };
    setup.checkOutput = [](const QString&, MediaAssetType) { return true; };
    return setup;
}

// Rewrites every pending record of the placement journal at `path` as an earlier process's
// (a settling leaves this process's own records to its running jobs). False when one could not
// be rewritten.
inline bool markAsAnEarlierProcess(const QString& path) {
    Journal raw(path);
    raw.replay();
    for (const JournalEntry& pending : raw.pending()) {
        JournalEntry entry = pending;
        entry.payload.insert(QStringLiteral("process"), QStringLiteral("earlier"));
        if (!raw.update(entry.id, entry.phase, entry.payload).ok()) return false;
    }
    return true;
}

// An earlier process's record of the work folder `folder` as a version that kept its device and
// inode alone wrote it.
inline JournalEntry olderWorkFolderRecord(const QString& folder) {
    const std::optional<FileIdentity> identity = FileIdentity::of(folder);
    JournalEntry entry;
    entry.kind = QStringLiteral("media.work");
    entry.phase = QStringLiteral("begun");
    entry.payload = QJsonObject{{QStringLiteral("temporary"), QString()},
                                {QStringLiteral("original"), QString()},
                                {QStringLiteral("process"), QStringLiteral("earlier")},
                                {QStringLiteral("work"), folder},
                                {QStringLiteral("workDevice"), QString::number(identity ? identity->device : 0)},
                                {QStringLiteral("workInode"), QString::number(identity ? identity->inode : 0)}};
    return entry;
}

}  // namespace velmoras::test
