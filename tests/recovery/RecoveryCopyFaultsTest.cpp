// The copy of recovered files onto a destination that fills up, is read-only, refuses the user or
// fails: only whole files bear the recovered names, the failures say which file and why, and a
// second copy once the fault is gone brings the rest.
#include "Velmoras/core/files/FileErrorText.h"
#include "Velmoras/recovery/engine/RecoveryCopy.h"

#include "tests/recovery/RecoveryTestSupport.h"
#include "tests/support/FaultFixtures.h"
#include "tests/support/FixtureTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::recovery;
using velmoras::test::FaultyFolder;
using velmoras::test::WriteFault;

namespace {

struct CopyFaultCase {
    const char* name;
    WriteFault fault;
    bool folderRefused;  // the dated folder itself cannot be made
};

void PrintTo(const CopyFaultCase& c, std::ostream* os) { *os << c.name; }

QByteArray bytes(qint64 size, char seed) {
    QByteArray out(size, seed);
    for (qint64 i = 0; i < size; i += 89) out[i] = char(i ^ seed);
    return out;
}

const QDateTime when(QDate(2025, 3, 7), QTime(14, 5, 9));

class RecoveryCopyFaults : public ::testing::TestWithParam<CopyFaultCase> {};

TEST_P(RecoveryCopyFaults, OnlyWholeFilesArriveAndTheSecondCopyBringsTheRest) {
    const CopyFaultCase& c = GetParam();
    test::FixtureTree tree;
    const QString a = tree.writeFile(u"scan/recup_dir.1/f0001.jpg"_s, bytes(40 * 1024, 'a'));
    const QString b = tree.writeFile(u"scan/recup_dir.1/f0002.png"_s, bytes(40 * 1024, 'b'));
    test::openPathToOthers(QFileInfo(a).path());
    FaultyFolder destination(c.fault, tree.path(u"stick"_s), 128 * 1024);
    if (!destination.ready()) GTEST_SKIP() << destination.skipReason().toStdString();
    destination.setSeamStep(&recoveryCopyFaultSeam(), "copy", 2);  // the second file fails
    ASSERT_TRUE(destination.arm(48 * 1024));                         // room for one file
    const QString folder = destination.path() + u'/' + recoveryCopyFolderName(when);
    const QList<RecoveryFoundFile> files{{a, 40 * 1024, std::nullopt}, {b, 40 * 1024, std::nullopt}};

    const auto describe = [](const RecoveryCopyOutcome& o) {
        QStringList failures;
        for (const RecoveryCopyFailure& f : o.failures) failures.append(QFileInfo(f.source).fileName() + u'=' + QString::number(f.code));
        return (QString::number(o.folderCreated) + u'|' + QString::number(o.copied) + u'|' + QString::number(o.failed) +
                u'|' + failures.join(u',') + u'|' + o.folderError)
            .toUtf8();
    };
    const test::UnprivilegedRun run = destination.run([&](QByteArray& report, const auto& faultGone) {
        const RecoveryCopyOutcome first = copyRecoveredFiles(files, destination.path(), when);
        report = describe(first) + '\n' + test::entriesBelow(destination.path()).join(u',').toUtf8() + '\n';
        faultGone();
        // The second copy takes what the first left.
        QList<RecoveryFoundFile> rest;
        for (const RecoveryFoundFile& file : files)
            if (!first.copiedSources.contains(file.path)) rest.append(file);
        report += describe(copyRecoveredFiles(rest, destination.path(), when));
        return 0;
    });
    if (!run.ran) GTEST_SKIP() << run.skipReason.toStdString();
    const QList<QByteArray> lines = run.report.split('\n');
    ASSERT_EQ(lines.size(), 3) << run.report.toStdString();
    const int code = test::writeFaultCode(c.fault);
    const QString dated = recoveryCopyFolderName(when);
    if (c.folderRefused) {
        EXPECT_EQ(lines.at(0), (u"0|0|0||cannot create "_s + folder + u": "_s + fileErrorText(code)).toUtf8());
        EXPECT_EQ(lines.at(1), "");
        EXPECT_EQ(lines.at(2), "1|2|0||");
    } else {
        // The second file's partial copy is gone: only the first bears a recovered name.
        EXPECT_EQ(lines.at(0), "1|1|1|f0002.png=" + QByteArray::number(code) + '|');
        EXPECT_EQ(lines.at(1), (dated + u',' + dated + u"/f0001.jpg"_s).toUtf8());
        EXPECT_EQ(lines.at(2), "1|1|0||");
    }
    EXPECT_EQ(test::sha256Of(folder + u"/f0001.jpg"_s), test::sha256Of(a));
    EXPECT_EQ(test::sha256Of(folder + u"/f0002.png"_s), test::sha256Of(b));
    EXPECT_EQ(test::entriesBelow(destination.path()),
              (QStringList{dated, dated + u"/f0001.jpg"_s, dated + u"/f0002.png"_s}));
    // The sources stay: a copy, never a move.
    EXPECT_TRUE(QFileInfo::exists(a) && QFileInfo::exists(b));
}

INSTANTIATE_TEST_SUITE_P(Faults, RecoveryCopyFaults,
                         ::testing::Values(CopyFaultCase{"diskFull", WriteFault::diskFull, false},
                                           CopyFaultCase{"readOnly", WriteFault::readOnly, true},
                                           CopyFaultCase{"permissionRefused", WriteFault::permissionRefused, true},
                                           CopyFaultCase{"ioError", WriteFault::ioError, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// From the screen's side: the summary, a line naming what was not copied and why, the selection
// narrowed to it, and a second copy once space is freed that finishes the job.
// While a file's content is being written nothing bears its recovered name yet (a copy cut short
// by a crash would pass for the recovered file); once whole it takes the name, a clash the next
// free one, and no working name is left behind.
TEST(RecoveryCopy, AFileTakesItsRecoveredNameOnlyOnceWhole) {
    test::FixtureTree tree;
    const QString a = tree.writeFile(u"scan/recup_dir.1/f0001.jpg"_s, bytes(300 * 1024, 'a'));
    const QString b = tree.writeFile(u"scan/recup_dir.2/f0001.jpg"_s, bytes(200 * 1024, 'b'));
    const QString destination = tree.path(u"stick"_s);
    QDir().mkpath(destination);
    const QString folder = destination + u'/' + recoveryCopyFolderName(when);
    QList<QStringList> whileWriting;  // the folder's files as each copy's content is written
    const test::ScopedFault watch(recoveryCopyFaultSeam(), [&](std::string_view, const QString&) {
        QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        for (QString& name : names)
            if (name.startsWith(u".velmoras-copy-"_s)) name = u"(hidden copy)"_s;
        names.sort();
        whileWriting << names;
        return 0;
    });
    const RecoveryCopyOutcome outcome =
        copyRecoveredFiles({{a, 300 * 1024, std::nullopt}, {b, 200 * 1024, std::nullopt}}, destination, when);
    EXPECT_EQ(outcome.copied, 2);
    EXPECT_EQ(outcome.failed, 0);
    EXPECT_EQ(whileWriting, (QList<QStringList>{{u"(hidden copy)"_s}, {u"(hidden copy)"_s, u"f0001.jpg"_s}}));
    QStringList arrived = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    arrived.sort();
    EXPECT_EQ(arrived, (QStringList{u"f0001-2.jpg"_s, u"f0001.jpg"_s}));
    EXPECT_EQ(test::sha256Of(folder + u"/f0001.jpg"_s), test::sha256Of(a));
    EXPECT_EQ(test::sha256Of(folder + u"/f0001-2.jpg"_s), test::sha256Of(b));
}

// What a copy cut short left under its working name in an earlier dated folder goes at the next
// run; the recovered files there and a file of the user's that only looks alike stay.
TEST(RecoveryCopy, ANextRunTakesAwayCopiesCutShort) {
    test::FixtureTree tree;
    const QString a = tree.writeFile(u"scan/recup_dir.1/f0001.jpg"_s, bytes(1024, 'a'));
    const QString earlier = u"stick/Velmora-Recovery-20250101-101010/"_s;
    tree.writeFile(earlier + u"f0007.jpg"_s, "whole");
    tree.writeFile(earlier + u".velmoras-copy-3f2504e0-4f89-11d3-9a0c-0305e82c3301"_s, "half");
    tree.writeFile(earlier + u".velmoras-copy-notes"_s, "the user's");
    const RecoveryCopyOutcome outcome = copyRecoveredFiles({{a, 1024, std::nullopt}}, tree.path(u"stick"_s), when);
    EXPECT_EQ(outcome.copied, 1);
    QStringList left = QDir(tree.path(earlier)).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, (QStringList{u".velmoras-copy-notes"_s, u"f0007.jpg"_s}));
}

TEST(RecoveryCopyFaultsModel, AFullDestinationNamesTheFileLeftAndTheSecondCopyFinishes) {
    QTemporaryDir work;
    const QString image = work.filePath(u"disk.img"_s);
    {
        QFile file(image);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, '\0'));
    }
    const QString mount = work.filePath(u"stick"_s);
    QDir().mkpath(mount);
    const QString destination = mount + u"/Restored"_s;
    // The scan's working files lie on the destination too.
    test::MemoryVolume volume(destination, 256 * 1024);
    if (!volume.mounted()) GTEST_SKIP() << volume.skipReason().toStdString();
    QTemporaryDir tools;
    const QString tool = tools.filePath(u"fake-photorec"_s);
    {
        QFile file(tool);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nout=\"$3\"\nmkdir -p \"$out.1\" && head -c 40960 /dev/urandom > \"$out.1/a.jpg\" && "
                   "head -c 40960 /dev/urandom > \"$out.1/b.png\"\n");
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    test::RecoveryHarness h(std::make_shared<test::DirectRecoveryRunner>(tool));
    h.choose({u"img"_s, image, u"Image"_s, u"/media/img"_s, u"vfat"_s}, mount);
    h.model->applyChosenRecoveryDestinationFolder(destination);
    ASSERT_EQ(h.model->recoveryDestinationPath(), destination);
    h.model->startRecoveryScan();
    ASSERT_TRUE(test::waitFor([&] { return !h.model->recoveryScanBusy(); }));
    ASSERT_EQ(h.model->recoveryFoundFiles().size(), 2);
    ASSERT_TRUE(volume.fill(48 * 1024));

    h.model->recoverSelectedFiles();
    ASSERT_TRUE(test::waitFor([&] { return !h.model->recoveryRecoverBusy(); }));
    EXPECT_EQ(h.model->recoveryStatusText(), u"Recovery completed: 1 copied, 1 failed."_s);
    EXPECT_TRUE(h.logHas(u"Recovery completed: 1 copied, 1 failed."_s, true));
    ASSERT_EQ(h.model->selectedRecoveryPaths().size(), 1);
    const QString left = *h.model->selectedRecoveryPaths().cbegin();
    EXPECT_TRUE(h.logHas(u"Not copied: "_s + QFileInfo(left).fileName() + u" (the disk is full)."_s, true));
    const QStringList dated = QDir(destination).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(dated.size(), 1);
    const QStringList arrived = QDir(destination + u'/' + dated.first()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(arrived.size(), 1);
    EXPECT_NE(arrived.first(), QFileInfo(left).fileName());

    volume.freeSpace();
    h.model->recoverSelectedFiles();
    ASSERT_TRUE(test::waitFor([&] { return !h.model->recoveryRecoverBusy(); }));
    EXPECT_EQ(h.model->recoveryStatusText(), u"Recovery completed: 1 copied, 0 failed."_s)
        << h.logTexts().join(u'\n').toStdString();
    QStringList copied;
    for (const QString& name : QDir(destination).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        copied += QDir(destination + u'/' + name).entryList(QDir::Files | QDir::Hidden);
    copied.sort();
    EXPECT_EQ(copied, (QStringList{u"a.jpg"_s, u"b.png"_s}));
    // Everything is on the destination now: the working files went.
    EXPECT_TRUE(h.model->recoveryFoundFiles().isEmpty());
}

}  // namespace
