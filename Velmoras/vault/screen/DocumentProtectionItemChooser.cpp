/*
 * Collects the files and folders for one encrypt or decrypt run and hands them, in the order
 * added, to a single callback. The stored callback doubles as the open flag: begin() sets it, and
 * end(), the destructor and nothing else take it away. Paths come from the desktop's picker or,
 * when that is unavailable, from a dialog announced through fileDialogKind_; both routes end in
 * add(), which normalizes and filters. generation_ moves on in begin() and end(), so an answer
 * asked for by an earlier panel finds another number and is dropped.
 */
#include "Velmoras/vault/screen/DocumentProtectionItemChooser.h"

#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/FolderPicker.h"
#include "Velmoras/vault/engine/DocumentProtectionPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace velmoras {

DocumentProtectionItemChooser::DocumentProtectionItemChooser(QObject* parent)
    : QObject(parent), fileChooser_(new MultiFileChooser(this)) {}

DocumentProtectionItemChooser::~DocumentProtectionItemChooser() {
    // A panel that goes unanswered counts as cancelled.
    if (done_) std::exchange(done_, {})(std::nullopt);
}

void DocumentProtectionItemChooser::begin(const DocumentProtectionItemChoice& choice, Done done) {
    // The old panel must be ended before the new state is stored: end() empties the lists and
    // moves done_ out, so running it later would cancel the panel being opened.
    if (done_) end(std::nullopt);
    ++generation_;
    choice_ = choice;
    done_ = std::move(done);
    paths_.clear();
    folderPaths_.clear();
    fileDialogKind_.clear();
    pickerOpen_ = false;
    Q_EMIT changed();
}

QString DocumentProtectionItemChooser::title() const {
    return choice_.action == u"decrypt"_s ? pickLocalized(u"Protection documents : déchiffrer"_s, u"Document Protection: decrypt"_s)
                                          : pickLocalized(u"Protection documents : chiffrer"_s, u"Document Protection: encrypt"_s);
}

QVariantList DocumentProtectionItemChooser::rows() const {
    QVariantList out;
    for (const QString& path : paths_) {
        // The root folder "/" has an empty file name, so its row shows the path itself as the
        // name.
        const QFileInfo info(path);
        // The disk decides the kind while the path exists; for one that has vanished or cannot be
        // read, the kind it was added under is used.
        const bool folder = info.exists() ? info.isDir() : folderPaths_.contains(path);
        out.append(QVariantMap{{u"path"_s, path},
                               {u"name"_s, info.fileName().isEmpty() ? path : info.fileName()},
                               {u"folder"_s, folder},
                               {u"location"_s, info.absolutePath()}});
    }
    return out;
}

QString DocumentProtectionItemChooser::countText() const {
    return QString::number(paths_.size()) + pickLocalized(u" élément(s) choisi(s)"_s, u" item(s) chosen"_s);
}

QString DocumentProtectionItemChooser::emptyText() const {
    return pickLocalized(u"Ajoutez des fichiers ou des dossiers."_s, u"Add files or folders."_s);
}

QString DocumentProtectionItemChooser::addFilesLabel() const {
    return pickLocalized(u"Ajouter des fichiers…"_s, u"Add files…"_s);
}

QString DocumentProtectionItemChooser::addFoldersLabel() const {
    return pickLocalized(u"Ajouter des dossiers…"_s, u"Add folders…"_s);
}

QString DocumentProtectionItemChooser::cancelLabel() const { return pickLocalized(u"Annuler"_s, u"Cancel"_s); }

QString DocumentProtectionItemChooser::removeLabel() const { return pickLocalized(u"Retirer"_s, u"Remove"_s); }

QString DocumentProtectionItemChooser::fileDialogTitle() const {
    return fileDialogKind_ == u"folders"_s ? pickLocalized(u"Ajouter des dossiers"_s, u"Add folders"_s)
                                           : pickLocalized(u"Ajouter des fichiers"_s, u"Add files"_s);
}

QUrl DocumentProtectionItemChooser::fileDialogFolder() const { return QUrl::fromLocalFile(QDir::homePath()); }

void DocumentProtectionItemChooser::addFiles() { pick(true); }

void DocumentProtectionItemChooser::addFolders() { pick(false); }

void DocumentProtectionItemChooser::pick(bool files) {
    // One chooser at a time, and only while the panel is open.
    if (!isOpen() || pickerOpen_ || !fileDialogKind_.isEmpty()) return;
    FolderPicker::Request request;
    request.title = files ? pickLocalized(u"Ajouter des fichiers"_s, u"Add files"_s)
                          : pickLocalized(u"Ajouter des dossiers"_s, u"Add folders"_s);
    request.acceptLabel = pickLocalized(u"Ajouter"_s, u"Add"_s);
    request.multiple = true;
    request.files = files;
    pickerOpen_ = true;
    FolderPicker& picker = picker_ ? *picker_ : FolderPicker::shared();
    const QPointer<DocumentProtectionItemChooser> self(this);
    const int generation = generation_;
    picker.pickFolders(request, [self, generation, files](FolderPicker::Answer answer) {
        // The answer may come after this object is gone or after its panel was ended, even if a
        // new one is open; pickerOpen_ then belongs to the newer panel and must stay untouched.
        if (!self || generation != self->generation_) return;
        self->pickerOpen_ = false;
        switch (answer.outcome) {
        case FolderPicker::Outcome::chosen: self->add(answer.folders, !files); break;
        case FolderPicker::Outcome::cancelled: break;
        case FolderPicker::Outcome::unavailable:
            // No desktop chooser: the panel's own dialog asks instead; for files, the
            // application's own chooser, which takes several at once.
            self->fileDialogKind_ = files ? u"files"_s : u"folders"_s;
            Q_EMIT self->changed();
            if (files) {
                self->fileChooser_->begin({self->fileDialogTitle(), {}, QDir::homePath()},
                                          [self, generation](std::optional<QStringList> chosen) {
                                              if (!self || generation != self->generation_) return;
                                              if (!chosen) {
                                                  self->cancelFileDialog();
                                                  return;
                                              }
                                              self->answerFileDialog(MultiFileChooser::fileUrls(*chosen));
                                          });
            }
            break;
        }
    });
}

void DocumentProtectionItemChooser::add(const QStringList& paths, bool folders) {
    if (!isOpen()) return;
    bool added = false;
    for (const QString& path : paths) {
        const QString normalized = normalizeDocumentProtectionPath(path);
        // Skips what normalizes to nothing, relative paths and duplicates. The comparison uses the
        // normalized form, so the same item given twice makes one row.
        if (normalized.isEmpty() || !QDir::isAbsolutePath(normalized) || paths_.contains(normalized)) continue;
        paths_.append(normalized);
        if (folders) folderPaths_.append(normalized);
        added = true;
    }
    if (added) Q_EMIT changed();
}

void DocumentProtectionItemChooser::remove(const QString& path) {
    // The folder mark goes first, so that the rows read during changed() already agree with both
    // lists.
    folderPaths_.removeAll(path);
    if (paths_.removeAll(path) > 0) Q_EMIT changed();
}

void DocumentProtectionItemChooser::answerFileDialog(const QList<QUrl>& urls) {
    const bool folders = fileDialogKind_ == u"folders"_s;
    // The kind is read above and cleared before the chooser is closed. If closing makes the
    // chooser answer with a cancel, cancelFileDialog() sees an empty kind and returns.
    fileDialogKind_.clear();
    closeFileChooser();
    QStringList paths;
    for (const QUrl& url : urls)
        if (url.isLocalFile()) paths.append(QDir::cleanPath(url.toLocalFile()));
    // Emitted even when no path was usable, because the dialog has to disappear; add() signals
    // again only if the list grew.
    Q_EMIT changed();
    add(paths, folders);
}

void DocumentProtectionItemChooser::cancelFileDialog() {
    if (fileDialogKind_.isEmpty()) return;
    fileDialogKind_.clear();
    closeFileChooser();
    Q_EMIT changed();
}

// An answer the own chooser gives while closing finds its dialog already gone and is dropped.
void DocumentProtectionItemChooser::closeFileChooser() {
    if (fileChooser_->isOpen()) fileChooser_->cancel();
}

void DocumentProtectionItemChooser::accept() {
    // An empty list cannot be accepted, so a callback that gets paths from here gets at least one.
    if (!acceptEnabled()) return;
    end(paths_);
}

void DocumentProtectionItemChooser::cancel() {
    if (isOpen()) end(std::nullopt);
}

void DocumentProtectionItemChooser::end(std::optional<QStringList> chosen) {
    // Moving the callback out closes the panel before the signals go out, so listeners already see
    // isOpen() false. It is called last: it may open a new panel at once, and clearing steps after
    // it would wipe that panel's state.
    Done done = std::exchange(done_, {});
    ++generation_;
    paths_.clear();
    folderPaths_.clear();
    fileDialogKind_.clear();
    closeFileChooser();
    pickerOpen_ = false;
    Q_EMIT changed();
    Q_EMIT finished();
    if (done) done(std::move(chosen));
}

}  // namespace velmoras
