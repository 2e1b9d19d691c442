#pragma once

#include "Velmoras/model/media/MediaAdvancedSettingsPreset.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

namespace velmoras {

class SettingsStore;

// The list of named advanced-settings presets kept in the user defaults (a data value holding
// the JSON array, under the presets key), and the rules for saving and deleting presets.
class MediaAdvancedPresetStore {
public:
    // The stored list, decoded preset by preset: a preset that does not decode is left out, the
    // others stay (the stored data is left alone until the next write). Empty when the key is
    // absent or the data is no JSON array.
    static QList<MediaAdvancedSettingsPreset> load(const SettingsStore& store);
    // Writes the whole list. Nothing is written, and false returned, when it cannot be encoded.
    // A stored value that does not decode whole is first copied under the key + ".corrupt".
    static bool write(SettingsStore& store, const QList<MediaAdvancedSettingsPreset>& presets);

    // The name a preset is saved under: trimmed of white space and line ends; an empty name
    // becomes "Preset " followed by `now` in local time as "yyyy-MM-dd HH:mm".
    static QString presetName(const QString& typedName, const QDateTime& now);

    // Saves `settings` under `typedName`. When a preset with that name exists without regard to
    // case (the first one in list order), its settings and date are replaced and it keeps its id,
    // place and name; otherwise a new preset with a fresh id goes to the front. Returns the id.
    static QUuid save(QList<MediaAdvancedSettingsPreset>& presets, const QString& typedName,
                      const MediaOptimizationAdvancedSettings& settings, const QDateTime& now);

    // Removes every preset with that id; returns how many went.
    static qsizetype remove(QList<MediaAdvancedSettingsPreset>& presets, const QUuid& id);
};

}  // namespace velmoras
