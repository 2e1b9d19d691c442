// The media settings sheet (tabs, forms, presets) and the per-file settings sheet.
#include "Velmoras/media/MediaWorkspaceState.h"

#include "Velmoras/model/RelativeDateTimeText.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace velmoras {

// Opening and closing do different work, and the early return keeps each to real changes: a second
// close does not flush again.
void MediaWorkspaceState::setMediaShowAdvancedSettings(bool shown) {
    if (showSettings_ == shown) return;
    showSettings_ = shown;
    if (shown) {
        // The tab and sub-tab may have been set while the sheet was closed, so the form is brought
        // to their page here.
        showSettingsPage();
        // The presets' dates are read against the moment the sheet opens.
        rebuildPresetRows();
    } else if (media_) {
        // Closing the sheet writes its last edits at once rather than after their delay.
        media_->flushMediaAdvancedSettings();
    }
    Q_EMIT stateChanged();
}

// The sub-tab is corrected before showSettingsPage, which picks the page from both values. The tab
// name is stored unchecked: anything but "conversion" and "presets" behaves as compression.
void MediaWorkspaceState::setMediaSettingsTab(const QString& tab) {
    if (settingsTab_ == tab) return;
    settingsTab_ = tab;
    // Conversion has no PDF page. The rule runs for a change made in the open sheet: opening it
    // on Conversion with PDF left from Compression shows the image page, no chip lit.
    if (showSettings_ && tab == u"conversion"_s && settingsSubTab_ == u"pdf"_s) settingsSubTab_ = u"image"_s;
    showSettingsPage();
    rebuildPresetRows();
    Q_EMIT stateChanged();
}

// A sub-tab the current tab does not offer is ignored without a signal, so callers that change
// both must set the tab first.
void MediaWorkspaceState::setMediaSettingsSubTab(const QString& subTab) {
    if (settingsSubTab_ == subTab || !settingsSubTabs().contains(subTab)) return;
    settingsSubTab_ = subTab;
    showSettingsPage();
    Q_EMIT stateChanged();
}

QStringList MediaWorkspaceState::settingsSubTabs() const {
    if (settingsTab_ == u"conversion"_s) return {u"image"_s, u"video"_s, u"audio"_s};
    return {u"image"_s, u"video"_s, u"audio"_s, u"pdf"_s};
}

// Starts from the image page and lets the sub-tab override it. Conversion with "pdf" matches none
// of the overrides and so stays on image conversion. The Presets tab counts as not conversion and
// keeps a compression page loaded.
void MediaWorkspaceState::showSettingsPage() {
    const bool conversion = settingsTab_ == u"conversion"_s;
    MediaSettingsPage page = conversion ? MediaSettingsPage::imageConversion : MediaSettingsPage::imageCompression;
    if (settingsSubTab_ == u"video"_s) page = conversion ? MediaSettingsPage::videoConversion : MediaSettingsPage::videoCompression;
    if (settingsSubTab_ == u"audio"_s) page = conversion ? MediaSettingsPage::audioConversion : MediaSettingsPage::audioCompression;
    if (settingsSubTab_ == u"pdf"_s && !conversion) page = MediaSettingsPage::pdfCompression;
    settingsForm_->showPage(page);
}

QString MediaWorkspaceState::settingsSubtitle() const {
    if (settingsTab_ == u"conversion"_s) return text(u"Paramètres de conversion par type de fichier"_s, u"Conversion settings per file type"_s);
    if (settingsTab_ == u"presets"_s) return text(u"Gérer vos préréglages personnalisés"_s, u"Manage your custom presets"_s);
    return text(u"Paramètres de compression par type de fichier"_s, u"Compression settings per file type"_s);
}

// Reports the stored sub-tab, not the page on show: Conversion with "pdf" left over reads
// "Conversion • PDF" while the form is on image conversion.
QString MediaWorkspaceState::settingsFooterText() const {
    // None on the Presets tab; elsewhere the tab, then the sub-tab as chosen, offered or not.
    if (settingsTab_ == u"presets"_s) return {};
    const QString tab = settingsTab_ == u"conversion"_s ? u"Conversion • "_s : u"Compression • "_s;
    const QString sub = settingsSubTab_ == u"video"_s ? text(u"Vidéo"_s, u"Video"_s)
                      : settingsSubTab_ == u"audio"_s ? u"Audio"_s
                      : settingsSubTab_ == u"pdf"_s   ? u"PDF"_s
                                                      : u"Image"_s;
    return tab + sub;
}

// The settings and the quality preset are separate values in the model, so both are set. Saved
// presets and per-file settings are not touched here.
void MediaWorkspaceState::resetMediaSettings() {
    if (!media_) return;
    media_->setMediaAdvancedSettings(MediaOptimizationAdvancedSettings{});
    media_->setMediaQualityPreset(MediaQualityPreset::balanced);
}

// --- Presets ----------------------------------------------------------------------------------

void MediaWorkspaceState::setMediaPresetDraftName(const QString& name) {
    if (presetDraftName_ == name) return;
    presetDraftName_ = name;
    Q_EMIT stateChanged();
}

// The dates are relative texts fixed at the moment of the rebuild; they do not advance until the
// next one.
void MediaWorkspaceState::rebuildPresetRows() {
    QList<QVariantMap> rows;
    if (media_) {
        const QLocale locale(french() ? QLocale::French : QLocale::English);
        // One moment serves all rows, and it caps the dates below at one second earlier. At
        // 12:00:00 a preset created at 12:00:00 is read as 11:59:59, and one from 11:50:00 keeps
        // its own time.
        const QDateTime now = QDateTime::currentDateTime();
        // A preset is saved before it is listed: one saved this second (or by a clock a little
        // ahead) reads as a second ago, never as "in 0 sec.".
        for (const MediaAdvancedSettingsPreset& p : media_->mediaAdvancedPresets())
            rows << QVariantMap{{u"rowId"_s, p.id.toString(QUuid::WithoutBraces)},
                                {u"name"_s, p.name},
                                {u"date"_s, relativeDateTimeText(std::min(p.createdAt, now.addSecs(-1)), now, locale)}};
    }
    presetRows_->setRows(rows);
}

// The name is handed to the model before the draft is cleared. The rows are rebuilt last so that
// the list includes the outcome of the save.
void MediaWorkspaceState::savePreset() {
    if (!media_) return;
    media_->saveMediaAdvancedPreset(presetDraftName_);
    setMediaPresetDraftName({});
    rebuildPresetRows();
}

// Finds the preset by the same brace-free id text that rebuildPresetRows puts in rowId; the two
// formats must stay equal or nothing matches. An unknown id leaves everything as it is.
void MediaWorkspaceState::applyPreset(const QString& id) {
    if (!media_) return;
    for (const MediaAdvancedSettingsPreset& p : media_->mediaAdvancedPresets()) {
        if (p.id.toString(QUuid::WithoutBraces) != id) continue;
        media_->applyMediaAdvancedPreset(p);
        // Moves from the Presets tab to the compression page, where the applied values can be
        // seen.
        setMediaSettingsTab(u"compression"_s);
        // Leaves at once, so the loop does not go on over the model's list after the apply call.
        return;
    }
}

void MediaWorkspaceState::deletePreset(const QString& id) {
    if (!media_) return;
    // QUuid::fromString accepts the id without braces, and turns a malformed text into the null
    // id.
    media_->deleteMediaAdvancedPreset(QUuid::fromString(id));
    rebuildPresetRows();
}

// --- Per-file settings ------------------------------------------------------------------------

QString MediaWorkspaceState::perFileName() const { return QFileInfo(perFilePath_).fileName(); }
QString MediaWorkspaceState::perFileTypeIcon() const {
    const MediaAssetType type = mediaAssetTypeOfPath(perFilePath_);
    return mediaAssetTypeIcon(type);
}
// An empty path means the sheet is closed, so the model is not asked about it.
bool MediaWorkspaceState::perFileHasOwnSettings() const { return media_ && !perFilePath_.isEmpty() && media_->hasMediaPerFileSettings(perFilePath_); }

// The form gets its draft, starting from the settings now in effect for the file, before the path
// is set and perFileChanged goes out. A view that reacts to the new path then finds the form
// already filled.
void MediaWorkspaceState::openMediaPerFileSettings(const QString& path) {
    if (!media_ || path.isEmpty()) return;
    perFileForm_->showDraft(mediaAssetTypeOfPath(path), QFileInfo(path).suffix(), convertMode(), media_->effectiveMediaSettings(path));
    perFilePath_ = path;
    Q_EMIT perFileChanged();
}

// The path is the sheet's open flag, so clearing it closes the sheet. Nothing is stored here: a
// draft that was not applied first never reaches the model.
void MediaWorkspaceState::closeMediaPerFileSettings() {
    if (perFilePath_.isEmpty()) return;
    perFilePath_.clear();
    Q_EMIT perFileChanged();
}

// Edits a copy of the whole map and sets it back, which keeps the other files' entries. The order
// matters: closing clears perFilePath_, the key used above, and the estimates are recomputed
// before the file rows are rebuilt from them.
void MediaWorkspaceState::applyMediaPerFileSettings() {
    if (!media_ || perFilePath_.isEmpty()) return;
    AdvancedSettingsByPath byPath = media_->mediaManualAdvancedSettingsByPath();
    byPath.insert(perFilePath_, perFileForm_->draft());
    media_->setMediaManualAdvancedSettingsByPath(byPath);
    media_->recomputeMediaInputEstimates();
    closeMediaPerFileSettings();
    rebuildFileRows();
    Q_EMIT stateChanged();
}

// Mirrors the apply path but removes the entry instead of storing default values, so the file no
// longer has settings of its own. Here too the path must be used before the close clears it.
void MediaWorkspaceState::resetMediaPerFileSettings() {
    if (!media_ || perFilePath_.isEmpty()) return;
    AdvancedSettingsByPath byPath = media_->mediaManualAdvancedSettingsByPath();
    byPath.remove(perFilePath_);
    media_->setMediaManualAdvancedSettingsByPath(byPath);
    media_->recomputeMediaInputEstimates();
    closeMediaPerFileSettings();
    rebuildFileRows();
    Q_EMIT stateChanged();
}

}  // namespace velmoras
