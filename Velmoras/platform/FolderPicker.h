#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace velmoras {

// Asks the user for one or more folders (or files, when asked), or where to save a file, without
// blocking the caller. The desktop's side is the file-chooser portal
// (org.freedesktop.portal.FileChooser); where no portal answers, the caller is told the picker is
// unavailable and shows its own dialog instead. The
// process-wide instance is the desktop's; tests install a fake.
class FolderPicker {
public:
    struct Request {
        QString title;        // the panel's message
        QString acceptLabel;  // the accept button's label
        bool multiple = true;
        bool files = false;   // files instead of folders (the panel offers one kind at a time)
        // File filters in the toolkit's form, "PDF (*.pdf *.PDF)", the first one current; only
        // used when files are asked for.
        QStringList nameFilters;
    };
    enum class Outcome {
        chosen,       // `folders` holds the choice, in the panel's order
        cancelled,    // the user closed the panel
        unavailable,  // no picker answered: the caller shows its fallback dialog
    };
    struct Answer {
        Outcome outcome = Outcome::cancelled;
        QStringList folders;  // absolute local paths (of files, when files were asked for)
    };
    using Done = std::function<void(Answer)>;
    // Where to save one file: the panel's message, its accept label, the name it suggests, the
    // folder it opens on (none: the desktop's choice) and its file filters.
    struct SaveRequest {
        QString title;
        QString acceptLabel;
        QString fileName;
        QString folder;
        QStringList nameFilters;
    };

    virtual ~FolderPicker() = default;

    // `done` runs once, on the calling thread, when the user has answered.
    virtual void pickFolders(const Request& request, Done done) = 0;
    // Asks where to save one file; `done` gets its path as the one entry of `folders`. Without a
    // desktop panel for it (the default): unavailable, at once.
    virtual void pickSaveFile(const SaveRequest& request, Done done);

    static FolderPicker& shared();
    static void setShared(std::shared_ptr<FolderPicker> picker);
};

// The freedesktop portal's file chooser on the session bus, asked for folders or files.
class PortalFolderPicker final : public FolderPicker {
public:
    // `busConnectionName`: a connection known to QDBusConnection; empty: the session bus.
    explicit PortalFolderPicker(QString busConnectionName = {});

    void pickFolders(const Request& request, Done done) override;
    void pickSaveFile(const SaveRequest& request, Done done) override;

    // The local paths of the portal's "uris" answer: file URIs only, each made absolute and
    // clean; anything else is dropped.
    static QStringList localFolders(const QStringList& uris);

    // The portal's form of one file filter: a name and its glob patterns (kind 0).
    struct Filter {
        QString name;
        QStringList patterns;
        friend bool operator==(const Filter&, const Filter&) = default;
    };
    // The "filters" option for the toolkit-form name filters: "Name (*.a *.b)" gives the name and
    // its patterns; a filter without a pattern list is its own pattern; empty entries are dropped.
    static QList<Filter> portalFilters(const QStringList& nameFilters);

private:
    // Calls the portal's `method` and hands its Response to `done`.
    void ask(const QString& method, const QString& title, QVariantMap options, Done done);
    static void addFilterOptions(QVariantMap& options, const QStringList& nameFilters);

    QString busConnectionName_;
};

}  // namespace velmoras
