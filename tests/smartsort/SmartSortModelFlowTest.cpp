/*
 * Drives a SmartSortModel through whole runs on real files: choosing sources, scanning,
 * organising, undoing, and picking up a run that was cut short. Scans, sorts and undos go on after
 * the call that starts them returns, so the tests pump the event loop with waitFor before they
 * check an outcome; checks placed before the wait look at the state set by the call itself.
 * Interrupted runs are staged by writing the journal directly and renaming files by hand, then
 * asking the model to offer what it finds. Expected texts are French, so the language is set
 * before the model is built.
 */
#include "Velmoras/smartsort/SmartSortModel.h"
#include "Velmoras/smartsort/SubfolderAuditModel.h"
#include "Velmoras/smartsort/engine/SmartSortOrganizer.h"
#include "Velmoras/smartsort/engine/SmartSortSessionJournal.h"
#include "tests/smartsort/SmartSortTestSupport.h"
#include "tests/support/FixtureTree.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Runs the event loop until `done` holds (the guard only stops a hung test).
template <typename F>
bool waitFor(F done) {
    // The limit is 60,000 ms. processEvents returns early when nothing is pending, so the 20 ms
    // only bounds one pass before the condition is tested again.
    QDeadlineTimer guard(60000);
    while (!done() && !guard.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more after the loop, so a condition that comes true just as the guard expires
    // still counts; a real timeout gives false, which the caller's ASSERT_TRUE reports.
    return done();
}

// googletest builds a new fixture object for each test, so the log starts empty and no model is
// shared; only what lies on disk could carry over.
class ModelFlow : public testing::Test {
protected:
    // Whole lines as the model sent them, in order; the callback's bool is dropped. A test can
    // therefore count a line as well as look for it.
    QStringList log;
    // Base of the Downloads, Documents and Pictures folders; write and exists put it in front of
    // the relative path they are given.
    QString home = test::temporaryHome();
    // Created in SetUp rather than here, because the folders must be emptied and the language set
    // first.
    std::unique_ptr<SmartSortModel> model;

    void SetUp() override {
        // Cleared before the test as well as after it, since a run that crashed never reached
        // TearDown and its leftovers would change the file counts.
        QDir(home + u"/Downloads"_s).removeRecursively();
        QDir(home + u"/Documents"_s).removeRecursively();
        QDir(home + u"/Pictures"_s).removeRecursively();
        FeatureContext context;
        // The callback captures the fixture, so the model must not outlive it.
        context.appendLog = [this](const QString& line, bool) { log.append(line); };
        context.languageCode = [] { return u"fr"_s; };
        test::useFrench();
        model = std::make_unique<SmartSortModel>(context);
    }
    void TearDown() override {
        // The model goes first, while the log its callback writes to still exists and before the
        // folders it worked on are deleted.
        model.reset();
        QDir(home + u"/Downloads"_s).removeRecursively();
        QDir(home + u"/Documents"_s).removeRecursively();
        QDir(home + u"/Pictures"_s).removeRecursively();
    }
    // Creates the missing parent folders, then a one-byte file, so a test can only sort by name
    // and extension. A failed ASSERT here leaves just this helper: the failure is recorded but the
    // calling test carries on.
    void write(const QString& relative) {
        QDir().mkpath(QFileInfo(home + u'/' + relative).absolutePath());
        QFile f(home + u'/' + relative);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // True for folders as well as files, which lets the tests check that an undo also removed the
    // folders a run had created.
    bool exists(const QString& relative) const { return QFileInfo::exists(home + u'/' + relative); }
};

TEST_F(ModelFlow, AnalyseOrganiseUndoByFileName) {
    write(u"Downloads/facture_edf_mars.pdf"_s);
    write(u"Downloads/IMG_2023-07-14.jpg"_s);
    write(u"Downloads/README"_s);
    model->chooseSmartSortSourceFolders({home + u"/Downloads"_s});
    // The estimate is worked out after the choice of folders and stays empty until it is ready, so
    // it has to be waited for. README is the one of the three files left out, hence 2.
    ASSERT_TRUE(waitFor([&] { return model->smartSortEstimatedFileCount().has_value(); }));
    EXPECT_EQ(model->smartSortEstimatedFileCount(), 2);

    model->startSmartSortScan();
    // Busy and the scanning step are checked with no event loop pass in between, so the start call
    // must set both before it returns.
    EXPECT_TRUE(model->smartSortScanBusy());
    EXPECT_EQ(model->smartSortWizardStep(), SmartSortWizardStep::scanning);
    model->startSmartSortScan();  // ignored while busy
    ASSERT_TRUE(waitFor([&] { return !model->smartSortScanBusy(); }));
    EXPECT_EQ(model->smartSortWizardStep(), SmartSortWizardStep::reviewResults);
    EXPECT_EQ(model->smartSortTotalFilesFound(), 2);
    EXPECT_EQ(model->smartSortStatusText(), u"2 fichier(s) trouvé(s) dans 2 catégorie(s)."_s);
    EXPECT_DOUBLE_EQ(model->smartSortScanProgress(), 1.0);
    // Shows that the second start was dropped: had it been accepted, the line would have been
    // logged twice.
    EXPECT_EQ(log.count(u"=== Tri Intelligent : scan démarré ==="_s), 1);
    ASSERT_EQ(model->smartSortGroups().size(), 2);

    model->organizeSmartSortFiles();
    ASSERT_TRUE(waitFor([&] { return !model->smartSortOrganizeBusy(); }));
    EXPECT_EQ(model->smartSortWizardStep(), SmartSortWizardStep::summary);
    EXPECT_TRUE(model->smartSortUndoAvailable());
    // The target comes from the file name alone: "facture" and "edf" give Factures/EDF, and
    // 2023-07-14 gives the month folder Photos 2023-07.
    EXPECT_TRUE(exists(u"Documents/Factures/EDF/facture_edf_mars.pdf"_s));
    EXPECT_TRUE(exists(u"Pictures/Photos/Photos 2023-07/IMG_2023-07-14.jpg"_s));
    EXPECT_FALSE(exists(u"Downloads/facture_edf_mars.pdf"_s));
    // The text goes on after the comma, so only its beginning is compared.
    EXPECT_TRUE(model->smartSortOrganizeStatusText().startsWith(u"2 fichier(s) organisé(s), "_s));

    // The audit works from a raw pointer to the model, so the model must stay alive until it ends.
    // Waiting for it here also keeps it from overlapping with the undo, which moves the same
    // files.
    SubfolderAuditModel audit(FeatureContext{});
    audit.startSubfolderAudit(model.get());
    ASSERT_TRUE(waitFor([&] { return !audit.subfolderAuditBusy(); }));

    model->undoSmartSortOrganize();
    ASSERT_TRUE(waitFor([&] { return !model->smartSortUndoBusy(); }));
    EXPECT_TRUE(exists(u"Downloads/facture_edf_mars.pdf"_s));
    EXPECT_TRUE(exists(u"Downloads/IMG_2023-07-14.jpg"_s));
    EXPECT_FALSE(exists(u"Documents/Factures"_s));       // created by the run, now empty: removed
    EXPECT_FALSE(exists(u"Pictures/Photos"_s));
    EXPECT_EQ(model->smartSortOrganizeStatusText(), u"2 fichier(s) restauré(s)."_s);
    // A finished undo uses up the offer, so the same run cannot be undone twice.
    EXPECT_FALSE(model->smartSortUndoAvailable());
    EXPECT_TRUE(log.contains(u"Annulation terminée : 2 restauré(s), 0 erreur(s)."_s));
}

TEST_F(ModelFlow, EmptyScanAndCancelAndStartOver) {
    model->startSmartSortScan();  // no source folder: collects nothing
    ASSERT_TRUE(waitFor([&] { return !model->smartSortScanBusy(); }));
    // With nothing to review, the wizard skips reviewResults and goes straight to the summary.
    // Progress stays at 0.0, yet the state is Completed: an empty scan is not an error.
    EXPECT_EQ(model->smartSortWizardStep(), SmartSortWizardStep::summary);
    EXPECT_DOUBLE_EQ(model->smartSortScanProgress(), 0.0);
    EXPECT_EQ(model->smartSortStatusText(), u"Aucun fichier à trier trouvé."_s);
    ASSERT_TRUE(model->smartSortScanState().is<SmartSortScanState::Completed>());

    // Makes f0.pdf to f199.pdf. The exact total matters after the second scan: results arriving
    // late from the cancelled one would show up as a number other than 200.
    for (int i = 0; i < 200; ++i) write(u"Downloads/f"_s + QString::number(i) + u".pdf"_s);
    model->chooseSmartSortSourceFolders({home + u"/Downloads"_s});
    model->startSmartSortScan();
    // Cancelling takes effect inside the call: no event is processed before the checks, so busy,
    // status text and wizard step must already be reset.
    model->cancelSmartSortScan();
    EXPECT_FALSE(model->smartSortScanBusy());
    EXPECT_EQ(model->smartSortStatusText(), u"Analyse annulée."_s);
    EXPECT_EQ(model->smartSortWizardStep(), SmartSortWizardStep::chooseFolders);
    // A new scan at once: the cancelled one's wind-down never reaches it.
    model->startSmartSortScan();
    ASSERT_TRUE(waitFor([&] { return !model->smartSortScanBusy(); }));
    EXPECT_EQ(model->smartSortTotalFilesFound(), 200);
    model->resetSmartSortWizard();
    EXPECT_TRUE(model->smartSortGroups().isEmpty());
    EXPECT_EQ(model->smartSortWizardStep(), SmartSortWizardStep::chooseFolders);
}

TEST_F(ModelFlow, InterruptedRunIsOfferedForUndoAtStart) {
    write(u"Downloads/a.pdf"_s);
    // The journal has to lie in the model's own store directory under its own file name, because
    // that is where the model looks for an unfinished session.
    const QString store = *SmartSortModel::smartSortStoreDirectory();
    SmartSortSessionJournal journal(store + u'/' + smartSortJournalFileName);
    const QUuid session = QUuid::createUuid();
    // Same order as a real run: open the session, record the intent, then move. No end is
    // recorded, which leaves the session unfinished.
    ASSERT_TRUE(journal.beginSession(session, {home + u"/Downloads"_s}));
    const QString target = home + u"/Documents/Notes/a.pdf"_s;
    // The last argument lists the folders the run is going to create; the undo later removes
    // Documents/Notes once it is empty.
    ASSERT_TRUE(journal.recordIntent(session, {{{QUuid::createUuid(), home + u"/Downloads/a.pdf"_s, target, {}, QDateTime::currentDateTimeUtc()},
                                                SmartSortFileCategory::documents}},
                                     {home + u"/Documents/Notes"_s}));
    QDir().mkpath(home + u"/Documents/Notes"_s);
    ASSERT_TRUE(QFile::rename(home + u"/Downloads/a.pdf"_s, target));  // moved, then the crash

    model->offerUnfinishedSmartSortSession();
    // The journal holds only the intent. The move counts as done because the file is found at its
    // target.
    ASSERT_EQ(model->smartSortMoveRecords().size(), 1);
    EXPECT_TRUE(model->smartSortUndoAvailable());
    EXPECT_EQ(model->smartSortWizardStep(), SmartSortWizardStep::summary);
    model->undoSmartSortOrganize();
    ASSERT_TRUE(waitFor([&] { return !model->smartSortUndoBusy(); }));
    EXPECT_TRUE(exists(u"Downloads/a.pdf"_s));
    EXPECT_FALSE(exists(u"Documents/Notes"_s));
    // Offered once: the next start finds nothing.
    SmartSortModel again(FeatureContext{});
    // A second model on the same store plays the next start; the completed undo has closed the
    // session.
    again.offerUnfinishedSmartSortSession();
    EXPECT_TRUE(again.smartSortMoveRecords().isEmpty());
}

// A photo whose name gives no date goes into the pictures' "Photos" folder, never loose into the
// pictures folder itself, which gets no index or about file and so is scanned again later.
TEST_F(ModelFlow, AnUndatedPhotoGoesIntoThePhotosFolder) {
    write(u"Downloads/IMG_1234.jpg"_s);
    model->chooseSmartSortSourceFolders({home + u"/Downloads"_s});
    model->startSmartSortScan();
    ASSERT_TRUE(waitFor([&] { return !model->smartSortScanBusy(); }));
    ASSERT_EQ(model->smartSortTotalFilesFound(), 1);
    model->organizeSmartSortFiles();
    ASSERT_TRUE(waitFor([&] { return !model->smartSortOrganizeBusy(); }));
    EXPECT_TRUE(exists(u"Pictures/Photos/IMG_1234.jpg"_s));
    // The index is written into the folder that received the photo, and not into its parent.
    EXPECT_TRUE(exists(u"Pictures/Photos/.velmora-index.json"_s));
    EXPECT_FALSE(exists(u"Pictures/IMG_1234.jpg"_s));
    EXPECT_FALSE(exists(u"Pictures/.velmora-index.json"_s));
    EXPECT_FALSE(exists(u"Pictures/_À propos de ce dossier.txt"_s));

    // A photo lying in the pictures folder is still found by a later scan.
    model->resetSmartSortWizard();
    write(u"Pictures/DSC_0042.JPG"_s);
    model->chooseSmartSortSourceFolders({home + u"/Pictures"_s});
    // Downloads was chosen earlier in this test, so it is taken out to leave Pictures as the only
    // source.
    model->removeSmartSortSourceFolder(home + u"/Downloads"_s);
    model->startSmartSortScan();
    ASSERT_TRUE(waitFor([&] { return !model->smartSortScanBusy(); }));
    // Only DSC_0042.JPG is counted, its upper-case extension being accepted. IMG_1234.jpg lies in
    // Photos, which has an index, and is not collected again.
    EXPECT_EQ(model->smartSortTotalFilesFound(), 1);
}

// The summary of an interrupted run says what it did (moved, tagged, of how many), and its undo
// stays offered when the user leaves the tab or restarts the wizard, until it is dismissed.
TEST_F(ModelFlow, AnInterruptedRunStaysOfferedUntilDismissed) {
    write(u"Downloads/a.pdf"_s);
    write(u"Downloads/b.pdf"_s);
    write(u"Downloads/c.pdf"_s);
    const QString store = *SmartSortModel::smartSortStoreDirectory();
    {
        // Lives only inside this block, like the process that crashed, so the model reads what was
        // left on disk.
        SmartSortSessionJournal journal(store + u'/' + smartSortJournalFileName);
        const QUuid session = QUuid::createUuid();
        // The 3 is the planned number of files, which comes back below as
        // smartSortInterruptedPlannedCount.
        ASSERT_TRUE(journal.beginSession(session, {home + u"/Downloads"_s}, 3));
        QList<SmartSortJournalMove> moves;
        for (const QString& name : {u"a.pdf"_s, u"b.pdf"_s, u"c.pdf"_s})
            moves.append({{QUuid::createUuid(), home + u"/Downloads/"_s + name, home + u"/Documents/Notes/"_s + name,
                           {u"Documents"_s, u"Notes"_s}, QDateTime::currentDateTimeUtc()},
                          SmartSortFileCategory::documents});
        // All three moves are announced before the first rename, so the journal alone cannot tell
        // how far the run got.
        ASSERT_TRUE(journal.recordIntent(session, moves, {home + u"/Documents/Notes"_s}));
        QDir().mkpath(home + u"/Documents/Notes"_s);
        for (const QString& name : {u"a.pdf"_s, u"b.pdf"_s})  // two moved, then the crash
            ASSERT_TRUE(QFile::rename(home + u"/Downloads/"_s + name, home + u"/Documents/Notes/"_s + name));
    }
    model->offerUnfinishedSmartSortSession();
    EXPECT_EQ(model->smartSortInterruptedRun(), u"organize"_s);
    EXPECT_EQ(model->smartSortInterruptedPlannedCount(), 3);
    // Points into the model's current state, so it must be read before the resets below can
    // replace that state.
    const auto* done = std::get_if<SmartSortScanState::OrganizeCompleted>(&model->smartSortScanState().value);
    ASSERT_TRUE(done);
    // a.pdf and b.pdf are found at their targets and count as moved; c.pdf is still in Downloads,
    // so the summary says 2 of the 3 planned.
    EXPECT_EQ(done->movedCount, 2);
    EXPECT_EQ(done->taggedCount, 2);

    model->resetSmartSortOnTabLeave();
    model->resetSmartSortWizard();
    EXPECT_TRUE(model->smartSortUndoAvailable());
    EXPECT_EQ(model->smartSortMoveRecords().size(), 2);
    EXPECT_EQ(model->smartSortWizardStep(), SmartSortWizardStep::summary);

    // Dismissing drops the records and closes the session without moving anything: a.pdf stays in
    // Notes, and c.pdf, which was never moved, stays in Downloads.
    model->dismissInterruptedSmartSortRun();
    EXPECT_FALSE(model->smartSortUndoAvailable());
    EXPECT_TRUE(model->smartSortMoveRecords().isEmpty());
    EXPECT_TRUE(model->smartSortInterruptedRun().isEmpty());
    EXPECT_EQ(model->smartSortWizardStep(), SmartSortWizardStep::chooseFolders);
    EXPECT_TRUE(log.contains(u"Tri Intelligent : tri interrompu conservé tel quel."_s));
    EXPECT_TRUE(exists(u"Documents/Notes/a.pdf"_s));  // kept where the run put it
    EXPECT_TRUE(exists(u"Downloads/c.pdf"_s));
    // Dismissed for good: the next start offers nothing.
    SmartSortModel again(FeatureContext{});
    again.offerUnfinishedSmartSortSession();
    EXPECT_TRUE(again.smartSortMoveRecords().isEmpty());
    EXPECT_TRUE(again.smartSortInterruptedRun().isEmpty());
}

// The user goes back from the offer's summary, analyses and organises again: the new run keeps
// its own state while it moves (busy, its groups, the organising step) and ends on its summary
// with its own records; the interrupted run is closed, its files left where it put them.
TEST_F(ModelFlow, ANewSortStartedWhileAnInterruptedRunIsOfferedRunsToItsSummary) {
    // a.pdf belongs to the interrupted run; the invoice is what the new run will find.
    write(u"Downloads/a.pdf"_s);
    write(u"Downloads/facture_edf_2024.pdf"_s);
    const QString store = *SmartSortModel::smartSortStoreDirectory();
    {
        SmartSortSessionJournal journal(store + u'/' + smartSortJournalFileName);
        const QUuid session = QUuid::createUuid();
        ASSERT_TRUE(journal.beginSession(session, {home + u"/Downloads"_s}, 1));
        const QList<SmartSortJournalMove> moves{{{QUuid::createUuid(), home + u"/Downloads/a.pdf"_s,
                                                  home + u"/Documents/Notes/a.pdf"_s, {}, QDateTime::currentDateTimeUtc()},
                                                 SmartSortFileCategory::documents}};
        ASSERT_TRUE(journal.recordIntent(session, moves, {home + u"/Documents/Notes"_s}));
        QDir().mkpath(home + u"/Documents/Notes"_s);
        ASSERT_TRUE(QFile::rename(home + u"/Downloads/a.pdf"_s, home + u"/Documents/Notes/a.pdf"_s));
    }
    model->offerUnfinishedSmartSortSession();
    ASSERT_TRUE(model->interruptedRunOffered());

    model->setSmartSortWizardStep(SmartSortWizardStep::chooseFolders);  // the summary's "back"
    model->chooseSmartSortSourceFolders({home + u"/Downloads"_s});
    model->startSmartSortScan();
    ASSERT_TRUE(waitFor([&] { return !model->smartSortScanBusy(); }));
    ASSERT_FALSE(model->smartSortGroups().isEmpty());
    // Kept as a copy, so that it can be compared with the model's groups once organising has
    // started.
    const SmartSortGroupList groups = model->smartSortGroups();

    model->organizeSmartSortFiles();
    // No event is processed between the start and these checks, so they see the new run under way:
    // still on the confirm step, with its groups intact and the old offer already withdrawn.
    EXPECT_TRUE(model->smartSortOrganizeBusy());
    EXPECT_EQ(model->smartSortWizardStep(), SmartSortWizardStep::confirm);
    EXPECT_EQ(model->smartSortGroups(), groups);
    EXPECT_FALSE(model->interruptedRunOffered());
    EXPECT_TRUE(log.contains(u"Tri Intelligent : tri interrompu conservé tel quel."_s));
    ASSERT_TRUE(waitFor([&] { return !model->smartSortOrganizeBusy(); }));
    EXPECT_EQ(model->smartSortWizardStep(), SmartSortWizardStep::summary);
    // One record, and it is the invoice's: the interrupted run's move of a.pdf must not be mixed
    // in, or an undo would also take back a file the user chose to leave.
    ASSERT_EQ(model->smartSortMoveRecords().size(), 1);
    EXPECT_EQ(model->smartSortMoveRecords().first().originalPath, home + u"/Downloads/facture_edf_2024.pdf"_s);
    EXPECT_TRUE(model->smartSortUndoAvailable());
    EXPECT_FALSE(exists(u"Downloads/facture_edf_2024.pdf"_s));
    EXPECT_TRUE(exists(u"Documents/Notes/a.pdf"_s));
}

}  // namespace
