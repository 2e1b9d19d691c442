#include "tests/recovery/RecoveryImageSupport.h"
#include "tests/recovery/RecoveryTestSupport.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;

// A FAT image whose files were deleted: the real recovery tool finds them, the index lists them
// (its carving report left out) and the copy gives them back byte for byte.
TEST(RecoveryEndToEnd, DeletedFilesOfAFatImageComeBackByteIdentical) {
    QTemporaryDir work;
    const std::optional<DeletedFilesImage> made = makeDeletedFilesImage(work.path());
    if (!made) GTEST_SKIP() << "photorec, mkfs.vfat or mtools is not installed (scripts/packages.d/recovery.txt)";
    const QString image = made->image;
    const QSet<QByteArray> expected = made->md5s;
    const QString photorec = QStandardPaths::findExecutable(u"photorec"_s);
    const QString mount = work.filePath(u"stick"_s);
    QDir().mkpath(mount);
    RecoveryHarness h(std::make_shared<DirectRecoveryRunner>(photorec));
    h.choose({u"img"_s, image, u"TESTVOL"_s, u"/media/testvol"_s, u"vfat"_s}, mount);
    ASSERT_EQ(h.model->recoveryDestinationValidationError(), QString());
    h.model->startRecoveryScan();
    ASSERT_TRUE(h.model->recoveryScanBusy()) << h.model->recoveryStatusText().toStdString();
    ASSERT_TRUE(waitFor([&] { return !h.model->recoveryScanBusy(); }, 60000));
    ASSERT_EQ(h.model->recoveryFoundFiles().size(), 3) << h.logTexts().join(u'\n').toStdString();
    for (const RecoveryFoundFile& file : h.model->recoveryFoundFiles())
        EXPECT_FALSE(file.path.endsWith(u"report.xml"_s));
    EXPECT_EQ(h.model->recoveryStatusText(), u"Analysis complete: 3 file(s) found."_s);

    h.model->recoverSelectedFiles();
    ASSERT_TRUE(waitFor([&] { return !h.model->recoveryRecoverBusy(); }, 30000));
    EXPECT_EQ(h.model->recoveryStatusText(), u"Recovery completed: 3 copied, 0 failed."_s);
    EXPECT_EQ(md5sOfFolder(mount + u"/Velmora-Recovery-20250307-140509"_s), expected);
    // The tool's working files went with the copy; its log stayed out of the destination folder.
    EXPECT_TRUE(waitFor([&] {
        return QDir(mount + u"/.velmora-recovery"_s).entryList({u"2025-03-07T14-05-09*"_s}, QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty();
    }));
}
