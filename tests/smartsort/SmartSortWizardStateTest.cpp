// The smart-sort wizard's screen state on a real smart-sort model: the folder step's modes and
// pickers, the estimate, the results step's filters and marks, the summary's appearance and the
// audit card's re-sort.
#include "tests/smartsort/SmartSortWizardTestSupport.h"
#include "Velmoras/core/files/FileMover.h"
#include "Velmoras/smartsort/engine/SmartSortSessionJournal.h"
#include "tests/support/FaultFixtures.h"

#include "Velmoras/model/ByteCountFormatter.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;

namespace {

QStringList displays(const QVariantList& rows) {
    QStringList out;
    for (const QVariant& row : rows) out.append(row.toMap().value(u"display"_s).toString());
    return out;
}

TEST(WizardFolderStepTest, ModeCardsResetTheListAndTheRootOnlySwitch) {
    WizardFixture f;
    f.write(u"Downloads/a.pdf"_s);
    f.write(u"Music/b.mp3"_s);
    f.wizard.folderStepAppear();
    EXPECT_EQ(displays(f.wizard.sourceRows()), (QStringList{u"~/Downloads"_s, u"~/Music"_s}));

    // Manual selection with two folders and "Root files only", then personal, then manual again.
    f.wizard.useManualSelection();
    EXPECT_TRUE(f.model->smartSortSourceFolders().isEmpty());
    EXPECT_FALSE(f.wizard.analyseEnabled());
    f.wizard.chooseSourceFolders();
    f.picker.answer(FolderPicker::Outcome::chosen, {f.home + u"/Downloads"_s, f.home + u"/Music"_s});
    f.wizard.setRootFilesOnly(true);
    f.wizard.usePersonalFolders();
    EXPECT_FALSE(f.wizard.rootFilesOnly());
    f.wizard.useManualSelection();
    EXPECT_TRUE(f.wizard.sourceRows().isEmpty());
    EXPECT_FALSE(f.wizard.rootFilesOnly());
    // Appearing again in manual mode does not refill the list.
    f.wizard.folderStepAppear();
    EXPECT_TRUE(f.wizard.sourceRows().isEmpty());
}

// The personal-folders card names the folders a personal sort reads as this desktop names them
// on disk (its videos folder, never "Movies" when it has another name), the same in both
// languages; the macOS home layout keeps its own names.
TEST(WizardFolderStepTest, ThePersonalFoldersSubtitleNamesTheFoldersAsOnDisk) {
    WizardFixture f;
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString config = configHome.startsWith(u'/') ? configHome : f.home + u"/.config"_s;
    QDir().mkpath(config);
    QFile dirs(config + u"/user-dirs.dirs"_s);
    ASSERT_FALSE(dirs.exists()) << "the test home already has a user-dirs.dirs";
    // The layout and the file are this test's only.
    struct Restore {
        QFile& dirs;
        ~Restore() {
            dirs.remove();
            HomeFolders::setLayoutForTesting(std::nullopt);
        }
    } restore{dirs};
    const auto writeDirs = [&](const QByteArray& text) {
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly | QIODevice::Truncate));
        dirs.write(text);
        dirs.close();
    };
    struct Table {
        QByteArray file;
        QString subtitle;
    };
    const QList<Table> tables{
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Pictures\"\nXDG_VIDEOS_DIR=\"$HOME/Videos\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n",
         u"Desktop, Documents, Downloads, Pictures, Videos, Music"_s},
        {"XDG_DESKTOP_DIR=\"$HOME/Bureau\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_DOWNLOAD_DIR=\"$HOME/T\xc3\xa9l\xc3\xa9" "chargements\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Images\"\nXDG_VIDEOS_DIR=\"$HOME/Vid\xc3\xa9os\"\nXDG_MUSIC_DIR=\"$HOME/Musique\"\n",
         u"Bureau, Documents, Téléchargements, Images, Vidéos, Musique"_s},
    };
    HomeFolders::setLayoutForTesting(HomeFolderLayout::xdg);
    for (const Table& table : tables) {
        writeDirs(table.file);
        for (const char* language : {"en", "fr"}) {
            f.language = QString::fromLatin1(language);
            EXPECT_EQ(f.wizard.personalFoldersSubtitle(), table.subtitle) << language;
        }
    }
    HomeFolders::setLayoutForTesting(HomeFolderLayout::macOS);
    EXPECT_EQ(f.wizard.personalFoldersSubtitle(), u"Desktop, Documents, Downloads, Pictures, Movies, Music"_s);
}

TEST(WizardFolderStepTest, PersonalModeWithoutFoldersStillAnalyses) {
    WizardFixture f;
    EXPECT_TRUE(f.wizard.analyseEnabled());
    f.wizard.analyse();
    EXPECT_TRUE(f.model->smartSortSourceFolders().isEmpty());
    EXPECT_NE(f.model->smartSortWizardStep(), SmartSortWizardStep::chooseFolders);
    f.waitIdle();
    EXPECT_TRUE(f.wizard.noSortingNeeded());
}

TEST(WizardFolderStepTest, PickerAnswersCancelDuplicatesAndOnePanelAtATime) {
    WizardFixture f(true);
    f.write(u"Work/a.pdf"_s);
    f.wizard.useManualSelection();
    f.wizard.chooseSourceFolders();
    ASSERT_EQ(f.picker.requests.size(), 1);
    EXPECT_EQ(f.picker.requests[0].title, u"Sélectionnez les dossiers à trier"_s);
    EXPECT_TRUE(f.picker.requests[0].multiple);
    f.wizard.chooseSourceFolders();  // a second press while the panel is open
    EXPECT_EQ(f.picker.requests.size(), 1);
    f.picker.answer(FolderPicker::Outcome::cancelled);
    EXPECT_TRUE(f.model->smartSortSourceFolders().isEmpty());

    f.wizard.chooseSourceFolders();
    f.picker.answer(FolderPicker::Outcome::chosen, {f.home + u"/Work"_s});
    f.wizard.chooseSourceFolders();
    f.picker.answer(FolderPicker::Outcome::chosen, {f.home + u"/Work"_s});
    EXPECT_EQ(f.model->smartSortSourceFolders(), QStringList{f.home + u"/Work"_s});

    // Exclusions are kept in the settings; the fallback dialog takes only local folders.
    f.wizard.chooseExcludedFolders();
    EXPECT_EQ(f.picker.requests.constLast().acceptLabel, u"Exclure"_s);
    f.picker.answer(FolderPicker::Outcome::unavailable);
    EXPECT_EQ(f.wizard.folderDialogRequest(), u"excluded"_s);
    f.wizard.chooseSourceFolders();  // refused while the dialog is up
    EXPECT_EQ(f.picker.requests.size(), 4);
    f.wizard.folderDialogAccepted({QUrl(u"https://example.org/x"_s), QUrl::fromLocalFile(f.home + u"/Work/../Work"_s)});
    EXPECT_TRUE(f.wizard.folderDialogRequest().isEmpty());
    EXPECT_EQ(f.model->smartSortExcludedFolders(), QStringList{f.home + u"/Work"_s});
    f.wizard.removeExcludedFolder(f.home + u"/Work"_s);
    EXPECT_TRUE(f.model->smartSortExcludedFolders().isEmpty());
}

TEST(WizardFolderStepTest, EstimateFollowsRootOnlyAndExclusions) {
    WizardFixture f(true);
    f.write(u"Work/top.pdf"_s);
    f.write(u"Work/inner/deep.pdf"_s);
    f.write(u"Work/skip/other.pdf"_s);
    f.model->setSmartSortScanDepth(SmartSortScanDepth::unlimited);
    f.wizard.useManualSelection();
    f.wizard.chooseSourceFolders();
    f.picker.answer(FolderPicker::Outcome::chosen, {f.home + u"/Work"_s});
    const auto settlesAt = [&f](const QString& text) { return waitUntil([&] { return f.wizard.estimateText() == text; }); };
    EXPECT_TRUE(settlesAt(u"≈ 3 fichiers à analyser"_s));
    f.wizard.setRootFilesOnly(true);
    EXPECT_TRUE(settlesAt(u"≈ 1 fichier à analyser"_s));
    f.wizard.setRootFilesOnly(false);
    EXPECT_TRUE(settlesAt(u"≈ 3 fichiers à analyser"_s));
    f.wizard.chooseExcludedFolders();
    f.picker.answer(FolderPicker::Outcome::chosen, {f.home + u"/Work/skip"_s});
    EXPECT_TRUE(settlesAt(u"≈ 2 fichiers à analyser"_s));
    f.wizard.removeExcludedFolder(f.home + u"/Work/skip"_s);
    EXPECT_TRUE(settlesAt(u"≈ 3 fichiers à analyser"_s));
}

TEST(WizardResultsStepTest, FiltersChipsMarksAndStepChanges) {
    WizardFixture f;
    f.model->publishSmartSortGroups(
        {groupOf(SmartSortFileCategory::documents, u"Factures"_s, {{u"facture.pdf"_s, 100}}),
         groupOf(SmartSortFileCategory::images, u"Photos"_s, {{u"beach.jpg"_s, 200}, {u"sea.jpg"_s, 300}})});
    f.model->setSmartSortWizardStep(SmartSortWizardStep::reviewResults);
    EXPECT_EQ(f.wizard.visibleGroups().size(), 2);
    QVariantList chips = f.wizard.categoryChips();
    ASSERT_EQ(chips.size(), 3);
    EXPECT_EQ(chips[0].toMap().value(u"title"_s), u"All"_s);
    EXPECT_EQ(chips[0].toMap().value(u"count"_s), u"3"_s);
    EXPECT_TRUE(chips[0].toMap().value(u"selected"_s).toBool());
    EXPECT_EQ(chips[1].toMap().value(u"title"_s), u"Images"_s);  // declaration order
    EXPECT_EQ(chips[1].toMap().value(u"count"_s), u"2"_s);

    // The images chip, clicked twice, keeps its filter; "All" clears it.
    const int images = chips[1].toMap().value(u"category"_s).toInt();
    f.wizard.chooseCategoryFilter(images);
    f.wizard.chooseCategoryFilter(images);
    EXPECT_EQ(f.wizard.visibleGroups().size(), 1);
    EXPECT_TRUE(f.wizard.categoryChips()[1].toMap().value(u"selected"_s).toBool());

    // Select none/all also reach the files the filter hides.
    f.wizard.selectAll(false);
    EXPECT_FALSE(f.wizard.organiseEnabled());
    EXPECT_EQ(f.wizard.confirmFileCount(), u"0"_s);
    f.wizard.selectAll(true);
    EXPECT_EQ(f.wizard.confirmFileCount(), u"3"_s);

    // Back and Organise empty the marks before changing the step; the search and filter stay.
    const QString fileId = f.model->smartSortGroups()[1].items[0].id.toString(QUuid::WithoutBraces);
    f.wizard.toggleRequalifyMark(fileId);
    EXPECT_TRUE(f.wizard.isMarkedForRequalify(fileId));
    f.wizard.setSmartSortSearchText(u"sea"_s);
    f.wizard.resultsOrganise();
    EXPECT_EQ(f.wizard.requalifySelectionCount(), 0);
    EXPECT_EQ(f.model->smartSortWizardStep(), SmartSortWizardStep::confirm);
    f.wizard.confirmBack();
    EXPECT_EQ(f.model->smartSortWizardStep(), SmartSortWizardStep::reviewResults);
    EXPECT_EQ(f.wizard.smartSortSearchText(), u"sea"_s);
    EXPECT_EQ(f.wizard.smartSortCategoryFilter(), images);
    f.wizard.toggleRequalifyMark(fileId);
    f.wizard.resultsBack();
    EXPECT_EQ(f.wizard.requalifySelectionCount(), 0);
    EXPECT_EQ(f.model->smartSortWizardStep(), SmartSortWizardStep::chooseFolders);

    // A filter whose category is gone keeps applying: no card and no highlighted chip.
    f.model->publishSmartSortGroups({groupOf(SmartSortFileCategory::documents, u"Factures"_s, {{u"facture.pdf"_s, 100}})});
    f.wizard.setSmartSortSearchText({});
    EXPECT_TRUE(f.wizard.visibleGroups().isEmpty());
    for (const QVariant& chip : f.wizard.categoryChips()) EXPECT_FALSE(chip.toMap().value(u"selected"_s).toBool());
}

TEST(WizardResultsStepTest, ProgressNeverRecomputesTheGroupsFigures) {
    WizardFixture f;
    f.model->publishSmartSortGroups({groupOf(SmartSortFileCategory::images, u"Photos"_s, {{u"a.jpg"_s, 10}, {u"b.jpg"_s, 20}})});
    EXPECT_EQ(f.wizard.confirmFileCount(), u"2"_s);
    int groups = 0;
    QObject::connect(&f.wizard, &SmartSortWizardState::groupsChanged, [&groups] { ++groups; });
    // What a running organise or scan publishes many times a second.
    f.model->setSmartSortOrganizeProgress(0.5);
    f.model->setSmartSortOrganizeStatusText(u"Moving: 1/2…"_s);
    f.model->setSmartSortScanProgress(0.3);
    EXPECT_EQ(groups, 0);
    // A change of the selection does, and the figures follow it.
    const SmartSortGroup& group = f.model->smartSortGroups().constFirst();
    f.wizard.toggleFileSelection(group.id.toString(), group.items.constFirst().id.toString());
    EXPECT_GE(groups, 1);
    EXPECT_EQ(f.wizard.confirmFileCount(), u"1"_s);
    EXPECT_EQ(f.wizard.confirmSizeText(), ByteCountFormatter::fileSize(20, false));
}

TEST(WizardSummaryTest, PulseAndAuditStartOncePerShowing) {
    WizardFixture f;
    f.write(u"Downloads/facture_edf.pdf"_s);
    f.model->chooseSmartSortSourceFolders({f.home + u"/Downloads"_s});
    f.model->startSmartSortScan();
    f.waitIdle();
    f.model->organizeSmartSortFiles();
    f.waitIdle();
    ASSERT_TRUE(f.wizard.organizeCompleted());

    f.wizard.summaryAppear();
    EXPECT_TRUE(f.wizard.smartSortCompletionPulse());
    EXPECT_TRUE(f.audit->subfolderAuditBusy());
    f.waitIdle();
    f.wizard.summaryAppear();  // a redraw of the shown summary
    EXPECT_FALSE(f.audit->subfolderAuditBusy());
    f.wizard.summaryDisappear();
    EXPECT_FALSE(f.wizard.smartSortCompletionPulse());
    EXPECT_EQ(f.wizard.summaryButtons(), (QStringList{u"undo"_s, u"newSort"_s, u"done"_s}));

    // Undo: the records go, the heading stays, what was restored is said.
    f.wizard.pressSummaryButton(u"undo"_s);
    EXPECT_FALSE(f.wizard.summaryButtonsEnabled());
    f.wizard.pressSummaryButton(u"newSort"_s);  // refused while the undo runs
    EXPECT_EQ(f.model->smartSortWizardStep(), SmartSortWizardStep::summary);
    f.waitIdle();
    EXPECT_TRUE(f.exists(u"Downloads/facture_edf.pdf"_s));
    EXPECT_EQ(f.wizard.summaryButtons(), (QStringList{u"newSort"_s, u"done"_s}));
    EXPECT_EQ(f.wizard.organizeResultLine().left(17), u"1 file(s) moved, "_s);
    EXPECT_EQ(f.wizard.summaryStatusLine(), u"1 file(s) restored."_s);
    f.wizard.pressSummaryButton(u"done"_s);
    EXPECT_EQ(f.model->smartSortWizardStep(), SmartSortWizardStep::chooseFolders);
}

// Files that could not be moved (gone since the scan, or their folder could not be made) are
// told on the summary and in the log, not only in each file's error line; the undo's outcome
// then takes the line over.
TEST(WizardSummaryTest, FilesThatCouldNotBeMovedAreToldOnTheSummary) {
    WizardFixture f;
    f.write(u"Downloads/facture_edf.pdf"_s);
    f.write(u"Downloads/facture_edf_2.pdf"_s);
    f.write(u"Downloads/IMG_1.jpg"_s);
    f.model->chooseSmartSortSourceFolders({f.home + u"/Downloads"_s});
    f.model->startSmartSortScan();
    f.waitIdle();
    ASSERT_EQ(f.model->smartSortTotalFilesFound(), 3);
    QFile::remove(f.home + u"/Downloads/facture_edf_2.pdf"_s);  // gone since the scan
    QDir().mkpath(f.home + u"/Pictures"_s);
    f.write(u"Pictures/Photos"_s);  // a file where the photos' folder goes
    f.model->organizeSmartSortFiles();
    f.waitIdle();
    ASSERT_TRUE(f.wizard.organizeCompleted());
    EXPECT_EQ(f.model->smartSortOrganizeFailedCount(), 2);
    EXPECT_EQ(f.wizard.organizeResultLine().left(17), u"1 file(s) moved, "_s);
    EXPECT_EQ(f.wizard.summaryStatusLine(), u"2 file(s) could not be moved: see the log."_s);
    EXPECT_TRUE(f.log.contains(u"2 file(s) could not be moved: see the log."_s));

    f.wizard.pressSummaryButton(u"undo"_s);
    f.waitIdle();
    EXPECT_EQ(f.wizard.summaryStatusLine(), u"1 file(s) restored."_s);
}

// An undo that a read-only volume refuses, the volume being a real read-only bind mount of the
// folder the files came from (where mounting is permitted) or the file mover's fault seam: the
// summary tells what the undo reported, not the organisation's result, and still offers the
// undo, which finishes once the volume is writable again. In both languages.
struct RefusedUndoCase {
    const char* name;
    bool french;
    bool realMount;
};

class WizardRefusedUndoTest : public testing::TestWithParam<RefusedUndoCase> {};

TEST_P(WizardRefusedUndoTest, TheSummaryTellsWhatCouldNotBePutBackAndKeepsTheUndo) {
    const RefusedUndoCase& c = GetParam();
    WizardFixture f(c.french);
    for (int i = 1; i <= 4; ++i) f.write(u"Downloads/facture_edf_"_s + QString::number(i) + u".pdf"_s);
    f.model->chooseSmartSortSourceFolders({f.home + u"/Downloads"_s});
    f.model->startSmartSortScan();
    f.waitIdle();
    f.model->organizeSmartSortFiles();
    f.waitIdle();
    ASSERT_TRUE(f.wizard.organizeCompleted());
    ASSERT_EQ(f.model->smartSortMoveRecords().size(), 4);
    const QString organised = f.wizard.organizeResultLine();
    EXPECT_TRUE(organised.startsWith(c.french ? u"4 fichier(s) déplacé(s), "_s : u"4 file(s) moved, "_s));
    EXPECT_TRUE(f.wizard.summaryStatusLine().isEmpty());
    {
        std::optional<ReadOnlyFolder> mount;
        std::optional<ScopedFault> seam;
        if (c.realMount) {
            mount.emplace(f.home + u"/Downloads"_s);
            if (!mount->active()) GTEST_SKIP() << mount->skipReason().toStdString();
        } else {
            // Every step of a move back fails as on a read-only volume.
            seam.emplace(FileMover::faultSeam(), [](std::string_view, const QString&) { return EROFS; });
        }
        f.wizard.pressSummaryButton(u"undo"_s);
        f.waitIdle();
    }
    EXPECT_FALSE(f.exists(u"Downloads/facture_edf_1.pdf"_s));
    EXPECT_EQ(f.wizard.summaryStatusLine(),
              c.french ? u"0 fichier(s) restauré(s) ; 4 n'ont pas pu être remis en place (voir le journal) : l'annulation peut être relancée."_s
                       : u"0 file(s) restored; 4 could not be put back (see the log): the undo can be run again."_s);
    EXPECT_EQ(f.wizard.summaryButtons(), (QStringList{u"undo"_s, u"newSort"_s, u"done"_s}));
    EXPECT_EQ(f.wizard.organizeResultLine(), organised);

    // The volume writable again, the same button finishes the undo.
    f.wizard.pressSummaryButton(u"undo"_s);
    f.waitIdle();
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(f.exists(u"Downloads/facture_edf_"_s + QString::number(i) + u".pdf"_s));
    EXPECT_EQ(f.wizard.summaryStatusLine(), c.french ? u"4 fichier(s) restauré(s)."_s : u"4 file(s) restored."_s);
    EXPECT_EQ(f.wizard.summaryButtons(), (QStringList{u"newSort"_s, u"done"_s}));
}

INSTANTIATE_TEST_SUITE_P(Summary, WizardRefusedUndoTest,
                         testing::Values(RefusedUndoCase{"EnglishSeam", false, false}, RefusedUndoCase{"FrenchSeam", true, false},
                                         RefusedUndoCase{"EnglishReadOnlyMount", false, true},
                                         RefusedUndoCase{"FrenchReadOnlyMount", true, true}),
                         [](const testing::TestParamInfo<RefusedUndoCase>& info) { return std::string(info.param.name); });

// An organisation into a read-only folder moves nothing: its summary says so, in each language,
// instead of "Organization Complete" over "0 file(s) moved"; one that moved files keeps its title.
TEST(WizardSummaryTest, AnOrganisationThatMovedNothingForAFaultSaysSo) {
    for (const bool french : {false, true}) {
        SCOPED_TRACE(french ? "fr" : "en");
        WizardFixture f(french);
        f.write(u"Downloads/facture_edf.pdf"_s);
        f.write(u"Downloads/facture_gaz.pdf"_s);
        f.model->chooseSmartSortSourceFolders({f.home + u"/Downloads"_s});
        f.model->startSmartSortScan();
        f.waitIdle();
        {
            ScopedFault readOnly(FileMover::faultSeam(), [](std::string_view, const QString&) { return EROFS; });
            f.model->organizeSmartSortFiles();
            f.waitIdle();
        }
        ASSERT_TRUE(f.wizard.organizeCompleted());
        EXPECT_TRUE(f.exists(u"Downloads/facture_edf.pdf"_s));
        EXPECT_TRUE(f.wizard.summaryFault());
        EXPECT_EQ(f.wizard.summaryTitle(), french ? u"Aucun fichier n'a pu être déplacé"_s : u"No file could be moved"_s);
        EXPECT_EQ(f.wizard.summaryStatusLine(),
                  french ? u"2 fichier(s) n'ont pas pu être déplacé(s) : voir le journal."_s
                         : u"2 file(s) could not be moved: see the log."_s);
        EXPECT_EQ(f.wizard.summaryButtons(), (QStringList{u"newSort"_s, u"done"_s}));

        // The same files moved: the usual title.
        f.wizard.pressSummaryButton(u"newSort"_s);
        f.model->startSmartSortScan();
        f.waitIdle();
        f.model->organizeSmartSortFiles();
        f.waitIdle();
        EXPECT_FALSE(f.wizard.summaryFault());
        EXPECT_EQ(f.wizard.summaryTitle(), french ? u"Organisation terminée"_s : u"Organization Complete"_s);
    }
}

// An interrupted run found at start: the summary names it, offers only its undo and its
// dismissal, and the header's start-over is hidden until one of them is chosen.
TEST(WizardSummaryTest, AnInterruptedRunIsUndoneOrDismissedFromTheSummary) {
    WizardFixture f;
    f.write(u"Downloads/a.pdf"_s);
    const QString store = *SmartSortModel::smartSortStoreDirectory();
    const auto interrupt = [&] {
        SmartSortSessionJournal journal(store + u'/' + smartSortJournalFileName);
        const QUuid session = QUuid::createUuid();
        ASSERT_TRUE(journal.beginSession(session, {f.home + u"/Downloads"_s}, 4));
        const QString target = f.home + u"/Documents/Notes/a.pdf"_s;
        ASSERT_TRUE(journal.recordIntent(session, {{{QUuid::createUuid(), f.home + u"/Downloads/a.pdf"_s, target, {u"Documents"_s},
                                                     QDateTime::currentDateTimeUtc()},
                                                    SmartSortFileCategory::documents}},
                                         {f.home + u"/Documents/Notes"_s}));
        QDir().mkpath(f.home + u"/Documents/Notes"_s);
        ASSERT_TRUE(QFile::rename(f.home + u"/Downloads/a.pdf"_s, target));
        f.model->offerUnfinishedSmartSortSession();
    };
    interrupt();
    EXPECT_EQ(f.wizard.summaryTitle(), u"Sort Interrupted"_s);
    EXPECT_EQ(f.wizard.organizeResultLine(), u"Interrupted after moving 1 of 4 file(s), 1 tagged."_s);
    EXPECT_EQ(f.wizard.summaryButtons(), (QStringList{u"undo"_s, u"dismiss"_s}));
    EXPECT_FALSE(f.wizard.startOverVisible());

    f.wizard.pressSummaryButton(u"undo"_s);
    f.waitIdle();
    EXPECT_TRUE(f.exists(u"Downloads/a.pdf"_s));
    EXPECT_FALSE(f.exists(u"Documents/Notes"_s));
    EXPECT_EQ(f.wizard.summaryTitle(), u"Sort Interrupted"_s);  // the heading still tells what it was
    EXPECT_EQ(f.wizard.summaryButtons(), (QStringList{u"newSort"_s, u"done"_s}));
    EXPECT_TRUE(f.wizard.startOverVisible());
    f.wizard.pressSummaryButton(u"done"_s);
    EXPECT_EQ(f.model->smartSortWizardStep(), SmartSortWizardStep::chooseFolders);
    EXPECT_EQ(f.wizard.summaryTitle(), u"Organization Complete"_s);

    interrupt();
    f.wizard.pressSummaryButton(u"dismiss"_s);
    EXPECT_EQ(f.model->smartSortWizardStep(), SmartSortWizardStep::chooseFolders);
    EXPECT_TRUE(f.exists(u"Documents/Notes/a.pdf"_s));
    EXPECT_FALSE(f.model->smartSortUndoAvailable());
}

TEST(WizardSummaryTest, NoAuditAndSettingsOnTheGeneralTabWhenNothingWasFound) {
    WizardFixture f;
    f.model->startSmartSortScan();
    f.waitIdle();
    ASSERT_TRUE(f.wizard.noSortingNeeded());
    f.wizard.summaryAppear();
    EXPECT_FALSE(f.audit->subfolderAuditBusy());
    EXPECT_EQ(f.wizard.summaryButtons(), (QStringList{u"back"_s, u"settings"_s, u"doneAfterNoSorting"_s}));
    f.wizard.setSmartSortSettingsTab(u"predictions"_s);
    f.wizard.pressSummaryButton(u"settings"_s);
    EXPECT_TRUE(f.wizard.smartSortShowSettings());
    EXPECT_EQ(f.wizard.smartSortSettingsTab(), u"general"_s);
    f.wizard.pressSummaryButton(u"back"_s);
    EXPECT_EQ(f.model->smartSortWizardStep(), SmartSortWizardStep::chooseFolders);
    EXPECT_TRUE(f.model->smartSortScanState().is<SmartSortScanState::Completed>());
}

TEST(WizardAuditTest, CardListsFourAndReSortTakesEveryFlaggedFolder) {
    WizardFixture f;
    QList<SubfolderAuditResult> results;
    for (int i = 0; i < 7; ++i) {
        SubfolderAuditResult r;
        r.folderPath = u"/home/al/Documents/F"_s + QString::number(i);
        r.fileCount = i < 6 ? 400 - i : 3;  // the last one needs no review
        r.currentSizeBytes = 1000;
        if (i == 0) r.growthRatio = 1.5;
        results.append(r);
    }
    f.audit->setSubfolderAuditResults(results);
    f.model->setSmartSortWizardStep(SmartSortWizardStep::summary);
    EXPECT_EQ(f.wizard.auditFlaggedCount(), 6);
    EXPECT_EQ(f.wizard.auditCountText(), u"6 folder(s) to review"_s);
    EXPECT_EQ(f.wizard.auditMoreText(), u"+ 2 more…"_s);
    const QVariantList rows = f.wizard.auditRows();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].toMap().value(u"name"_s), u"F0"_s);
    EXPECT_EQ(rows[0].toMap().value(u"growthText"_s), u"+150%"_s);
    EXPECT_TRUE(rows[0].toMap().value(u"growthOrange"_s).toBool());
    EXPECT_TRUE(rows[1].toMap().value(u"growthText"_s).toString().isEmpty());

    f.wizard.resortFlaggedFolders();
    QStringList expected;
    for (int i = 0; i < 6; ++i) expected.append(u"/home/al/Documents/F"_s + QString::number(i));
    EXPECT_EQ(f.model->smartSortSourceFolders(), expected);
    EXPECT_EQ(f.model->smartSortWizardStep(), SmartSortWizardStep::chooseFolders);
    EXPECT_FALSE(f.model->smartSortScanBusy());  // no scan starts
}

}  // namespace
