#include "Velmoras/duplicates/engine/DuplicateRemoval.h"

#include "Velmoras/duplicates/engine/DuplicateHashPool.h"

#include <QByteArray>

#include <vector>

using namespace Qt::StringLiterals;

namespace velmoras {

bool duplicateStillAsScanned(const QString& path, const QHash<QString, DuplicateFileStamp>& stamps,
                             const DuplicateFileSource& files) {
    const auto scanned = stamps.constFind(path);
    if (scanned == stamps.cend()) return false;
    DuplicateFileStamp now;
    return files.stat(path, now) && now.regular && now == scanned.value();
}

bool duplicateContentAsScanned(const QString& path, const QString& hash, const QHash<QString, DuplicateFileStamp>& stamps,
                               const DuplicateFileSource& files) {
    const auto scanned = stamps.constFind(path);
    if (scanned == stamps.cend()) return false;
    // No write since the scan (any write moves the change time, which nothing sets back): the
    // bytes are the scanned ones without reading them again. Only where the file system keeps
    // such a change time to the nanosecond (its type keeps a true one, and the volume gives a
    // birth time: one without keeps its times to the second, and a copy edited in the second of
    // the scan would read as unchanged); elsewhere the bytes are read.
    DuplicateFileStamp now;
    if (!files.stat(path, now) || !now.regular || !(now == scanned.value())) return false;
    if (scanned->changedNSecs != 0 && now.changedNSecs == scanned->changedNSecs) {
        const std::optional<quint64> type = files.fileSystemType(path);
        if (type && keepsTrueChangeTime(*type) && files.tellsBirthTime(path)) return true;
    }
    DuplicateReadTask task;
    task.kind = DuplicateReadKind::sha256;
    task.path = path;
    task.device = scanned->device;
    task.inode = scanned->inode;
    task.size = scanned->size;
    task.indexedMSecs = duplicateMSecsOf(scanned->modifiedNSecs);
    task.hasExpected = true;
    task.expected = scanned.value();
    std::vector<char> buffer;
    const DuplicateReadOutcome read = runDuplicateRead(task, files, {}, buffer);
    if (!read.ok) return false;
    const QByteArray digest(reinterpret_cast<const char*>(read.digest.data()), qsizetype(read.digest.size()));
    return QString::fromLatin1(digest.toHex()) == hash;
}

DuplicateRemovalOutcome removeDuplicateFiles(const QList<DuplicateRemovalTarget>& targets,
                                             const DuplicateRemovalEnvironment& env) {
    DuplicateRemovalOutcome outcome;
    const int total = int(targets.size());
    const auto text = [&env](const QString& french, const QString& english) { return env.french ? french : english; };
    QHash<QString, bool> keeperContent;  // each kept copy is read once
    for (const DuplicateRemovalTarget& target : targets) {
        if (env.isCancelled && env.isCancelled()) {
            outcome.cancelled = true;
            break;
        }
        const QString& path = target.item.path;
        DuplicateRemovalEvent event;
        event.path = path;
        // The copy that stays must still be there, unchanged: otherwise this one may be the last.
        auto keeperOk = keeperContent.constFind(target.keeper);
        if (keeperOk == keeperContent.cend())
            keeperOk = keeperContent.insert(target.keeper,
                                            duplicateContentAsScanned(target.keeper, target.hash, env.stamps, *env.files));
        if (!keeperOk.value() || !duplicateStillAsScanned(target.keeper, env.stamps, *env.files)) {
            event.line = text(u"Copie conservée absente ou modifiée, fichier gardé: "_s,
                              u"Kept copy missing or changed, file kept: "_s) +
                         path;
            event.lineIsError = true;
        } else if (!duplicateContentAsScanned(path, target.hash, env.stamps, *env.files)) {
            event.line = text(u"Fichier modifié depuis l'analyse, conservé: "_s, u"File changed since the scan, kept: "_s) + path;
            event.lineIsError = true;
        } else if (env.trash) {
            const DuplicateFileStamp& stamp = env.stamps[path];
            FileIdentity expected{stamp.device, stamp.inode, stamp.size, stamp.modifiedNSecs};
            expected.kind = FileKind::regular;  // only regular files are hashed
            const DuplicateTrashReport report = env.trash(path, expected);
            event.moved = report.moved;
            event.line = report.line;
            event.lineIsError = report.lineIsError;
        }
        ++outcome.processed;
        if (env.onFile) env.onFile(event);
        if (env.onProgress) env.onProgress(outcome.processed, total);
    }
    return outcome;
}

}  // namespace velmoras
