#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace velmoras {

// Writes Apple icon files: an "icns" header with the big-endian total length, then one entry per
// image (a four-letter type, the big-endian entry length, the PNG bytes).
class IcnsWriter final {
public:
    struct Entry {
        QByteArray type;  // four ASCII letters
        QByteArray png;
    };

    // The entry type of an iconset file name ("icon_16x16.png" is "icp4"); none for other names.
    static std::optional<QByteArray> typeOfIconsetName(const QString& fileName);
    static QByteArray encode(const QList<Entry>& entries);
    // Reads the known PNGs of an iconset folder in type order and writes the icon file
    // atomically. False when the folder holds none or the file cannot be written.
    static bool writeFromIconset(const QString& iconsetFolder, const QString& icnsPath);
    // The entries of an icon file (for checks); none when it is not one.
    static std::optional<QList<Entry>> decode(const QByteArray& data);
};

}  // namespace velmoras
