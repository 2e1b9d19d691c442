#pragma once

#include "tests/duplicates/DuplicatesModelTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include "Velmoras/duplicates/DuplicatesTabState.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace velmoras::test {

// The duplicates tab on a real duplicates model whose fast scan walks a small tree in the test
// home (the only "user folder"), with a recorded reveal and a chosen language.
class TabHarness {
public:
    explicit TabHarness(bool french = false) : h(french), french_(french) {
        DuplicateLocations locations = DuplicateLocations::forLinux(QDir::homePath());
        locations.userFolders = {tree.root()};
        h.model->setLocations(locations);
        h.model->setDuplicateScanMode(DuplicateScanMode::fast);
        h.model->setDuplicateLocationFilter(DuplicateLocationFilter::userDocuments);
        tab.setLanguageSource([this] { return french_ ? QStringLiteral("fr") : QStringLiteral("en"); });
        tab.setRevealInFinder([this](const QString& path) { revealed.append(path); });
        tab.setDuplicates(h.model.get());
    }

    // The tab's language only (the model keeps the one it was made with).
    void setFrench(bool french) {
        french_ = french;
        tab.languageDidChange();
    }

    // A file of the tree with its content and its modification time (seconds since 1970).
    QString write(const QString& relative, const QByteArray& content, qint64 mtime) {
        const QString path = tree.write(relative, content);
        struct timespec times[2] = {{mtime, 0}, {mtime, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
        return path;
    }

    // Runs a scan to its end; false when it did not finish.
    bool scan() {
        tab.startDuplicateScan();
        return h.waitIdle();
    }

    ModelHarness h;
    HomeTree tree;
    DuplicatesTabState tab;
    QStringList revealed;

private:
    bool french_;
};

inline QStringList pathsOf(const DuplicateGroup& group) {
    QStringList paths;
    for (const DuplicateFileItem& item : group.items) paths.append(item.path);
    return paths;
}

}  // namespace velmoras::test
