// The file recovery tab and its preparation sheet drawn offscreen on a real recovery model: before
// a scan, without an external drive, through the sheet's start rule, a scan of a stand-in tool,
// the found files with their chips, search and selection, and the copy; in English and French.
// With VELMORAS_SHOTS_DIR set, each state is also saved as an image there.
#include "Velmoras/recovery/RecoveryTabState.h"
#include "tests/recovery/RecoveryImageSupport.h"
#include "tests/recovery/RecoveryTestSupport.h"
#include "tests/support/QmlTestHelper.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;

namespace {

// The bool parameter is the language: true runs a test in French, false in English, and pick()
// chooses the expected text to match. SetUp builds the whole screen anew for each test, so a test
// may change the inventory or replace the harness without touching the next one.
class RecoveryTabQmlTest : public ::testing::TestWithParam<bool> {
protected:
    bool french() const { return GetParam(); }
    QString pick(const QString& fr, const QString& en) const { return french() ? fr : en; }

    void SetUp() override {
        // The tool is a shell script, so a scan starts a real process and the model finds real
        // files on disk. Its third argument is the output path, and the files go into that path
        // with ".1" added. Their sizes are 1, 2 and 3 bytes, which gives the total of 6 bytes
        // checked later. The report.xml is written too but must not be listed as a found file.
        const QString tool = tools.filePath(u"fake-photorec"_s);
        QFile file(tool);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nout=\"$3\"\nmkdir -p \"$out.1\"\nprintf 'J' > \"$out.1/f1.jpg\"\nprintf 'PP' > \"$out.1/f2.png\"\n"
                   "printf 'DDD' > \"$out.1/report.pdf\"\nprintf '<x/>' > \"$out.1/report.xml\"\n");
        file.close();
        // The script is launched by its path, so it needs the execute bit, which a newly written
        // file does not have.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        image = work.filePath(u"disk.img"_s);
        QFile img(image);
        ASSERT_TRUE(img.open(QIODevice::WriteOnly));
        // The content of the image does not matter here, since the script never reads its source.
        img.write(QByteArray(512, '\0'));
        img.close();
        mount = work.filePath(u"stick"_s);
        // The destination has to be a real folder, because the recovered copies are written
        // beneath it and counted there.
        QDir().mkpath(mount);

        h = std::make_unique<RecoveryHarness>(std::make_shared<DirectRecoveryRunner>(tool), french());
        h->inventory->sources = {{u"img"_s, image, u"TESTVOL"_s, u"/media/testvol"_s, u"vfat"_s}};
        // The first number is the free space and the second the capacity: 2'000'000'000 is what
        // the screen shows as 2 GB free.
        h->inventory->destinations = {{u"sdz1"_s, u"sdz1"_s, u"Stick"_s, mount, u"ExFAT"_s, 2'000'000'000, 4'000'000'000, true}};
        // The language is read through h at each call, not captured once, so the tab follows both
        // a switch of the flag and a harness that a test puts in place of this one.
        tab.setLanguageSource([this] { return *h->frenchShown ? u"fr"_s : u"en"_s; });
        // The tab gets a plain pointer to a model that h owns. A test that replaces h must call
        // setRecovery again before it uses the tab.
        tab.setRecovery(h->model.get());
        tab.setRevealInFinder([this](const QString& path) { revealed.append(path); });

        // The state must be in the context before the source is loaded: the bindings look up
        // recoveryTabState while the items are created, and a failed lookup would be a QML
        // warning, which TearDown turns into a failure.
        qml.setContextObject(u"recoveryTabState"_s, &tab);
        // The tab and the sheet are siblings bound to the same state, so a click in one shows in
        // the other only by way of that state.
        root = qml.createFromSource(R"(
import QtQuick
import Velmoras.Kit
import Velmoras.Recovery
DarkWindow {
    width: 1100; height: 780
    visible: true
    color: Theme.rootBackgroundTop
    RecoveryTab { objectName: "tab"; anchors.fill: parent; tabState: recoveryTabState }
    RecoveryPreflightSheet { tabState: recoveryTabState }
}
)");
        ASSERT_NE(root, nullptr);
        window = qobject_cast<QQuickWindow*>(root.get());
        ASSERT_NE(window, nullptr);
        // SetUp calls no refresh itself; the lists are filled by what the wiring above sets off.
        // The tests read menus and enabled buttons at once, so both lists must have arrived first.
        ASSERT_TRUE(waitFor([&] { return !h->model->recoveryDestinationVolumes().isEmpty() && !h->model->recoverySources().isEmpty(); }));
        settle();
    }
    // Any QML warning raised during a test fails it, even when its own checks pass. The wait
    // follows scanTaskRunning and not recoveryScanBusy, as a cancelled scan can leave the busy
    // state while its task is still ending, and the harness must not be destroyed under it.
    void TearDown() override {
        EXPECT_TRUE(qml.warnings().isEmpty()) << qml.warnings().join(u'\n').toStdString();
        waitFor([&] { return !h->model->scanTaskRunning(); });
    }

    // Gives queued signals and bindings time to reach the items. Call it after each change made
    // through the model or the state, before reading the screen.
    static void settle() { QmlTestHelper::processEvents(60); }
    QObject* find(const QString& name) const { return findByObjectName(root.get(), name); }
    QString textOf(const QString& name) const { return textOfObject(root.get(), name); }
    bool enabled(const QString& name) const { return isObjectEnabled(root.get(), name); }
    bool shown(const QString& name) const { return isObjectShown(root.get(), name); }
    // Emits the button's clicked signal by name, with no mouse event, so its handler runs even
    // when the button is disabled. Tests that care about that state check enabled() separately.
    // The assertion for a missing button leaves only this helper, and the test goes on.
    void click(const QString& name) {
        QObject* button = find(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QMetaObject::invokeMethod(button, "clicked");
        settle();
    }
    void shot(const QString& state) const {
        const QString dir = qEnvironmentVariable("VELMORAS_SHOTS_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        // The name joins state and language: "before-scan" in the English run gives
        // recovery-before-scan-en.png, so both runs can share one folder.
        window->grabWindow().save(dir + u"/recovery-"_s + state + (french() ? u"-fr"_s : u"-en"_s) + u".png"_s);
    }
    // Counts the file cards on screen by walking the visual tree, because items made by a view are
    // reached through childItems. isVisible also takes hidden parents into account, so cards
    // inside a hidden list do not count.
    int cards() const {
        int count = 0;
        // A std::function is used so that the lambda can call itself by name.
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (item->objectName() == u"recoveryFileCard"_s && item->isVisible()) ++count;
            for (QQuickItem* child : item->childItems()) walk(child);
        };
        walk(window->contentItem());
        return count;
    }
    // Takes the user's path to a finished scan. The confirmation is set after the sheet is open,
    // because the sheet opens with its switch off. The wait relies on the start click having
    // already set the busy state; otherwise it would return at once, before any file was found.
    void scan() {
        click(u"recoveryAnalyzeButton"_s);
        tab.setRecoveryPreflightAck(true);
        settle();
        click(u"preflightStartButton"_s);
        ASSERT_TRUE(waitFor([&] { return !h->model->recoveryScanBusy(); }));
        settle();
    }

    // The order of these members matters, as they are destroyed from last to first: the QML
    // objects go before the state they are bound to, the state before the harness whose model it
    // points to, and the two folders last, after everything that may still use files in them.
    QTemporaryDir tools;
    QTemporaryDir work;
    QString image;
    QString mount;
    std::unique_ptr<RecoveryHarness> h;
    RecoveryTabState tab;
    QStringList revealed;
    QmlTestHelper qml;
    std::unique_ptr<QObject> root;
    QQuickWindow* window = nullptr;
};

}  // namespace

TEST_P(RecoveryTabQmlTest, BeforeAScan) {
    EXPECT_EQ(textOf(u"recoveryTitle"_s), pick(u"Récupération fichiers"_s, u"Files Recovery"_s));
    EXPECT_EQ(textOf(u"recoveryAnalyzeButton"_s), pick(u"Analyser"_s, u"Analyze"_s));
    // No test step has chosen a volume yet, so this also shows that a lone source and a lone
    // destination are selected without the user.
    EXPECT_TRUE(enabled(u"recoveryAnalyzeButton"_s));
    EXPECT_FALSE(shown(u"recoverySpinner"_s));
    EXPECT_FALSE(shown(u"noDriveBadge"_s));
    // The label comes first and the id in brackets. This source has no size set, so none is shown.
    EXPECT_EQ(find(u"sourceMenu"_s)->property("currentText").toString(), u"TESTVOL (img)"_s);
    // Only the start is compared, since what follows the number depends on the language.
    EXPECT_TRUE(find(u"destinationMenu"_s)->property("currentText").toString().startsWith(u"Stick • ExFAT • 2"_s));
    EXPECT_EQ(textOf(u"destinationLine"_s), u"Destination: "_s + mount);
    // Sizes count in powers of ten: 2'000'000'000 bytes are 2 GB, or 2 Go in French.
    EXPECT_EQ(textOf(u"externalLine"_s), pick(u"Support externe: Stick • 2 Go libres"_s, u"External: Stick • 2 GB free"_s));
    EXPECT_TRUE(shown(u"recoveryEmptyState"_s));
    EXPECT_EQ(textOf(u"emptyTitle"_s), pick(u"Aucun fichier récupéré à afficher"_s, u"No recovered file to display"_s));
    EXPECT_EQ(textOf(u"selectionCount"_s), pick(u"0 fichier(s) sélectionné(s)"_s, u"0 selected file(s)"_s));
    EXPECT_FALSE(enabled(u"resetButton"_s));
    EXPECT_FALSE(enabled(u"recoverButton"_s));
    EXPECT_FALSE(enabled(u"selectAllButton"_s));
    EXPECT_FALSE(enabled(u"clearAllButton"_s));
    EXPECT_FALSE(shown(u"lastScan"_s));
    EXPECT_EQ(find(u"recoverySearchField"_s)->property("placeholderText").toString(),
              pick(u"Filtrer nom ou chemin…"_s, u"Filter file name or path…"_s));
    shot(u"before-scan"_s);
}

TEST_P(RecoveryTabQmlTest, WithoutAnExternalDriveTheBadgeShowsAndAnalysisIsOff) {
    h->inventory->destinations.clear();
    click(u"refreshVolumesButton"_s);
    // The refresh does not finish within the click, so the test waits for the model's list to
    // empty before it looks at the screen.
    ASSERT_TRUE(waitFor([&] { return h->model->recoveryDestinationVolumes().isEmpty(); }));
    settle();
    EXPECT_TRUE(shown(u"noDriveBadge"_s));
    EXPECT_EQ(textOf(u"noDriveText"_s), pick(u"Aucun support externe"_s, u"No external drive"_s));
    EXPECT_FALSE(shown(u"destinationMenu"_s));
    EXPECT_FALSE(enabled(u"recoveryAnalyzeButton"_s));
    // It looks off too: a gray button with a dimmed label, not the enabled tint.
    QObject* analyze = find(u"recoveryAnalyzeButton"_s);
    QObject* label = analyze->findChild<QObject*>(u"analyzeLabel"_s);
    QObject* background = analyze->findChild<QObject*>(u"analyzeBackground"_s);
    ASSERT_TRUE(label && background);
    EXPECT_LT(label->property("opacity").toDouble(), 1.0);
    // The background is compared with the button's own tint property, so the check still holds if
    // the theme changes its colors.
    EXPECT_NE(background->property("color").value<QColor>(), analyze->property("tint").value<QColor>());
    EXPECT_FALSE(analyze->property("glowing").toBool());
    // The click helper reaches the handler although the button is disabled, so this checks that
    // the state itself refuses to open the sheet.
    click(u"recoveryAnalyzeButton"_s);
    EXPECT_FALSE(tab.showRecoveryPreflight()) << "nothing opens without a destination";
    EXPECT_TRUE(textOf(u"destinationError"_s).startsWith(pick(u"Aucun support externe détecté."_s, u"No external drive detected."_s)));
    shot(u"no-drive"_s);
}

// A switch of language while the tab is shown says its destination notice again in the new
// language, at once.
TEST_P(RecoveryTabQmlTest, TheDestinationNoticeFollowsALiveLanguageSwitch) {
    h->inventory->destinations.clear();
    click(u"refreshVolumesButton"_s);
    ASSERT_TRUE(waitFor([&] { return h->model->recoveryDestinationVolumes().isEmpty(); }));
    settle();
    // Fixes the starting point: the notice must be there in the first language, or the check after
    // the switch would prove nothing.
    ASSERT_TRUE(textOf(u"destinationError"_s).startsWith(pick(u"Aucun support externe détecté."_s, u"No external drive detected."_s)));
    *h->frenchShown = !french();
    // The flag is a plain bool that notifies nobody, so the tab has to be told that it changed.
    tab.languageDidChange();
    settle();
    // french() still gives the language the test began with, so the two texts are passed to pick()
    // in reverse: the French run now expects the English one.
    EXPECT_TRUE(textOf(u"destinationError"_s).startsWith(pick(u"No external drive detected."_s, u"Aucun support externe détecté."_s)))
        << textOf(u"destinationError"_s).toStdString();
    EXPECT_EQ(textOf(u"noDriveText"_s), pick(u"No external drive"_s, u"Aucun support externe"_s));
}

// A volume known by its device name only is named once, with its size; one with a label or a
// model carries its device name beside it.
TEST_P(RecoveryTabQmlTest, ASourceWithoutLabelOrModelIsNamedOnce) {
    // The third field, the label, repeats the id. This is the case in which the menu must not show
    // "vda (vda)".
    RecoverySource bare{u"vda"_s, u"/dev/vda"_s, u"vda"_s, u"/"_s, u"ext4"_s};
    // This is 20 times 1024 cubed, but it is shown in powers of ten: 21'474'836'480 /
    // 1'000'000'000 gives 21.47, written with a comma in French.
    bare.sizeBytes = 21'474'836'480;
    h->inventory->sources = {bare};
    click(u"refreshVolumesButton"_s);
    // The list from SetUp also holds one source, so its size alone would be true before the
    // refresh is done. The id tells the new list from the old.
    ASSERT_TRUE(waitFor([&] { return h->model->recoverySources().size() == 1 && h->model->recoverySources().first().id == u"vda"_s; }));
    h->model->selectRecoverySource(u"vda"_s);
    settle();
    EXPECT_EQ(find(u"sourceMenu"_s)->property("currentText").toString(), pick(u"vda • 21,47 Go"_s, u"vda • 21.47 GB"_s));
    // The summary used by the sheet gives the file system where the menu gives the size.
    EXPECT_EQ(tab.sourceSummary(), u"vda • ext4"_s);
}

TEST_P(RecoveryTabQmlTest, ThePreparationSheetStartsOnlyOnceConfirmed) {
    click(u"recoveryAnalyzeButton"_s);
    ASSERT_TRUE(tab.showRecoveryPreflight());
    EXPECT_TRUE(find(u"recoveryPreflightSheet"_s)->property("opened").toBool());
    EXPECT_EQ(find(u"recoveryPreflightSheet"_s)->property("height").toInt(), 620);
    EXPECT_EQ(textOf(u"preflightTitle"_s), pick(u"Préparer la récupération"_s, u"Prepare recovery scan"_s));
    EXPECT_EQ(textOf(u"preflightSource"_s), u"TESTVOL (img) • vfat"_s);
    EXPECT_EQ(textOf(u"preflightMount"_s), u"/media/testvol"_s);
    EXPECT_EQ(textOf(u"preflightDestination"_s), mount);
    EXPECT_FALSE(shown(u"preflightError"_s));
    EXPECT_FALSE(shown(u"previousResultsWarning"_s));  // nothing found yet, nothing to lose
    EXPECT_TRUE(find(u"modeCard_smart"_s)->property("selected").toBool());
    EXPECT_EQ(textOf(u"preflightStartButton"_s), pick(u"Lancer l'analyse"_s, u"Start analysis"_s));
    EXPECT_FALSE(enabled(u"preflightStartButton"_s));
    EXPECT_EQ(textOf(u"preflightAckText"_s),
              pick(u"Je confirme avoir vérifié la source et la destination"_s, u"I confirm source and destination are correct"_s));
    // Emits the switch's signal instead of setting the state, so the link from the switch to
    // recoveryPreflightAck is tested as well.
    QMetaObject::invokeMethod(find(u"preflightAckSwitch"_s), "toggledTo", Q_ARG(bool, true));
    settle();
    EXPECT_TRUE(tab.recoveryPreflightAck());
    EXPECT_TRUE(enabled(u"preflightStartButton"_s));
    click(u"modeCard_full"_s);
    EXPECT_EQ(h->model->recoveryScanScope(), RecoveryScanScope::full);
    shot(u"preflight"_s);
    // The same destination on the source's disk: the red box, and no start whatever the switch.
    h->inventory->sameDiskPrefixes = {mount};
    // Changing the fake inventory tells the model nothing, so the destination must be validated
    // again for the new answer to count. The switch is still on here, so the start button can only
    // be off because of the destination.
    h->model->validateRecoveryDestination();
    settle();
    EXPECT_TRUE(shown(u"preflightError"_s));
    EXPECT_FALSE(enabled(u"preflightStartButton"_s));
    // The destination is made valid again, so that when the sheet is reopened below, the switch
    // alone explains the disabled start button.
    h->inventory->sameDiskPrefixes.clear();
    h->model->validateRecoveryDestination();
    // Leaving the sheet turns the switch off; it opens with it off.
    click(u"preflightCancelButton"_s);
    EXPECT_FALSE(tab.showRecoveryPreflight());
    EXPECT_FALSE(tab.recoveryPreflightAck());
    click(u"recoveryAnalyzeButton"_s);
    EXPECT_FALSE(enabled(u"preflightStartButton"_s));
    click(u"preflightCancelButton"_s);
}

TEST_P(RecoveryTabQmlTest, FoundFilesAreFilteredSelectedAndRecovered) {
    scan();
    // The script wrote four files; the XML report is left out, which leaves three.
    ASSERT_EQ(h->model->recoveryFoundFiles().size(), 3) << h->logTexts().join(u'\n').toStdString();
    EXPECT_TRUE(shown(u"recoveryFileList"_s));
    EXPECT_EQ(cards(), 3);
    EXPECT_EQ(textOf(u"recoveryAnalyzeButton"_s), pick(u"Re-analyser"_s, u"Re-analyze"_s));
    EXPECT_EQ(tab.recoveryTypeCount(RecoveryTypeFilter::all), 3);
    // f1.jpg and f2.png are the images, and report.pdf is the one document.
    EXPECT_EQ(tab.recoveryTypeCount(RecoveryTypeFilter::image), 2);
    EXPECT_EQ(tab.recoveryTypeCount(RecoveryTypeFilter::document), 1);
    // A finished scan selects all it found, so the user can recover at once without touching the
    // list.
    EXPECT_EQ(textOf(u"selectionCount"_s), pick(u"3 fichier(s) sélectionné(s)"_s, u"3 selected file(s)"_s));
    EXPECT_EQ(textOf(u"selectionBytes"_s), pick(u"6 octets"_s, u"6 bytes"_s));
    EXPECT_TRUE(textOf(u"lastScan"_s).startsWith(pick(u"Dernier scan: "_s, u"Last scan: "_s)));
    EXPECT_TRUE(enabled(u"resetButton"_s));
    EXPECT_TRUE(enabled(u"recoverButton"_s));
    shot(u"results"_s);
    // Re-analysing would remove these files: the sheet says so first.
    click(u"recoveryAnalyzeButton"_s);
    EXPECT_TRUE(shown(u"previousResultsWarning"_s));
    EXPECT_EQ(textOf(u"previousResultsWarningText"_s),
              pick(u"Une nouvelle analyse supprime les fichiers trouvés par l'analyse précédente qui n'ont pas été récupérés."_s,
                   u"A new analysis removes the files found by the previous analysis that were not recovered."_s));
    shot(u"preflight-after-a-scan"_s);
    click(u"preflightCancelButton"_s);

    click(u"recoveryChip_document"_s);
    EXPECT_EQ(cards(), 1);
    EXPECT_EQ(textOf(u"fileName"_s), u"report.pdf"_s);
    click(u"recoveryChip_music"_s);
    EXPECT_TRUE(shown(u"recoveryEmptyState"_s));  // files were found, none of this kind
    click(u"recoveryChip_all"_s);
    // The spaces around the text and its capital letter must not matter: this matches f2.png and
    // neither of the others.
    tab.setRecoverySearch(u"  F2  "_s);
    settle();
    EXPECT_EQ(cards(), 1);
    tab.setRecoverySearch({});
    settle();

    click(u"clearAllButton"_s);
    EXPECT_FALSE(enabled(u"recoverButton"_s));
    EXPECT_EQ(textOf(u"selectionBytes"_s), pick(u"Zéro Ko"_s, u"Zero KB"_s));
    // The selection was just cleared, so without this the recover button would have nothing to
    // copy.
    click(u"selectAllButton"_s);
    click(u"recoverButton"_s);
    ASSERT_TRUE(waitFor([&] { return !h->model->recoveryRecoverBusy(); }));
    settle();
    EXPECT_EQ(h->model->recoveryStatusText(), pick(u"Récupération terminée: 3 copié(s), 0 échec(s)."_s, u"Recovery completed: 3 copied, 0 failed."_s));
    // After the copy the list is empty again, and the outcome moves to the status line of the
    // empty state.
    EXPECT_TRUE(shown(u"recoveryEmptyState"_s));
    EXPECT_EQ(textOf(u"emptyStatus"_s), h->model->recoveryStatusText());
    // The folder name comes from the fixed clock in RecoveryHarness, so it is the same in each
    // run.
    EXPECT_EQ(QDir(mount + u"/Velmora-Recovery-20250307-140509"_s).entryList(QDir::Files).size(), 3);
    shot(u"after-copy"_s);
}

TEST_P(RecoveryTabQmlTest, TheScanningStepAndItsCancel) {
    const QString slow = tools.filePath(u"slow-photorec"_s);
    QFile file(slow);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // With exec, sleep takes over the shell's process, so stopping that process ends the wait
    // itself and leaves no child behind. Thirty seconds is longer than waitFor's default limit, so
    // the scan cannot end by itself while the test looks at it.
    file.write("#!/bin/sh\nexec sleep 30\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    RecoveryModel::Services services;
    // The old harness is destroyed before the new one is made. From here until setRecovery the tab
    // must not be used, since its language source reads through h.
    h = nullptr;
    h = std::make_unique<RecoveryHarness>(std::make_shared<DirectRecoveryRunner>(slow), french());
    h->inventory->sources = {{u"img"_s, image, u"TESTVOL"_s, u"/media/testvol"_s, u"vfat"_s}};
    // One free byte is enough for this test, which never reaches a copy.
    h->inventory->destinations = {{u"sdz1"_s, u"sdz1"_s, u"Stick"_s, mount, u"ExFAT"_s, 1, 2, true}};
    tab.setRecovery(h->model.get());
    // The page is already loaded, so the new model's lists are asked for directly.
    h->model->startRecoverySourcesRefresh();
    h->model->startRecoveryDestinationsRefresh();
    ASSERT_TRUE(waitFor([&] { return !h->model->recoveryDestinationVolumes().isEmpty() && !h->model->recoverySources().isEmpty(); }));
    settle();
    click(u"recoveryAnalyzeButton"_s);
    tab.setRecoveryPreflightAck(true);
    click(u"preflightStartButton"_s);
    ASSERT_TRUE(h->model->recoveryScanBusy());
    settle();
    EXPECT_TRUE(shown(u"recoveryScanningStep"_s));
    EXPECT_TRUE(shown(u"recoverySpinner"_s));
    EXPECT_FALSE(enabled(u"sourceMenu"_s));
    EXPECT_FALSE(enabled(u"destinationMenu"_s));
    EXPECT_FALSE(enabled(u"recoveryAnalyzeButton"_s));
    // Refreshing the volumes stays possible during a scan, while choosing others does not.
    EXPECT_TRUE(enabled(u"refreshVolumesButton"_s));
    EXPECT_FALSE(enabled(u"resetButton"_s));
    shot(u"scanning"_s);
    h->model->cancelRecoveryScan();
    // Settling is enough, with no wait for the tool to end: the screen must leave the scanning
    // step as soon as the scan is cancelled. TearDown waits for the task itself.
    settle();
    EXPECT_TRUE(shown(u"recoveryEmptyState"_s));
    EXPECT_EQ(textOf(u"emptyStatus"_s), pick(u"Analyse de récupération annulée."_s, u"Recovery analysis cancelled."_s));
}

// The whole road with the real recovery tool on a generated FAT image: the user picks the source
// and the destination, confirms in the sheet, scans, narrows the list by kind and recovers the
// files, which come back byte-identical.
TEST_P(RecoveryTabQmlTest, AUserRecoversTheDeletedFilesOfAnImage) {
    const std::optional<DeletedFilesImage> made = makeDeletedFilesImage(work.filePath(u"card"_s));
    if (!made) GTEST_SKIP() << "photorec, mkfs.vfat or mtools is not installed";
    h = nullptr;
    h = std::make_unique<RecoveryHarness>(std::make_shared<DirectRecoveryRunner>(QStandardPaths::findExecutable(u"photorec"_s)), french());
    // The wanted image is second in the list, so the scan can only read it if the choice in the
    // menu really reaches the model.
    h->inventory->sources = {{u"sdb1"_s, u"/dev/sdb1"_s, u"Other disk"_s, u"/media/other"_s, u"ext4"_s},
                             {u"img"_s, made->image, u"CARD"_s, u"/media/card"_s, u"vfat"_s}};
    h->inventory->destinations = {{u"sdz1"_s, u"sdz1"_s, u"Stick"_s, mount, u"ExFAT"_s, 2'000'000'000, 4'000'000'000, true},
                                  {u"sdy1"_s, u"sdy1"_s, u"Backup"_s, work.filePath(u"backup"_s), u"ExFAT"_s, 1, 2, true}};
    QDir().mkpath(work.filePath(u"backup"_s));
    tab.setRecovery(h->model.get());
    tab.recoveryTabAppeared();
    ASSERT_TRUE(waitFor([&] { return h->model->recoveryDestinationVolumes().size() == 2 && h->model->recoverySources().size() == 2; }));
    settle();
    QMetaObject::invokeMethod(find(u"sourceMenu"_s), "activated", Q_ARG(int, 1));  // CARD
    // Backup is picked first and Stick after it, so the final choice is a change made through the
    // menu and not a default that was already there.
    QMetaObject::invokeMethod(find(u"destinationMenu"_s), "activated", Q_ARG(int, 1));  // Backup
    settle();
    ASSERT_EQ(h->model->recoveryDestinationPath(), work.filePath(u"backup"_s));
    QMetaObject::invokeMethod(find(u"destinationMenu"_s), "activated", Q_ARG(int, 0));  // Stick
    settle();
    ASSERT_EQ(h->model->selectedRecoverySourceID(), u"img"_s);
    ASSERT_EQ(h->model->recoveryDestinationPath(), mount);
    click(u"recoveryAnalyzeButton"_s);
    QMetaObject::invokeMethod(find(u"preflightAckSwitch"_s), "toggledTo", Q_ARG(bool, true));
    settle();
    click(u"preflightStartButton"_s);
    ASSERT_TRUE(waitFor([&] { return !h->model->recoveryScanBusy(); }, 60000));
    settle();
    EXPECT_EQ(cards(), 3) << h->logTexts().join(u'\n').toStdString();
    click(u"recoveryChip_image"_s);
    // The image holds two pictures and one file of another kind, so the chip hides one of the
    // three cards.
    EXPECT_EQ(cards(), 2);
    shot(u"image-results"_s);
    click(u"recoverButton"_s);  // every found file stays selected whatever the chip shows
    ASSERT_TRUE(waitFor([&] { return !h->model->recoveryRecoverBusy(); }, 30000));
    settle();
    EXPECT_EQ(h->model->recoveryStatusText(), pick(u"Récupération terminée: 3 copié(s), 0 échec(s)."_s, u"Recovery completed: 3 copied, 0 failed."_s));
    EXPECT_EQ(md5sOfFolder(mount + u"/Velmora-Recovery-20250307-140509"_s), made->md5s);
}

// The last argument names the runs, so they read "English" and "French" in the results and in test
// filters instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Languages, RecoveryTabQmlTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("French") : std::string("English"); });
