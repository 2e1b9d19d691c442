// The one test main: an offscreen Qt application, a temporary home folder and clean global
// state before every test.
#include "tests/support/TestEnvironment.h"
#include "Velmoras/kit/QmlEngineSetup.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

class ResetStateListener final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { velmoras::test::resetGlobalState(); }
};

std::string makeTemporaryHome() {
    std::string pattern = "/tmp/velmoras-test-home-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

void removeTree(const std::string& path) { QDir(QString::fromStdString(path)).removeRecursively(); }

}  // namespace

int main(int argc, char** argv) {
    const std::string home = makeTemporaryHome();
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (home + "/.local/state").c_str(), 1);
    const std::string runtime = home + "/.runtime";
    QDir().mkpath(QString::fromStdString(runtime));
    QFile::setPermissions(QString::fromStdString(runtime), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_QUICK_BACKEND", "software", 0);

    QStandardPaths::setTestModeEnabled(true);
    // QFile::moveToTrash uses the generic data folder as the home Trash's parent but does not
    // create that folder; when it is missing, Qt takes the working folder for the Trash and
    // writes "files/" and "info/" there (a test run from the repository's root left them in the
    // work tree). Create it inside the temporary home, and run from a scratch folder there, so
    // that nothing a test writes relative to the working folder lands in the work tree.
    QDir().mkpath(QString::fromStdString(home + "/.local/share"));
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    const QString scratch = QString::fromStdString(home + "/.working-folder");
    if (!QDir().mkpath(scratch) || !QDir::setCurrent(scratch)) std::abort();
    testing::InitGoogleTest(&argc, argv);

    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("VelmorasTests"));
        QApplication::setOrganizationName(QStringLiteral("Velmoras"));
        velmoras::configureQuickStyle();
        testing::UnitTest::GetInstance()->listeners().Append(new ResetStateListener);
        result = RUN_ALL_TESTS();
    }
    removeTree(home);
    return result;
}
