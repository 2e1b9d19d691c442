// The duplicates tab drawn offscreen on a real duplicates model: what a user sees before a scan,
// while it runs, with results, with a search matching nothing, after a cancel, in the removal
// confirmation and in the folder-grant sheet. With VELMORAS_SHOTS_DIR set, each state is also
// saved as an image there.
#include "tests/duplicates/DuplicatesTabTestSupport.h"
#include "tests/support/FakeTrash.h"
#include "tests/support/ForeignWords.h"
#include "tests/support/QmlTestHelper.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

using namespace Qt::StringLiterals;
using namespace velmoras;
using namespace velmoras::test;

namespace {

// Drives the whole tab window through its QML objects and compares what they show with the state
// of the model behind them. SetUp exposes the tab state to QML and builds a window with the tab,
// the removal alert and the grant sheet on that one state. Tests then click by objectName, let
// events settle, and read texts, visibility and enabled flags. Scans and removals run on worker
// threads, so a test has to wait for them before it reads final results. Subclasses change only
// the language and the default locale.
class DuplicatesTabQmlTest : public ::testing::Test {
protected:
    explicit DuplicatesTabQmlTest(bool french = false) : t(french) {}

    // The context object must be set before the source is loaded, because the bindings in it look
    // up duplicatesTabState as they are created. A fatal failure here skips the test body, so the
    // tests can use root and window without checking them.
    void SetUp() override {
        qml.setContextObject(u"duplicatesTabState"_s, &t.tab);
        root = qml.createFromSource(R"(
import QtQuick
import Velmoras.Kit
import Velmoras.Duplicates
DarkWindow {
    width: 1100; height: 760
    visible: true
    color: Theme.rootBackgroundTop
    DuplicatesTab { objectName: "tab"; anchors.fill: parent; tabState: duplicatesTabState }
    DuplicateDeleteAlert { tabState: duplicatesTabState }
    DuplicateGrantSheet { tabState: duplicatesTabState }
}
)");
        ASSERT_NE(root, nullptr);
        window = qobject_cast<QQuickWindow*>(root.get());
        ASSERT_NE(window, nullptr);
        settle();
    }
    // Waits for scan work to end before the members below are destroyed.
    void TearDown() override { t.h.waitIdle(); }

    // Bindings and queued signals need the event loop, so call this after changing the model
    // directly and before reading the window.
    static void settle() { QmlTestHelper::processEvents(60); }
    QObject* find(const QString& name) const { return findByObjectName(root.get(), name); }
    QString textOf(const QString& name) const { return textOfObject(root.get(), name); }
    bool enabled(const QString& name) const { return isObjectEnabled(root.get(), name); }
    bool shown(const QString& name) const { return isObjectShown(root.get(), name); }
    // Returns visible items in depth-first order, a parent before its children. Tests that pick an
    // item by index, such as the second keep button, depend on this order.
    QList<QQuickItem*> all(const QString& name) const {
        QList<QQuickItem*> out;
        collect(window->contentItem(), name, out);
        return out;
    }
    // isVisible() also takes the ancestors into account, so an item inside a hidden parent is not
    // counted even if its own flag is set.
    static void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& out) {
        if (item->objectName() == name && item->isVisible()) out.append(item);
        for (QQuickItem* child : item->childItems()) collect(child, name, out);
    }
    // Emits the button's clicked signal directly instead of sending a mouse event. It therefore
    // works wherever the button lies and even if it is disabled, which is why the tests check the
    // enabled state separately. A null button fails the test but returns only from this helper, so
    // the caller goes on.
    static void click(QObject* button) {
        ASSERT_NE(button, nullptr);
        QMetaObject::invokeMethod(button, "clicked");
        settle();
    }
    // Does nothing unless the variable is set, so ordinary runs write no images. A test that takes
    // several shots needs a different state name for each, or the later one replaces the earlier.
    void shot(const QString& state) const {
        const QString dir = qEnvironmentVariable("VELMORAS_SHOTS_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        window->grabWindow().save(dir + u'/' + state + u".png"_s);
    }
    // Two groups of real files in the test home, scanned.
    void scanTwoGroups() {
        // Three equal files of 5000 bytes and two of 12000 bytes. Keeping one per group leaves 2 +
        // 1 = 3 files to remove and 2 × 5000 + 12000 = 22000 bytes to reclaim, shown as 22 KB. The
        // distinct modification times make Photos/beach.jpg and Docs/report.pdf the newest of
        // their groups.
        t.write(u"Photos/beach.jpg"_s, QByteArray(5000, 'p'), 1'700'000'000);
        t.write(u"Backup/beach.jpg"_s, QByteArray(5000, 'p'), 1'600'000'000);
        t.write(u"Old/beach-copy.jpg"_s, QByteArray(5000, 'p'), 1'500'000'000);
        t.write(u"Docs/report.pdf"_s, QByteArray(12000, 'r'), 1'700'000'000);
        t.write(u"Downloads/report.pdf"_s, QByteArray(12000, 'r'), 1'650'000'000);
        ASSERT_TRUE(t.scan());
        settle();
    }

    // Member order matters: destruction runs backwards, so the window goes first, then the engine,
    // and the state their bindings read goes last.
    TabHarness t;
    QmlTestHelper qml;
    std::unique_ptr<QObject> root;
    // Points into root, which owns the window; never delete it.
    QQuickWindow* window = nullptr;
};

class DuplicatesTabQmlFrenchTest : public DuplicatesTabQmlTest {
protected:
    DuplicatesTabQmlFrenchTest() : DuplicatesTabQmlTest(true) {}
};

// With no groups, the actions that need results are disabled, while the folder choice and the
// search stay usable.
TEST_F(DuplicatesTabQmlTest, BeforeAScan) {
    EXPECT_EQ(textOf(u"duplicatesTitle"_s), u"File Duplicates"_s);
    EXPECT_EQ(textOf(u"analyzeButton"_s), u"Analyze"_s);
    EXPECT_TRUE(enabled(u"analyzeButton"_s));
    EXPECT_FALSE(shown(u"cancelScanButton"_s));
    EXPECT_FALSE(shown(u"duplicatesSpinner"_s));
    EXPECT_TRUE(shown(u"duplicatesEmptyState"_s));
    EXPECT_EQ(textOf(u"emptyTitle"_s), u"No duplicate to display"_s);
    EXPECT_EQ(textOf(u"emptyStatus"_s), QString());
    EXPECT_EQ(textOf(u"summaryLine"_s), u"0 group(s) • 0 file(s) to remove"_s);
    EXPECT_EQ(textOf(u"summaryReclaimable"_s), u"Zero KB"_s);
    EXPECT_FALSE(enabled(u"removeDuplicatesButton"_s));
    EXPECT_FALSE(enabled(u"autoKeepNewestButton"_s));
    EXPECT_FALSE(enabled(u"autoKeepOldestButton"_s));
    EXPECT_TRUE(enabled(u"locationMenu"_s));
    EXPECT_TRUE(enabled(u"duplicateSearchField"_s));
    EXPECT_EQ(find(u"locationMenu"_s)->property("currentText").toString(), u"My folders"_s);
    EXPECT_EQ(find(u"minSizeMenu"_s)->property("currentText").toString(), u"≥ 1 KB"_s);
    EXPECT_EQ(find(u"duplicateSearchField"_s)->property("placeholderText").toString(), u"Filter by path or file name…"_s);
    shot(u"before-scan-en"_s);
}

TEST_F(DuplicatesTabQmlFrenchTest, BeforeAScanInFrench) {
    EXPECT_EQ(textOf(u"duplicatesTitle"_s), u"Doublons fichiers"_s);
    EXPECT_EQ(textOf(u"analyzeButton"_s), u"Analyser"_s);
    EXPECT_EQ(textOf(u"emptyTitle"_s), u"Aucun doublon à afficher"_s);
    EXPECT_EQ(textOf(u"summaryLine"_s), u"0 groupe(s) • 0 fichier(s) à supprimer"_s);
    EXPECT_EQ(textOf(u"removeDuplicatesButton"_s), u"Supprimer les doublons sélectionnés"_s);
    EXPECT_EQ(find(u"locationMenu"_s)->property("currentText").toString(), u"Mes dossiers"_s);
    // Choosing the full mode without a granted folder leaves the hint in the empty state.
    click(find(u"scanMode_full"_s));
    // The mode changes even though no folder is granted; the missing grant shows up only as the
    // hint.
    EXPECT_EQ(t.tab.scanModeRaw(), u"full"_s);
    EXPECT_EQ(textOf(u"emptyStatus"_s), u"Mode complet: autorise les dossiers utilisateur pour éviter les demandes répétées."_s);
    shot(u"before-scan-fr"_s);
}

TEST_F(DuplicatesTabQmlTest, WhileScanning) {
    std::atomic<bool> release{false};
    t.h.model->setScanEngine([&release](const DuplicateScanRequest&, const DuplicateScanProgress& progress,
                                        const std::function<bool()>& cancelled) {
        progress(u"Phase 2/2: 12/40 files compared"_s, 0.4);
        while (!release.load() && !cancelled()) QThread::msleep(2);
        return DuplicateScanResult{};
    });
    t.h.model->setDuplicateScanProgress(0);
    click(find(u"analyzeButton"_s));
    ASSERT_TRUE(t.tab.scanBusy());
    // The same values the engine reports are set here directly, so the checks don't depend on when
    // the worker's report reaches the model.
    t.h.model->setDuplicateScanProgress(0.4);
    t.h.model->setDuplicateStatusText(u"Phase 2/2: 12/40 files compared"_s);
    settle();
    EXPECT_TRUE(shown(u"duplicatesScanningStep"_s));
    EXPECT_FALSE(shown(u"duplicatesEmptyState"_s));
    EXPECT_EQ(textOf(u"duplicatesScanningStatus"_s), u"Phase 2/2: 12/40 files compared"_s);
    EXPECT_DOUBLE_EQ(find(u"duplicatesScanningBar"_s)->property("value").toDouble(), 0.4);
    EXPECT_TRUE(shown(u"cancelScanButton"_s));
    EXPECT_TRUE(shown(u"duplicatesSpinner"_s));
    EXPECT_FALSE(enabled(u"analyzeButton"_s));
    EXPECT_FALSE(enabled(u"scanModePicker"_s));
    EXPECT_FALSE(enabled(u"locationMenu"_s));
    EXPECT_FALSE(enabled(u"minSizeMenu"_s));
    EXPECT_FALSE(enabled(u"autoKeepNewestButton"_s));
    EXPECT_FALSE(enabled(u"removeDuplicatesButton"_s));
    EXPECT_TRUE(enabled(u"duplicateSearchField"_s)) << "the search stays usable during a scan";
    shot(u"scanning"_s);

    // Cancelled: the empty state says so, the header is back.
    click(find(u"cancelScanButton"_s));
    // The tab stops being busy at the click itself, before the worker is known to have stopped.
    EXPECT_FALSE(t.tab.scanBusy());
    EXPECT_TRUE(shown(u"duplicatesEmptyState"_s));
    EXPECT_EQ(textOf(u"emptyStatus"_s), u"Duplicate scan cancelled."_s);
    EXPECT_FALSE(shown(u"cancelScanButton"_s));
    EXPECT_EQ(textOf(u"analyzeButton"_s), u"Analyze"_s);
    // The engine holds a reference to the local release flag, so its work must have ended before
    // this function returns.
    ASSERT_TRUE(t.h.waitIdle());
    settle();
    shot(u"cancelled"_s);
}

TEST_F(DuplicatesTabQmlTest, WithResults) {
    scanTwoGroups();
    EXPECT_TRUE(shown(u"duplicateGroupList"_s));
    EXPECT_EQ(textOf(u"analyzeButton"_s), u"Re-analyze"_s);
    EXPECT_EQ(textOf(u"summaryLine"_s), u"2 group(s) • 3 file(s) to remove"_s);
    EXPECT_EQ(textOf(u"summaryReclaimable"_s), u"22 KB"_s);
    EXPECT_TRUE(enabled(u"removeDuplicatesButton"_s));
    EXPECT_TRUE(enabled(u"autoKeepOldestButton"_s));
    const QList<QQuickItem*> cards = all(u"duplicateGroupCard"_s);
    ASSERT_EQ(cards.size(), 2);
    // Right after the scan the first row of every card is the newest and the kept file.
    EXPECT_EQ(all(u"keptBadge"_s).size(), 2);
    EXPECT_EQ(all(u"mostRecentBadge"_s).size(), 2);
    EXPECT_EQ(all(u"protectedBadge"_s).size(), 0);
    // A card of three rows has two dividers and a card of two rows has one: 2 + 1 = 3.
    EXPECT_EQ(all(u"rowDivider"_s).size(), 3) << "no divider under the last row of a card";
    EXPECT_EQ(all(u"duplicateFileRow"_s).size(), 5);
    const QList<QQuickItem*> counts = all(u"groupCount"_s);
    QStringList countTexts;
    for (QQuickItem* c : counts) countTexts.append(c->property("text").toString());
    EXPECT_TRUE(countTexts.contains(u"3x"_s) && countTexts.contains(u"2x"_s)) << countTexts.join(u", "_s).toStdString();
    // Nine characters are the # sign and eight more of the hash; a shorter hash is shown whole, as
    // #0123 in the protected rows test.
    for (QQuickItem* hash : all(u"groupHash"_s)) EXPECT_EQ(hash->property("text").toString().size(), 9);
    shot(u"results"_s);

    // The keep symbol of another file moves the kept mark at once.
    QList<QQuickItem*> keeps = all(u"keepButton"_s);
    ASSERT_EQ(keeps.size(), 5);
    // The keepers are compared as one joined string, since only the fact that a choice changed
    // matters, not which group it belongs to.
    const QString before = t.h.model->duplicateKeepers().values().join(u'|');
    // Both cards have at least two rows, so index 1 is the second row of the first card whichever
    // group comes first, and that file isn't the kept one yet.
    click(keeps[1]);
    EXPECT_NE(t.h.model->duplicateKeepers().values().join(u'|'), before);
    EXPECT_EQ(all(u"keptBadge"_s).size(), 2);
    // The kept mark moves within its card, so there is still one per group. The most recent mark
    // follows the dates and does not move with it.
    EXPECT_EQ(all(u"mostRecentBadge"_s).size(), 2);

    // "Show in Finder" hands the row's path to the application.
    click(all(u"revealButton"_s).first());
    ASSERT_EQ(t.revealed.size(), 1);
    // Only the root of the tree is compared, so the check holds whichever file comes first.
    EXPECT_TRUE(t.revealed.first().startsWith(t.tree.root()));
}

TEST_F(DuplicatesTabQmlTest, ProtectedRowsAndMissingDates) {
    // Outside the home folder: protected unless kept. No dates: "N/A".
    t.h.model->setDuplicateGroups({DuplicateGroup{u"0123"_s, 1000,
                                                  {DuplicateFileItem{u"/usr/share/a.txt"_s, 1000, {}, {}},
                                                   DuplicateFileItem{u"/usr/share/b.txt"_s, 1000, {}, {}}}}});
    settle();
    EXPECT_EQ(textOf(u"groupHash"_s), u"#0123"_s);
    EXPECT_EQ(textOf(u"groupCount"_s), u"2x"_s);
    EXPECT_EQ(textOf(u"groupReclaimable"_s), u"1 KB"_s);
    EXPECT_EQ(all(u"protectedBadge"_s).size(), 1);
    EXPECT_EQ(textOf(u"modifiedText"_s), u"Modified: N/A"_s);
    EXPECT_EQ(textOf(u"createdText"_s), u"Created: N/A"_s);
    click(all(u"keepButton"_s).at(1));
    EXPECT_EQ(all(u"protectedBadge"_s).size(), 1) << "the badge moves to the file no longer kept";
    EXPECT_EQ(all(u"keptBadge"_s).size(), 1);
    shot(u"protected"_s);
}

TEST_F(DuplicatesTabQmlTest, SearchMatchingNothing) {
    scanTwoGroups();
    QObject* field = find(u"duplicateSearchField"_s);
    ASSERT_NE(field, nullptr);
    // Setting the property from code does not count as typing, so textEdited has to be emitted by
    // hand for the filter to be applied.
    field->setProperty("text", u"no-such-file"_s);
    QMetaObject::invokeMethod(field, "textEdited");
    settle();
    EXPECT_EQ(t.tab.duplicateSearch(), u"no-such-file"_s);
    EXPECT_TRUE(shown(u"duplicatesEmptyState"_s));
    EXPECT_FALSE(shown(u"duplicateGroupList"_s));
    EXPECT_EQ(textOf(u"analyzeButton"_s), u"Re-analyze"_s);
    EXPECT_TRUE(enabled(u"autoKeepNewestButton"_s));
    // The search narrows the groups that are listed but not the selection: the 3 files still count
    // for removal, and so the remove button stays enabled.
    EXPECT_EQ(textOf(u"summaryLine"_s), u"0 group(s) • 3 file(s) to remove"_s);
    EXPECT_TRUE(enabled(u"removeDuplicatesButton"_s));
    shot(u"search-nothing"_s);

    // Upper case finds report.pdf, so the match ignores case. One group is listed, yet the count
    // of files to remove is still 3.
    field->setProperty("text", u"REPORT"_s);
    QMetaObject::invokeMethod(field, "textEdited");
    settle();
    EXPECT_EQ(all(u"duplicateGroupCard"_s).size(), 1);
    EXPECT_EQ(textOf(u"summaryLine"_s), u"1 group(s) • 3 file(s) to remove"_s);
}

TEST_F(DuplicatesTabQmlTest, RemovalAlert) {
    scanTwoGroups();
    click(find(u"removeDuplicatesButton"_s));
    ASSERT_TRUE(t.tab.showDuplicateDeleteConfirm());
    QObject* alert = find(u"duplicateDeleteAlert"_s);
    ASSERT_NE(alert, nullptr);
    // Either property is enough: reading one the alert doesn't have gives an invalid value, which
    // counts as false.
    EXPECT_TRUE(alert->property("opened").toBool() || alert->property("visible").toBool());
    EXPECT_EQ(textOf(u"alertTitle"_s), u"Confirm duplicate removal"_s);
    EXPECT_EQ(textOf(u"alertMessage"_s), u"3 file(s) will be moved to the Trash • 22 KB"_s);
    EXPECT_EQ(textOf(u"alertCancel"_s), u"Cancel"_s);
    EXPECT_EQ(textOf(u"alertAccept"_s), u"Move to Trash"_s);
    shot(u"alert"_s);

    click(find(u"alertCancel"_s));
    EXPECT_FALSE(t.tab.showDuplicateDeleteConfirm());
    // Cancelling must not have sent a single file to the Trash.
    EXPECT_TRUE(fakeTrash().requests().isEmpty());

    click(find(u"removeDuplicatesButton"_s));
    click(find(u"alertAccept"_s));
    EXPECT_FALSE(t.tab.showDuplicateDeleteConfirm());
    // The moves happen on a worker thread, so the requests are complete only after this wait.
    ASSERT_TRUE(t.h.waitRemoved());
    settle();
    EXPECT_EQ(fakeTrash().requests().size(), 3);
    EXPECT_TRUE(shown(u"duplicatesEmptyState"_s));
    EXPECT_EQ(textOf(u"summaryLine"_s), u"0 group(s) • 0 file(s) to remove"_s);
}

// While the removal runs on its worker the window stays live: the bar shows its progress and its
// cancel button, and nothing that would change the groups or the kept files can be pressed. A
// cancel leaves listed exactly the files it did not move.
TEST_F(DuplicatesTabQmlTest, WhileRemoving) {
    scanTwoGroups();
    // The two semaphores form a handshake: the worker signals reached when it is about to make its
    // second move, then sleeps until the test signals release. At that point one file of three has
    // been moved, hence the status 1/3.
    QSemaphore reached;
    QSemaphore release;
    // Atomic because the hook counts on the removal's worker thread.
    std::atomic<int> moves{0};
    t.h.setBeforeTrash([&](const QString&) {
        if (++moves == 2) {
            reached.release();
            release.acquire();
        }
    });
    click(find(u"removeDuplicatesButton"_s));
    click(find(u"alertAccept"_s));
    // Polled rather than acquired at once: a plain acquire() would block this thread for good if
    // the hook were never reached.
    ASSERT_TRUE(waitUntil([&] { return reached.available() > 0; }));
    reached.acquire();
    settle();
    EXPECT_TRUE(shown(u"removalProgress"_s));
    EXPECT_EQ(textOf(u"removalStatus"_s), u"Duplicate deletion: 1/3"_s);
    EXPECT_TRUE(shown(u"cancelRemovalButton"_s));
    EXPECT_EQ(textOf(u"cancelRemovalButton"_s), u"Cancel"_s);
    EXPECT_FALSE(shown(u"removeDuplicatesButton"_s));
    EXPECT_FALSE(enabled(u"analyzeButton"_s));
    EXPECT_FALSE(enabled(u"autoKeepNewestButton"_s));
    EXPECT_FALSE(enabled(u"scanModePicker"_s));
    for (QQuickItem* keep : all(u"keepButton"_s)) EXPECT_FALSE(keep->isEnabled());
    shot(u"removing"_s);

    // The cancel must come before the release. In the other order the worker could go on to the
    // third file before it sees the cancel.
    click(find(u"cancelRemovalButton"_s));
    release.release();
    ASSERT_TRUE(t.h.waitRemoved());
    settle();
    EXPECT_FALSE(shown(u"removalProgress"_s));
    EXPECT_TRUE(shown(u"removeDuplicatesButton"_s));
    // The second move was already under way when the cancel came, so it still completes: 2
    // requests, and 3 - 2 = 1 file left to remove.
    EXPECT_EQ(fakeTrash().requests().size(), 2);
    EXPECT_EQ(textOf(u"summaryLine"_s), u"1 group(s) • 1 file(s) to remove"_s);
    // The hook refers to local variables, so it is removed before they go out of scope.
    t.h.setBeforeTrash({});
}

// The window's language, whatever the system's locale: the minimum sizes, a row's dates and
// sizes, and the confirmation's button, which says where the files go.
struct WindowLanguage {
    // Serves as the test name suffix, the printed form of the parameter and part of the
    // screenshot's file name.
    const char* name;
    bool french;
    // Set to the other language than the window's, so a text that follows the system locale by
    // mistake shows up.
    QLocale system;
    // In menu order; the test relies on index 2 being the 1 MB choice.
    QStringList minSizes;
    QString modified;  // a row's modification line begins with it
    QString date;      // and holds it
    // Expected both for one file and for the group's reclaimable total, which are equal when a
    // group has just two files.
    QString size;
    QString accept;
};

// GoogleTest finds this overload through the parameter's type and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const WindowLanguage& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base next
// to the one inherited from the tab fixture.
class DuplicatesTabLanguageTest : public DuplicatesTabQmlTest, public ::testing::WithParamInterface<WindowLanguage> {
protected:
    // GetParam() can already be used here, because GoogleTest sets the parameter before it
    // constructs the fixture.
    DuplicatesTabLanguageTest() : DuplicatesTabQmlTest(GetParam().french) {}
    void SetUp() override {
        // The default locale is changed before the window is built, so the first texts are already
        // formed under it.
        QLocale::setDefault(GetParam().system);
        DuplicatesTabQmlTest::SetUp();
    }
    void TearDown() override {
        // The base waits for scan work first, so the locale isn't switched back while a scan is
        // still running.
        DuplicatesTabQmlTest::TearDown();
        QLocale::setDefault(systemLocale_);
    }

private:
    // Default-constructed with the fixture, so it holds the locale in force before SetUp replaces
    // it.
    const QLocale systemLocale_;
};

TEST_P(DuplicatesTabLanguageTest, DatesSizesAndChoicesFollowTheWindow) {
    const WindowLanguage& w = GetParam();
    EXPECT_EQ(t.tab.minSizeChoices(), w.minSizes);
    EXPECT_EQ(find(u"minSizeMenu"_s)->property("currentText").toString(), w.minSizes.first());

    // 29 December 2026 at noon (UTC): the same day in every time zone of the machines we run on.
    const qint64 noon = 1'798'545'600;
    t.write(u"Photos/beach.jpg"_s, QByteArray(5000, 'p'), noon);
    // One hour earlier is still the same day, so either row shows the expected date, while the
    // times differ enough to make the first file the newer.
    t.write(u"Backup/beach.jpg"_s, QByteArray(5000, 'p'), noon - 3600);
    ASSERT_TRUE(t.scan());
    settle();
    const QString modified = textOf(u"modifiedText"_s);
    EXPECT_TRUE(modified.startsWith(w.modified) && modified.contains(w.date)) << modified.toStdString();
    EXPECT_TRUE(textOf(u"createdText"_s).contains(w.french ? u"Créé: "_s : u"Created: "_s));
    EXPECT_EQ(textOf(u"sizeText"_s), w.size);
    EXPECT_EQ(textOf(u"groupReclaimable"_s), w.size);
    click(find(u"removeDuplicatesButton"_s));
    EXPECT_EQ(textOf(u"alertAccept"_s), w.accept);
    // Nothing the screen shows, results and confirmation included, is in the other language.
    const QStringList found = foreignWords(shownTexts(root.get()), w.french);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
    shot(u"language-"_s + QString::fromUtf8(w.name));
    click(find(u"alertCancel"_s));

    // A switch of language reads the menu and the rows again; the chosen size stays chosen.
    t.tab.setMinSizeIndex(2);
    settle();
    // Flips the language while results are listed. For the French case the menu goes from 1 Mo to
    // 1 MB and the row from Modifié to Modified.
    t.setFrench(!w.french);
    settle();
    EXPECT_EQ(find(u"minSizeMenu"_s)->property("currentText").toString(), w.french ? u"≥ 1 MB"_s : u"≥ 1 Mo"_s);
    EXPECT_TRUE(textOf(u"modifiedText"_s).startsWith(w.french ? u"Modified: "_s : u"Modifié: "_s));
    // The old date format must be gone too: 29 déc. 2026 and Dec 29, 2026 name the same day, but
    // neither contains the other.
    EXPECT_FALSE(textOf(u"modifiedText"_s).contains(w.date)) << textOf(u"modifiedText"_s).toStdString();
}

// Each case pairs a window language with a system locale of the other one. 5000 bytes read as 5 Ko
// or 5 KB, so sizes count 1000 bytes to the unit.
INSTANTIATE_TEST_SUITE_P(
    Languages, DuplicatesTabLanguageTest,
    ::testing::Values(WindowLanguage{"FrenchOnAnEnglishSystem",
                                     true,
                                     QLocale(QLocale::English, QLocale::UnitedStates),
                                     {u"≥ 1 Ko"_s, u"≥ 100 Ko"_s, u"≥ 1 Mo"_s, u"≥ 10 Mo"_s, u"≥ 50 Mo"_s},
                                     u"Modifié: "_s,
                                     u"29 déc. 2026"_s,
                                     u"5 Ko"_s,
                                     u"Placer dans la corbeille"_s},
                      WindowLanguage{"EnglishOnAFrenchSystem",
                                     false,
                                     QLocale(QLocale::French, QLocale::France),
                                     {u"≥ 1 KB"_s, u"≥ 100 KB"_s, u"≥ 1 MB"_s, u"≥ 10 MB"_s, u"≥ 50 MB"_s},
                                     u"Modified: "_s,
                                     u"Dec 29, 2026"_s,
                                     u"5 KB"_s,
                                     u"Move to Trash"_s}),
    [](const ::testing::TestParamInfo<WindowLanguage>& info) { return std::string(info.param.name); });

TEST_F(DuplicatesTabQmlTest, GrantSheet) {
    QDir().mkpath(QDir::homePath() + u"/Pictures"_s);
    DuplicateLocations locations = t.h.model->locations();
    // Two folders are set, one with a fixed name and one with a random temporary name, which is
    // why the expected message is put together from rootName.
    locations.userFolders = {QDir::homePath() + u"/Pictures"_s, t.tree.root()};
    t.h.model->setLocations(locations);
    t.h.model->setDuplicateScanMode(DuplicateScanMode::full);
    // In full mode with no folder authorized yet, Analyze opens the sheet instead of starting a
    // scan.
    click(find(u"analyzeButton"_s));
    ASSERT_TRUE(t.tab.grantSheetShown());
    settle();
    EXPECT_EQ(textOf(u"grantTitle"_s), u"Authorize user folders"_s);
    const QString rootName = QFileInfo(t.tree.root()).fileName();
    EXPECT_EQ(textOf(u"grantMessage"_s),
              u"Select user folders to scan (Pictures, "_s + rootName +
                  u"). This desktop asks for no access permission: the full scan reads the folders authorized here, and "
                  u"the choice is kept for the next scans."_s);
    EXPECT_EQ(textOf(u"grantAuthorize"_s), u"Authorize"_s);
    EXPECT_EQ(textOf(u"grantAddFolder"_s), u"Add folder…"_s);
    QObject* pictures = find(u"grantFolder_Pictures"_s);
    ASSERT_NE(pictures, nullptr);
    EXPECT_TRUE(pictures->property("checked").toBool());
    shot(u"grant-sheet"_s);

    // "Add folder…" opens the folder dialog on the home folder.
    click(find(u"grantAddFolder"_s));
    // The dialog is reached through its loader's item property, which stays null until the dialog
    // is loaded.
    QObject* dialog = find(u"grantFolderDialogLoader"_s)->property("item").value<QObject*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->property("currentFolder").toUrl(), QUrl::fromLocalFile(QDir::homePath()));
    // Rejecting closes the dialog without choosing a folder, so the sheet can then be cancelled on
    // its own.
    QMetaObject::invokeMethod(dialog, "reject");
    settle();

    click(find(u"grantCancel"_s));
    EXPECT_FALSE(t.tab.grantSheetShown());
    // Cancelling the sheet does not fall back to a scan; the empty state explains what is needed
    // instead.
    EXPECT_FALSE(t.tab.scanBusy());
    EXPECT_EQ(textOf(u"emptyStatus"_s),
              u"User-folder access is required. Please click 'Authorize folders', then run analysis again."_s);
    // Pictures lies directly in the test home, not in the temporary tree, so it has to be removed
    // by hand to leave the home as other tests expect it.
    QDir(QDir::homePath() + u"/Pictures"_s).removeRecursively();
}

}  // namespace
