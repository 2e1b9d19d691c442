#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

namespace velmoras::test {

// A small file tree in a temporary folder, removed with the object.
class FixtureTree final {
public:
    FixtureTree();

    bool isValid() const { return dir_.isValid(); }
    // The canonical root folder (symbolic links in the temporary path resolved).
    QString root() const { return root_; }
    QString path(const QString& relative) const;

    // Creates the parent folders as needed; returns the absolute path.
    QString writeFile(const QString& relative, const QByteArray& content = {});
    QString makeDir(const QString& relative);
    QString makeSymlink(const QString& relative, const QString& target);
    bool setModified(const QString& relative, const QDateTime& when);
    bool setPermissions(const QString& relative, int mode);  // octal mode, e.g. 0644
    QByteArray read(const QString& relative) const;
    bool exists(const QString& relative) const;

private:
    QTemporaryDir dir_;
    QString root_;
};

}  // namespace velmoras::test
