/*
 * Draws a document type's icon with a padlock on a yellow disc and keeps it as one PNG per icon
 * theme and type. The file name's extension leads to a MIME type, then to theme icon names and an
 * image, onto which makeLockBadgedIcon() paints the badge. lockBadgedIconFile() ties this
 * together: it returns a usable file already in the folder, or draws and writes one under a mutex.
 * The document itself is not opened.
 */
#include "Velmoras/platform/LockBadgedIcon.h"
#include "Velmoras/platform/LockBadgedIconFiles.h"

#include "Velmoras/platform/ThemeIconImages.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMimeDatabase>
#include <QMutex>
#include <QPainter>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

constexpr int side = 256;
const QString anyData = u"application-octet-stream"_s;

QString extensionOf(const QString& fileName) {
    // The folders are cut off first, so the dot in "a.b/readme" is not taken for an extension;
    // "x/report.tar.gz" gives "gz".
    const QString last = fileName.section(u'/', -1);
    const qsizetype dot = last.lastIndexOf(u'.');
    return dot < 0 ? QString() : last.mid(dot + 1).trimmed();
}

QMimeType typeOf(const QString& fileName) {
    const QString extension = extensionOf(fileName);
    if (extension.isEmpty()) return {};
    // The fixed base name leaves only the extension to match, so a rule for a whole file name
    // cannot apply.
    const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(u"file."_s + extension);
    return types.isEmpty() ? QMimeType() : types.first();
}

// The lock symbol: the theme's symbolic padlock, made black.
QImage lockSymbol(const QSize& size) {
    for (const QString& name : {u"changes-prevent-symbolic"_s, u"system-lock-screen-symbolic"_s}) {
        const QIcon icon = QIcon::fromTheme(name);
        if (icon.isNull()) continue;
        QImage symbol = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (symbol.isNull()) continue;
        QPainter painter(&symbol);
        // SourceIn keeps the symbol's transparency and replaces its colour, so the fill blackens
        // only the padlock's shape.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(symbol.rect(), Qt::black);
        return symbol;
    }
    return {};
}

}  // namespace

QString documentProtectionTypeIconName(const QString& fileName) {
    const QMimeType type = typeOf(fileName);
    if (!type.isValid() || type.isDefault()) return anyData;
    return type.iconName();
}

QImage documentProtectionTypeIcon(const QString& fileName) {
    const QMimeType type = typeOf(fileName);
    QStringList names;
    // Goes from specific to general, with the plain data icon last as the fallback.
    if (type.isValid() && !type.isDefault()) names << type.iconName() << type.genericIconName();
    names << anyData;
    return ThemeIconImages::themedImage(names, side, false);
}

QImage makeLockBadgedIcon(const QImage& icon) {
    QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!icon.isNull()) painter.drawImage(QRectF(0, 0, side, side), icon);
    const QRectF circle(174, 10, 72, 72);
    painter.setPen(QPen(QColor::fromRgbF(0.12f, 0.12f, 0.12f, 0.28f), 2));
    painter.setBrush(QColor::fromRgbF(1.0f, 0.82f, 0.12f, 0.96f));
    painter.drawEllipse(circle);
    const QRectF symbolArea = circle.adjusted(17, 14, -17, -14);  // (191, 24, 38, 44)
    const QImage symbol = lockSymbol(symbolArea.size().toSize());
    if (!symbol.isNull()) {
        // Kept in proportion and centred in its area.
        QSizeF drawn = symbol.size();
        // A 16 by 16 symbol grows to 38 by 38 and is drawn at (191, 27), 3 below the area's top.
        drawn.scale(symbolArea.size(), Qt::KeepAspectRatio);
        const QRectF target(symbolArea.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(target, symbol);
    }
    painter.end();
    return out;
}

QString lockBadgedIconFile(const QString& plainFileName, const QString& folder) {
    static QMutex making;
    // Theme icons need the graphical application (none in command-line tools).
    if (folder.isEmpty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return {};
    const QString theme = QIcon::themeName().isEmpty() ? u"none"_s : QIcon::themeName();
    const QString typeName = documentProtectionTypeIconName(plainFileName);
    // Both names become parts of the path, where a slash would lead to another folder.
    if (typeName.contains(u'/') || theme.contains(u'/')) return {};
    const QString themeFolder = folder + u'/' + theme;
    const QString path = themeFolder + u'/' + typeName + u".png"_s;
    QMutexLocker lock(&making);
    const QFileInfo existing(path);
    // Only presence and size are checked, so a change to the drawing does not refresh files
    // already written.
    if (existing.isFile() && !existing.isSymLink() && existing.size() > 0) return path;
    // Whatever else is there (a link, an empty file) goes first: the new file never follows it.
    if (existing.exists() || existing.isSymLink()) QFile::remove(path);
    if (!QDir().mkpath(themeFolder)) return {};
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Encoded in memory first, so a failed encoding leaves no file behind.
    if (!makeLockBadgedIcon(documentProtectionTypeIcon(plainFileName)).save(&buffer, "PNG")) return {};
    // QSaveFile puts the file in place only on commit, so a reader does not meet a half-written
    // icon.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit()) return {};
    return path;
}

}  // namespace velmoras
