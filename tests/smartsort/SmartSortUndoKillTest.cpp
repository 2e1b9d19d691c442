// The undo of 5,000 sorted files, killed with SIGKILL at chosen points in a process of its own
// (this test program run again, doing what the model's undo does), then the next start: it offers
// to finish the undo, and finishing it puts every file back, as sha256sum checks against the list
// it made before the sort. The kill points are reached through the undo's own seams: its journal's
// write steps and the count of records dealt with.
#include "Velmoras/smartsort/SmartSortModel.h"
#include "Velmoras/smartsort/engine/SmartSortSessionJournal.h"
#include "Velmoras/smartsort/engine/SmartSortUndo.h"
#include "Velmoras/platform/FileTags.h"
#include "tests/support/KillPointChild.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

const char* const kChildRequest = "VELMORAS_TEST_UNDO_CHILD_REQUEST";
constexpr int kFiles = 5000;

template <typename F>
bool waitFor(F done, int ms = 120000) {
    QDeadlineTimer guard(ms);
    while (!done() && !guard.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The run again of this program: it undoes what the request file says and stops for good at the
// kill point, after saying so on its standard output.
TEST(UndoKillChild, UndoesUntilTheKillPoint) {
    const QString requestPath = qEnvironmentVariable(kChildRequest);
    if (requestPath.isEmpty()) GTEST_SKIP() << "run by SmartSortUndoKill";
    QFile file(requestPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    SmartSortUndoRequest request;
    for (const QJsonValue& v : o.value(u"records"_s).toArray()) {
        const QJsonArray a = v.toArray();
        QStringList tags;
        for (const QJsonValue& t : a[2].toArray()) tags.append(t.toString());
        request.records.append({QUuid::createUuid(), a[0].toString(), a[1].toString(), tags, QDateTime::currentDateTimeUtc()});
    }
    for (const QJsonValue& v : o.value(u"created"_s).toArray()) request.createdFolders.append(v.toString());
    for (const QJsonValue& v : o.value(u"sources"_s).toArray()) request.sourceFolders.append(v.toString());
    request.storeDirectory = o.value(u"store"_s).toString();
    request.folders = HomeFolders::resolve(HomeFolders::layout(), o.value(u"home"_s).toString());
    request.french = true;
    const int killStep = o.value(u"journalStep"_s).toInt(-1);
    const int killOccurrence = o.value(u"occurrence"_s).toInt(0);
    const int killHandled = o.value(u"handled"_s).toInt(-1);
    const auto stopHere = [] {
        std::fputs("KILL-POINT\n", stdout);
        std::fflush(stdout);
        for (;;) ::pause();
    };
    int seen = 0;
    SmartSortUndoHooks hooks;
    hooks.handled = [&](int k, int) {
        if (k == killHandled) stopHere();
    };
    hooks.journalStep = [&](JournalWriteStep step) {
        if (static_cast<int>(step) == killStep && ++seen == killOccurrence) stopHere();
    };
    smartSortUndo(request, {}, hooks);
    std::fputs("UNDO-FINISHED\n", stdout);
    std::fflush(stdout);
}

struct KillCase {
    const char* name;
    // Where the undo is killed: the n-th time its journal reaches a write step, or once k records
    // were dealt with.
    JournalWriteStep step = JournalWriteStep::beforeWrite;
    int occurrence = 0;
    int handled = -1;
    bool offered = true;  // whether the next start offers to finish it
};

class SmartSortUndoKill : public testing::TestWithParam<KillCase> {
protected:
    QString home = test::temporaryHome();
    QString store;
    QStringList log;

    void SetUp() override {
        for (const QString& folder : {u"Downloads"_s, u"Documents"_s, u"Pictures"_s})
            QDir(home + u'/' + folder).removeRecursively();
        store = *SmartSortModel::smartSortStoreDirectory();
        QDir(store).removeRecursively();
        QDir().mkpath(store);
    }
    void TearDown() override {
        for (const QString& folder : {u"Downloads"_s, u"Documents"_s, u"Pictures"_s})
            QDir(home + u'/' + folder).removeRecursively();
        QFile::remove(home + u"/manifest.sha256"_s);
    }

    std::unique_ptr<SmartSortModel> makeModel() {
        FeatureContext context;
        context.appendLog = [this](const QString& line, bool) { log.append(line); };
        context.languageCode = [] { return u"fr"_s; };
        return std::make_unique<SmartSortModel>(context);
    }

    // Runs a command of the system, in the home folder; its exit code.
    int run(const QString& command) {
        QProcess p;
        p.setWorkingDirectory(home);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(u"/bin/sh"_s, {u"-c"_s, command});
        if (!p.waitForFinished(120000)) return -1;
        lastOutput = QString::fromUtf8(p.readAll());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }
    QString lastOutput;

    int filesUnder(const QString& relative) const {
        int n = 0;
        for (QDirIterator it(home + u'/' + relative, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext(); it.next())
            ++n;
        return n;
    }
};

TEST_P(SmartSortUndoKill, TheNextStartPutsBackEveryFileStillAway) {
    const KillCase& c = GetParam();
    if (QStandardPaths::findExecutable(u"sha256sum"_s).isEmpty()) GTEST_SKIP() << "sha256sum is not installed";

    // 5,000 files of their own content, listed by sha256sum before anything moves.
    const QString downloads = home + u"/Downloads"_s;
    QDir().mkpath(downloads);
    SmartSortGroup invoices;
    invoices.category = SmartSortFileCategory::documents;
    invoices.suggestedFolderName = u"EDF"_s;
    SmartSortGroup photos;
    photos.category = SmartSortFileCategory::images;
    photos.suggestedFolderName = u"Photos"_s;
    const QStringList destinations{home + u"/Documents/Factures/EDF"_s, home + u"/Documents/Factures/EDF/2024"_s,
                                   home + u"/Pictures/Photos"_s, home + u"/Pictures/Photos/Photos 2023-07"_s};
    for (int i = 0; i < kFiles; ++i) {
        const bool document = i % 2 == 0;
        const QString name = document ? u"facture_edf_"_s + QString::number(i) + u".pdf"_s : u"IMG_"_s + QString::number(i) + u".jpg"_s;
        QFile f(downloads + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("file ") + QByteArray::number(i) + QByteArray(i % 97, 'x'));
        f.close();
        SmartSortFileItem item;
        item.path = downloads + u'/' + name;
        item.fileName = name;
        item.category = document ? SmartSortFileCategory::documents : SmartSortFileCategory::images;
        item.destinationPath = destinations[i % 4];
        if (document) item.semanticPrediction = SmartSortNamePrediction::invoices;
        (document ? invoices : photos).items.append(item);
    }
    ASSERT_EQ(run(u"cd Downloads && find . -type f | sort | xargs -d '\\n' sha256sum > ../manifest.sha256"_s), 0) << lastOutput.toStdString();

    // The sort, as the application runs it.
    auto model = makeModel();
    model->chooseSmartSortSourceFolders({downloads});
    model->publishSmartSortGroups({invoices, photos});
    model->organizeSmartSortFiles();
    ASSERT_TRUE(waitFor([&] { return !model->smartSortOrganizeBusy(); }));
    ASSERT_EQ(model->smartSortMoveRecords().size(), kFiles);
    ASSERT_EQ(filesUnder(u"Downloads"_s), 0);
    const bool tagged = FileTags::read(model->smartSortMoveRecords().first().destinationPath).has_value();

    // Its undo, in a process of its own, killed at the chosen point.
    QJsonArray records;
    for (const SmartSortMoveRecord& r : model->smartSortMoveRecords())
        records.append(QJsonArray{r.originalPath, r.destinationPath, QJsonArray::fromStringList(r.appliedTags)});
    const QJsonObject request{{u"records"_s, records},
                              {u"created"_s, QJsonArray::fromStringList(model->smartSortCreatedFolders())},
                              {u"sources"_s, QJsonArray::fromStringList(model->smartSortSourceFolders())},
                              {u"store"_s, store},
                              {u"home"_s, home},
                              {u"journalStep"_s, c.handled < 0 ? static_cast<int>(c.step) : -1},
                              {u"occurrence"_s, c.occurrence},
                              {u"handled"_s, c.handled}};
    model.reset();  // that instance is gone with the kill
    const test::KilledChild child = test::runChildUntilItsKillPoint(home + u"/undo-request.json"_s, request, kChildRequest,
                                                                    u"UndoKillChild.*"_s, "UNDO-FINISHED", 120000);
    ASSERT_TRUE(child.started);
    ASSERT_TRUE(child.reachedKillPoint) << "the kill point was not reached: " << child.output.constData();
    ASSERT_TRUE(child.ended);
    EXPECT_EQ(child.exitStatus, QProcess::CrashExit);
    const int backBeforeRestart = filesUnder(u"Downloads"_s);
    RecordProperty("filesBackWhenKilled", backBeforeRestart);

    // The next start.
    auto restarted = makeModel();
    restarted->offerUnfinishedSmartSortSession();
    if (!c.offered) {
        EXPECT_TRUE(restarted->smartSortInterruptedRun().isEmpty());
        EXPECT_TRUE(restarted->smartSortMoveRecords().isEmpty());
    } else {
        ASSERT_EQ(restarted->smartSortInterruptedRun(), u"undo"_s);
        EXPECT_EQ(restarted->smartSortMoveRecords().size(), kFiles);
        EXPECT_EQ(restarted->smartSortInterruptedBackCount(), backBeforeRestart);
        EXPECT_EQ(restarted->smartSortInterruptedAwayCount(), kFiles - backBeforeRestart);
        EXPECT_EQ(restarted->smartSortWizardStep(), SmartSortWizardStep::summary);
        EXPECT_TRUE(restarted->smartSortUndoAvailable());
        // Leaving the tab keeps the offer.
        restarted->resetSmartSortOnTabLeave();
        EXPECT_TRUE(restarted->smartSortUndoAvailable());
        restarted->undoSmartSortOrganize();
        ASSERT_TRUE(waitFor([&] { return !restarted->smartSortUndoBusy(); }));
        EXPECT_TRUE(log.contains(u"Annulation terminée : "_s + QString::number(kFiles) + u" restauré(s), 0 erreur(s)."_s))
            << log.join(u'\n').toStdString();
    }

    if (c.offered || backBeforeRestart == kFiles) {
        // Every file is back, byte for byte, and nothing of the sort is left.
        EXPECT_EQ(run(u"cd Downloads && sha256sum --strict --quiet -c ../manifest.sha256"_s), 0) << lastOutput.toStdString();
        EXPECT_EQ(filesUnder(u"Downloads"_s), kFiles);
        EXPECT_FALSE(QFileInfo::exists(home + u"/Documents/Factures"_s));
        EXPECT_FALSE(QFileInfo::exists(home + u"/Pictures/Photos"_s));
        // The run's tags went with the undo (read by getfattr, where the file system keeps them).
        if (tagged && !QStandardPaths::findExecutable(u"getfattr"_s).isEmpty()) {
            run(u"getfattr -R -d -m - Downloads 2>/dev/null | grep -c user.xdg.tags"_s);
            EXPECT_EQ(lastOutput.trimmed(), u"0"_s);
        }
    } else {
        // Killed before the undo was on the disk: it never began, every file is still sorted.
        EXPECT_EQ(backBeforeRestart, 0);
        EXPECT_EQ(filesUnder(u"Documents/Factures"_s) + filesUnder(u"Pictures/Photos"_s) -
                      4 * 2 /* the about file and the index of each folder */,
                  kFiles);
    }
    // Finished or never begun: the start after finds nothing more.
    auto again = makeModel();
    again->offerUnfinishedSmartSortSession();
    EXPECT_TRUE(again->smartSortInterruptedRun().isEmpty());
}

// A fresh journal writes its header (write, sync, folder sync), then each record (write, sync):
// the undo's own record, then its folders' states once the files are dealt with, then its close.
INSTANTIATE_TEST_SUITE_P(
    KillPoints, SmartSortUndoKill,
    testing::Values(KillCase{"BeforeTheUndoIsOnDisk", JournalWriteStep::afterSync, 1, -1, false},
                    KillCase{"RightAfterTheUndoIsOnDisk", JournalWriteStep::afterSync, 2, -1, true},
                    KillCase{"AfterTwoThousandFiles", JournalWriteStep::beforeWrite, 0, 2000, true},
                    KillCase{"AfterTheLastFile", JournalWriteStep::beforeWrite, 0, kFiles, true},
                    KillCase{"WithTheFolderStatesOnDisk", JournalWriteStep::afterSync, 3, -1, true},
                    KillCase{"WhileTheUndoIsClosed", JournalWriteStep::afterWrite, 4, -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
