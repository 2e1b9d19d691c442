#include "Velmoras/vault/engine/DocumentProtectionFileEmblems.h"

#include "Velmoras/vault/engine/DocumentProtectionFileSystem.h"
#include "Velmoras/vault/engine/DocumentProtectionPaths.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace velmoras {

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

void DocumentProtectionFileEmblems::applyLockBadge(const QStringList& paths) {
    if (!runner_) return;
    for (const QString& path : paths) {
        if (unavailable_.load()) return;
        const QString normalized = normalizeDocumentProtectionPath(path);
        if (!hasDocumentProtectionEncryptedSuffix(normalized) || !QFileInfo(normalized).isAbsolute() ||
            !DocumentProtectionFileSystem::exists(normalized))
            continue;
        const CommandResult result = runner_(program_, lockBadgeArguments(normalized), 5.0);
        if (result.exitCode != 0) unavailable_ = true;
    }
}

}  // namespace velmoras
