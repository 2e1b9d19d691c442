/*
 * Hands out output names that are free on disk and not promised to another job. One mutex covers
 * both the search and the insertion in reserve, so two threads cannot settle on the same name; a
 * name stays reserved until release.
 */
#include "Velmoras/media/engine/MediaOutputReservations.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

bool taken(const QString& path) {
    const QFileInfo info(path);
    // exists() is false for a dangling link, whose name is nevertheless in use.
    return info.exists() || info.isSymLink();
}

}  // namespace

MediaOutputReservations& MediaOutputReservations::shared() {
    static MediaOutputReservations reservations;
    return reservations;
}

QString MediaOutputReservations::reserve(const QString& basePath, const QString& extension) {
    const QString suffix = extension.isEmpty() ? QString() : u'.' + extension;
    std::lock_guard lock(lock_);
    QString candidate = basePath + suffix;
    for (qint64 n = 2; taken(candidate) || reserved_.contains(candidate); ++n)
        candidate = basePath + u'_' + QString::number(n) + suffix;
    reserved_.insert(candidate);
    return candidate;
}

void MediaOutputReservations::release(const QString& path) {
    std::lock_guard lock(lock_);
    reserved_.remove(path);
}

bool MediaOutputReservations::isReserved(const QString& path) const {
    std::lock_guard lock(lock_);
    return reserved_.contains(path);
}

}  // namespace velmoras
