/*
 * Marks encrypted files in the desktop's file manager by setting `gio` metadata on them through a
 * supplied runner. A batch is filtered by suffix and handed on file by file; each file gets a
 * custom icon when one can be found, and the lock badge otherwise. A missing program or the first
 * failed run sets a flag that turns later calls into no-ops, and nothing here clears it. Callers
 * get no error back.
 */
#include "Velmoras/vault/engine/DocumentProtectionFileEmblems.h"

#include "Velmoras/vault/engine/DocumentProtectionFileHeader.h"
#include "Velmoras/vault/engine/DocumentProtectionFileSystem.h"
#include "Velmoras/vault/engine/DocumentProtectionPaths.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace velmoras {

// An empty `program` means a search of the PATH; a given one is used unchecked, and a wrong path
// shows only at the first run.
DocumentProtectionFileEmblems::DocumentProtectionFileEmblems(Runner runner, QString program)
    : runner_(std::move(runner)), program_(std::move(program)) {
    // The runner starts programs by path.
    if (program_.isEmpty()) program_ = QStandardPaths::findExecutable(u"gio"_s);
    if (program_.isEmpty()) unavailable_ = true;
}

QStringList DocumentProtectionFileEmblems::lockBadgeArguments(const QString& path) {
    return {u"set"_s, u"-t"_s, u"stringv"_s, QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded), u"metadata::emblems"_s,
            lockEmblem};
}

// The value is a URL too, so the icon's path is encoded like the file's.
QStringList DocumentProtectionFileEmblems::customIconArguments(const QString& path, const QString& iconPath) {
    return {u"set"_s, u"-t"_s, u"string"_s, QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded),
            u"metadata::custom-icon"_s, QUrl::fromLocalFile(iconPath).toString(QUrl::FullyEncoded)};
}

void DocumentProtectionFileEmblems::applyLockBadge(const QStringList& paths) {
    for (const QString& path : paths) {
        // Tested again for each path, since a failed run inside this loop sets the flag and the
        // remaining files would fail alike.
        if (unavailable_.load()) return;
        const QString normalized = normalizeDocumentProtectionPath(path);
        if (!hasDocumentProtectionEncryptedSuffix(normalized)) continue;
        applyDocumentProtectionFileIcon(normalized);
    }
}

void DocumentProtectionFileEmblems::applyDocumentProtectionFileIcon(const QString& encryptedPath,
                                                                     const std::optional<QString>& plainFileName) {
    if (!runner_ || unavailable_.load()) return;
    const QString path = normalizeDocumentProtectionPath(encryptedPath);
    // A missing file would make the command fail, and that one failure would switch off marking
    // for all later files.
    if (!QFileInfo(path).isAbsolute() || !DocumentProtectionFileSystem::exists(path)) return;
    QStringList arguments;
    // The caller's name wins, even an empty one, and spares reading the header.
    if (iconFiles_) {
        QString name;
        if (plainFileName) {
            name = *plainFileName;
        } else if (const auto header = readDocumentProtectionFileHeader(path); header.ok()) {
            name = header.value().originalFileName;
        } else {
            name = QFileInfo(path).fileName();  // the icon the file has now
        }
        if (const QString icon = iconFiles_(name); !icon.isEmpty()) arguments = customIconArguments(path, icon);
    }
    // Covers both no icon lookup and a lookup that found nothing.
    if (arguments.isEmpty()) arguments = lockBadgeArguments(path);
    const CommandResult result = runner_(program_, arguments, 5.0);
    if (result.exitCode != 0) unavailable_ = true;
}

}  // namespace velmoras
