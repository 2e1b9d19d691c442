#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace velmoras {

// Opening addresses and files with the desktop's handlers (showing a file in the file manager is
// FileRevealer's). The process-wide instance is the desktop's; tests install a fake.
class Workspace {
public:
    virtual ~Workspace() = default;

    // Asks the handler of the address's scheme to open it; false when no handler takes it.
    virtual bool openUrl(const QUrl& url) = 0;
    // Opens a file with its default application; false when that cannot be started.
    virtual bool openFile(const QString& path) = 0;

    static Workspace& shared();
    static void setShared(std::shared_ptr<Workspace> workspace);
};

// The freedesktop implementation: xdg-open.
class DesktopWorkspace final : public Workspace {
public:
    bool openUrl(const QUrl& url) override;
    bool openFile(const QString& path) override;
};

// Records every request and answers with fixed results (tests).
class FakeWorkspace final : public Workspace {
public:
    bool openUrl(const QUrl& url) override;
    bool openFile(const QString& path) override;

    QStringList openedUrls;
    QStringList openedFiles;
    // Addresses that open successfully (all others fail); empty set = every address fails.
    QStringList acceptedUrls;
    bool openFileResult = true;
};

}  // namespace velmoras
