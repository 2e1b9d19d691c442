// The media tab's file choosers: the open chooser of "Add" (files, videos for audio extraction,
// PDFs; several at a time) and the merged PDF's save chooser.
#include "Velmoras/media/MediaWorkspaceState.h"

#include "Velmoras/platform/FolderPicker.h"

#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace velmoras {

void MediaWorkspaceState::setFolderPicker(std::shared_ptr<FolderPicker> picker) { picker_ = std::move(picker); }

void MediaWorkspaceState::openChooser(const QString& kind) {
    // A chooser still asking for an earlier kind is forgotten; its late answer is dropped.
    ++chooserGeneration_;
    closeFallbackChooser();
    chooserKind_ = kind;
    Q_EMIT chooserChanged();
    if (kind == u"mergeDestination"_s) return;
    // The open choosers take several files: the desktop's chooser (the portal) is asked first.
    FolderPicker::Request request;
    request.title = chooserTitle();
    request.acceptLabel = chooserAcceptLabel();
    request.multiple = true;
    request.files = true;
    request.nameFilters = chooserFilters();
    FolderPicker& picker = picker_ ? *picker_ : FolderPicker::shared();
    const QPointer<MediaWorkspaceState> self(this);
    const int generation = chooserGeneration_;
    picker.pickFolders(request, [self, generation](FolderPicker::Answer answer) {
        if (!self || generation != self->chooserGeneration_) return;
        switch (answer.outcome) {
            case FolderPicker::Outcome::chosen: self->answerChooser(MultiFileChooser::fileUrls(answer.folders)); break;
            case FolderPicker::Outcome::cancelled: self->cancelChooser(); break;
            case FolderPicker::Outcome::unavailable: self->openFallbackChooser(); break;
        }
    });
}

// The desktop has no chooser: the application's own takes several files.
void MediaWorkspaceState::openFallbackChooser() {
    chooserFallback_ = true;
    Q_EMIT chooserChanged();
    const QPointer<MediaWorkspaceState> self(this);
    const int generation = chooserGeneration_;
    fileChooser_->begin({chooserTitle(), chooserFilters(), chooserFolder().toLocalFile()},
                        [self, generation](std::optional<QStringList> chosen) {
                            if (!self || generation != self->chooserGeneration_) return;
                            if (!chosen) {
                                self->cancelChooser();
                                return;
                            }
                            self->answerChooser(MultiFileChooser::fileUrls(*chosen));
                        });
}

void MediaWorkspaceState::closeFallbackChooser() {
    // Its answer comes back under an older generation and is dropped.
    chooserFallback_ = false;
    if (fileChooser_->isOpen()) fileChooser_->cancel();
}

// The dialog's title carries what the panels ask for (this desktop's dialogs have no message line).
QString MediaWorkspaceState::chooserTitle() const {
    if (chooserKind_ == u"videos"_s)
        return text(u"Selectionnez une ou plusieurs videos pour extraire l'audio."_s, u"Select one or more videos to extract audio."_s);
    if (chooserKind_ == u"pdfs"_s) return text(u"Selectionnez un ou plusieurs fichiers PDF."_s, u"Select one or more PDF files."_s);
    if (chooserKind_ == u"mergeDestination"_s) return text(u"Enregistrer le PDF fusionné"_s, u"Save merged PDF"_s);
    return text(u"Selectionnez des images, PDFs, videos ou fichiers audio."_s, u"Select images, PDFs, videos or audio files."_s);
}

QString MediaWorkspaceState::chooserAcceptLabel() const {
    return chooserKind_ == u"mergeDestination"_s ? text(u"Fusionner"_s, u"Merge"_s) : text(u"Ajouter"_s, u"Add"_s);
}

QStringList MediaWorkspaceState::chooserFilters() const {
    const QString videos = u"*.mp4 *.mov *.mkv *.webm *.avi *.m4v *.flv *.mpg *.mpeg *.ts *.m2ts *.3gp"_s;
    const QString all = text(u"Tous les fichiers (*)"_s, u"All files (*)"_s);
    if (chooserKind_ == u"videos"_s) return {text(u"Vidéos"_s, u"Videos"_s) + u" ("_s + videos + u')', all};
    if (chooserKind_ == u"pdfs"_s || chooserKind_ == u"mergeDestination"_s) return {u"PDF (*.pdf *.PDF)"_s};
    // Any file may be added (the runs skip what they cannot use); the media filter is offered.
    return {all, text(u"Médias"_s, u"Media"_s) + u" (*.jpg *.jpeg *.png *.heic *.heif *.webp *.avif *.gif *.bmp *.tif *.tiff "_s + videos +
                     u" *.mp3 *.aac *.m4a *.wav *.flac *.ogg *.aif *.aiff *.caf *.wma *.pdf)"_s};
}

QUrl MediaWorkspaceState::chooserFolder() const {
    if (!chooserStartFolder_.isEmpty()) return QUrl::fromLocalFile(chooserStartFolder_);
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
}

QString MediaWorkspaceState::closeChooser() {
    const QString kind = chooserKind_;
    ++chooserGeneration_;
    closeFallbackChooser();
    chooserKind_.clear();
    chooserName_.clear();
    chooserStartFolder_.clear();
    Q_EMIT chooserChanged();
    return kind;
}

void MediaWorkspaceState::cancelChooser() {
    const QString kind = closeChooser();
    if (kind == u"mergeDestination"_s && media_) media_->pdfMergeDialogCancelled();
}

void MediaWorkspaceState::answerChooser(const QList<QUrl>& urls) {
    const QString kind = closeChooser();
    if (!media_) return;
    QStringList paths;
    for (const QUrl& url : urls)
        if (url.isLocalFile()) paths << QFileInfo(url.toLocalFile()).absoluteFilePath();
    if (kind == u"mergeDestination"_s) {
        if (paths.isEmpty()) {
            media_->pdfMergeDialogCancelled();
            return;
        }
        QString destination = paths.first();
        if (QFileInfo(destination).suffix().isEmpty()) destination += u".pdf"_s;
        media_->startPdfMerge(destination);
        return;
    }
    if (paths.isEmpty()) return;
    if (kind == u"videos"_s) {
        media_->addVideosForAudioExtraction(paths);
        media_->applyAudioTargetToVideoInputs();
    } else {
        if (kind == u"pdfs"_s) media_->addPDFInputFiles(paths);
        else media_->addMediaInputFiles(paths);
    }
}

}  // namespace velmoras
