// The import check of the QML layers (scripts/check-qml-imports), run the way CI runs it, on
// small source trees: the kit imports only itself, a feature the kit and its own module, the
// shell everything; by-path imports and screens outside a layer's qml/ are refused.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct ImportCase {
    const char* name;
    std::vector<std::pair<QString, QByteArray>> files;  // path below the tree's root, content
    bool passes;
    // Left empty for a tree that passes, where it is not read.
    QString reported;  // a part of the report that names the file and line, when it fails
};

struct CheckRun {
    // -1 means there was no regular exit: the process did not start, ran out of time or crashed.
    // The tests expect exactly 0 or 1, so it fails either kind of case.
    int exitCode = -1;
    QString output;
};

// Runs the script on one tree and waits for it. Starting it through bash means the script needs no
// execute permission, and its path is built from the test source folder, so the working directory
// does not matter.
CheckRun runCheck(const QString& root) {
    QProcess process;
    // Both output streams end up in one text, so a report is found whichever of them the script
    // prints it to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(u"bash"_s, {QStringLiteral(VELMORAS_TEST_SOURCE_DIR) + u"/../scripts/check-qml-imports"_s, root});
    // Also false when bash could not be started. The default result then carries -1 and no output.
    if (!process.waitForFinished(60000)) return {};
    // The exit status is asked first, because Qt gives the exit code no meaning after a crash.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(process.readAll())};
}

// Creates the folders above the file first, since QFile does not. Comparing the byte count catches
// a failed or short write, and the file is closed on return, so its content is on disk before the
// script reads it.
bool writeFile(const QString& path, const QByteArray& content) {
    if (!QDir().mkpath(QFileInfo(path).path())) return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A screen the kit may hold. The KitIncludesAFeature tree carries it too, as a tree without
// screens is refused for that reason alone.
const QByteArray kitScreen = "import QtQuick\nimport Velmoras.Kit\nItem {}\n";
const QByteArray featureScreen = "import QtQuick\nimport QtQuick.Controls.Basic\nimport Velmoras.Kit\nimport Velmoras.SmartSort\nItem {}\n";

class QmlImportCheckTest : public ::testing::TestWithParam<ImportCase> {};

TEST_P(QmlImportCheckTest, FollowsTheLayers) {
    const ImportCase& c = GetParam();
    // Removed with its content when the test ends, so each case starts from an empty tree.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& [path, content] : c.files) ASSERT_TRUE(writeFile(dir.filePath(path), content)) << path.toStdString();
    const CheckRun run = runCheck(dir.path());
    if (c.passes) {
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    } else {
        // Exactly 1, not just any failure: bash ends with 127 when it cannot find the script, and
        // that must not pass for a refused import.
        EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(c.reported)) << run.output.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Trees, QmlImportCheckTest,
    ::testing::Values(
        ImportCase{"EveryLayerInItsPlace",
                   {{u"Velmoras/kit/qml/Theme.qml"_s, kitScreen},
                    {u"Velmoras/smartsort/qml/SmartSortTab.qml"_s, featureScreen},
                    {u"Velmoras/smartsort/qml/icons/x.svg"_s, "<svg/>"},
                    {u"Velmoras/ui/qml/ContentView.qml"_s,
                     "import QtQuick\nimport Velmoras.Ui\nimport Velmoras.Kit\nimport Velmoras.SmartSort\nimport Velmoras.Media\nItem {}\n"},
                    {u"Velmoras/kit/Piece.cpp"_s, "#include \"Velmoras/kit/Piece.h\"\n#include \"Velmoras/model/Localized.h\"\n#include <QColor>\n"}},
                   true, {}},
        ImportCase{"FeatureImportsTheShell",
                   {{u"Velmoras/media/qml/MediaTab.qml"_s, "import QtQuick\nimport Velmoras.Kit\n  import Velmoras.Ui\nItem {}\n"}},
                   false, u"Velmoras/media/qml/MediaTab.qml:3: imports Velmoras.Ui"_s},
        ImportCase{"FeatureImportsAnotherFeature",
                   {{u"Velmoras/uninstall/qml/UninstallTab.qml"_s, "import QtQuick\nimport Velmoras.Cleanup 1.0\nItem {}\n"}},
                   false, u"Velmoras/uninstall/qml/UninstallTab.qml:2: imports Velmoras.Cleanup"_s},
        ImportCase{"KitImportsAFeature",
                   {{u"Velmoras/kit/qml/VLSheet.qml"_s, "import QtQuick\nimport Velmoras.Vault as V\nItem {}\n"}},
                   false, u"Velmoras/kit/qml/VLSheet.qml:2: the kit imports Velmoras.Vault"_s},
        ImportCase{"KitImportsTheShell",
                   {{u"Velmoras/kit/qml/Theme.qml"_s, "pragma Singleton\nimport QtQuick\nimport Velmoras.Ui\nQtObject {}\n"}},
                   false, u"Velmoras/kit/qml/Theme.qml:3: the kit imports Velmoras.Ui"_s},
        ImportCase{"FeatureImportsAFolderAbove",
                   {{u"Velmoras/vault/qml/VaultTab.qml"_s, "import QtQuick\nimport \"../../ui/qml\"\nItem {}\n"}},
                   false, u"Velmoras/vault/qml/VaultTab.qml:2: imports the folder"_s},
        ImportCase{"ScreenOutsideALayer",
                   {{u"Velmoras/media/Stray.qml"_s, "import QtQuick\nItem {}\n"}},
                   false, u"Velmoras/media/Stray.qml: a screen outside"_s},
        ImportCase{"KitIncludesAFeature",
                   {{u"Velmoras/kit/qml/Theme.qml"_s, kitScreen},
                    {u"Velmoras/kit/Texts.h"_s, "#pragma once\n#include \"Velmoras/antimalware/AntimalwareModel.h\"\n"}},
                   false, u"Velmoras/kit/Texts.h:2"_s},
        ImportCase{"NoScreenAtAll", {{u"Velmoras/kit/Piece.h"_s, "#pragma once\n"}}, false, u"no screen found"_s}),
    [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });

// The repository's own screens pass: CI runs the same check before the tests.
TEST(QmlImportCheckRepositoryTest, TheScreensOfThisTreeFollowTheLayers) {
    // canonicalPath resolves the ".." and any symbolic links, so the script is given the plain
    // root of the repository.
    const CheckRun run = runCheck(QDir(QStringLiteral(VELMORAS_TEST_SOURCE_DIR) + u"/.."_s).canonicalPath());
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
}

}  // namespace
