#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velmoras {

// The installed faces as the font system (fontconfig) knows them.
// Their PostScript names ("NimbusSans-Bold"), each once, in no particular order.
QStringList installedFontPostScriptNames();

// The face a PostScript name stands for; none when no installed face has that name.
struct InstalledFontFace {
    QString family;
    bool bold = false;
    bool italic = false;
};
std::optional<InstalledFontFace> installedFontFace(const QString& postScriptName);

}  // namespace velmoras
