/*
 * Supplies square icons for files, theme names and two system places. File and theme icons go
 * through one process-wide cache keyed by source and pixel size, guarded by a mutex; system icons
 * are made anew on each call. A lookup that finds nothing returns no value and is not cached, so a
 * file or icon that appears later can still be found.
 */
#include "Velmoras/kit/NativeIconProvider.h"

#include "Velmoras/platform/ThemeIconImages.h"
#include "Velmoras/kit/FileIconNames.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QMutex>
#include <QPainter>
#include <QStandardPaths>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

constexpr int largestPixels = 1024;

// Brings any requested size into 1 to 1024 whole pixels: 0.4 and NaN give 1, 48.9 gives 48, 5000
// gives 1024. The finite test comes first because converting NaN or infinity to int is undefined.
int pixelsFor(double size) {
    if (!std::isfinite(size) || size < 1) return 1;
    if (size > largestPixels) return largestPixels;
    return static_cast<int>(size);
}

QMutex cacheMutex;
QHash<QString, QImage>& cache() {
    static QHash<QString, QImage> images;
    return images;
}

}  // namespace

// Only the current user's home is expanded: "~/Music" keeps its slash through mid(1), and
// "~bob/Music" is returned unchanged.
QString NativeIconProvider::expandTilde(const QString& path) {
    if (path == u"~"_s) return QDir::homePath();
    if (path.startsWith(u"~/"_s)) return QDir::homePath() + path.mid(1);
    return path;
}

std::optional<QImage> NativeIconProvider::fileIcon(const QString& path, double size) {
    const QString expanded = expandTilde(path);
    const int pixels = pixelsFor(size);
    const QString key = expanded + u'#' + QString::number(pixels);
    {
        // The lock covers just the lookup and is taken again for the insert, so slow icon loading
        // does not hold up other threads. Two threads may therefore build the same icon; the later
        // insert replaces the earlier one.
        QMutexLocker locker(&cacheMutex);
        if (const auto it = cache().constFind(key); it != cache().cend()) return it.value();
    }
    const QStringList names = FileIconNames::forPath(expanded);
    if (names.isEmpty()) return std::nullopt;
    QImage image = ThemeIconImages::themedImage(names, pixels, QFileInfo(expanded).isDir());
    QMutexLocker locker(&cacheMutex);
    cache().insert(key, image);
    return image;
}

std::optional<QImage> NativeIconProvider::themeIcon(const QString& name, double size) {
    // The name is joined to folder paths below, so it has to be a single path component.
    if (name.isEmpty() || name.contains(u'/')) return std::nullopt;
    const int pixels = pixelsFor(size);
    // The prefix keeps a theme name apart from a file path of the same text in the shared cache.
    const QString key = u"theme:"_s + name + u'#' + QString::number(pixels);
    {
        QMutexLocker locker(&cacheMutex);
        if (const auto it = cache().constFind(key); it != cache().cend()) return it.value();
    }
    QIcon icon = QIcon::fromTheme(name);
    if (icon.isNull()) {
        // Older programs install a single picture beside the theme.
        for (const QString& folder : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, u"pixmaps"_s,
                                                               QStandardPaths::LocateDirectory)) {
            for (const QString& suffix : {u".svg"_s, u".png"_s, u".xpm"_s}) {
                const QString file = folder + u'/' + name + suffix;
                if (QFileInfo(file).isFile()) {
                    icon = QIcon(file);
                    break;
                }
            }
            if (!icon.isNull()) break;
        }
    }
    if (icon.isNull()) return std::nullopt;
    QImage image = icon.pixmap(QSize(pixels, pixels)).toImage();
    if (image.isNull()) return std::nullopt;
    // A pixmap can come back smaller than asked for. A 32 by 16 picture wanted at 64 is scaled to
    // 64 by 32 and drawn 16 pixels down on a transparent square.
    if (image.size() != QSize(pixels, pixels)) {
        const QImage scaled = image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        image = QImage(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.drawImage(QPointF((pixels - scaled.width()) / 2.0, (pixels - scaled.height()) / 2.0), scaled);
    }
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QMutexLocker locker(&cacheMutex);
    cache().insert(key, image);
    return image;
}

QImage NativeIconProvider::systemIcon(SystemIconKind kind, double size) {
    const int pixels = pixelsFor(size);
    switch (kind) {
        case SystemIconKind::finder:
            return ThemeIconImages::themedImage({u"system-file-manager"_s, u"folder"_s}, pixels, true);
        case SystemIconKind::trash: {
            const QDir files(QDir::homePath() + u"/.local/share/Trash/files"_s);
            // Hidden and system entries are counted too, otherwise a trash holding only dot files
            // would look empty. The folder is checked on every call, so the icon follows its
            // state.
            const bool full = files.exists() && !files.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
            return ThemeIconImages::themedImage(full ? QStringList{u"user-trash-full"_s, u"user-trash"_s} : QStringList{u"user-trash"_s}, pixels, false);
        }
    }
    return ThemeIconImages::drawnIcon(pixels, false);
}

}  // namespace velmoras
