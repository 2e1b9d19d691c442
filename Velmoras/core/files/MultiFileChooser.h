#pragma once

#include "Velmoras/core/files/MultiFileChooserRows.h"
#include "Velmoras/core/jobs/JobPool.h"
#include "Velmoras/core/jobs/JobSlot.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmoras {

// The application's own chooser of several files, for where the desktop has none (no file-chooser
// portal): one folder at a time, its folders first, then its files that match the current filter,
// hidden entries left out. The user goes into a folder or up to the parent, ticks files (ticks stay
// while moving between folders) and accepts the ticked ones. A link is listed as what it points to
// (a broken one not at all); the folder shown stays the path the user went through, so going up
// from a linked folder comes back where the link lives, and the accepted paths are the listed ones,
// never their targets. A sheet (the kit's VLFileChooserSheet) draws this state. Main thread only.
//
// A folder is read on a worker thread, never on the window's: `busy` holds while it is read, the
// list is empty meanwhile, and only the newest reading is shown (going elsewhere first drops the
// older one). A tick redraws its row only, so the sheet keeps its scroll position and current row.
//
// Asked with a name to save under, it is the save panel of the same desktops: the user goes to a
// folder, types the name (a click on a listed file takes its name) and saves; a name already
// taken by a file is replaced only once the user says so, one taken by a folder goes into it.
// The answer is then the one path to write.
class MultiFileChooser final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString folder READ folder NOTIFY changed)
    // The listed entries, folders first (MultiFileChooserRows).
    Q_PROPERTY(MultiFileChooserRows* rows READ rows CONSTANT)
    Q_PROPERTY(QStringList filterNames READ filterNames NOTIFY changed)
    Q_PROPERTY(int currentFilter READ currentFilter WRITE setCurrentFilter NOTIFY changed)
    Q_PROPERTY(bool canGoUp READ canGoUp NOTIFY changed)
    Q_PROPERTY(bool acceptEnabled READ acceptEnabled NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    Q_PROPERTY(QString busyText READ busyText NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QString acceptLabel READ acceptLabel NOTIFY changed)
    Q_PROPERTY(QString cancelLabel READ cancelLabel NOTIFY changed)
    Q_PROPERTY(QString upLabel READ upLabel NOTIFY changed)
    // The save panel: the name typed, its label, and the question asked when it is taken.
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY changed)
    Q_PROPERTY(QString fileNameLabel READ fileNameLabel NOTIFY changed)
    Q_PROPERTY(QString replaceQuestion READ replaceQuestion NOTIFY changed)
    Q_PROPERTY(QString replaceLabel READ replaceLabel NOTIFY changed)

public:
    struct Request {
        QString title;
        // In the toolkit's form, "PDF (*.pdf *.PDF)", the first one current; none: every file.
        QStringList nameFilters;
        // Where the chooser opens; not a readable folder: the home folder.
        QString folder;
        // Set: the chooser asks where to save one file, suggesting this name.
        QString saveName = {};
    };
    // The ticked files' absolute paths in the order they were ticked (saving: the one path to
    // write); none when cancelled.
    using Done = std::function<void(std::optional<QStringList>)>;
    // What a reading of one folder found.
    struct Listing {
        bool readable = true;
        QList<MultiFileChooserEntry> entries;
    };
    // Reads one folder (on the worker thread): folders first, then the files the patterns take
    // (none: every file), each group by name as the user's language sorts it, ignoring case.
    using Lister = std::function<Listing(const QString& folder, const QStringList& patterns, const JobContext& context)>;

    explicit MultiFileChooser(QObject* parent = nullptr);
    ~MultiFileChooser() override;

    // Where the texts' language comes from (true: French); none: the language setting.
    void setLanguageSource(std::function<bool()> french) { french_ = std::move(french); }
    // How folders are read; none: listFolder. Tests hold a reading back through it.
    void setLister(Lister lister) { lister_ = std::move(lister); }
    // Opens the chooser; `done` runs once. A chooser still open is answered as cancelled first.
    void begin(const Request& request, Done done);
    // Chosen paths as the local-file addresses a file dialog answers with, in the same order.
    static QList<QUrl> fileUrls(const QStringList& paths);
    static Listing listFolder(const QString& folder, const QStringList& patterns, const JobContext& context);

    bool isOpen() const { return static_cast<bool>(done_); }
    const QString& title() const { return title_; }
    const QString& folder() const { return folder_; }
    MultiFileChooserRows* rows() const { return rows_; }
    QStringList filterNames() const;
    int currentFilter() const { return currentFilter_; }
    void setCurrentFilter(int index);
    bool canGoUp() const;
    bool acceptEnabled() const;
    bool isBusy() const { return isOpen() && listing_.isRunning() && !listing_.isCancelling(); }
    const QStringList& ticked() const { return ticked_; }
    QString busyText() const;
    QString countText() const;
    QString emptyText() const;
    QString acceptLabel() const;
    QString cancelLabel() const;
    QString upLabel() const;
    bool isSaving() const { return isOpen() && saving_; }
    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& name);
    QString fileNameLabel() const;
    // Empty unless the name typed is taken by a file and the user was asked whether to replace it.
    QString replaceQuestion() const;
    QString replaceLabel() const;
    // Runs the event loop until the folder shown is read, or `msecs` have passed (< 0: no limit);
    // true when it is read. For tests.
    bool waitForListing(int msecs = 10000);

    // `path`: a folder of the listing.
    Q_INVOKABLE void enter(const QString& path);
    Q_INVOKABLE void goUp();
    // `path`: a file of the listing; ticks it, or takes its tick off.
    Q_INVOKABLE void toggle(const QString& path);
    Q_INVOKABLE void accept();
    // The save panel's answer to the replace question: replace the file, or keep it and go back
    // to the name.
    Q_INVOKABLE void confirmReplace();
    Q_INVOKABLE void keepExisting();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void languageDidChange();

Q_SIGNALS:
    void changed();

private:
    struct Filter {
        QString name;
        QStringList patterns;
    };
    void list();
    void end(std::optional<QStringList> chosen);
    // The path the typed name saves to; empty when the name cannot be a file's name here.
    QString savePath() const;
    bool french() const;
    QString text(const QString& fr, const QString& en) const;

    std::function<bool()> french_;
    Lister lister_;
    Done done_;
    QString title_;
    QList<Filter> filters_;
    int currentFilter_ = 0;
    QString folder_;
    bool readable_ = true;
    QStringList ticked_;
    bool saving_ = false;
    QString fileName_;
    // The path the user is asked about replacing; empty when no question is asked.
    QString replacing_;
    MultiFileChooserRows* rows_ = nullptr;
    // Declared in this order: the slot goes first, then the pool waits for a reading under way.
    JobPool pool_{1};
    JobSlot listing_{QStringLiteral("MultiFileChooser"), pool_};
};

}  // namespace velmoras
