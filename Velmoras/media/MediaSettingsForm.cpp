/*
 * Turns the settings rows for a page or a file into display-ready maps and carries edits back to
 * the record they came from. Edits follow one loop: an action finds its row by key, takes a copy
 * of the target record, changes one field and hands the result to write. A draft is then redrawn
 * directly, while global settings go to the media model, whose change signals lead back to
 * refresh. The row actions work on the rows kept by the last refresh, so a page or draft has to be
 * shown before its keys can be edited.
 */
#include "Velmoras/media/MediaSettingsForm.h"

#include "Velmoras/media/MediaScreenText.h"

#include <QJsonValue>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// The switch has no default, so a compiler can warn when a new kind is added without a text. The
// empty result is only reached by a value outside the enum.
QString kindText(MediaSettingsRow::Kind kind) {
    switch (kind) {
        case MediaSettingsRow::Kind::section: return u"section"_s;
        case MediaSettingsRow::Kind::toggle: return u"toggle"_s;
        case MediaSettingsRow::Kind::stepper: return u"stepper"_s;
        case MediaSettingsRow::Kind::choice: return u"choice"_s;
        case MediaSettingsRow::Kind::quality: return u"quality"_s;
        case MediaSettingsRow::Kind::cards: return u"cards"_s;
        case MediaSettingsRow::Kind::note: return u"note"_s;
    }
    return {};
}

}  // namespace

// These role names have to match the keys that refresh puts in its maps. A row carries only the
// keys its kind needs, so a toggle has no valueText and a stepper no choices.
MediaSettingsForm::MediaSettingsForm(QObject* parent)
    : QObject(parent),
      rows_(new VariantRowsModel({u"rowKind"_s, u"key"_s, u"title"_s, u"detail"_s, u"valueText"_s, u"isDefault"_s, u"checked"_s,
                                  u"choices"_s, u"choiceIndex"_s, u"segmented"_s, u"pickerWidth"_s, u"atMinimum"_s, u"atMaximum"_s,
                                  u"cards"_s, u"perFile"_s, u"topPadding"_s},
                                 this)) {}

void MediaSettingsForm::setMedia(MediaModel* media) {
    disconnect(connection_);
    media_ = media;
    if (media_) {
        // Global edits rely on this signal to redraw, because write does not call refresh for
        // them.
        connection_ = connect(media_, &MediaModel::mediaAdvancedSettingsChanged, this, &MediaSettingsForm::refresh);
        connect(media_, &MediaModel::mediaQualityPresetChanged, this, &MediaSettingsForm::refresh);
        connect(media_, &MediaModel::mediaOperationModeChanged, this, &MediaSettingsForm::refresh);
    }
    refresh();
}

void MediaSettingsForm::showPage(MediaSettingsPage page) {
    // Tested before editsDraft_ is cleared, so returning from a draft to the same page still
    // counts as a new page. Showing the current page again only refreshes it.
    if (editsDraft_ || page_ != page) newPage_ = true;
    page_ = page;
    editsDraft_ = false;
    refresh();
}

void MediaSettingsForm::showDraft(MediaAssetType type, const QString& extension, bool convertMode,
                                  const MediaOptimizationAdvancedSettings& draft) {
    editsDraft_ = true;
    // Set on each call, even for the same kind of file, so a newly opened draft never reuses the
    // rows of the previous one.
    newPage_ = true;
    draftType_ = type;
    draftExtension_ = extension.toLower();
    draftConvert_ = convertMode;
    draft_ = draft;
    refresh();
}

// Returns a copy, so callers can build a changed record without touching the draft or the model.
// With no model the global target is a default record.
MediaOptimizationAdvancedSettings MediaSettingsForm::target() const {
    if (editsDraft_) return draft_;
    return media_ ? media_->mediaAdvancedSettings() : MediaOptimizationAdvancedSettings{};
}

void MediaSettingsForm::write(const MediaOptimizationAdvancedSettings& settings) {
    if (editsDraft_) {
        // An edit that changes nothing, such as a step already at its bound, stops here and sends
        // no draftChanged.
        if (draft_ == settings) return;
        // Stored before refresh, which reads the draft through target. The signal comes last, so
        // listeners find both the draft and the rows up to date.
        draft_ = settings;
        refresh();
        Q_EMIT draftChanged();
        return;
    }
    // Copy, change one field, assign the whole record: the model persists and re-estimates.
    if (media_) media_->setMediaAdvancedSettings(settings);
}

// The pointer leads into shown_, which refresh replaces, so it must not be used after write. Rows
// without a field share the empty key and the first match wins; callers therefore check the kind
// as well.
const MediaSettingsRow* MediaSettingsForm::row(const QString& key) const {
    for (const MediaSettingsRow& r : shown_)
        if (r.key == key) return &r;
    return nullptr;
}

void MediaSettingsForm::refresh() {
    // The language is read here and baked into the row texts, so a language change shows only
    // after another refresh. English is used when no source is set.
    const bool fr = french_ ? french_() : false;
    const MediaOptimizationAdvancedSettings settings = target();
    const bool convert = media_ && media_->mediaOperationMode() == MediaOperationMode::convert;
    shown_ = editsDraft_ ? mediaPerFileSettingsRows(draftType_, draftExtension_, draftConvert_) : mediaSettingsRows(page_, settings, convert);
    QList<QVariantMap> rows;
    for (const MediaSettingsRow& r : shown_) {
        QVariantMap row{{u"rowKind"_s, kindText(r.kind)},
                        {u"key"_s, r.key},
                        {u"title"_s, fr ? r.french : r.english},
                        {u"detail"_s, fr ? r.frenchDetail : r.englishDetail},
                        {u"segmented"_s, r.segmented},
                        {u"pickerWidth"_s, r.width},
                        {u"perFile"_s, r.perFile},
                        {u"topPadding"_s, r.topPadding}};
        const QJsonValue value = mediaSettingValue(settings, r.key);
        if (r.kind == MediaSettingsRow::Kind::stepper) {
            // A value that is missing or not a number reads as 0, which then shows as the row's
            // zero text if it has one.
            const qint64 v = value.toInteger();
            row[u"valueText"_s] = mediaSettingValueText(r, v, fr);
            row[u"isDefault"_s] = mediaSettingShowsDefault(r, v);
            // A button rests only at its own bound: a stored value outside the range (from a
            // preset, or 0 in a per-file row whose floor is higher) still steps back into it.
            row[u"atMinimum"_s] = v == r.minimum;
            row[u"atMaximum"_s] = v == r.maximum;
        } else if (r.kind == MediaSettingsRow::Kind::toggle) {
            row[u"checked"_s] = value.toBool();
        } else if (r.kind == MediaSettingsRow::Kind::choice) {
            QStringList labels;
            // Stays -1 when the stored value equals none of the options, so no choice is shown as
            // selected. With three options and the second one stored, it becomes 1.
            int index = -1;
            for (qsizetype i = 0; i < r.options.size(); ++i) {
                labels << (fr ? r.options[i].french : r.options[i].english);
                if (r.options[i].value == value) index = static_cast<int>(i);
            }
            row[u"choices"_s] = labels;
            row[u"choiceIndex"_s] = index;
        } else if (r.kind == MediaSettingsRow::Kind::cards) {
            QVariantList cards;
            for (const MediaSettingsRow::Card& c : r.cards)
                cards << QVariantMap{{u"symbol"_s, c.symbol},
                                     {u"color"_s, c.color},
                                     {u"name"_s, fr ? c.nameFrench : c.nameEnglish},
                                     {u"description"_s, fr ? c.french : c.english}};
            row[u"cards"_s] = cards;
        } else if (r.kind == MediaSettingsRow::Kind::quality) {
            QStringList labels;
            for (MediaQualityPreset p : allCases<MediaQualityPreset>()) labels << mediaQualityPresetTitle(p, fr);
            row[u"choices"_s] = labels;
            // This is the preset's enum value, while chooseQuality picks by position in allCases,
            // so both must keep the same order.
            row[u"choiceIndex"_s] = media_ ? static_cast<int>(media_->mediaQualityPreset()) : 1;
        }
        rows << row;
    }
    // Another page starts at its top; on the same page a row that comes or goes (the VBR
    // quality with its mode) leaves the others where they are, and the view where it was.
    if (newPage_) {
        newPage_ = false;
        rows_->setRows({});
    }
    rows_->spliceRows(rows);
}

void MediaSettingsForm::step(const QString& key, int direction) {
    const MediaSettingsRow* r = row(key);
    if (!r || r->kind != MediaSettingsRow::Kind::stepper) return;
    const MediaOptimizationAdvancedSettings settings = target();
    // Reads the current value from the record rather than from the displayed text, so zero texts
    // and units play no part in the step.
    const qint64 next = steppedMediaSetting(*r, mediaSettingValue(settings, key).toInteger(), direction);
    write(withMediaSetting(settings, key, QJsonValue(next)));
}

void MediaSettingsForm::setToggle(const QString& key, bool on) {
    const MediaSettingsRow* r = row(key);
    if (!r || r->kind != MediaSettingsRow::Kind::toggle) return;
    write(withMediaSetting(target(), key, QJsonValue(on)));
}

void MediaSettingsForm::choose(const QString& key, int optionIndex) {
    const MediaSettingsRow* r = row(key);
    // The index refers to the options of the last refresh, the same list the labels were built
    // from.
    if (!r || r->kind != MediaSettingsRow::Kind::choice || optionIndex < 0 || optionIndex >= r->options.size()) return;
    write(withMediaSetting(target(), key, r->options[optionIndex].value));
}

void MediaSettingsForm::chooseQuality(int index) {
    const auto cases = allCases<MediaQualityPreset>();
    if (!media_ || index < 0 || index >= static_cast<int>(cases.size())) return;
    // Bypasses write, since the preset is read from the model and not from the target record. Its
    // change signal redraws the form.
    media_->setMediaQualityPreset(cases[static_cast<std::size_t>(index)]);
}

}  // namespace velmoras
