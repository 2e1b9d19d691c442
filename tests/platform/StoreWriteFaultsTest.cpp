// The application's stores under a full disk, a read-only volume, a refused permission and a
// disk error: the old file stays byte for byte, no temporary file is left, the caller learns why,
// and the write goes through once the fault is gone.
#include "Velmoras/platform/AtomicFile.h"
#include "Velmoras/platform/SettingsStore.h"

#include "tests/support/FaultFixtures.h"
#include "tests/support/FixtureTree.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

using namespace Qt::StringLiterals;
using namespace velmoras;
using velmoras::test::FaultyFolder;
using velmoras::test::WriteFault;

namespace {

struct StoreFaultCase {
    const char* name;
    WriteFault fault;
    const char* step;  // the seam step an ioError fails
};

void PrintTo(const StoreFaultCase& c, std::ostream* os) { *os << c.name; }

const QByteArray oldStore = R"({"version": 1, "entries": ["kept"]})";

QByteArray newStore() { return "{\"version\": 1, \"entries\": [\"" + QByteArray(48 * 1024, 'n') + "\"]}"; }

class AtomicFileFaults : public ::testing::TestWithParam<StoreFaultCase> {};

TEST_P(AtomicFileFaults, OldFileStaysWholeAndTheNextWriteGoesThrough) {
    const StoreFaultCase& c = GetParam();
    test::FixtureTree tree;
    FaultyFolder folder(c.fault, tree.path(u"stores"_s));
    if (!folder.ready()) GTEST_SKIP() << folder.skipReason().toStdString();
    folder.setSeamStep(&AtomicFile::faultSeam(), c.step);
    const QString path = folder.path() + u"/quarantine_store.json"_s;
    ASSERT_TRUE(AtomicFile::write(path, oldStore));
    const QByteArray before = test::sha256Of(path);
    ASSERT_TRUE(folder.arm());

    // One attempt under the fault, one once it is gone; the report holds both answers.
    const test::UnprivilegedRun run = folder.run([&path, &before](QByteArray& report, const auto& faultGone) {
        QString error;
        const int failed = AtomicFile::write(path, newStore(), &error) ? 0 : errno;
        // Between the two: the old file whole, nothing beside it.
        const bool untouched = test::sha256Of(path) == before &&
                               test::entriesBelow(QFileInfo(path).path()) == QStringList{u"quarantine_store.json"_s};
        report = QByteArray::number(failed) + (untouched ? " untouched " : " changed ") + error.toUtf8() + '\n';
        faultGone();
        const int second = AtomicFile::write(path, newStore(), &error) ? 0 : errno;
        report += QByteArray::number(second);
        return failed;
    });
    if (!run.ran) GTEST_SKIP() << run.skipReason.toStdString();
    const QList<QByteArray> answers = run.report.split('\n');
    ASSERT_EQ(answers.size(), 2) << run.report.toStdString();
    EXPECT_EQ(run.exitCode, test::writeFaultCode(c.fault)) << run.report.toStdString();
    EXPECT_TRUE(answers.at(0).contains(" untouched ")) << answers.at(0).toStdString();
    EXPECT_FALSE(answers.at(0).endsWith(" untouched ")) << "no reason given";
    EXPECT_EQ(answers.at(1), "0") << "the write after the fault failed";
    EXPECT_EQ(AtomicFile::read(path), newStore());
    EXPECT_EQ(test::entriesBelow(folder.path()), QStringList{u"quarantine_store.json"_s});
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AtomicFileFaults,
    ::testing::Values(StoreFaultCase{"diskFull", WriteFault::diskFull, ""},
                      StoreFaultCase{"readOnly", WriteFault::readOnly, ""},
                      StoreFaultCase{"permissionRefused", WriteFault::permissionRefused, ""},
                      StoreFaultCase{"ioErrorOpening", WriteFault::ioError, "open"},
                      StoreFaultCase{"ioErrorWriting", WriteFault::ioError, "write"},
                      StoreFaultCase{"ioErrorFlushing", WriteFault::ioError, "sync"},
                      StoreFaultCase{"ioErrorReplacing", WriteFault::ioError, "commit"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the settings file -------------------------------------------------------------------------

class SettingsFileFaults : public ::testing::TestWithParam<StoreFaultCase> {};

QVariantMap settingsOnDisk(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object().toVariantMap();
}

TEST_P(SettingsFileFaults, ValuesStayInMemoryAndReachTheFileOnceItCanBeWritten) {
    const StoreFaultCase& c = GetParam();
    test::FixtureTree tree;
    FaultyFolder folder(c.fault, tree.path(u"config"_s));
    if (!folder.ready()) GTEST_SKIP() << folder.skipReason().toStdString();
    folder.setSeamStep(&QSettingsBackend::faultSeam(), c.step);
    const QString path = folder.path() + u"/settings.json"_s;
    {
        QSettingsBackend first(path);
        first.setValue(u"velmora.ui.language"_s, u"french"_s);
        first.sync();
        ASSERT_EQ(first.writeFailure(), 0);
    }
    const QByteArray before = test::sha256Of(path);
    ASSERT_TRUE(folder.arm());

    // The change and its failed write (also the one QSettings makes on its own); then, with the
    // fault gone, one more change: the values kept in memory are all written. What the
    // reporter heard and the file between the two come back in the report.
    const test::UnprivilegedRun run = folder.run([&path, &before](QByteArray& report, const auto& faultGone) {
        QStringList heard;
        SettingsStore::setWriteReporter([&heard](const QString& file, int code) {
            heard.append(QFileInfo(file).fileName() + u':' + QString::number(code));
        });
        QSettingsBackend backend(path);
        backend.setValue(u"velmora.ui.language"_s, u"english"_s);
        backend.setValue(u"velmora.media.history"_s, QString(40 * 1024, u'h'));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        backend.sync();
        const int failure = backend.writeFailure();
        const bool untouched = test::sha256Of(path) == before &&
                               test::entriesBelow(QFileInfo(path).path()) == QStringList{u"settings.json"_s};
        faultGone();
        backend.setValue(u"velmora.cleanup.dryRun"_s, true);
        backend.sync();
        report = QByteArray::number(backend.writeFailure()) + ' ' + (untouched ? "untouched " : "changed ") +
                 heard.join(u',').toUtf8();
        SettingsStore::setWriteReporter({});
        return failure;
    });
    if (!run.ran) GTEST_SKIP() << run.skipReason.toStdString();
    const int code = test::writeFaultCode(c.fault);
    EXPECT_EQ(run.exitCode, code) << run.report.toStdString();
    // Told once of the failure (naming the file and the reason), once of the recovery; the file
    // stayed as it was meanwhile.
    EXPECT_EQ(run.report, "0 untouched settings.json:" + QByteArray::number(code) + ",settings.json:0");
    const QVariantMap onDisk = settingsOnDisk(path);
    EXPECT_EQ(onDisk.value(u"velmora.ui.language"_s).toString(), u"english"_s);
    EXPECT_EQ(onDisk.value(u"velmora.media.history"_s).toString().size(), 40 * 1024);
    EXPECT_TRUE(onDisk.value(u"velmora.cleanup.dryRun"_s).toBool());
    EXPECT_EQ(test::entriesBelow(folder.path()), QStringList{u"settings.json"_s});
}

INSTANTIATE_TEST_SUITE_P(Faults, SettingsFileFaults,
                         ::testing::Values(StoreFaultCase{"diskFull", WriteFault::diskFull, ""},
                                           StoreFaultCase{"readOnly", WriteFault::readOnly, ""},
                                           StoreFaultCase{"permissionRefused", WriteFault::permissionRefused, ""},
                                           StoreFaultCase{"ioError", WriteFault::ioError, "write"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
