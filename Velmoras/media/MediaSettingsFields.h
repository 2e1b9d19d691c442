#pragma once

#include "Velmoras/model/media/MediaAssetType.h"
#include "Velmoras/model/media/MediaOptimizationAdvancedSettings.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmoras {

// One row of a media settings form: a section title, a switch, a stepper, a choice, the quality
// profile, three information cards, or a note. Steppers and choices name the settings field they
// edit by its key.
struct MediaSettingsRow {
    enum class Kind { section, toggle, stepper, choice, quality, cards, note };
    // How a stepper shows its value.
    enum class Unit { plain, percent, pixels, fps, kbps, dpi };
    struct Option {
        QJsonValue value;
        QString french;
        QString english;
    };

    // One information card: a name in its colour over a one-line description. Cards inform only.
    struct Card {
        QString symbol;  // empty: no symbol
        QString color;   // a theme colour name: "accent", "green", "orange", "yellow", "blue"
        QString nameFrench;
        QString nameEnglish;
        QString french;
        QString english;
    };

    Kind kind = Kind::note;
    QString key;  // the field (empty for sections, notes and the quality profile)
    QString french;
    QString english;
    QString frenchDetail;
    QString englishDetail;
    qint64 minimum = 0;
    qint64 maximum = 0;
    qint64 step = 1;
    Unit unit = Unit::plain;
    // The stepper shows this text (and counts as default) at 0: "Auto", "No limit", …
    QString zeroFrench;
    QString zeroEnglish;
    QList<Option> options;
    bool segmented = false;
    int width = 160;  // of the choice's control
    QList<Card> cards;
    // Drawn as a per-file row: the caption under the title, the value only between the buttons.
    bool perFile = false;
    // Space above the row, beyond the form's spacing (a page's closing tip).
    int topPadding = 0;
};

// The pages of the settings sheet and of the per-file sheet.
enum class MediaSettingsPage { imageCompression, videoCompression, audioCompression, pdfCompression, imageConversion,
                               videoConversion, audioConversion };

// The rows of a page for these settings (some rows depend on other fields, such as the VBR
// quality on the VBR mode, or on the operation mode).
QList<MediaSettingsRow> mediaSettingsRows(MediaSettingsPage page, const MediaOptimizationAdvancedSettings& settings, bool convertMode);
// The per-file sheet's rows for a file of this kind, lower-cased extension and mode, the notice
// first: every stepper shows "Auto" at 0 and its bare number otherwise. In convert mode each row
// edits the conversion's own field, the one a conversion reads.
QList<MediaSettingsRow> mediaPerFileSettingsRows(MediaAssetType type, const QString& extension, bool convertMode);

// A field's value by key, and a copy of the record with one field changed (the record stays as
// it was when the key is unknown or the value has the wrong type).
QJsonValue mediaSettingValue(const MediaOptimizationAdvancedSettings& settings, const QString& key);
MediaOptimizationAdvancedSettings withMediaSetting(const MediaOptimizationAdvancedSettings& settings, const QString& key,
                                                   const QJsonValue& value);
// The stepper's next value: one step down or up, kept within the row's range.
qint64 steppedMediaSetting(const MediaSettingsRow& row, qint64 value, int direction);
// The stepper's value text, and whether it shows the default (the zero text).
QString mediaSettingValueText(const MediaSettingsRow& row, qint64 value, bool french);
bool mediaSettingShowsDefault(const MediaSettingsRow& row, qint64 value);

}  // namespace velmoras
