/*
 * Builds files, folders and links below one temporary root. The methods that take a relative name
 * all go through path(), which joins it to the canonical root resolved once in the constructor, so
 * returned paths compare equal to those a program under test has resolved itself.
 */
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace velmoras::test {

FixtureTree::FixtureTree() : dir_(QDir::tempPath() + QStringLiteral("/velmoras-fixture-XXXXXX")) {
    // This is empty when the folder could not be created, so isValid() has to hold before any path
    // is used.
    root_ = QFileInfo(dir_.path()).canonicalFilePath();
}

QString FixtureTree::path(const QString& relative) const {
    return relative.isEmpty() ? root_ : root_ + u'/' + relative;
}

QString FixtureTree::writeFile(const QString& relative, const QByteArray& content) {
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(content);
    return p;
}

QString FixtureTree::makeDir(const QString& relative) {
    const QString p = path(relative);
    QDir().mkpath(p);
    return p;
}

QString FixtureTree::makeSymlink(const QString& relative, const QString& target) {
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile::link(target, p);
    return p;
}

bool FixtureTree::setModified(const QString& relative, const QDateTime& when) {
    QFile f(path(relative));
    // ReadWrite keeps the content, which WriteOnly alone would truncate; the file must be open for
    // its time to be set.
    if (!f.open(QIODevice::ReadWrite)) return false;
    return f.setFileTime(when, QFileDevice::FileModificationTime);
}

bool FixtureTree::setPermissions(const QString& relative, int mode) {
    return ::chmod(QFile::encodeName(path(relative)).constData(), mode_t(mode)) == 0;
}

QByteArray FixtureTree::read(const QString& relative) const {
    QFile f(path(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool FixtureTree::exists(const QString& relative) const {
    // QFileInfo::exists() follows links, so a link whose target is gone counts only through
    // isSymLink().
    return QFileInfo(path(relative)).exists() || QFileInfo(path(relative)).isSymLink();
}

}  // namespace velmoras::test
