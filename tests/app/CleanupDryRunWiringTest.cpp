/*
 * Runs the view model's cleaning on a real folder with dry run on, and checks that the file
 * survives and the log says so. The scan result is built by hand and handed over as selected, so
 * no scan is needed.
 */
#include "tests/app/ViewModelTestSupport.h"

#include "Velmoras/app/AppViewModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras::test {
namespace {

// The cleaning run reads the application's dry-run switch: with it on, a run only logs what it
// would remove and every selected file stays.
TEST(CleanupDryRunWiringTest, TheViewModelsDryRunSwitchKeepsEverySelectedFile) {
    const QString folder = QDir::homePath() + u"/.cache/velmoras-wired"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile blob(folder + u"/blob"_s);
    ASSERT_TRUE(blob.open(QIODevice::WriteOnly));
    blob.write(QByteArray(4096, 'x'));
    blob.close();

    AppViewModel vm;
    settle(vm);
    vm.general()->setDryRun(true);
    ScanCategoryResult result;
    result.category = ScanCategory::userCaches;
    result.items.append(ScanItem(folder, 4096, ScanCategory::userCaches, true));
    result.isSelected = true;
    // Both the item and its category are marked as selected, so the folder is truly part of the
    // run.
    vm.cleanup()->setScanResults({result});
    const qsizetype before = vm.general()->logs().size();

    vm.cleanup()->cleanSelectedItems();
    // Cleaning reaches cleanCompleted in a dry run too, which makes it the state to wait for.
    ASSERT_TRUE(waitUntil([&vm] { return vm.cleanup()->scanState().kind == ScanState::Kind::cleanCompleted; }, 20000));
    EXPECT_TRUE(QFileInfo::exists(folder + u"/blob"_s));
    runOneMainTurn();
    const QStringList lines = logLines(vm).mid(before);
    EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(), [](const QString& l) { return l.contains(u"[DRY-RUN]"_s); }))
        << lines.join(u'\n').toStdString();
    // The dry run left the folder in place, so the test removes it itself.
    QDir(folder).removeRecursively();
}

}  // namespace
}  // namespace velmoras::test
