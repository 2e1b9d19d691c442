#include "Velmoras/core/files/MultiFileChooser.h"

#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/FolderPicker.h"

#include <QDir>
#include <QFileInfo>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace velmoras {

MultiFileChooser::MultiFileChooser(QObject* parent) : QObject(parent) {}

MultiFileChooser::~MultiFileChooser() {
    // A chooser that goes unanswered counts as cancelled.
    if (done_) std::exchange(done_, {})(std::nullopt);
}

QString MultiFileChooser::text(const QString& fr, const QString& en) const {
    return french_ ? pick(french_(), fr, en) : pickLocalized(fr, en);
}

QList<QUrl> MultiFileChooser::fileUrls(const QStringList& paths) {
    QList<QUrl> urls;
    urls.reserve(paths.size());
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    return urls;
}

void MultiFileChooser::begin(const Request& request, Done done) {
    if (done_) end(std::nullopt);
    done_ = std::move(done);
    title_ = request.title;
    filters_.clear();
    for (const PortalFolderPicker::Filter& filter : PortalFolderPicker::portalFilters(request.nameFilters))
        filters_.append({filter.name, filter.patterns});
    currentFilter_ = 0;
    ticked_.clear();
    const QFileInfo start(request.folder);
    folder_ = !request.folder.isEmpty() && QDir::isAbsolutePath(request.folder) && start.isDir() && start.isReadable()
                  ? QDir::cleanPath(request.folder)
                  : QDir::homePath();
    list();
    Q_EMIT changed();
}

void MultiFileChooser::list() {
    entries_.clear();
    const QFileInfo here(folder_);
    readable_ = here.isDir() && here.isReadable();
    if (!readable_) return;
    const QDir dir(folder_);
    constexpr auto order = QDir::Name | QDir::IgnoreCase | QDir::LocaleAware;
    // Without QDir::System a broken link is left out; a link otherwise reads as its target.
    for (const QFileInfo& info : dir.entryInfoList(QDir::AllDirs | QDir::NoDotAndDotDot, order))
        entries_.append({dir.absoluteFilePath(info.fileName()), info.fileName(), true});
    const QStringList patterns = filters_.isEmpty() ? QStringList{} : filters_.at(currentFilter_).patterns;
    for (const QFileInfo& info : dir.entryInfoList(patterns, QDir::Files, order))
        entries_.append({dir.absoluteFilePath(info.fileName()), info.fileName(), false});
}

const MultiFileChooser::Entry* MultiFileChooser::entry(const QString& path) const {
    for (const Entry& e : entries_)
        if (e.path == path) return &e;
    return nullptr;
}

QVariantList MultiFileChooser::rows() const {
    QVariantList out;
    for (const Entry& e : entries_)
        out.append(QVariantMap{{u"path"_s, e.path}, {u"name"_s, e.name}, {u"folder"_s, e.folder}, {u"ticked"_s, ticked_.contains(e.path)}});
    return out;
}

QStringList MultiFileChooser::filterNames() const {
    QStringList out;
    for (const Filter& filter : filters_) out.append(filter.name);
    return out;
}

void MultiFileChooser::setCurrentFilter(int index) {
    if (!isOpen() || index < 0 || index >= filters_.size() || index == currentFilter_) return;
    currentFilter_ = index;
    list();
    Q_EMIT changed();
}

bool MultiFileChooser::canGoUp() const { return isOpen() && !QDir(folder_).isRoot(); }

QString MultiFileChooser::countText() const {
    return QString::number(ticked_.size()) + text(u" fichier(s) sélectionné(s)"_s, u" file(s) selected"_s);
}

QString MultiFileChooser::emptyText() const {
    return readable_ ? text(u"Aucun fichier à afficher ici."_s, u"No file to show here."_s)
                     : text(u"Ce dossier ne peut pas être lu."_s, u"This folder cannot be read."_s);
}

QString MultiFileChooser::acceptLabel() const { return text(u"Ouvrir"_s, u"Open"_s); }

QString MultiFileChooser::cancelLabel() const { return text(u"Annuler"_s, u"Cancel"_s); }

QString MultiFileChooser::upLabel() const { return text(u"Dossier parent"_s, u"Up"_s); }

void MultiFileChooser::enter(const QString& path) {
    const Entry* e = isOpen() ? entry(path) : nullptr;
    if (!e || !e->folder) return;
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
    const Entry* e = isOpen() ? entry(path) : nullptr;
    if (!e || e->folder) return;
    if (ticked_.removeAll(e->path) == 0) ticked_.append(e->path);
    Q_EMIT changed();
}

void MultiFileChooser::accept() {
    if (acceptEnabled()) end(ticked_);
}

void MultiFileChooser::cancel() {
    if (isOpen()) end(std::nullopt);
}

void MultiFileChooser::end(std::optional<QStringList> chosen) {
    Done done = std::exchange(done_, {});
    entries_.clear();
    ticked_.clear();
    Q_EMIT changed();
    if (done) done(std::move(chosen));
}

}  // namespace velmoras
