#include "Velmoras/platform/Trash.h"

#include "tests/support/FakeTrash.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

TEST(TrashTest, TestsTrashIntoAFreshFakeTrash) {
    EXPECT_EQ(&Trash::current(), &test::fakeTrash());
    EXPECT_TRUE(test::fakeTrash().requests().isEmpty());
    EXPECT_TRUE(test::fakeTrash().folder().startsWith(QDir::tempPath()));
}

// Sets HOME and the working folder for the test's duration.
class ScopedHomeAndWorkingFolder {
public:
    ScopedHomeAndWorkingFolder(const QString& home, const QString& working)
        : home_(qgetenv("HOME")), working_(QDir::currentPath()) {
        ::setenv("HOME", QFile::encodeName(home).constData(), 1);
        QDir::setCurrent(working);
    }
    ~ScopedHomeAndWorkingFolder() {
        ::setenv("HOME", home_.constData(), 1);
        QDir::setCurrent(working_);
    }

private:
    QByteArray home_;
    QString working_;
};

// QFile::moveToTrash alone takes the working folder for the Trash when the data folder is
// missing; the freedesktop Trash never does.
TEST(TrashTest, FreedesktopTrashUsesTheHomeTrashEvenWhenTheDataFolderIsMissing) {
    QTemporaryDir home;
    QTemporaryDir working;
    ASSERT_TRUE(home.isValid() && working.isValid());
    ScopedHomeAndWorkingFolder scope(home.path(), working.path());
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    ASSERT_TRUE(dataFolder.startsWith(home.path())) << dataFolder.toStdString();
    ASSERT_FALSE(QFileInfo::exists(dataFolder));

    const QString item = home.path() + u"/report.txt"_s;
    QFile f(item);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("report");
    f.close();

    FreedesktopTrash trash;
    const Trash::Result result = trash.moveToTrash(item);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.trashedPath, dataFolder + u"/Trash/files/report.txt"_s);
    EXPECT_TRUE(QFileInfo::exists(dataFolder + u"/Trash/info/report.txt.trashinfo"_s));
    EXPECT_FALSE(QFileInfo::exists(item));
    EXPECT_TRUE(QDir(working.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));

    const Trash::Result missing = trash.moveToTrash(home.path() + u"/missing"_s);
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.isEmpty());
}

TEST(TrashTest, TheFakeTrashCanRefuse) {
    QTemporaryDir dir;
    const QString item = dir.path() + u"/x"_s;
    QFile f(item);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    test::fakeTrash().setFailing(true, u"refused"_s);
    const Trash::Result result = Trash::current().moveToTrash(item);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, u"refused"_s);
    EXPECT_TRUE(QFileInfo::exists(item));
    EXPECT_EQ(test::fakeTrash().requests(), QStringList{item});
}

}  // namespace
