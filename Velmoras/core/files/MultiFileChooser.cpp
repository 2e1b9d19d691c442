/*
 * Runs the state behind a file panel that either collects several files to open or settles one
 * path to save to. begin() takes a request with its callback, list() reads the current folder in a
 * job and fills rows_, and the user's steps change folder_, ticked_ or fileName_ until end() hands
 * over the answer. Changing folder or filter goes back through list(), which leaves the ticks
 * alone, so a selection can span folders. When saving, accept() may first enter a folder or raise
 * a replace question, held in replacing_.
 */
#include "Velmoras/core/files/MultiFileChooser.h"

#include "Velmoras/core/jobs/Job.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/FolderPicker.h"

#include <QCollator>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

// The rows ask for ticks and language through these callbacks, so ticked_ stays the one record of
// the choice, and toggle() has to tell the rows when it changes.
MultiFileChooser::MultiFileChooser(QObject* parent)
    : QObject(parent),
      rows_(new MultiFileChooserRows([this](const QString& path) { return ticked_.contains(path); }, [this] { return french(); },
                                     this)) {
    connect(&listing_, &JobSlot::runningChanged, this, &MultiFileChooser::changed);
}

MultiFileChooser::~MultiFileChooser() {
    // A chooser that goes unanswered counts as cancelled.
    if (done_) std::exchange(done_, {})(std::nullopt);
}

// Without french_, pickLocalized chooses between two markers, and getting "fr" back means French
// is the current language.
bool MultiFileChooser::french() const { return french_ ? french_() : pickLocalized(u"fr"_s, u"en"_s) == u"fr"_s; }

QString MultiFileChooser::text(const QString& fr, const QString& en) const { return pick(french(), fr, en); }

QList<QUrl> MultiFileChooser::fileUrls(const QStringList& paths) {
    QList<QUrl> urls;
    urls.reserve(paths.size());
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    return urls;
}

// A request still waiting is answered as cancelled first. This has to come before the new state is
// stored, because end() clears the ticks and takes done_.
void MultiFileChooser::begin(const Request& request, Done done) {
    if (done_) end(std::nullopt);
    done_ = std::move(done);
    title_ = request.title;
    filters_.clear();
    for (const PortalFolderPicker::Filter& filter : PortalFolderPicker::portalFilters(request.nameFilters))
        filters_.append({filter.name, filter.patterns});
    // Also set when there are no filters; list() tests for that before using the index.
    currentFilter_ = 0;
    ticked_.clear();
    // Decided once per request: fileName_ may become empty later without leaving save mode.
    saving_ = !request.saveName.isEmpty();
    fileName_ = request.saveName;
    replacing_.clear();
    const QFileInfo start(request.folder);
    // A relative, missing or unreadable start folder falls back to the home folder.
    folder_ = !request.folder.isEmpty() && QDir::isAbsolutePath(request.folder) && start.isDir() && start.isReadable()
                  ? QDir::cleanPath(request.folder)
                  : QDir::homePath();
    list();
    Q_EMIT changed();
}

// Uses only its arguments and no member, so it can run inside the job while the chooser's state
// moves on.
MultiFileChooser::Listing MultiFileChooser::listFolder(const QString& folder, const QStringList& patterns,
                                                       const JobContext& context) {
    Listing listing;
    const QFileInfo here(folder);
    listing.readable = here.isDir() && here.isReadable();
    if (!listing.readable) return listing;
    QList<MultiFileChooserEntry> folders;
    QList<MultiFileChooserEntry> files;
    // Without QDir::Hidden and QDir::System, hidden entries and broken links are left out; a
    // link otherwise reads as its target. The patterns take files only (QDir::AllDirs).
    QDirIterator it(folder, patterns, QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        // Checked for each entry, so a long listing stops early; the part already read is dropped.
        if (context.isCancelled()) return {};
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = info.fileName();
        MultiFileChooserEntry entry{QDir::cleanPath(folder + u'/' + name), name, info.isDir(), 0, info.lastModified()};
        if (entry.folder) {
            folders.append(std::move(entry));
        } else {
            entry.size = info.size();
            files.append(std::move(entry));
        }
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto byName = [&collator](const MultiFileChooserEntry& a, const MultiFileChooserEntry& b) {
        const int order = collator.compare(a.name, b.name);
        // Names the collator holds equal, such as "Notes" and "notes", fall back to a plain
        // comparison that puts "Notes" first. std::sort is not stable, so without this their order
        // could vary between readings.
        return order != 0 ? order < 0 : a.name < b.name;
    };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    listing.entries = std::move(folders);
    listing.entries.append(std::move(files));
    return listing;
}

// Empties the rows at once, so nothing from the folder left can be entered or ticked during the
// reading. readable_ starts true so that emptyText() reports an unreadable folder only once the
// reading has found it so.
void MultiFileChooser::list() {
    rows_->setEntries({});
    readable_ = true;
    replacing_.clear();  // a question about a name in the folder left
    const QString folder = folder_;
    const QStringList patterns = filters_.isEmpty() ? QStringList{} : filters_.at(currentFilter_).patterns;
    const Lister lister = lister_ ? lister_ : Lister(&MultiFileChooser::listFolder);
    // Only the newest reading is delivered: one started later replaces it.
    listing_.restart(
        [folder, patterns, lister](JobContext& context) { return JobResult<Listing>::success(lister(folder, patterns, context)); },
        {.onFinished =
             [this](JobResult<Listing> result) {
                 // A result that comes after the answer is dropped, keeping the rows empty as
                 // end() left them.
                 if (!isOpen() || !result.ok()) return;
                 readable_ = result.value().readable;
                 rows_->setEntries(std::move(result.value().entries));
                 Q_EMIT changed();
             }});
}

bool MultiFileChooser::waitForListing(int msecs) { return listing_.waitForIdle(msecs); }

QStringList MultiFileChooser::filterNames() const {
    QStringList out;
    for (const Filter& filter : filters_) out.append(filter.name);
    return out;
}

// Files already ticked stay ticked even when the new filter hides them, and accept() still returns
// them.
void MultiFileChooser::setCurrentFilter(int index) {
    if (!isOpen() || index < 0 || index >= filters_.size() || index == currentFilter_) return;
    currentFilter_ = index;
    list();
    Q_EMIT changed();
}

bool MultiFileChooser::canGoUp() const { return isOpen() && !QDir(folder_).isRoot(); }

QString MultiFileChooser::busyText() const { return text(u"Lecture du dossier…"_s, u"Reading the folder…"_s); }

// A pending replace question blocks accepting, so a second accept() cannot stand in for
// confirmReplace().
bool MultiFileChooser::acceptEnabled() const {
    if (!isOpen()) return false;
    return saving_ ? !savePath().isEmpty() && replacing_.isEmpty() : !ticked_.isEmpty();
}

QString MultiFileChooser::countText() const {
    if (saving_) return {};
    return QString::number(ticked_.size()) + text(u" fichier(s) sélectionné(s)"_s, u" file(s) selected"_s);
}

QString MultiFileChooser::emptyText() const {
    return readable_ ? text(u"Aucun fichier à afficher ici."_s, u"No file to show here."_s)
                     : text(u"Ce dossier ne peut pas être lu."_s, u"This folder cannot be read."_s);
}

QString MultiFileChooser::acceptLabel() const {
    return saving_ ? text(u"Enregistrer"_s, u"Save"_s) : text(u"Ouvrir"_s, u"Open"_s);
}

QString MultiFileChooser::fileNameLabel() const { return text(u"Nom :"_s, u"Name:"_s); }

QString MultiFileChooser::replaceQuestion() const {
    if (replacing_.isEmpty()) return {};
    const QString name = QFileInfo(replacing_).fileName();
    return text(u"« %1 » existe déjà dans ce dossier. Le remplacer ?"_s, u"\"%1\" already exists in this folder. Replace it?"_s)
        .arg(name);
}

QString MultiFileChooser::replaceLabel() const { return text(u"Remplacer"_s, u"Replace"_s); }

void MultiFileChooser::setFileName(const QString& name) {
    if (!isOpen() || !saving_ || name == fileName_) return;
    fileName_ = name;
    // The question was about the former name; left in place, confirmReplace() would return that
    // old path.
    replacing_.clear();
    Q_EMIT changed();
}

// Gives a path only for a name that is a single entry of folder_: in "/data", " a.txt " gives
// "/data/a.txt", while "../a.txt" gives an empty string, which keeps accept() disabled.
QString MultiFileChooser::savePath() const {
    const QString name = fileName_.trimmed();
    if (name.isEmpty() || name == u"."_s || name == u".."_s || name.contains(u'/') || name.contains(QChar(0))) return {};
    return QDir::cleanPath(folder_ + u'/' + name);
}

QString MultiFileChooser::cancelLabel() const { return text(u"Annuler"_s, u"Cancel"_s); }

QString MultiFileChooser::upLabel() const { return text(u"Dossier parent"_s, u"Up"_s); }

void MultiFileChooser::languageDidChange() {
    rows_->languageChanged();
    Q_EMIT changed();
}

void MultiFileChooser::enter(const QString& path) {
    const MultiFileChooserEntry* e = isOpen() ? rows_->entry(path) : nullptr;
    if (!e || !e->folder) return;
    // The path is copied before list() empties the rows that the entry came from.
    folder_ = e->path;
    list();
    Q_EMIT changed();
}

void MultiFileChooser::goUp() {
    if (!canGoUp()) return;
    // The parent of the path shown, not of a link's target.
    folder_ = QDir::cleanPath(folder_ + u"/.."_s);
    list();
    Q_EMIT changed();
}

void MultiFileChooser::toggle(const QString& path) {
    const MultiFileChooserEntry* e = isOpen() ? rows_->entry(path) : nullptr;
    if (!e || e->folder) return;
    if (saving_) {
        // Saving: a listed file lends its name (to replace it, or to start from it).
        setFileName(e->name);
        return;
    }
    const QString ticked = e->path;
    // removeAll() returning 0 means the file was not ticked, so it is added at the end; the answer
    // therefore lists files in the order they were ticked.
    if (ticked_.removeAll(ticked) == 0) ticked_.append(ticked);
    rows_->tickChanged(ticked);
    Q_EMIT changed();
}

void MultiFileChooser::accept() {
    if (!acceptEnabled()) return;
    if (!saving_) return end(ticked_);
    const QString path = savePath();
    const QFileInfo taken(path);
    if (taken.isDir()) {
        // A folder of that name: the panel goes into it, as a save panel does.
        folder_ = path;
        // With the name empty, accepting stays disabled until a new one is given for this folder.
        fileName_.clear();
        list();
        Q_EMIT changed();
        return;
    }
    // exists() follows links and is false for a broken one, so isSymLink() is needed for that name
    // to raise the question too.
    if (taken.exists() || taken.isSymLink()) {
        replacing_ = path;
        Q_EMIT changed();
        return;
    }
    end(QStringList{path});
}

// Returns the path the question was asked about and leaves the existing file untouched.
void MultiFileChooser::confirmReplace() {
    if (!isOpen() || replacing_.isEmpty()) return;
    end(QStringList{std::exchange(replacing_, {})});
}

void MultiFileChooser::keepExisting() {
    if (replacing_.isEmpty()) return;
    replacing_.clear();
    Q_EMIT changed();
}

void MultiFileChooser::cancel() {
    if (isOpen()) end(std::nullopt);
}

// Takes its argument by value because accept() passes ticked_, which is cleared here. The callback
// is moved out first and called last, once the state is reset, so it runs only once and can call
// begin() without its new request being wiped.
void MultiFileChooser::end(std::optional<QStringList> chosen) {
    Done done = std::exchange(done_, {});
    listing_.cancel();
    rows_->setEntries({});
    ticked_.clear();
    replacing_.clear();
    Q_EMIT changed();
    if (done) done(std::move(chosen));
}

}  // namespace velmoras
