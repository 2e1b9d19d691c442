// The smart-sort wizard drawn offscreen on a real smart-sort model over a fixture home, in French
// and in English: the folder step, a scan and its cancel, the results, the confirmation, the
// organise, both summaries, the undo and a new sort. With VELMORAS_SHOTS_DIR set, each state is
// also saved as an image there.
#include "tests/smartsort/SmartSortWizardTestSupport.h"
#include "tests/support/FaultFixtures.h"
#include "tests/support/QmlTestHelper.h"

#include "Velmoras/core/files/FileMover.h"

#include "Velmoras/model/ByteCountFormatter.h"
#include "Velmoras/model/smartsort/SubfolderAuditResult.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <cerrno>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;

namespace {

// One value of this type is one run of every test below. The french flag picks the fixture's
// language and the texts written inline in the tests, while name ends the test's name and the
// image file's name. The two constants below fill it by position, so a field added or moved here
// must be added or moved in both.
struct Texts {
    const char* name;
    bool french;
    QString foldersLabel, analyse, personal, manual, addFolder, downloadsPath, estimateTwo;
    QString resultsHeader, organise, back, summaryTitle, confirmFiles, tagsLine, organizing;
    // resultLine is only the start of the shown line: the tests compare it with startsWith, since
    // what follows the comma is not fixed here.
    QString completeTitle, resultLine, undo, newSort, done, restored, noSorting, settings, startOver;
};

// The counts in these texts come from writeDownloads: three files in three groups. Changing the
// files written there means changing the estimate, results, moved and restored texts in both
// languages.
const Texts english{"English", false, u"Folders"_s, u"Analyze"_s, u"Personal folders"_s, u"Manual selection"_s,
                    u"Add folder"_s, u"~/Downloads"_s, u"≈ 3 files to analyze"_s, u"3 file(s) found in 3 group(s)"_s,
                    u"Organize"_s, u"Back"_s, u"Organization Summary"_s, u"files"_s, u"File manager tags will be applied"_s,
                    u"Organizing…"_s, u"Organization Complete"_s, u"3 file(s) moved, "_s, u"Undo Sort"_s, u"New Sort"_s,
                    u"Done"_s, u"3 file(s) restored."_s, u"No sorting is needed"_s, u"Settings"_s, u"Start Over"_s};
const Texts french{"French", true, u"Dossiers"_s, u"Analyser"_s, u"Dossiers personnels"_s, u"Sélection manuelle"_s,
                   // The home's folders are English-named here: the French window shows them so.
                   u"Ajouter un dossier"_s, u"~/Downloads"_s, u"≈ 3 fichiers à analyser"_s,
                   u"3 fichier(s) trouvé(s) dans 3 groupe(s)"_s, u"Organiser"_s, u"Retour"_s, u"Résumé de l'organisation"_s,
                   u"fichiers"_s, u"Les étiquettes du gestionnaire de fichiers seront appliquées"_s, u"Organisation en cours…"_s,
                   u"Organisation terminée"_s, u"3 fichier(s) déplacé(s), "_s, u"Annuler le tri"_s, u"Nouveau tri"_s,
                   u"Terminé"_s, u"3 fichier(s) restauré(s)."_s, u"Aucun tri n'est nécessaire"_s, u"Réglages"_s,
                   u"Recommencer"_s};

// Each test writes its files first and calls load() itself, so the folder step opens on a home
// that already holds them. From then on a test acts either through the window's buttons or
// straight on the model, and reads the outcome from the window and from the wizard's state.
class WizardScreen : public ::testing::TestWithParam<Texts> {
protected:
    WizardScreen() : f(GetParam().french) {}

    void load() {
        // The QML source names smartSortWizard in a binding, so the context object has to be set
        // before the window is created.
        qml.setContextObject(u"smartSortWizard"_s, &f.wizard);
        root = qml.createFromSource(R"(
import QtQuick
import Velmoras.Kit
import Velmoras.SmartSort
DarkWindow {
    width: 1100; height: 760
    visible: true
    color: Theme.rootBackgroundTop
    SmartSortWizardRoot { anchors.fill: parent; wizard: smartSortWizard }
}
)");
        ASSERT_NE(root, nullptr);
        // A borrowed pointer to the object that root owns: it must not be deleted, and it is valid
        // only as long as root is.
        window = qobject_cast<QQuickWindow*>(root.get());
        ASSERT_NE(window, nullptr);
        settle();
    }
    // Background work is waited for here, while the window, the engine and the fixture still
    // exist; the members are destroyed right after.
    void TearDown() override { f.waitIdle(); }

    // Gives queued signals and bindings a short time to run. It waits for no condition, so a
    // change that depends on background work or on a slide needs waitShown, waitGone or waitUntil
    // instead.
    static void settle() { QmlTestHelper::processEvents(60); }
    // The named item that is on screen now (the leaving step may still be sliding out).
    QQuickItem* shownItem(const QString& name) const { return shownIn(window->contentItem(), name); }
    // Depth-first search that returns the first match and drops a whole branch at a hidden or
    // fully transparent item. Opacity is tested at each level because isVisible() takes hidden
    // parents into account but not transparent ones. Position is not tested, so an item scrolled
    // out of view still counts as shown.
    static QQuickItem* shownIn(QQuickItem* item, const QString& name) {
        if (!item->isVisible() || item->opacity() == 0) return nullptr;
        if (item->objectName() == name) return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = shownIn(child, name)) return found;
        return nullptr;
    }
    bool waitShown(const QString& name) {
        // Events are processed inside the condition, so that slides and queued updates advance
        // between two looks.
        return waitUntil([&] {
            QmlTestHelper::processEvents(10);
            return shownItem(name) != nullptr;
        });
    }
    // Stricter than not being shown: the search goes through findByObjectName from the root, not
    // through the visibility walk, so it waits for the leaving step's object itself to go.
    bool waitGone(const QString& name) {
        return waitUntil([&] {
            QmlTestHelper::processEvents(10);
            return findByObjectName(root.get(), name) == nullptr;
        });
    }
    // Names such as buttonLabel are repeated in many buttons, so the search starts from one shown
    // container. When the container is not shown, the returned text names it, and the failed
    // comparison then says what was missing.
    QString textIn(const QString& container, const QString& name) const {
        QQuickItem* c = shownItem(container);
        return c ? textOfObject(c, name) : u"<missing "_s + container + u'>';
    }
    // Searches from the root without asking that the item be shown, so it suits names used once in
    // the window, normally after waitShown has confirmed the step.
    QString textOf(const QString& name) const { return textOfObject(root.get(), name); }
    bool shown(const QString& name) const { return shownItem(name) != nullptr; }
    // False for a disabled item and also for one that is not shown. isEnabled() counts a disabled
    // parent too.
    bool enabled(const QString& name) const {
        QQuickItem* item = shownItem(name);
        return item && item->isEnabled();
    }
    void click(const QString& name) {
        QQuickItem* button = shownItem(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        // Emits the button's clicked signal directly, with no mouse event. The button's position
        // does not matter, and its enabled state is not consulted, which is why the tests check
        // enabled() separately.
        QMetaObject::invokeMethod(button, "clicked");
        settle();
    }
    QStringList shownTexts(const QString& name) const {
        QStringList out;
        collect(window->contentItem(), name, out);
        return out;
    }
    // Gathers the text of every visible item with that name, in child order, so a test can compare
    // a whole list and its order at once. Unlike shownIn it goes on after a match and does not
    // look at opacity.
    static void collect(QQuickItem* item, const QString& name, QStringList& out) {
        if (!item->isVisible()) return;
        if (item->objectName() == name) out.append(item->property("text").toString());
        for (QQuickItem* child : item->childItems()) collect(child, name, out);
    }
    // Does nothing unless the variable is set, so an ordinary run neither waits for the slide nor
    // writes files. The results state in English, for instance, becomes
    // smartsort-English-results.png.
    void shot(const QString& state) const {
        const QString dir = qEnvironmentVariable("VELMORAS_SHOTS_DIR");
        if (dir.isEmpty()) return;
        // Once the step has finished sliding in.
        QObject* content = findByObjectName(root.get(), u"smartSortStepContent"_s);
        // The result of the wait is not used: the image is saved even if the step content is not
        // found or stays busy.
        waitUntil([content] {
            QmlTestHelper::processEvents(10);
            return content && !content->property("busy").toBool();
        });
        QDir().mkpath(dir);
        window->grabWindow().save(dir + u"/smartsort-"_s + QString::fromLatin1(GetParam().name) + u'-' + state + u".png"_s);
    }
    // Three files the name rules sort into three folders of two categories, in Downloads.
    void writeDownloads() {
        // The sizes matter as well as the names: 1200 + 800 + 3000 = 5000 bytes, the total
        // expected on the confirmation step.
        f.write(u"Downloads/facture_edf_mars.pdf"_s, 1200);
        f.write(u"Downloads/facture_orange_mai.pdf"_s, 800);
        f.write(u"Downloads/IMG_2023-07-14.jpg"_s, 3000);
    }

    // Members are destroyed in reverse order, so the window goes first, then the engine, then the
    // fixture whose wizard both refer to. Keep this order when adding members.
    WizardFixture f;
    QmlTestHelper qml;
    std::unique_ptr<QObject> root;
    QQuickWindow* window = nullptr;
};

TEST_P(WizardScreen, FolderStepInBothModes) {
    const Texts& t = GetParam();
    f.write(u"Downloads/a.pdf"_s);
    f.write(u"Documents/b.pdf"_s);
    load();
    // Personal mode on a fresh view: the existing personal folders, by their display names.
    ASSERT_TRUE(waitShown(u"smartSortFolderStep"_s));
    EXPECT_EQ(textIn(u"smartSortStepIndicatorItem0"_s, u"stepLabel"_s), t.foldersLabel);
    // Only the two folders written above are listed, since the other personal folders do not exist
    // in this home.
    EXPECT_EQ(shownTexts(u"personalFolderPath"_s), (QStringList{u"~/Documents"_s, t.downloadsPath}));
    EXPECT_TRUE(enabled(u"smartSortAnalyseButton"_s));
    EXPECT_EQ(textIn(u"smartSortAnalyseButton"_s, u"buttonLabel"_s), t.analyse);
    EXPECT_FALSE(shown(u"smartSortBusyIndicator"_s));
    EXPECT_FALSE(shown(u"smartSortStartOverButton"_s));
    // The estimate is counted in the background, so its line appears some time after the step
    // does.
    ASSERT_TRUE(waitUntil([&] { QmlTestHelper::processEvents(10); return shown(u"smartSortFolderEstimateLine"_s); }));
    shot(u"folders-personal"_s);

    // Manual mode empties the list: Analyse refused, no estimate, the root-only switch shown.
    click(u"manualSelectionCard"_s);
    EXPECT_FALSE(enabled(u"smartSortAnalyseButton"_s));
    EXPECT_FALSE(shown(u"smartSortFolderEstimateLine"_s));
    EXPECT_TRUE(shown(u"rootFilesOnlySwitch"_s));
    EXPECT_EQ(textIn(u"addFolderButton"_s, u"buttonLabel"_s), t.addFolder);

    // "Add folder" asks the picker; its answer lands in the list (once) and is counted.
    click(u"addFolderButton"_s);
    ASSERT_TRUE(f.picker.isOpen());
    EXPECT_EQ(f.picker.requests.constLast().acceptLabel, t.french ? u"Ajouter"_s : u"Add"_s);
    // The same folder is given twice on purpose: the list must end up with one row.
    f.picker.answer(FolderPicker::Outcome::chosen, {f.home + u"/Downloads"_s, f.home + u"/Downloads"_s});
    settle();
    EXPECT_EQ(shownTexts(u"folderPath"_s), QStringList{t.downloadsPath});
    EXPECT_TRUE(enabled(u"smartSortAnalyseButton"_s));
    shot(u"folders-manual"_s);

    // A picker the desktop lacks: the fallback dialog is asked for instead.
    click(u"excludeFolderButton"_s);
    f.picker.answer(FolderPicker::Outcome::unavailable);
    settle();
    // The request names the list that the dialog's answer will go to, here the exclusions and not
    // the folders to sort.
    EXPECT_EQ(f.wizard.folderDialogRequest(), u"excluded"_s);
    f.wizard.folderDialogAccepted({QUrl::fromLocalFile(f.home + u"/Documents"_s)});
    settle();
    // Rows of both lists carry the name folderPath, so the excluded folder follows the source
    // folder in one result.
    EXPECT_EQ(shownTexts(u"folderPath"_s), (QStringList{t.downloadsPath, u"~/Documents"_s}));
    // Exclusions are kept in the settings, so the test takes out the one it added.
    f.model->removeSmartSortExcludedFolder(f.home + u"/Documents"_s);
}

TEST_P(WizardScreen, AnalyseReviewConfirmOrganiseUndoAndNewSort) {
    const Texts& t = GetParam();
    writeDownloads();
    load();
    click(u"manualSelectionCard"_s);
    click(u"addFolderButton"_s);
    f.picker.answer(FolderPicker::Outcome::chosen, {f.home + u"/Downloads"_s});
    ASSERT_TRUE(waitUntil([&] { QmlTestHelper::processEvents(10); return textOf(u"estimateText"_s) == t.estimateTwo; }));

    click(u"smartSortAnalyseButton"_s);
    ASSERT_TRUE(waitShown(u"smartSortResultsStep"_s));
    EXPECT_EQ(textOf(u"resultsTitle"_s), t.resultsHeader);
    EXPECT_TRUE(shown(u"smartSortStartOverButton"_s));
    EXPECT_EQ(textIn(u"smartSortStartOverButton"_s, u"buttonLabel"_s), t.startOver);
    // One card per destination folder. These three groups make only two categories, which the
    // confirmation step counts further down.
    EXPECT_EQ(shownTexts(u"groupTitle"_s).size(), 3);
    EXPECT_TRUE(enabled(u"resultsOrganiseButton"_s));
    shot(u"results"_s);

    // None, then All: Organise follows the selection.
    click(u"selectNoneButton"_s);
    EXPECT_FALSE(enabled(u"resultsOrganiseButton"_s));
    EXPECT_TRUE(textOf(u"selectionSummary"_s).startsWith(t.french ? u"0 sélectionné(s) • "_s : u"0 selected • "_s));
    click(u"selectAllButton"_s);
    EXPECT_TRUE(enabled(u"resultsOrganiseButton"_s));

    // A search for the upper-case form of a name keeps only that file's card.
    f.wizard.setSmartSortSearchText(u"IMG_"_s);
    settle();
    EXPECT_EQ(shownTexts(u"fileName"_s), QStringList{u"IMG_2023-07-14.jpg"_s});
    // The search is cleared before moving on, so that all the cards are back for the steps that
    // follow.
    f.wizard.setSmartSortSearchText({});
    settle();

    click(u"resultsOrganiseButton"_s);
    ASSERT_TRUE(waitShown(u"smartSortConfirmStep"_s));
    EXPECT_EQ(textOf(u"summaryCardTitle"_s), t.summaryTitle);
    EXPECT_EQ(textIn(u"figure_files"_s, u"figureValue"_s), u"3"_s);
    EXPECT_EQ(textIn(u"figure_files"_s, u"figureCaption"_s), t.confirmFiles);
    EXPECT_EQ(textIn(u"figure_categories"_s, u"figureValue"_s), u"2"_s);
    // The expected text is made by the same formatter in the same language, so the check is about
    // the 5000-byte total and not about unit names or separators.
    EXPECT_EQ(textIn(u"figure_size"_s, u"figureValue"_s), ByteCountFormatter::fileSize(5000, t.french));
    EXPECT_TRUE(shown(u"finderTagsLine"_s));
    shot(u"confirm"_s);

    click(u"confirmOrganiseButton"_s);
    // The organise runs on the confirmation step, then the summary slides in.
    ASSERT_TRUE(waitShown(u"smartSortSummaryStep"_s));
    EXPECT_EQ(textOf(u"organizeCompleteTitle"_s), t.completeTitle);
    EXPECT_TRUE(textOf(u"organizeResultLine"_s).startsWith(t.resultLine));
    EXPECT_FALSE(shown(u"smartSortNoSortingNeededView"_s));
    EXPECT_TRUE(f.wizard.smartSortCompletionPulse());
    EXPECT_TRUE(shown(u"summaryButton_undo"_s));
    EXPECT_EQ(textIn(u"summaryButton_undo"_s, u"buttonLabel"_s), t.undo);
    EXPECT_EQ(textIn(u"summaryButton_newSort"_s, u"buttonLabel"_s), t.newSort);
    EXPECT_EQ(textIn(u"summaryButton_done"_s, u"buttonLabel"_s), t.done);
    EXPECT_FALSE(f.exists(u"Downloads/facture_edf_mars.pdf"_s));
    // Showing the summary starts the subfolder audit; it has to be over before the image is taken
    // and the undo begins.
    ASSERT_TRUE(waitUntil([&] { return !f.audit->subfolderAuditBusy(); }));
    shot(u"summary-organised"_s);

    // Undo brings the files back; the heading stays, the Undo button goes, the restore is said.
    click(u"summaryButton_undo"_s);
    // Both conditions are needed: the model can finish the undo before the window has removed the
    // button.
    ASSERT_TRUE(waitUntil([&] { QmlTestHelper::processEvents(10); return !f.model->smartSortUndoBusy() && !shown(u"summaryButton_undo"_s); }));
    EXPECT_TRUE(f.exists(u"Downloads/facture_edf_mars.pdf"_s));
    EXPECT_EQ(textOf(u"organizeCompleteTitle"_s), t.completeTitle);
    EXPECT_EQ(textOf(u"summaryStatusLine"_s), t.restored);
    shot(u"summary-undone"_s);

    click(u"summaryButton_newSort"_s);
    ASSERT_TRUE(waitShown(u"smartSortFolderStep"_s));
    EXPECT_TRUE(f.model->smartSortGroups().isEmpty());
    // The summary stops its pulse once it has gone.
    EXPECT_TRUE(waitGone(u"smartSortSummaryStep"_s));
    EXPECT_FALSE(f.wizard.smartSortCompletionPulse());
    EXPECT_EQ(shownTexts(u"folderPath"_s), QStringList{t.downloadsPath});  // the chosen folders stay
}

// Faults on the summary: an organisation that moved nothing shows a warning and says so; an
// undo a read-only volume refuses shows what it could not put back under its still-offered Undo.
TEST_P(WizardScreen, SummaryOfARunAndAnUndoThatMetAFault) {
    const Texts& t = GetParam();
    writeDownloads();
    load();
    // The scan and the organise are started on the model here, without clicks; the window only has
    // to follow.
    f.model->chooseSmartSortSourceFolders({f.home + u"/Downloads"_s});
    f.model->startSmartSortScan();
    f.waitIdle();
    {
        // The fault lasts until the closing brace, so waitIdle() must stay inside the block:
        // otherwise some moves could run after the fault is lifted and succeed.
        test::ScopedFault readOnly(FileMover::faultSeam(), [](std::string_view, const QString&) { return EROFS; });
        f.model->organizeSmartSortFiles();
        f.waitIdle();
    }
    ASSERT_TRUE(waitShown(u"smartSortSummaryStep"_s));
    EXPECT_EQ(textOf(u"organizeCompleteTitle"_s), t.french ? u"Aucun fichier n'a pu être déplacé"_s : u"No file could be moved"_s);
    EXPECT_EQ(findByObjectName(root.get(), u"smartSortCompletionSymbol"_s)->property("name").toString(),
              u"exclamationmark.triangle.fill"_s);
    EXPECT_EQ(textOf(u"summaryStatusLine"_s),
              t.french ? u"3 fichier(s) n'ont pas pu être déplacé(s) : voir le journal."_s : u"3 file(s) could not be moved: see the log."_s);
    shot(u"summary-nothing-moved"_s);

    click(u"summaryButton_newSort"_s);
    ASSERT_TRUE(waitShown(u"smartSortFolderStep"_s));
    // Nothing was moved and the chosen folder is kept, so this scan finds the same three files
    // again.
    f.model->startSmartSortScan();
    f.waitIdle();
    f.model->organizeSmartSortFiles();
    f.waitIdle();
    ASSERT_TRUE(waitShown(u"summaryButton_undo"_s));
    EXPECT_EQ(findByObjectName(root.get(), u"smartSortCompletionSymbol"_s)->property("name").toString(), u"checkmark.circle.fill"_s);
    {
        test::ScopedFault readOnly(FileMover::faultSeam(), [](std::string_view, const QString&) { return EROFS; });
        click(u"summaryButton_undo"_s);
        f.waitIdle();
    }
    settle();
    // The heading describes the organisation, which did succeed; only the status line reports the
    // refused undo.
    EXPECT_EQ(textOf(u"organizeCompleteTitle"_s), t.completeTitle);
    EXPECT_TRUE(shown(u"summaryButton_undo"_s));
    EXPECT_EQ(textOf(u"summaryStatusLine"_s),
              t.french ? u"0 fichier(s) restauré(s) ; 3 n'ont pas pu être remis en place (voir le journal) : l'annulation peut être relancée."_s
                       : u"0 file(s) restored; 3 could not be put back (see the log): the undo can be run again."_s);
    shot(u"summary-undo-refused"_s);
    // The fault is gone by now, so the same button completes the undo.
    click(u"summaryButton_undo"_s);
    f.waitIdle();
    EXPECT_TRUE(f.exists(u"Downloads/facture_edf_mars.pdf"_s));
}

TEST_P(WizardScreen, ScanThatFindsNothingAndCancel) {
    const Texts& t = GetParam();
    // The folder's only file is a hidden one, which the scan leaves out, so there is nothing to
    // sort.
    f.write(u"Work/.hidden"_s);
    load();
    click(u"manualSelectionCard"_s);
    click(u"addFolderButton"_s);
    f.picker.answer(FolderPicker::Outcome::chosen, {f.home + u"/Work"_s});
    click(u"smartSortAnalyseButton"_s);
    ASSERT_TRUE(waitShown(u"smartSortNoSortingNeededView"_s));
    EXPECT_EQ(textOf(u"noSortingTitle"_s), t.noSorting);
    EXPECT_FALSE(shown(u"smartSortOrganizeResultHeading"_s));
    EXPECT_FALSE(shown(u"summaryButton_undo"_s));
    EXPECT_EQ(textIn(u"summaryButton_settings"_s, u"buttonLabel"_s), t.settings);
    EXPECT_EQ(textIn(u"summaryButton_doneAfterNoSorting"_s, u"buttonLabel"_s), t.done);
    EXPECT_FALSE(f.audit->subfolderAuditBusy());  // no audit in this variant
    shot(u"summary-nothing"_s);

    // Settings opens the sheet on its general tab.
    f.wizard.setSmartSortSettingsTab(u"destinations"_s);
    click(u"summaryButton_settings"_s);
    EXPECT_TRUE(f.wizard.smartSortShowSettings());
    EXPECT_EQ(f.wizard.smartSortSettingsTab(), u"general"_s);
    ASSERT_TRUE(waitShown(u"settingsSheetCloseButton"_s));
    click(u"settingsSheetCloseButton"_s);
    EXPECT_FALSE(f.wizard.smartSortShowSettings());

    click(u"summaryButton_back"_s);
    ASSERT_TRUE(waitShown(u"smartSortFolderStep"_s));
    EXPECT_TRUE(f.model->smartSortScanState().is<SmartSortScanState::Completed>());

    // A scan cancelled from the scanning view slides back to the folders with the cancel said.
    for (int i = 0; i < 300; ++i) f.write(u"Work/f"_s + QString::number(i) + u".pdf"_s);
    f.model->startSmartSortScan();
    // The header follows at once; the content slides to the scanning view.
    EXPECT_TRUE(shown(u"smartSortBusyIndicator"_s));
    EXPECT_FALSE(shown(u"smartSortStartOverButton"_s));
    EXPECT_EQ(f.wizard.stepItems().at(0).toMap().value(u"standing"_s), u"earlier"_s);
    EXPECT_EQ(f.wizard.stepItems().at(1).toMap().value(u"standing"_s), u"current"_s);
    f.wizard.cancelScan();
    ASSERT_TRUE(waitGone(u"smartSortScanningContent"_s));
    EXPECT_TRUE(shown(u"smartSortFolderStep"_s));
    EXPECT_EQ(f.model->smartSortStatusText(), t.french ? u"Analyse annulée."_s : u"Analysis cancelled."_s);
}

TEST_P(WizardScreen, SubfolderAuditCardAndReSort) {
    const Texts& t = GetParam();
    writeDownloads();
    load();
    f.model->chooseSmartSortSourceFolders({f.home + u"/Downloads"_s});
    click(u"smartSortAnalyseButton"_s);
    ASSERT_TRUE(waitShown(u"smartSortResultsStep"_s));
    click(u"resultsOrganiseButton"_s);
    ASSERT_TRUE(waitShown(u"smartSortConfirmStep"_s));
    click(u"confirmOrganiseButton"_s);
    ASSERT_TRUE(waitShown(u"smartSortSummaryStep"_s));
    ASSERT_TRUE(waitUntil([&] { return !f.audit->subfolderAuditBusy(); }));
    EXPECT_FALSE(shown(u"smartSortSubfolderAuditCard"_s));  // nothing flagged in a fresh sort

    // Six folders worth sorting again, the first grown by half again.
    QList<SubfolderAuditResult> results;
    for (int i = 0; i < 6; ++i) {
        SubfolderAuditResult r;
        r.folderPath = f.home + u"/Documents/Old "_s + QString::number(i);
        r.fileCount = 400 - i;
        r.currentSizeBytes = 2000;
        // A ratio of 1.5 is shown as +150%. The other five leave the ratio unset and show no
        // growth text, so just one is expected.
        if (i == 0) r.growthRatio = 1.5;
        results.append(r);
    }
    // Set only after the real audit has ended, so that its own results cannot replace these.
    f.audit->setSubfolderAuditResults(results);
    settle();
    ASSERT_TRUE(shown(u"smartSortSubfolderAuditCard"_s));
    EXPECT_EQ(textOf(u"auditCount"_s), t.french ? u"6 dossier(s) à revoir"_s : u"6 folder(s) to review"_s);
    EXPECT_EQ(shownTexts(u"auditFolderName"_s), (QStringList{u"Old 0"_s, u"Old 1"_s, u"Old 2"_s, u"Old 3"_s}));
    EXPECT_EQ(shownTexts(u"auditGrowth"_s), QStringList{u"+150%"_s});
    // The card names four folders, and 6 - 4 = 2 are left for this line.
    EXPECT_EQ(textOf(u"auditMore"_s), t.french ? u"+ 2 autre(s)…"_s : u"+ 2 more…"_s);
    shot(u"summary-audit"_s);

    click(u"resortFoldersButton"_s);
    ASSERT_TRUE(waitShown(u"smartSortFolderStep"_s));
    // Sorting again takes all six flagged folders, including the two the card does not name, and
    // waits for the user to start the scan.
    EXPECT_EQ(f.model->smartSortSourceFolders().size(), 6);
    EXPECT_FALSE(f.model->smartSortScanBusy());
}

TEST_P(WizardScreen, ConfirmationShowsTheOrganiseProgressWhileItRuns) {
    const Texts& t = GetParam();
    load();
    // The groups are published straight to the model, so this test needs no files and no scan, and
    // it can hold the organise at a chosen point.
    f.model->publishSmartSortGroups({groupOf(SmartSortFileCategory::images, u"Photos"_s, {{u"a.jpg"_s, 10}, {u"b.jpg"_s, 20}})});
    f.model->setSmartSortWizardStep(SmartSortWizardStep::confirm);
    ASSERT_TRUE(waitShown(u"smartSortConfirmStep"_s));
    EXPECT_TRUE(shown(u"finderTagsLine"_s));
    EXPECT_TRUE(shownTexts(u"tagsLineText"_s).contains(t.tagsLine));
    f.model->setSmartSortApplyFinderTags(false);
    settle();
    EXPECT_FALSE(shown(u"finderTagsLine"_s));

    // What the running organise publishes after its first of two moves.
    f.model->setSmartSortOrganizeBusy(true);
    f.model->setSmartSortOrganizeProgress(0.5);
    f.model->setSmartSortOrganizeStatusText(t.french ? u"Déplacement : 1/2…"_s : u"Moving: 1/2…"_s);
    settle();
    EXPECT_TRUE(shown(u"smartSortOrganizeProgressView"_s));
    EXPECT_FALSE(shown(u"smartSortConfirmActionBar"_s));
    EXPECT_EQ(textOf(u"organizeStatus"_s), t.french ? u"Déplacement : 1/2…"_s : u"Moving: 1/2…"_s);
    EXPECT_DOUBLE_EQ(findByObjectName(root.get(), u"organizeProgressBar"_s)->property("value").toDouble(), 0.5);
    EXPECT_TRUE(shown(u"smartSortBusyIndicator"_s));
    EXPECT_FALSE(shown(u"smartSortStartOverButton"_s));
    f.model->setSmartSortOrganizeStatusText(t.organizing);
    settle();
    EXPECT_EQ(textOf(u"organizeStatus"_s), t.organizing);
    shot(u"confirm-organising"_s);
    // Ending the busy state alone must bring the action bar back in place of the progress view.
    f.model->setSmartSortOrganizeBusy(false);
    settle();
    EXPECT_TRUE(shown(u"smartSortConfirmActionBar"_s));
    EXPECT_EQ(textIn(u"confirmBackButton"_s, u"buttonLabel"_s), t.back);
    EXPECT_EQ(textIn(u"confirmOrganiseButton"_s, u"buttonLabel"_s), t.organise);
}

TEST_P(WizardScreen, HeaderSettingsButtonOpensAndClosesTheSheet) {
    load();
    click(u"smartSortSettingsButton"_s);
    ASSERT_TRUE(waitShown(u"settingsSheetTitle"_s));
    EXPECT_EQ(textOf(u"settingsSheetTitle"_s), GetParam().french ? u"Paramètres du Tri Intelligent"_s : u"Smart Sort Settings"_s);
    click(u"settingsSheetCloseButton"_s);
    EXPECT_FALSE(f.wizard.smartSortShowSettings());
    // Opened a second time to check that closing left the button and the sheet usable.
    click(u"smartSortSettingsButton"_s);
    EXPECT_TRUE(f.wizard.smartSortShowSettings());
    ASSERT_TRUE(waitShown(u"settingsSheetTitle"_s));
}

// The name becomes the last part of each test's name, as in
// Languages/WizardScreen.FolderStepInBothModes/French. GoogleTest needs these names to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Languages, WizardScreen, ::testing::Values(english, french),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
