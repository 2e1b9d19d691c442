/*
 * Packs PNG images into an icns file and reads such a file back. The name table ties iconset file
 * names to entry types; writeFromIconset walks it to collect what the folder holds, hands the list
 * to encode and saves the bytes in one step. decode follows the same layout in reverse and gives
 * up at the first length that does not fit.
 */
#include "Velmoras/media/engine/IcnsWriter.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <array>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

struct NamedType {
    const char* name;
    const char* type;
};

// PNG-typed entries; the order is the order in the file.
constexpr std::array<NamedType, 10> iconsetTypes{{
    {"icon_16x16.png", "icp4"},
    {"icon_16x16@2x.png", "ic11"},
    {"icon_32x32.png", "icp5"},
    {"icon_32x32@2x.png", "ic12"},
    {"icon_128x128.png", "ic07"},
    {"icon_128x128@2x.png", "ic13"},
    {"icon_256x256.png", "ic08"},
    {"icon_256x256@2x.png", "ic14"},
    {"icon_512x512.png", "ic09"},
    {"icon_512x512@2x.png", "ic10"},
}};

void appendBigEndian32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);

}  // namespace

std::optional<QByteArray> IcnsWriter::typeOfIconsetName(const QString& fileName) {
    for (const NamedType& named : iconsetTypes)
        if (fileName == QLatin1StringView(named.name)) return QByteArray(named.type);
    return std::nullopt;
}

QByteArray IcnsWriter::encode(const QList<Entry>& entries) {
    QByteArray body;
    for (const Entry& entry : entries) {
        // A type of another length is cut or space-padded to four bytes, because decode expects
        // the PNG 8 bytes into the entry.
        body.append(entry.type.left(4).leftJustified(4, ' '));
        // The length counts the entry's own 8 header bytes: a 100-byte PNG is written as 108, and
        // a file with only that entry has a total of 116.
        appendBigEndian32(body, quint32(entry.png.size() + 8));
        body.append(entry.png);
    }
    QByteArray out("icns");
    appendBigEndian32(out, quint32(body.size() + 8));
    out.append(body);
    return out;
}

bool IcnsWriter::writeFromIconset(const QString& iconsetFolder, const QString& icnsPath) {
    QList<Entry> entries;
    const QDir folder(iconsetFolder);
    for (const NamedType& named : iconsetTypes) {
        QFile file(folder.filePath(QLatin1StringView(named.name)));
        // A missing or unreadable size is skipped, so the icon file may hold fewer than ten
        // entries.
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray png = file.readAll();
        if (!png.startsWith(pngSignature)) continue;  // only PNG data goes into PNG-typed entries
        entries.append({QByteArray(named.type), png});
    }
    if (entries.isEmpty()) return false;
    QSaveFile out(icnsPath);
    if (!out.open(QIODevice::WriteOnly)) return false;
    const QByteArray data = encode(entries);
    if (out.write(data) != data.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

std::optional<QList<IcnsWriter::Entry>> IcnsWriter::decode(const QByteArray& data) {
    if (data.size() < 8 || !data.startsWith("icns")) return std::nullopt;
    const quint32 total = qFromBigEndian<quint32>(data.constData() + 4);
    if (total != quint32(data.size())) return std::nullopt;
    QList<Entry> entries;
    qsizetype at = 8;
    while (at < data.size()) {
        if (data.size() - at < 8) return std::nullopt;
        const quint32 length = qFromBigEndian<quint32>(data.constData() + at + 4);
        // A length below 8 could not cover its own header, and 0 would leave the position unmoved
        // and the loop endless.
        if (length < 8 || length > quint32(data.size() - at)) return std::nullopt;
        entries.append({data.mid(at, 4), data.mid(at + 8, length - 8)});
        at += length;
    }
    return entries;
}

}  // namespace velmoras
