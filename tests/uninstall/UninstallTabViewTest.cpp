// The uninstall tab's views loaded offscreen on the uninstaller's models with fake scans: the
// list, loading and empty states, the trace search button, the detail pane, the progress
// region, the success banner and the three sheets. With VELMORAS_SHOTS_DIR set, each state is
// also saved as an image there.
#include "tests/support/QmlTestHelper.h"
#include "tests/uninstall/RemadeItems.h"
#include "tests/uninstall/UninstallTabFixture.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace velmoras::test {
namespace {

// What the application's view model offers the detail sheet.
class FakeResultFiles : public QObject {
    Q_OBJECT
public:
    // A path counts as trashable when it exists and lies at least two levels below the home
    // folder. With home /home/u, "/home/u/.config/firefox" leaves ".config/firefox", which holds a
    // slash and passes; "/home/u/.config" leaves ".config" and is refused, so a whole top-level
    // folder cannot be offered.
    Q_INVOKABLE bool isTrashableUserPath(const QString& path) const {
        const QString home = QDir::homePath();
        return QFileInfo::exists(path) && path.startsWith(home + u'/') && path.mid(home.size() + 1).contains(u'/');
    }
    // The path is recorded before the deletion is tried, so `trashed` also holds attempts that
    // failed. The file is deleted outright rather than moved, and QFile::remove takes no folder,
    // so tests must hand it plain files.
    Q_INVOKABLE bool trashResultFile(const QString& path) {
        trashed.append(path);
        return QFile::remove(path);
    }
    // Goes through trashResultFile for each path, so a removal from the footer and one from a row
    // leave the same record in `trashed`.
    Q_INVOKABLE void deleteSelectedResultFiles(const QStringList& paths) {
        for (const QString& p : paths) trashResultFile(p);
    }
    Q_INVOKABLE void revealInFinder(const QString& path) { revealed.append(path); }
    QStringList trashed, revealed;
};

// Adds the loading of the tab and the lookups by object name to the base fixture, which supplies
// the two models, the fake running set and the counters of the fake operations. A test holds the
// loaded window in a local variable, so the window goes before the models and `files` its bindings
// point to.
class UninstallTabView : public UninstallTabFixture {
protected:
    // Builds a window around one UninstallTab from QML text, lets it settle, then swaps the tab's
    // operations for counters. The models outlive the window, so a test can load again on the same
    // state, for example in the other language.
    std::unique_ptr<QObject> load(bool french = false) {
        // The QML text below names these three context objects, so they have to be in place before
        // the source is created: the bindings are evaluated during creation.
        qml.setContextObject(u"uninstallerModel"_s, uninstaller.get());
        qml.setContextObject(u"rollbackModel"_s, rollback.get());
        qml.setContextObject(u"resultFiles"_s, &files);
        auto root = qml.createFromSource(
            QByteArray("import QtQuick\nimport Velmoras.Uninstall\n"
                       "Window { width: 1100; height: 700; visible: true; color: \"#121826\"\n"
                       "  UninstallTab { objectName: \"tab\"; anchors.fill: parent; uninstaller: uninstallerModel;"
                       " rollback: rollbackModel; files: resultFiles; french: ") +
            (french ? "true" : "false") + " } }\n");
        // The delegates and the bindings need some turns of the event loop after creation before a
        // test can look at them.
        QmlTestHelper::processEvents(50);
        if (root) {
            // The tab hands out its state as a plain QObject property, hence the cast back to the
            // type that has setOperations.
            auto* tabState = qobject_cast<UninstallTabState*>(findByObjectName(root.get(), u"tab"_s)->property("state").value<QObject*>());
            UninstallTabState::Operations ops;
            // The confirm buttons end in these lambdas: pressing them raises a counter of the
            // fixture and removes or restores nothing. `running` is read at the time of the call,
            // so a test may change it after loading.
            ops.runningSets = [this] { return running; };
            ops.uninstallSelectedApp = [this] { ++uninstalls; };
            ops.restoreRollbackSelection = [this] { ++restores; };
            if (tabState) tabState->setOperations(ops);
        }
        return root;
    }
    // EXPECT and not ASSERT, as the method returns a value: a missing name fails the test but lets
    // it run on with a null pointer. The helpers below turn that null into an empty text or false.
    QObject* find(QObject* root, const QString& name) {
        QObject* found = findByObjectName(root, name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // The list's row `row` shows `name` whole: nothing of it is cut.
    void expectWholeName(QObject* root, const QString& row, const QString& name) {
        // The label is searched below its row and not below the window, because the rows share the
        // object name uninstallRowName and a search from the root could meet another row's label.
        QObject* rowItem = find(root, row);
        ASSERT_TRUE(rowItem);
        QObject* shown = findByObjectName(rowItem, u"uninstallRowName"_s);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->property("text").toString(), name);
        // `truncated` is the QML Text property that turns true when the text is elided, so a name
        // can be right in `text` and still fail here.
        EXPECT_FALSE(shown->property("truncated").toBool());
    }
    QString text(QObject* root, const QString& name) {
        QObject* o = find(root, name);
        return o ? o->property("text").toString() : QString();
    }
    // isVisible gives the effective visibility: an item inside a hidden parent reads as hidden
    // even if its own flag is set. An object that is not a QQuickItem reads as hidden too, which
    // is why the tests read the sheets' state through their properties.
    bool visible(QObject* root, const QString& name) {
        auto* item = qobject_cast<QQuickItem*>(find(root, name));
        return item && item->isVisible();
    }
    // Read through the property system, so it works for whatever type of object carries the name,
    // with no cast.
    bool enabled(QObject* root, const QString& name) {
        QObject* o = find(root, name);
        return o && o->property("enabled").toBool();
    }
    // Reaches the view's own state object, where the acknowledgements and the typed token live, so
    // that tests can check they are reset when a sheet closes.
    QObject* tabState(QObject* root) { return find(root, u"tab"_s)->property("state").value<QObject*>(); }
    // Does nothing unless the environment variable is set and the root is a window. The wait sits
    // after that check, so ordinary runs do not pay 400 ms per image.
    void shot(QObject* root, const QString& name) {
        const QString dir = qEnvironmentVariable("VELMORAS_SHOTS_DIR");
        auto* window = qobject_cast<QQuickWindow*>(root);
        if (dir.isEmpty() || !window) return;
        // Leaves time for running transitions and pending painting, so the image does not show a
        // half-open sheet.
        QmlTestHelper::processEvents(400);
        QDir().mkpath(dir);
        window->grabWindow().save(dir + u'/' + name + u".png"_s);
    }
    // Makes an empty file below the home folder and returns its absolute path. The parent folders
    // are made first because opening a file for writing does not create them. The caller has to
    // see that the file is gone at its end.
    QString makeResidual(const QString& relative) {
        const QString path = QDir::homePath() + u'/' + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    // Puts the model into the state of a finished scan without running one: the application, its
    // residuals and a tick on every one of them. The paths are taken as given, so a test may name
    // items that do not exist.
    void selectWithResiduals(const QStringList& paths) {
        uninstaller->setSelectedAppToUninstall(app(u"Firefox"_s, u"/opt/firefox"_s));
        QList<UninstallCandidate> list;
        // The candidate is built from its path alone; its other fields keep their defaults.
        for (const QString& p : paths) list.append({p});
        uninstaller->setAppResiduals(list);
        uninstaller->setSelectedResidualPaths(QSet<QString>(paths.cbegin(), paths.cend()));
    }

    QmlTestHelper qml;
    FakeResultFiles files;
};

// One window is led through the list's states in turn: the full list, reused rows, a package row,
// taps, a search without a hit, and a running scan. Later steps build on the inventory and the
// selection the earlier ones leave.
TEST_F(UninstallTabView, ListEmptyStateAndTraceSearchButton) {
    auto root = load();
    ASSERT_TRUE(root);
    EXPECT_TRUE(visible(root.get(), u"uninstallAppList"_s));
    // The inventory the base fixture starts with gives three rows.
    EXPECT_EQ(find(root.get(), u"uninstallAppList"_s)->property("count").toInt(), 3);
    EXPECT_TRUE(visible(root.get(), u"noSelectionHint"_s));
    EXPECT_TRUE(visible(root.get(), u"selectAppPlaceholder"_s));
    EXPECT_DOUBLE_EQ(find(root.get(), u"uninstallListPane"_s)->property("width").toDouble(), 280);
    shot(root.get(), u"list"_s);
    // A name that fits is shown whole, also in a row reused for a longer name.
    EXPECT_FALSE(find(root.get(), u"uninstallRowName"_s)->property("truncated").toBool());
    // The inventory is replaced while the list is on screen. A row's object name ends in the
    // application's identifier, made from the lower-cased name: "LibreOffice Impress" becomes
    // "org.example.libreoffice impress", space included.
    uninstaller->setInstalledApps({app(u"LibreOffice Impress"_s, u"/opt/impress"_s), app(u"Mail"_s, u"/System/Applications/Mail.app"_s)});
    QmlTestHelper::processEvents(50);
    // An ASSERT inside a helper leaves only that helper. This wrapper carries the failure up, so
    // the test stops here and does not go on with a missing row.
    ASSERT_NO_FATAL_FAILURE(
        expectWholeName(root.get(), u"uninstallAppRow_org.example.libreoffice impress"_s, u"LibreOffice Impress"_s));
    // A package's row: its source badge takes no room from the name.
    InstalledApp package = app(u"ImageMagick"_s, u"/usr/share/applications/display-im6.q16.desktop"_s,
                               InstalledAppInstallSource::systemPackage(u"imagemagick-6.q16"_s));
    package.version = u"8:6.9.11.60+dfsg-1.6"_s;
    package.sizeBytes = 123456789;
    // The package has its version and size filled in too, so the width left for the name is
    // checked on a row with complete data.
    uninstaller->setInstalledApps({package});
    QmlTestHelper::processEvents(50);
    ASSERT_NO_FATAL_FAILURE(expectWholeName(root.get(), u"uninstallAppRow_org.example.imagemagick"_s, u"ImageMagick"_s));
    QObject* packageRow = find(root.get(), u"uninstallAppRow_org.example.imagemagick"_s);
    // Searched below the package's row for the same reason as the name. The ASSERT guards the
    // dereference that follows.
    auto* badge = qobject_cast<QQuickItem*>(findByObjectName(packageRow, u"uninstallRowBadge"_s));
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->isVisible());
    shot(root.get(), u"list-package"_s);
    // Back to three applications: an ordinary one, one below /System and a Homebrew formula. The
    // taps need the first two.
    uninstaller->setInstalledApps({app(u"Firefox"_s, u"/opt/firefox"_s), app(u"Mail"_s, u"/System/Applications/Mail.app"_s),
                                   app(u"wget"_s, u"/opt/homebrew/Cellar/wget"_s,
                                       InstalledAppInstallSource::homebrewFormula(u"wget"_s))});
    QmlTestHelper::processEvents(50);

    // A tap on a system application's row selects nothing; one on another row starts its scan.
    QMetaObject::invokeMethod(find(root.get(), u"uninstallAppRow_org.example.mail"_s), "tapped");
    EXPECT_FALSE(uninstaller->selectedAppToUninstall().has_value());
    QMetaObject::invokeMethod(find(root.get(), u"uninstallAppRow_org.example.firefox"_s), "tapped");
    ASSERT_TRUE(uninstaller->selectedAppToUninstall().has_value());
    // The tap has started a scan that ends later. The detail pane is read once the model is no
    // longer busy.
    ASSERT_TRUE(waitUntil([this] { return !uninstaller->uninstallBusy(); }));
    QmlTestHelper::processEvents(20);
    EXPECT_TRUE(find(root.get(), u"uninstallAppRow_org.example.firefox"_s)->property("highlighted").toBool());
    EXPECT_EQ(text(root.get(), u"selectedAppName"_s), u"Firefox"_s);
    // Drops the selection, so the search steps start from the plain list again.
    uninstaller->setSelectedAppToUninstall(std::nullopt);

    QObject* field = find(root.get(), u"uninstallSearchField"_s);
    // Setting a field's text from code does not emit textEdited, which stands for typing by the
    // user. The signal is therefore emitted by hand, or the filter would not hear of the new text.
    field->setProperty("text", u"zz"_s);
    QMetaObject::invokeMethod(field, "textEdited");
    QmlTestHelper::processEvents(20);
    EXPECT_TRUE(visible(root.get(), u"uninstallListEmptyState"_s));
    EXPECT_EQ(text(root.get(), u"uninstallEmptyText"_s), u"No app found."_s);
    EXPECT_TRUE(visible(root.get(), u"uninstallTraceSearchButton"_s));
    // "zz" matches no application, so the button is shown, but two letters are too few for a trace
    // search. The next text has three letters between spaces and is accepted, so spaces around the
    // term do not stand in the way.
    EXPECT_FALSE(enabled(root.get(), u"uninstallTraceSearchButton"_s));
    field->setProperty("text", u" zzz "_s);
    QMetaObject::invokeMethod(field, "textEdited");
    QmlTestHelper::processEvents(20);
    EXPECT_TRUE(enabled(root.get(), u"uninstallTraceSearchButton"_s));
    shot(root.get(), u"empty-trace-search"_s);
    // A usable term is not enough: the button also goes off while the uninstaller is busy. The
    // flag is lowered again before the next state is set up.
    uninstaller->setUninstallBusy(true);
    QmlTestHelper::processEvents(20);
    EXPECT_FALSE(enabled(root.get(), u"uninstallTraceSearchButton"_s));
    uninstaller->setUninstallBusy(false);

    // An empty inventory with a scan under way must show the loading view. The search text is
    // cleared as well, so that the filter is not the reason for the empty list.
    uninstaller->setInstalledApps({});
    uninstaller->setIsScanning(true);
    field->setProperty("text", QString());
    QMetaObject::invokeMethod(field, "textEdited");
    QmlTestHelper::processEvents(20);
    EXPECT_TRUE(visible(root.get(), u"uninstallListLoadingView"_s));
    EXPECT_TRUE(visible(root.get(), u"uninstallListSpinner"_s));
    // The refresh button gives way while a scan runs.
    EXPECT_FALSE(visible(root.get(), u"uninstallRefreshButton"_s));
    shot(root.get(), u"loading"_s);
    uninstaller->setIsScanning(false);
}

// The French tab on a selection set by hand: two residuals are real files and the third path is
// just a name. The model's flags are then set directly to show the progress region and the banner,
// with no scan or removal running.
TEST_F(UninstallTabView, DetailPaneResidualsProgressAndBanner) {
    const QString a = makeResidual(u".config/firefox/prefs.js"_s);
    const QString b = makeResidual(u".cache/firefox/data"_s);
    auto root = load(true);
    ASSERT_TRUE(root);
    selectWithResiduals({a, b, u"/opt/firefox/Firefox.app"_s});
    QmlTestHelper::processEvents(20);
    EXPECT_EQ(text(root.get(), u"selectedAppName"_s), u"Firefox"_s);
    // This card holds the number of residuals and cardValue_4 the number ticked, so the two part
    // once the ticks are taken away: 3 and 0.
    EXPECT_EQ(text(root.get(), u"cardValue_3"_s), u"3"_s);
    // The longest French label ends before its value starts.
    EXPECT_EQ(text(root.get(), u"cardLabel_0"_s), u"ID de l'entrée de bureau"_s);
    auto* idLabel = qobject_cast<QQuickItem*>(find(root.get(), u"cardLabel_0"_s));
    auto* idValue = qobject_cast<QQuickItem*>(find(root.get(), u"cardValue_0"_s));
    ASSERT_TRUE(idLabel && idValue);
    // implicitWidth is the width the whole text would need, also when the layout gives it less.
    // Comparing x plus that width with the value's x therefore catches a label that was cut to fit
    // as well as one that overlaps.
    EXPECT_LE(idLabel->x() + idLabel->implicitWidth(), idValue->x()) << idLabel->implicitWidth();
    EXPECT_EQ(text(root.get(), u"residualCountText"_s), u"3/3 sélectionné(s)"_s);
    EXPECT_EQ(find(root.get(), u"residualList"_s)->property("count").toInt(), 3);
    EXPECT_TRUE(enabled(root.get(), u"uninstallButton"_s));
    EXPECT_TRUE(enabled(root.get(), u"uninstallHeaderDetailsButton"_s));
    EXPECT_FALSE(visible(root.get(), u"uninstallSuccessBanner"_s));
    shot(root.get(), u"residual-list-fr"_s);

    // The None button clears the ticks and leaves the list: 3/3 becomes 0/3. With nothing ticked
    // there is nothing to uninstall, so the main button goes off. The texts follow through
    // bindings, so no event loop turn is needed in between.
    QMetaObject::invokeMethod(find(root.get(), u"residualNoneButton"_s), "clicked");
    EXPECT_EQ(text(root.get(), u"residualCountText"_s), u"0/3 sélectionné(s)"_s);
    EXPECT_EQ(text(root.get(), u"cardValue_4"_s), u"0"_s);
    EXPECT_FALSE(enabled(root.get(), u"uninstallButton"_s));

    uninstaller->setUninstallBusy(true);
    uninstaller->setIsScanning(true);
    // 0.934 is 93.4 percent and is shown as 93%, without decimals.
    uninstaller->setUninstallProgress(0.934);
    uninstaller->setUninstallStatusText(u"Recherche des traces en cours"_s);
    QmlTestHelper::processEvents(20);
    EXPECT_TRUE(visible(root.get(), u"uninstallProgressRegion"_s));
    EXPECT_EQ(text(root.get(), u"uninstallPercentText"_s), u"93%"_s);
    // Only the start of these two texts is compared: what follows depends on the clock and on the
    // estimate.
    EXPECT_TRUE(text(root.get(), u"uninstallElapsedText"_s).startsWith(u"Temps écoulé: 00:00 / ~05:00"_s));
    EXPECT_TRUE(text(root.get(), u"uninstallRemainingText"_s).startsWith(u"Estimation restante: ~"_s));
    // While the scan runs, the details cannot be opened and the extended scan cannot be switched,
    // although an application is selected.
    EXPECT_FALSE(enabled(root.get(), u"uninstallHeaderDetailsButton"_s));
    EXPECT_FALSE(enabled(root.get(), u"uninstallExtendedScanSwitch"_s));
    shot(root.get(), u"scan-progress-fr"_s);
    // Ends the pretended scan before the banner is looked at, so the progress region and the
    // banner are not up together.
    uninstaller->setUninstallBusy(false);
    uninstaller->setIsScanning(false);

    // The banner hangs on this message alone: it was hidden above while the message was unset and
    // appears as soon as there is one.
    uninstaller->setUninstallSuccessMessage(u"Désinstallation terminée"_s);
    QmlTestHelper::processEvents(20);
    EXPECT_TRUE(visible(root.get(), u"uninstallSuccessBanner"_s));
    EXPECT_EQ(text(root.get(), u"uninstallSuccessText"_s), u"Désinstallation terminée"_s);
    shot(root.get(), u"success-banner-fr"_s);
    // The two files lie in the home folder in use and would be found by later tests.
    QFile::remove(a);
    QFile::remove(b);
}

// Both confirmation sheets ask for an explicit acknowledgement before their button goes on, and
// both forget it on closing. The uninstall sheet is confirmed and the rollback sheet cancelled, so
// the counters end at 1 and 0.
TEST_F(UninstallTabView, UninstallAndRollbackSheets) {
    auto root = load();
    ASSERT_TRUE(root);
    selectWithResiduals({u"/tmp/velmoras-absent-x"_s});
    QmlTestHelper::processEvents(20);
    QMetaObject::invokeMethod(find(root.get(), u"uninstallButton"_s), "clicked");
    QObject* sheet = find(root.get(), u"deepUninstallConfirmSheet"_s);
    // The sheet opens over a few turns of the event loop, so its controls are read once it reports
    // itself fully open.
    ASSERT_TRUE(waitUntil([sheet] { return sheet->property("opened").toBool(); }));
    EXPECT_EQ(text(root.get(), u"deepUninstallTarget"_s), u"Target: Firefox"_s);
    EXPECT_TRUE(text(root.get(), u"deepUninstallSummary"_s).startsWith(u"1 selected item(s) will be uninstalled"_s));
    EXPECT_FALSE(enabled(root.get(), u"deepUninstallConfirmButton"_s));
    // As with the text field, setting `checked` from code does not emit toggled, the signal of a
    // user's click. Without the second line the tab's state would not learn of the tick.
    find(root.get(), u"deepUninstallAck"_s)->setProperty("checked", true);
    QMetaObject::invokeMethod(find(root.get(), u"deepUninstallAck"_s), "toggled");
    EXPECT_TRUE(enabled(root.get(), u"deepUninstallConfirmButton"_s));
    shot(root.get(), u"uninstall-sheet"_s);
    QMetaObject::invokeMethod(find(root.get(), u"deepUninstallConfirmButton"_s), "clicked");
    // One press gives exactly one call of the operation, which here is the counter set in load().
    EXPECT_EQ(uninstalls, 1);
    ASSERT_TRUE(waitUntil([sheet] { return !sheet->property("visible").toBool(); }));
    // Closing lowers the model's flag and clears the acknowledgement, so the next opening starts
    // with the confirm button off.
    EXPECT_FALSE(uninstaller->showDeepUninstallConfirm());
    EXPECT_FALSE(tabState(root.get())->property("deepAck").toBool());

    // The rollback opener over the placeholder.
    uninstaller->setSelectedAppToUninstall(std::nullopt);
    RollbackEntry entry;
    entry.originalPath = u"/home/u/.config/x"_s;
    // With no application selected the placeholder is shown, and one rollback entry is enough to
    // bring up its opener.
    rollback->setRollbackEntries({entry});
    QmlTestHelper::processEvents(20);
    EXPECT_TRUE(visible(root.get(), u"rollbackOpenerPlaceholder"_s));
    QMetaObject::invokeMethod(find(root.get(), u"rollbackOpenerPlaceholder"_s), "clicked");
    QObject* rollbackSheet = find(root.get(), u"rollbackConfirmSheet"_s);
    ASSERT_TRUE(waitUntil([rollbackSheet] { return rollbackSheet->property("opened").toBool(); }));
    EXPECT_EQ(text(root.get(), u"rollbackSummary"_s), u"1 item(s) to restore from local snapshot."_s);
    QObject* token = find(root.get(), u"rollbackTokenField"_s);
    // The French word with spaces around it is accepted in the English tab. It is not enough by
    // itself: the button goes on after the box below is ticked too.
    token->setProperty("text", u" restaurer "_s);
    QMetaObject::invokeMethod(token, "textEdited");
    EXPECT_FALSE(enabled(root.get(), u"rollbackConfirmButton"_s));
    find(root.get(), u"rollbackAck"_s)->setProperty("checked", true);
    QMetaObject::invokeMethod(find(root.get(), u"rollbackAck"_s), "toggled");
    EXPECT_TRUE(enabled(root.get(), u"rollbackConfirmButton"_s));
    shot(root.get(), u"rollback-sheet"_s);
    // Cancelling calls no restore and wipes both the typed word and the tick, so a later opening
    // asks for them again.
    QMetaObject::invokeMethod(find(root.get(), u"rollbackCancelButton"_s), "clicked");
    ASSERT_TRUE(waitUntil([rollbackSheet] { return !rollbackSheet->property("visible").toBool(); }));
    EXPECT_EQ(restores, 0);
    EXPECT_TRUE(tabState(root.get())->property("rollbackToken").toString().isEmpty());
    EXPECT_FALSE(tabState(root.get())->property("rollbackAck").toBool());
}

// Of the three residuals just the first can go to the Trash from the sheet: "/usr/share/firefox"
// lies outside the home folder and "~/.cache/gone" does not exist. Select all therefore ticks one
// row of three.
TEST_F(UninstallTabView, DetailSheetMovesOneRowToTheTrash) {
    const QString a = makeResidual(u".config/firefox/prefs.js"_s);
    auto root = load();
    ASSERT_TRUE(root);
    selectWithResiduals({a, u"/usr/share/firefox"_s, QDir::homePath() + u"/.cache/gone"_s});
    QmlTestHelper::processEvents(20);
    QMetaObject::invokeMethod(find(root.get(), u"uninstallHeaderDetailsButton"_s), "clicked");
    QObject* sheet = find(root.get(), u"residualDetailSheet"_s);
    ASSERT_TRUE(waitUntil([sheet] { return sheet->property("opened").toBool(); }));
    EXPECT_EQ(text(root.get(), u"residualDetailSubtitle"_s), u"Firefox • 3 path(s)"_s);
    // The sheet keeps a selection of its own. It starts empty although the three residuals are
    // ticked in the main list.
    EXPECT_EQ(text(root.get(), u"residualSelectedText"_s), u"0 selected"_s);
    EXPECT_TRUE(enabled(root.get(), u"residualSelectAll"_s));
    EXPECT_FALSE(enabled(root.get(), u"residualUnselectAll"_s));
    EXPECT_FALSE(enabled(root.get(), u"residualRemoveSelection"_s));
    QMetaObject::invokeMethod(find(root.get(), u"residualSelectAll"_s), "clicked");
    EXPECT_EQ(text(root.get(), u"residualFooterCount"_s), u"1 selected path(s)"_s);
    shot(root.get(), u"detail-sheet"_s);
    // Uses the row's own button and not the footer's. One path reaches `files`, the model's list
    // falls from 3 to 2, and the footer's count falls to 0 because the removed row was the ticked
    // one.
    QMetaObject::invokeMethod(find(root.get(), u"residualDetailTrash"_s), "clicked");
    QmlTestHelper::processEvents(20);
    EXPECT_EQ(files.trashed, QStringList{a});
    EXPECT_EQ(uninstaller->appResiduals().size(), 2);
    EXPECT_EQ(text(root.get(), u"residualFooterCount"_s), u"0 selected path(s)"_s);
    QMetaObject::invokeMethod(find(root.get(), u"residualDetailClose"_s), "clicked");
    // Closing the sheet has to lower the model's flag as well, or the model would still ask for an
    // open sheet.
    ASSERT_TRUE(waitUntil([sheet] { return !sheet->property("visible").toBool(); }));
    EXPECT_FALSE(uninstaller->showUninstallResidualsDetail());
}

TEST_F(UninstallTabView, AnInterruptedUninstallIsToldWithItsRollbackUntilDismissed) {
    InterruptedUninstallRun run;
    // Neither the journal nor the manifest is created: the notice is made from the fields of the
    // run handed over, so names that lead nowhere will do.
    run.journalPath = QDir::homePath() + u"/none.journal"_s;
    run.pattern = u"Obsidian"_s;
    run.manifestPath = QDir::homePath() + u"/none.manifest.tsv"_s;
    run.entries = {{QDir::homePath() + u"/.config/obsidian"_s, QDir::homePath() + u"/.local/share/Trash/files/obsidian"_s}};
    uninstaller->offerInterruptedRemovals({run});
    // The offer feeds the notice in the uninstaller's model, while the restorable items belong to
    // the rollback model. Both are set, as the banner's buttons lead to both.
    rollback->publishRemovalRollback({{run.entries[0].originalPath, run.entries[0].trashedPath}}, run.manifestPath);
    // The same offer is loaded in each language. It lives in the models, so a new window finds it
    // again.
    for (const bool french : {false, true}) {
        auto root = load(french);
        ASSERT_TRUE(root);
        EXPECT_TRUE(visible(root.get(), u"interruptedUninstallBanner"_s));
        EXPECT_EQ(text(root.get(), u"interruptedUninstallNotice"_s),
                  french ? u"La désinstallation de « Obsidian » a été interrompue par un arrêt inattendu. 1 élément(s) sont "
                           u"dans la corbeille : vous pouvez les restaurer."_s
                         : u"The uninstall of \"Obsidian\" was interrupted by an unexpected exit. 1 item(s) are in the Trash: "
                           u"you can restore them."_s);
        EXPECT_TRUE(visible(root.get(), u"interruptedUninstallRestoreButton"_s));
        EXPECT_FALSE(visible(root.get(), u"interruptedUninstallFinishButton"_s));  // nothing was left in place
        EXPECT_EQ(text(root.get(), u"interruptedUninstallDismissButton"_s), french ? u"Fermer"_s : u"Dismiss"_s);
        shot(root.get(), french ? u"interrupted-fr"_s : u"interrupted"_s);
    }
    auto root = load();
    ASSERT_TRUE(root);
    // Restore does not act at once: it raises the usual rollback confirmation. The flag is lowered
    // by hand afterwards, so the sheet is not in the way of the next button.
    QMetaObject::invokeMethod(find(root.get(), u"interruptedUninstallRestoreButton"_s), "clicked");
    EXPECT_TRUE(rollback->showRollbackConfirm());
    rollback->setShowRollbackConfirm(false);
    QMetaObject::invokeMethod(find(root.get(), u"interruptedUninstallDismissButton"_s), "clicked");
    QmlTestHelper::processEvents(20);
    EXPECT_FALSE(visible(root.get(), u"interruptedUninstallBanner"_s));
    // Dismissing clears the name in the model, not just the banner on screen, so a window loaded
    // later would not show it again.
    EXPECT_TRUE(uninstaller->interruptedUninstallName().isEmpty());
}

TEST_F(UninstallTabView, AnInterruptedUninstallThatLeftTracesOffersToFinishIt) {
    const QString home = QDir::homePath();
    // The folder has to exist before the run is described, because its identity is read from the
    // disk below.
    QDir().mkpath(home + u"/.cache/obsidian"_s);
    InterruptedUninstallRun run;
    run.journalPath = home + u"/none.journal"_s;
    run.pattern = u"Obsidian"_s;
    run.appName = u"Obsidian"_s;
    run.appPath = home + u"/Applications/Obsidian.AppImage"_s;
    run.manifestPath = home + u"/none.manifest.tsv"_s;
    run.entries = {{run.appPath, home + u"/.local/share/Trash/files/Obsidian.AppImage"_s}};
    run.notRemoved = {home + u"/.cache/obsidian"_s};
    // The identity is stored under the item's path. Finish compares it with what lies there when
    // the button is pressed.
    run.notRemovedIdentities.insert(run.notRemoved.at(0), *FileIdentity::forSettlement(run.notRemoved.at(0)));
    uninstaller->offerInterruptedRemovals({run});
    for (const bool french : {false, true}) {
        auto root = load(french);
        ASSERT_TRUE(root);
        // The notice starts with the interruption and the item in the Trash; the sentence on what
        // is left comes last, so the end of the text is compared.
        EXPECT_TRUE(text(root.get(), u"interruptedUninstallNotice"_s)
                        .endsWith(french ? u"1 élément(s) n'ont pas été supprimés : Terminer les liste pour achever la désinstallation."_s
                                         : u"1 item(s) were not removed: Finish lists them to complete the uninstall."_s));
        EXPECT_TRUE(visible(root.get(), u"interruptedUninstallFinishButton"_s));
        EXPECT_EQ(text(root.get(), u"interruptedUninstallFinishButton"_s), french ? u"Terminer…"_s : u"Finish…"_s);
        shot(root.get(), french ? u"interrupted-unfinished-fr"_s : u"interrupted-unfinished"_s);
    }
    auto root = load();
    ASSERT_TRUE(root);
    // Finish removes nothing by itself. It selects the run's application and lists what was left,
    // ticked, so the user goes through the normal uninstall button and its confirmation.
    QMetaObject::invokeMethod(find(root.get(), u"interruptedUninstallFinishButton"_s), "clicked");
    QmlTestHelper::processEvents(20);
    // Asserted because the optional is dereferenced on the next line.
    ASSERT_TRUE(uninstaller->selectedAppToUninstall().has_value());
    EXPECT_EQ(uninstaller->selectedAppToUninstall()->name, u"Obsidian"_s);
    ASSERT_EQ(uninstaller->appResiduals().size(), 1);
    EXPECT_EQ(uninstaller->appResiduals().at(0).path, home + u"/.cache/obsidian"_s);
    EXPECT_TRUE(uninstaller->selectedResidualPaths().contains(home + u"/.cache/obsidian"_s));
    // Nothing was uninstalled, so the folder made in the home folder is still there.
    QDir(home + u"/.cache/obsidian"_s).removeRecursively();
}

// The trace the notice counts is deleted and made again by the user before they press Finish (the
// new folder given the inode number the run recorded): Finish lists nothing, the log names it as
// left in place, and the banner no longer offers to finish, in either language.
TEST_F(UninstallTabView, FinishLeavesInPlaceATraceTheUserMadeAgainSinceTheNotice) {
    const QString home = QDir::homePath();
    const QString top = home + u"/remade"_s;
    ASSERT_TRUE(QDir().mkpath(top));
    markTopOfFolderHierarchy(top);
    const QString cache = top + u"/.cache/obsidian"_s;
    ASSERT_TRUE(QDir().mkpath(cache));
    // Once the remade folder has the old inode number, the birth time is what still tells the two
    // apart. Without it the case cannot be shown on this file system.
    if (!keepsBirthTime(cache)) GTEST_SKIP() << "the temporary folder's file system keeps no birth time";
    InterruptedUninstallRun run;
    run.journalPath = home + u"/none.journal"_s;
    run.pattern = u"Obsidian"_s;
    run.appName = u"Obsidian"_s;
    run.manifestPath = home + u"/none.manifest.tsv"_s;
    run.notRemoved = {cache};
    // Recorded from the first folder, before it is replaced. The inode number asked for below is
    // taken from this record.
    run.notRemovedIdentities.insert(cache, *FileIdentity::forSettlement(cache));
    uninstaller->offerInterruptedRemovals({run});
    // Done after the offer, so the model still counts the trace when the window loads. The number
    // cannot be forced on every file system: the test is skipped when the new folder gets another
    // one.
    if (!makeAgainWithItsInode(cache, true, run.notRemovedIdentities.value(cache).inode, false))
        GTEST_SKIP() << reusedInodeSkipReason().toStdString();
    auto root = load();
    ASSERT_TRUE(root);
    // The button is still there although the trace has been replaced: the check is made when it is
    // pressed.
    EXPECT_TRUE(visible(root.get(), u"interruptedUninstallFinishButton"_s));
    QMetaObject::invokeMethod(find(root.get(), u"interruptedUninstallFinishButton"_s), "clicked");
    QmlTestHelper::processEvents(20);
    EXPECT_TRUE(uninstaller->appResiduals().isEmpty());
    EXPECT_FALSE(uninstaller->selectedAppToUninstall().has_value());
    EXPECT_TRUE(log.contains(u"↳ left in place (no longer the item of the interrupted uninstall): "_s + cache)) << log.join(u'\n').toStdString();
    // The run had no item in the Trash and now has none to finish, so the banner stays with the
    // interruption and the sentence that nothing was moved.
    for (const bool french : {false, true}) {
        auto shown = load(french);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(visible(shown.get(), u"interruptedUninstallBanner"_s));
        EXPECT_FALSE(visible(shown.get(), u"interruptedUninstallFinishButton"_s));
        EXPECT_EQ(text(shown.get(), u"interruptedUninstallNotice"_s),
                  french ? u"La désinstallation de « Obsidian » a été interrompue par un arrêt inattendu. Aucun élément n'a été "
                           u"placé dans la corbeille."_s
                         : u"The uninstall of \"Obsidian\" was interrupted by an unexpected exit. No item was moved to the Trash."_s);
        shot(shown.get(), french ? u"interrupted-remade-fr"_s : u"interrupted-remade"_s);
    }
    // The file written into the new folder still has its content, so Finish touched nothing there.
    EXPECT_EQ(contentOf(cache + u"/new-settings.json"_s), QByteArray("mine"));
    QDir(top).removeRecursively();
}

}  // namespace
}  // namespace velmoras::test

#include "UninstallTabViewTest.moc"
