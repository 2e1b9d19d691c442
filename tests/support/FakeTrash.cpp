/*
 * Stands in for the Trash by renaming items into a temporary folder, with one mutex guarding the
 * settings, the counter and both records.
 */
#include "tests/support/FakeTrash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace velmoras::test {

FakeTrash::FakeTrash() : dir_(QDir::tempPath() + u"/velmoras-fake-trash-XXXXXX"_s) {}

Trash::Result FakeTrash::moveToTrash(const QString& path) {
    QMutexLocker lock(&mutex_);
    requests_.append(path);
    if (failing_) return Result::failure(reason_);
    if (!dir_.isValid()) return Result::failure(u"no fake Trash folder"_s);
    // The counter keeps equal names apart: two files called a.txt become 1-a.txt and 2-a.txt.
    const QString target = dir_.path() + u'/' + QString::number(++counter_) + u'-' + QFileInfo(path).fileName();
    // A rename cannot cross file systems, so the item must lie on the one that holds the temporary
    // folder; otherwise the move fails with the system's message.
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) != 0)
        return Result::failure(QString::fromLocal8Bit(std::strerror(errno)));
    trashed_.append(target);
    return Result::success(target);
}

void FakeTrash::setFailing(bool failing, const QString& reason) {
    QMutexLocker lock(&mutex_);
    failing_ = failing;
    reason_ = reason;
}

QStringList FakeTrash::requests() const {
    QMutexLocker lock(&mutex_);
    return requests_;
}

QStringList FakeTrash::trashedPaths() const {
    QMutexLocker lock(&mutex_);
    return trashed_;
}

}  // namespace velmoras::test
