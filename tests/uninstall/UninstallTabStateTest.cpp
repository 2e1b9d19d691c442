// The uninstall tab's state on the uninstaller's models: rows and their marks, the loading and
// empty states, taps, the card, the sheets' flags, and the residual detail sheet's selection
// and moves to the Trash.
#include "tests/uninstall/UninstallTabFixture.h"
#include "Velmoras/core/shell/CommandPolicy.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

using test::app;
using test::UninstallTabFixture;

// Rows follow the order in which the fixture adds the applications: 0 is Firefox, 1 is Mail and 2
// is wget.
TEST_F(UninstallTabFixture, RowsCarryTheirMarksAndFollowTheSearch) {
    ASSERT_EQ(state.apps()->rowCount(), 3);
    EXPECT_EQ(state.listContentName(), u"list"_s);
    EXPECT_TRUE(appRole(1, UninstallAppRows::ProtectedRole).toBool());
    EXPECT_EQ(appRole(2, UninstallAppRows::BadgeRole).toString(), u"Homebrew Formula"_s);
    // The fixture sets no size, and an unknown size shows as N/A.
    EXPECT_EQ(appRole(0, UninstallAppRows::SizeRole).toString(), u"N/A"_s);
    EXPECT_FALSE(appRole(0, UninstallAppRows::OpenRole).toBool());

    // A protected application that is the selection is never highlighted.
    uninstaller->setSelectedAppToUninstall(app(u"Mail"_s, u"/System/Applications/Mail.app"_s));
    // Being selected and being highlighted are separate roles, so the model can hold Mail as its
    // selection while the row stays plain.
    EXPECT_TRUE(appRole(1, UninstallAppRows::SelectedRole).toBool());
    EXPECT_FALSE(appRole(1, UninstallAppRows::HighlightRole).toBool());

    // Three letters that match nothing: long enough for the trace search and certain to empty the
    // list.
    state.setSearch(u"zzz"_s);
    EXPECT_EQ(state.apps()->rowCount(), 0);
    EXPECT_EQ(state.listContentName(), u"empty"_s);
    EXPECT_TRUE(state.offerTraceSearch());
    EXPECT_TRUE(state.traceSearchEnabled());
    EXPECT_EQ(state.emptyText(), u"No app found."_s);
    // A running application turns the trace search off although the search text has not changed.
    state.setAppRunning(true);
    EXPECT_FALSE(state.traceSearchEnabled());
}

// The set holds lower-case names, so "Firefox" has to be lowered before it is looked up.
TEST_F(UninstallTabFixture, OpenMarksComeFromACachedReadOfTheRunningApplications) {
    running.names.insert(u"firefox"_s);
    state.refreshRunningMarks();
    EXPECT_TRUE(appRole(0, UninstallAppRows::OpenRole).toBool());
    // The count is taken after the refresh, so the check below covers only the reads that asking
    // for roles might cause. The loop goes over all three rows several times.
    const int reads = runningReads;
    for (int i = 0; i < 20; ++i) appRole(i % 3, UninstallAppRows::OpenRole);
    EXPECT_EQ(runningReads, reads);  // drawing rows reads no process list
    // Changing the set alone is not enough; the mark follows once the state reads it again.
    running.names.clear();
    state.refreshRunningMarks();  // what the one-second timer does
    EXPECT_FALSE(appRole(0, UninstallAppRows::OpenRole).toBool());
}

// The fixture's applications are cleared first, because a filled list would be shown even during a
// scan.
TEST_F(UninstallTabFixture, LoadingStateAndTheAppearanceStartsOneListing) {
    uninstaller->setInstalledApps({});
    uninstaller->setIsScanning(true);
    EXPECT_EQ(state.listContentName(), u"loading"_s);
    state.appear();  // a listing runs already
    EXPECT_EQ(listings, 0);
    uninstaller->setIsScanning(false);
    EXPECT_EQ(state.listContentName(), u"empty"_s);
    EXPECT_EQ(state.emptyText(), u"No application found."_s);
    // The trace search belongs to a search that found nothing. Without search text there is no
    // name to look for, so it is not offered.
    EXPECT_FALSE(state.offerTraceSearch());
    state.appear();
    // The listing need not be finished when appear() returns, so the test waits for the counter
    // instead of reading it at once.
    ASSERT_TRUE(test::waitUntil([this] { return listings == 1; }));
}

// Row 0 is tapped twice, once while busy and once after. The second tap succeeding shows that the
// busy flag, and not the row, stopped the first.
TEST_F(UninstallTabFixture, TapsSelectExceptProtectedRowsAndDuringARemoval) {
    state.tapRow(1);  // Mail, protected
    EXPECT_FALSE(uninstaller->selectedAppToUninstall().has_value());
    uninstaller->setUninstallBusy(true);  // a removal: busy without scanning
    state.tapRow(0);
    EXPECT_FALSE(uninstaller->selectedAppToUninstall().has_value());
    uninstaller->setUninstallBusy(false);
    state.tapRow(0);
    ASSERT_TRUE(uninstaller->selectedAppToUninstall().has_value());
    EXPECT_EQ(uninstaller->selectedAppToUninstall()->name, u"Firefox"_s);
}

TEST_F(UninstallTabFixture, CardRowsSelectionAndUninstallButton) {
    // A trace search has no installed application behind it, so path and bundle identifier are
    // both empty. The card then has to use replacement texts for them.
    InstalledApp trace = app(u"Foo"_s, QString());
    trace.bundleID.clear();
    uninstaller->setSelectedAppToUninstall(trace);
    uninstaller->setAppResiduals({{u"/tmp/a"_s}, {u"/tmp/b"_s}});
    EXPECT_EQ(state.selectedPathText(), u"App not installed (trace search)"_s);
    QVariantList rows = state.cardRows();
    // The checks go by position: row 0 is the identifier, 2 the install source, 3 the number of
    // residuals and 4 the number selected.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0].toMap()[u"value"_s].toString(), u"N/A"_s);
    EXPECT_EQ(rows[2].toMap()[u"value"_s].toString(), u"Standard"_s);
    EXPECT_EQ(rows[3].toMap()[u"value"_s].toString(), u"2"_s);
    // Two residuals are listed but none is selected yet, and the button depends on the selection.
    EXPECT_FALSE(state.canUninstall());
    state.selectAllResiduals();
    EXPECT_EQ(state.selectionCountText(), u"2/2 selected"_s);
    EXPECT_TRUE(state.canUninstall());
    // Both paths were selected, so toggling one takes it out and leaves a count of 1.
    state.toggleResidual(u"/tmp/a"_s);
    EXPECT_EQ(state.cardRows()[4].toMap()[u"value"_s].toString(), u"1"_s);
    // This flag blocks the uninstall. It is separate from the running sets used further down,
    // which drive the open mark.
    state.setAppRunning(true);
    EXPECT_FALSE(state.canUninstall());
    state.setAppRunning(false);
    state.setFrench(true);
    EXPECT_EQ(state.selectionCountText(), u"1/2 sélectionné(s)"_s);

    // The trace application has no bundle identifier, so it can be recognised as open by its
    // lower-cased name alone.
    running.names.insert(u"foo"_s);
    state.refreshRunningMarks();
    EXPECT_TRUE(state.isSelectedAppOpen());
    // The open state adds a seventh row at the end and leaves the positions of the other six
    // alone. Its text is French because the language was switched above.
    EXPECT_EQ(state.cardRows().size(), 7);
    EXPECT_EQ(state.cardRows().last().toMap()[u"value"_s].toString(), u"Ouverte"_s);
}

// The card's identifier and extended-scan rows say what they are on this desktop; macOS keeps
// its words.
TEST_F(UninstallTabFixture, CardRowsNameThisDesktopsIdentifierAndExtendedScan) {
    // The identifier's label depends on the kind of install, so each case pairs an application
    // with the label it should get in one of the two languages.
    struct Case {
        const char* name;
        InstalledApp app;
        bool french;
        QString idLabel;
    };
    // This application is identified by its own file path, and the value row has to show that path
    // unchanged.
    InstalledApp appImage = app(u"Obsidian"_s, u"/home/u/Applications/Obsidian.AppImage"_s);
    appImage.bundleID = appImage.path;
    const QList<Case> cases = {
        {"entry", app(u"Foo"_s, u"/home/u/.local/share/applications/foo.desktop"_s), false, u"Desktop entry ID"_s},
        {"package", app(u"Gimp"_s, u"/usr/share/applications/gimp.desktop"_s, InstalledAppInstallSource::systemPackage(u"gimp"_s)),
         true, u"ID de l'entrée de bureau"_s},
        {"flatpak", app(u"Krita"_s, u"/var/lib/flatpak/app/org.kde.krita"_s, InstalledAppInstallSource::flatpak(u"org.kde.krita"_s)),
         false, u"Application ID"_s},
        {"appimage", appImage, true, u"ID de l'application"_s},
    };
    // Row 5 describes the scan's reach, and its extended wording needs this option switched on.
    uninstaller->setUninstallExtendedScan(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Language and selection are set before the rows are read, since cardRows() builds its
        // texts at the time of the call.
        state.setFrench(c.french);
        uninstaller->setSelectedAppToUninstall(c.app);
        const QVariantList rows = state.cardRows();
        ASSERT_GE(rows.size(), 6);
        EXPECT_EQ(rows[0].toMap()[u"label"_s].toString(), c.idLabel);
        EXPECT_EQ(rows[0].toMap()[u"value"_s].toString(), c.app.bundleID);
        EXPECT_EQ(rows[5].toMap()[u"value"_s].toString(),
                  c.french ? u"Étendu (dossiers cachés du dossier personnel + ~/.config, ~/.cache, ~/.local sur 2 niveaux)"_s
                           : u"Extended (hidden folders of the home folder + ~/.config, ~/.cache, ~/.local two levels deep)"_s);
    }

    // The policy is shared by the whole process, so its system is saved and put back. Left on
    // macOS, it would change the labels that later tests see.
    const CommandPolicy::System system = CommandPolicy::shared().system();
    CommandPolicy::shared().setSystem(CommandPolicy::System::macOS);
    state.setFrench(false);
    uninstaller->setSelectedAppToUninstall(app(u"Tool"_s, u"/Applications/Tool.app"_s));
    // The rows are copied while macOS is set; the checks below work on that copy after the system
    // has been restored.
    const QVariantList mac = state.cardRows();
    CommandPolicy::shared().setSystem(system);
    EXPECT_EQ(mac[0].toMap()[u"label"_s].toString(), u"Bundle ID"_s);
    EXPECT_EQ(mac[5].toMap()[u"value"_s].toString(), u"Extended (launchd + advanced paths)"_s);
}

// The selected residual is needed so that the missing acknowledgement is the only thing that can
// hold the first confirmation back.
TEST_F(UninstallTabFixture, UninstallSheetNeedsTheAcknowledgementAndClearsIt) {
    uninstaller->setSelectedAppToUninstall(app(u"Firefox"_s, u"/opt/firefox"_s));
    uninstaller->setAppResiduals({{u"/tmp/a"_s}});
    uninstaller->setSelectedResidualPaths({u"/tmp/a"_s});
    state.openUninstallConfirm();
    EXPECT_TRUE(uninstaller->showDeepUninstallConfirm());
    state.confirmUninstall();  // not acknowledged
    EXPECT_EQ(uninstalls, 0);
    state.setDeepAck(true);
    state.confirmUninstall();
    EXPECT_EQ(uninstalls, 1);
    // A confirmed uninstall closes the sheet and drops the acknowledgement, so the next one has to
    // be acknowledged afresh.
    EXPECT_FALSE(uninstaller->showDeepUninstallConfirm());
    EXPECT_FALSE(state.deepAck());
}

TEST_F(UninstallTabFixture, RollbackOpenerSelectsEveryEntryAndTheSheetResets) {
    EXPECT_FALSE(state.canOfferRollback());
    RollbackEntry one;
    one.originalPath = u"/home/u/.config/a"_s;
    RollbackEntry two;
    two.originalPath = u"/home/u/.config/b"_s;
    // The rollback is offered as soon as there are entries to restore, and opening the sheet
    // selects both of them without a further step.
    rollback->setRollbackEntries({one, two});
    EXPECT_TRUE(state.canOfferRollback());
    state.openRollbackConfirm();
    EXPECT_TRUE(rollback->showRollbackConfirm());
    EXPECT_EQ(state.rollbackSelectedCount(), 2);
    state.setRollbackAck(true);
    // The acknowledgement is given but the word is incomplete, so confirming must not reach the
    // restore operation.
    state.setRollbackToken(u"restau"_s);
    state.confirmRollback();
    EXPECT_EQ(restores, 0);
    // Dismissing clears tick and word. Had they survived, a reopened sheet would start half
    // confirmed.
    state.dismissRollbackConfirm();
    EXPECT_FALSE(state.rollbackAck());
    EXPECT_TRUE(state.rollbackToken().isEmpty());
    state.openRollbackConfirm();
    state.setRollbackAck(true);
    // Lower case and outer blanks are accepted here as in the rule itself, and a successful
    // confirmation closes the sheet.
    state.setRollbackToken(u" restaurer "_s);
    state.confirmRollback();
    EXPECT_EQ(restores, 1);
    EXPECT_FALSE(rollback->showRollbackConfirm());
    // The entries are still there; the busy uninstaller alone withdraws the offer.
    uninstaller->setUninstallBusy(true);
    EXPECT_FALSE(state.canOfferRollback());
}

TEST_F(UninstallTabFixture, DividerDragStartsFromTheWidthShownAtItsStart) {
    // Offsets count from the width at the start of the drag: 450 + 100 = 550, which is capped at
    // 500 before it is stored.
    state.setStoredListWidth(450);
    state.dragChanged(50);
    state.dragChanged(100);
    EXPECT_EQ(state.storedListWidth(), 500);
    state.dragEnded();
    // The stored value is unusable, so 280 is shown and the next drag starts there: 280 - 400 =
    // -120, raised to 200.
    state.setStoredListWidth(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(state.listWidth(), 280);
    state.dragChanged(-400);
    EXPECT_EQ(state.storedListWidth(), 200);
}

// ---- Residual detail sheet -----------------------------------------------------------------

class ResidualDetailFixture : public UninstallTabFixture {
protected:
    // The file operations are replaced by ones that really delete test files, so the sheet's
    // checks for existing paths see the same outcome as after a move to the Trash.
    ResidualDetailFixture() {
        home = QDir::homePath();
        ResidualDetailState::Operations ops;
        // A path must exist and lie at least two levels below home: home/Library fails, while
        // home/Library/x passes if it is there.
        ops.isTrashableUserPath = [this](const QString& p) {
            return QFileInfo::exists(p) && p.startsWith(home + u'/') && p.mid(home.size() + 1).contains(u'/');
        };
        // The attempt is recorded first. A path listed as failing then returns false with its file
        // left in place, so a test can tell a refused move from one that was not tried.
        ops.trashResultFile = [this](const QString& p) {
            trashed.append(p);
            if (failing.contains(p)) return false;
            return QFile::remove(p) || QDir(p).removeRecursively();
        };
        // This operation returns nothing, so a failure shows only as a file that is still on disk
        // afterwards.
        ops.deleteSelectedResultFiles = [this](const QStringList& paths) {
            for (const QString& p : paths)
                if (!failing.contains(p)) QFile::remove(p);
            batches.append(paths);
        };
        ops.home = [this] { return home; };
        detail.setOperations(ops);
        detail.setUninstaller(uninstaller.get());
        detail.setAppName(u"Foo"_s);
    }
    // Creates an empty file with its parent folders and remembers it for teardown. EXPECT is used
    // because the ASSERT macros need a function that returns void.
    QString make(const QString& relative) {
        const QString path = home + u'/' + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        created.append(path);
        return path;
    }
    // Files a test has already moved are simply no longer there, and the removal then fails
    // without consequence.
    ~ResidualDetailFixture() override {
        for (const QString& p : created) QFile::remove(p);
    }
    // Members of the derived fixture are destroyed before those of its base, so the sheet's state
    // goes before the uninstaller it points to.
    ResidualDetailState detail;
    QString home;
    QStringList trashed, failing, created;
    QList<QStringList> batches;
};

// The subtitle and the counter still have to show their zero, while both selection actions report
// that there is nothing to act on.
TEST_F(ResidualDetailFixture, EmptyListDisablesEverything) {
    detail.begin();
    EXPECT_TRUE(detail.isEmpty());
    EXPECT_EQ(detail.subtitle(), u"Foo • 0 path(s)"_s);
    EXPECT_EQ(detail.selectedText(), u"0 selected"_s);
    EXPECT_FALSE(detail.canSelectAll());
    EXPECT_FALSE(detail.hasSelection());
}

TEST_F(ResidualDetailFixture, RowsBadgesAndSelectionOfDistinctTrashablePaths) {
    const QString prefs = make(u"Library/Preferences/foo.conf"_s);
    // Five residuals, of which one distinct path can be selected: the first two are spellings of
    // the same file, the third lies outside home, the fourth is directly below it and the fifth
    // does not exist.
    uninstaller->setAppResiduals({{prefs}, {u"~/Library/Preferences/foo.conf"_s}, {u"/usr/share/foo"_s},
                                  {home + u"/Library"_s}, {home + u"/gone/foo.x"_s}});
    detail.begin();
    EXPECT_EQ(detail.subtitle(), u"Foo • 5 path(s)"_s);
    const QVariantList rows = detail.rows();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].toMap()[u"displayPath"_s].toString(), u"~/Library/Preferences/foo.conf"_s);
    // The trashable check tests for the full home prefix, so this row passes only if "~" was
    // expanded first.
    EXPECT_TRUE(rows[1].toMap()[u"trashable"_s].toBool());
    EXPECT_EQ(rows[4].toMap()[u"badge"_s].toString(), u"Missing"_s);
    EXPECT_EQ(detail.selectableResidualPaths(), QStringList{prefs});
    // Ticking either spelling ticks both rows.
    detail.toggle(rows[1].toMap()[u"path"_s].toString());
    EXPECT_TRUE(detail.rows()[0].toMap()[u"ticked"_s].toBool());
    // The footer counts paths and not rows: two rows are ticked, but they name one file.
    EXPECT_EQ(detail.footerCountText(), u"1 selected path(s)"_s);
    detail.unselectAll();
    detail.selectAll();
    EXPECT_EQ(detail.selectedPaths(), QStringList{prefs});
}

TEST_F(ResidualDetailFixture, OneRowMovedLeavesTheListsAFailedOneStays) {
    const QString a = make(u"Library/Caches/foo/a"_s);
    const QString b = make(u"Library/Caches/foo/b"_s);
    uninstaller->setAppResiduals({{a}, {b}});
    // The uninstaller's own selection and the ticks in the sheet are separate, so both are filled
    // here to check that a move updates each of them.
    uninstaller->setSelectedResidualPaths({a, b});
    detail.begin();
    detail.selectAll();
    failing.append(b);
    // The refused move comes first: list and ticks must be exactly as before.
    detail.trashOne(b);
    EXPECT_EQ(uninstaller->appResiduals().size(), 2);
    EXPECT_EQ(detail.selectedPaths().size(), 2);
    detail.trashOne(a);
    // A successful move takes the path out of three places: the residual list, the uninstaller's
    // selection and the sheet's ticks.
    EXPECT_EQ(uninstaller->appResiduals(), (QList<UninstallCandidate>{{b}}));
    EXPECT_EQ(uninstaller->selectedResidualPaths(), QSet<QString>{b});
    EXPECT_EQ(detail.selectedPaths(), QStringList{b});
}

TEST_F(ResidualDetailFixture, RemovingTheSelectionDropsOnlyWhatReachedTheTrash) {
    const QString a = make(u"Library/Caches/foo/a"_s);
    const QString b = make(u"Library/Caches/foo/b"_s);
    const QString c = make(u"Library/Caches/foo/c"_s);
    uninstaller->setAppResiduals({{a}, {b}, {c}});
    detail.begin();
    detail.toggle(a);
    detail.toggle(b);
    // Two of the three files are ticked and one of them is made to fail, which leaves one removed,
    // one failed and one never asked for.
    failing.append(b);
    detail.removeSelection();
    // The ticked paths go out as a single batch of two, not as one call for each file.
    ASSERT_EQ(batches.size(), 1);
    EXPECT_EQ(batches.first().size(), 2);
    // Only a is gone. The failed b stays because its file still exists, and c because it was not
    // ticked.
    EXPECT_EQ(uninstaller->appResiduals(), (QList<UninstallCandidate>{{b}, {c}}));
    EXPECT_EQ(detail.selectedPaths(), QStringList{b});  // the failed one keeps its tick
}

TEST_F(ResidualDetailFixture, TicksOfPathsNoLongerSelectableGoWhenTheListChanges) {
    const QString a = make(u"Library/Caches/foo/a"_s);
    const QString b = make(u"Library/Caches/foo/b"_s);
    uninstaller->setAppResiduals({{a}, {b}});
    detail.begin();
    detail.selectAll();
    // The file of a is still on disk; it loses its tick because it has left the list. The list is
    // replaced while the sheet is in use, with no second begin().
    uninstaller->setAppResiduals({{b}});
    EXPECT_EQ(detail.selectedPaths(), QStringList{b});
    EXPECT_EQ(detail.selectedText(), u"1 selected"_s);
}

}  // namespace
}  // namespace velmoras
