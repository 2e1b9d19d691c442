#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace velmoras {

// Shows a file or folder in the desktop's file manager. The file manager's own service selects
// the item in its folder; without one, the item's folder is opened; when nothing can be opened,
// the caller is told so it can say it on screen. The process-wide instance is the desktop's;
// tests install a fake.
class FileRevealer {
public:
    enum class Outcome {
        selected,      // a file-manager window shows the item selected
        folderOpened,  // the item's folder was opened (no file manager could select it)
        failed,        // nothing could be opened
    };
    using Done = std::function<void(Outcome)>;

    virtual ~FileRevealer() = default;

    // Asks for the item to be shown; `done` (optional) runs on the calling thread once the
    // desktop answered. Never blocks the caller.
    virtual void reveal(const QString& path, Done done) = 0;

    static FileRevealer& shared();
    static void setShared(std::shared_ptr<FileRevealer> revealer);
};

// The freedesktop side: org.freedesktop.FileManager1.ShowItems on the session bus, then the
// parent folder through the first folder opener found on the search path.
class DesktopFileRevealer final : public FileRevealer {
public:
    struct Options {
        // The D-Bus connection to ask (a connection name known to QDBusConnection); empty: the
        // session bus.
        QString busConnectionName;
        // How long the file manager may take to answer (it may be started on demand).
        int serviceTimeoutMs = 8000;
        // The folder openers, tried in order: a program and its leading arguments.
        QList<QStringList> folderOpeners{{QStringLiteral("xdg-open")}, {QStringLiteral("gio"), QStringLiteral("open")}};
        // An opener still running after this long has handed the folder to an application that
        // stays in the foreground: the folder counts as opened.
        int openerGraceMs = 10000;
    };

    DesktopFileRevealer();
    explicit DesktopFileRevealer(Options options);

    void reveal(const QString& path, Done done) override;

private:
    Options options_;
};

}  // namespace velmoras
