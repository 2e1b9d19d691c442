#pragma once

#include "Velmoras/core/feature/VariantRowsModel.h"
#include "Velmoras/media/MediaModel.h"
#include "Velmoras/media/MediaSettingsFields.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace velmoras {

// One form of the media settings: its rows ready to draw (texts, value, choices, enabled) over a
// target record. The global target writes each change into the media model at once; the
// per-file target edits a draft that Apply stores for its file and Reset drops. Main thread only.
class MediaSettingsForm final : public QObject {
    Q_OBJECT
    Q_PROPERTY(VariantRowsModel* rows READ rows CONSTANT)

public:
    explicit MediaSettingsForm(QObject* parent = nullptr);

    void setMedia(MediaModel* media);
    void setLanguageSource(std::function<bool()> french) { french_ = std::move(french); }
    // The global settings on this page.
    void showPage(MediaSettingsPage page);
    // A draft of one file's settings, for the per-file sheet.
    void showDraft(MediaAssetType type, const QString& extension, bool convertMode, const MediaOptimizationAdvancedSettings& draft);
    const MediaOptimizationAdvancedSettings& draft() const { return draft_; }
    bool editsDraft() const { return editsDraft_; }

    VariantRowsModel* rows() const { return rows_; }
    // Row actions, by the row's field key.
    Q_INVOKABLE void step(const QString& key, int direction);
    Q_INVOKABLE void setToggle(const QString& key, bool on);
    Q_INVOKABLE void choose(const QString& key, int optionIndex);
    Q_INVOKABLE void chooseQuality(int index);
    void refresh();

Q_SIGNALS:
    void draftChanged();

private:
    MediaOptimizationAdvancedSettings target() const;
    void write(const MediaOptimizationAdvancedSettings& settings);
    const MediaSettingsRow* row(const QString& key) const;

    QPointer<MediaModel> media_;
    std::function<bool()> french_;
    VariantRowsModel* rows_;
    QList<MediaSettingsRow> shown_;
    MediaSettingsPage page_ = MediaSettingsPage::imageCompression;
    bool editsDraft_ = false;
    bool newPage_ = true;
    MediaAssetType draftType_ = MediaAssetType::image;
    QString draftExtension_;
    bool draftConvert_ = false;
    MediaOptimizationAdvancedSettings draft_;
    QMetaObject::Connection connection_;
};

}  // namespace velmoras
