#pragma once

// The lock badge of encrypted files in the file manager, kept by the gvfs metadata service and
// set with `gio set` through the injected command runner. The badge is the file's own custom icon
// ("metadata::custom-icon": the plain file's type icon with the lock drawn on it, an image made by
// the injected icon maker); without an image, the lock emblem ("metadata::emblems") that file
// managers drawing emblems (Nemo, Caja) put on the usual icon. When the first attempt fails (no
// gvfs, no session bus), no further one is made for the rest of the session.

#include "Velmoras/core/shell/CommandResult.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

namespace velmoras {

class DocumentProtectionFileEmblems final {
public:
    // Runs a program with a time limit (seconds), off the GUI thread.
    using Runner = std::function<CommandResult(const QString& executable, const QStringList& arguments, double limitSeconds)>;
    // `program`: the gio executable; empty: the one found on the PATH (none: no badge at all).
    explicit DocumentProtectionFileEmblems(Runner runner, QString program = {});
    // The badged icon image for a plain file's name (its type's icon with the lock), as a file
    // path; empty when none can be made. Called on the thread that applies the badges.
    using IconFiles = std::function<QString(const QString& plainFileName)>;
    void setIconFiles(IconFiles iconFiles) { iconFiles_ = std::move(iconFiles); }

    // The lock emblem on each existing encrypted file (a file ending ".vlmrcrypt"); anything
    // else, and every failure, is left without a word.
    void applyLockBadge(const QStringList& paths);
    // The badge of one encrypted file: the icon of `plainFileName`'s type, or, when none is given,
    // of the name its header holds (only the header is read), or, when that cannot be read, of the
    // file's own name. Nothing at the path, or any failure: nothing is done or said.
    void applyDocumentProtectionFileIcon(const QString& encryptedPath, const std::optional<QString>& plainFileName = {});
    bool available() const { return !unavailable_.load(); }

    // The arguments that badge one file: its file URI (never read as an option).
    static QStringList lockBadgeArguments(const QString& path);
    // The arguments that give one file the image at `iconPath` as its own icon.
    static QStringList customIconArguments(const QString& path, const QString& iconPath);
    static inline const QString lockEmblem = QStringLiteral("emblem-readonly");

private:
    Runner runner_;
    IconFiles iconFiles_;
    QString program_;
    std::atomic<bool> unavailable_{false};
};

}  // namespace velmoras
