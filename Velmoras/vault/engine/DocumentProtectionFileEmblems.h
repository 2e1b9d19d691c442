#pragma once

// The lock badge of encrypted files in the file manager. On this desktop there is no custom file
// icon; what file managers that show emblems (Nemo, Caja, older GNOME Files) read is the GIO
// metadata key "metadata::emblems", kept by the gvfs metadata service. The badge is set with
// `gio set` through the injected command runner; when the first attempt fails (no gvfs, no
// session bus), no further one is made for the rest of the session.

#include "Velmoras/core/shell/CommandResult.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace velmoras {

class DocumentProtectionFileEmblems final {
public:
    // Runs a program with a time limit (seconds), off the GUI thread.
    using Runner = std::function<CommandResult(const QString& executable, const QStringList& arguments, double limitSeconds)>;
    // `program`: the gio executable; empty: the one found on the PATH (none: no badge at all).
    explicit DocumentProtectionFileEmblems(Runner runner, QString program = {});

    // The lock emblem on each existing encrypted file (a file ending ".vlmrcrypt"); anything
    // else, and every failure, is left without a word.
    void applyLockBadge(const QStringList& paths);
    bool available() const { return !unavailable_.load(); }

    // The arguments that badge one file: its file URI (never read as an option).
    static QStringList lockBadgeArguments(const QString& path);
    static inline const QString lockEmblem = QStringLiteral("emblem-readonly");

private:
    Runner runner_;
    QString program_;
    std::atomic<bool> unavailable_{false};
};

}  // namespace velmoras
