#pragma once

#include "Velmoras/core/files/MultiFileChooser.h"
#include "Velmoras/vault/DocumentProtectionModel.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace velmoras {

class FolderPicker;

// The vault's open panel for the menu-bar window's Encrypt and Decrypt: its message and accept
// button over the list of what the user chose, files and folders together, several at once. The
// desktop's file chooser offers one kind at a time, so the list is filled by "Add files…" and
// "Add folders…" (each item can be taken out again); the desktop's chooser (the portal) picks
// them, and where none answers the panel's own dialogs do. The panel
// (DocumentProtectionItemChooserPanel.qml) draws this state; nothing is decided there.
class DocumentProtectionItemChooser final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(QString action READ action NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString acceptLabel READ acceptLabel NOTIFY changed)
    Q_PROPERTY(bool acceptEnabled READ acceptEnabled NOTIFY changed)
    // The chosen items: path, name, folder (bool), location (the folder holding it).
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QString addFilesLabel READ addFilesLabel NOTIFY changed)
    Q_PROPERTY(QString addFoldersLabel READ addFoldersLabel NOTIFY changed)
    Q_PROPERTY(QString cancelLabel READ cancelLabel NOTIFY changed)
    Q_PROPERTY(QString removeLabel READ removeLabel NOTIFY changed)
    // The panel's own dialog, wanted when no desktop chooser answered: "files", "folders" or "".
    Q_PROPERTY(QString fileDialogKind READ fileDialogKind NOTIFY changed)
    Q_PROPERTY(QString fileDialogTitle READ fileDialogTitle NOTIFY changed)
    Q_PROPERTY(QUrl fileDialogFolder READ fileDialogFolder CONSTANT)
    // The application's own chooser of several files, the panel's files dialog.
    Q_PROPERTY(MultiFileChooser* fileChooser READ fileChooser CONSTANT)

public:
    using Done = std::function<void(std::optional<QStringList>)>;

    explicit DocumentProtectionItemChooser(QObject* parent = nullptr);
    ~DocumentProtectionItemChooser() override;

    // The desktop's chooser (tests: a fake); none: the process-wide one.
    void setFolderPicker(std::shared_ptr<FolderPicker> picker) { picker_ = std::move(picker); }
    // Opens the panel with an empty list; `done` runs once, with the chosen paths in the order
    // they were added, or with none when the panel is cancelled. A panel still open is answered
    // as cancelled first.
    void begin(const DocumentProtectionItemChoice& choice, Done done);

    bool isOpen() const { return static_cast<bool>(done_); }
    QString action() const { return choice_.action; }
    QString title() const;
    QString message() const { return choice_.message; }
    QString acceptLabel() const { return choice_.acceptLabel; }
    bool acceptEnabled() const { return isOpen() && !paths_.isEmpty(); }
    QVariantList rows() const;
    QStringList paths() const { return paths_; }
    QString countText() const;
    QString emptyText() const;
    QString addFilesLabel() const;
    QString addFoldersLabel() const;
    QString cancelLabel() const;
    QString removeLabel() const;
    QString fileDialogKind() const { return fileDialogKind_; }
    QString fileDialogTitle() const;
    QUrl fileDialogFolder() const;
    MultiFileChooser* fileChooser() const { return fileChooser_; }

    Q_INVOKABLE void addFiles();
    Q_INVOKABLE void addFolders();
    Q_INVOKABLE void remove(const QString& path);
    Q_INVOKABLE void accept();
    Q_INVOKABLE void cancel();
    // The panel's own dialog answered (local file addresses) or closed.
    Q_INVOKABLE void answerFileDialog(const QList<QUrl>& urls);
    Q_INVOKABLE void cancelFileDialog();

Q_SIGNALS:
    void changed();
    // The panel was accepted or cancelled: its window goes.
    void finished();

private:
    void pick(bool files);
    // `folders`: what the chooser was asked for (the row's kind while the path cannot be read).
    void add(const QStringList& paths, bool folders);
    void end(std::optional<QStringList> chosen);
    void closeFileChooser();

    std::shared_ptr<FolderPicker> picker_;
    DocumentProtectionItemChoice choice_;
    Done done_;
    QStringList paths_;
    QStringList folderPaths_;
    QString fileDialogKind_;
    bool pickerOpen_ = false;
    MultiFileChooser* fileChooser_ = nullptr;
    // Answers of a desktop chooser opened for an earlier panel are dropped.
    int generation_ = 0;
};

}  // namespace velmoras
