/*
 * Exercises the card list of the actions screen and the result detail sheet against a small
 * catalogue model taken from the shared runner fixture. The list tests feed search text, run
 * states, results and language into the screen, then read the outcome back through the list
 * model's roles. Search delays run on a hand-driven clock, while switch reads finish later and are
 * awaited. The sheet tests put result rows into the model, present them under an action id, and
 * replace trashing and revealing with lambdas working on a temporary home folder. Results must
 * therefore be stored under the same id that is presented.
 */
#include "tests/actions/CatalogRunnerTestSupport.h"
#include "tests/support/ManualDelayScheduler.h"

#include "Velmoras/actions/ActionResultDetailState.h"
#include "Velmoras/actions/ActionsScreenState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

// The title becomes part of the check command, so "Dark menu" is checked with "echo check Dark
// menu". A test that wants to answer the check has to use exactly that key in checkOutputs.
OptimizerAction makeToggle(const QString& title, ActionCategory category) {
    OptimizerAction a(title, {}, category, ActionRisk::safe, {CommandStep(u"On"_s, u"echo on"_s, false)},
                      ToggleInfo{u"echo check "_s + title, u"echo off"_s, false});
    return a;
}

class ActionsScreenStateTest : public CatalogRunnerFixture {
protected:
    // Shared with the screen, so that a test can advance the very clock the screen's search delay
    // waits on.
    std::shared_ptr<ManualDelayScheduler> clock = std::make_shared<ManualDelayScheduler>();
    ActionsScreenState screen;

    void SetUp() override {
        CatalogRunnerFixture::SetUp();
        // The order matters: tests address the cards by row, with the switch at 1 and Purge at 2.
        // Purge is also the sole ram card, the sole aggressive one and the one with two steps,
        // which the filter and progress checks rely on.
        actions = {OptimizerAction(u"Flush DNS"_s, u"Network caches"_s, ActionCategory::network, ActionRisk::safe,
                                   {CommandStep(u"Flush"_s, u"dscacheutil -flushcache"_s, false)}),
                   makeToggle(u"Dark menu"_s, ActionCategory::tweaks),
                   OptimizerAction(u"Purge"_s, u"Inactive memory"_s, ActionCategory::ram, ActionRisk::aggressive,
                                   {CommandStep(u"A"_s, u"purge"_s, true), CommandStep(u"B"_s, u"sync"_s, false)})};
        // Installed before any test types a search, so the delay is measured in virtual time and
        // the tests neither sleep nor depend on machine speed.
        screen.setScheduler(clock);
        screen.setCatalog(model.get());
    }
    QVariant role(int row, int role) const { return screen.cards()->data(screen.cards()->index(row), role); }
    // Reads titles through the model in row order, so a comparison covers both the filtering and
    // the order a view would show.
    QStringList listedTitles() const {
        QStringList out;
        for (int i = 0; i < screen.cards()->count(); ++i) out.append(role(i, ActionCardListModel::TitleRole).toString());
        return out;
    }
};

TEST_F(ActionsScreenStateTest, SearchFiltersOnlyAfterTheDebounce) {
    EXPECT_EQ(screen.listedCount(), 3);
    screen.setSearchText(u"pur"_s);
    // The boundary is 200 ms: at 199 ms neither the list nor the debounced text has moved, and one
    // more millisecond applies "pur", which only the title Purge contains.
    clock->advance(std::chrono::milliseconds{199});
    EXPECT_EQ(screen.listedCount(), 3);
    EXPECT_TRUE(screen.debouncedSearchText().isEmpty());
    clock->advance(std::chrono::milliseconds{1});
    EXPECT_EQ(listedTitles(), QStringList{u"Purge"_s});

    // Typed and cleared within 0.2 s: the list never changes.
    screen.setSearchText({});
    clock->advanceSeconds(0.2);
    // Asserted rather than expected, because the next case is meaningful only if it starts from
    // the full list.
    ASSERT_EQ(screen.listedCount(), 3);
    screen.setSearchText(u"dns"_s);
    clock->advance(std::chrono::milliseconds{100});
    screen.setSearchText({});
    // Well past both deadlines, 200 ms for "dns" and 300 ms for the text cleared at 100 ms, so a
    // delay that was not cancelled would have fired by now.
    clock->advanceSeconds(1);
    EXPECT_EQ(screen.listedCount(), 3);
    EXPECT_EQ(clock->pendingCount(), 0);
}

TEST_F(ActionsScreenStateTest, CategoryAndCatalogueIndexOfEachCard) {
    screen.setSelectedCategory(2);  // caches
    // No card in the fixture belongs to this category, so an empty list is the right answer here,
    // not a fallback to all cards.
    EXPECT_EQ(screen.listedCount(), 0);
    screen.setSelectedCategory(3);  // ram, fourth in declaration order
    ASSERT_EQ(listedTitles(), QStringList{u"Purge"_s});
    // Purge is now row 0 of the filtered list but still reports 2, its place in the whole
    // catalogue. Code that acts on a card must use this index, since the row changes with the
    // filter.
    EXPECT_EQ(role(0, ActionCardListModel::CatalogIndexRole).toInt(), 2);
    EXPECT_TRUE(role(0, ActionCardListModel::AggressiveRole).toBool());
    // An index outside the categories falls back to -1, meaning no category filter, and all three
    // cards return.
    screen.setSelectedCategory(99);
    EXPECT_EQ(screen.selectedCategory(), -1);
    EXPECT_EQ(screen.listedCount(), 3);
}

TEST_F(ActionsScreenStateTest, CardFollowsTheRunStateAndItsResults) {
    const QUuid purge = actions.at(2).id;
    EXPECT_EQ(role(2, ActionCardListModel::StateKindRole).toString(), u"idle"_s);
    ActionRunStateMap states;
    // The step index counts from zero while the card's text counts from one: index 1 of 2 steps
    // reads "Step 2/2". The fraction counts the steps already finished, 1 / 2 = 0.5, so it does
    // not reach 1 while the last step runs.
    states.insert(purge, ActionRunState::running(1, u"B"_s));
    model->setActionStates(states);
    EXPECT_EQ(role(2, ActionCardListModel::StateKindRole).toString(), u"running"_s);
    EXPECT_EQ(role(2, ActionCardListModel::RunningLineRole).toString(), u"Step 2/2: B"_s);
    EXPECT_EQ(role(2, ActionCardListModel::RunLabelRole).toString(), u"Running…"_s);
    EXPECT_DOUBLE_EQ(role(2, ActionCardListModel::RunningFractionRole).toDouble(), 0.5);

    QList<ResultRow> rows;
    // Nine rows is one more than the card shows, giving eight in the summary and "+1 more item(s)"
    // for the rest.
    for (int i = 0; i < 9; ++i) rows.append(ResultRow::make(u"doc"_s, u"Row %1"_s.arg(i), u"v"_s));
    ActionResultsMap results;
    results.insert(purge, rows);
    model->setActionResults(results);
    // Rows show on success only.
    EXPECT_FALSE(role(2, ActionCardListModel::HasSummaryRole).toBool());
    // 1.24 seconds is shown with one decimal, "1.2s"; the French text further down turns the same
    // number into "1,2" with a no-break space before the unit.
    states.insert(purge, ActionRunState::success(1.24));
    model->setActionStates(states);
    EXPECT_TRUE(role(2, ActionCardListModel::HasSummaryRole).toBool());
    EXPECT_EQ(role(2, ActionCardListModel::SummaryRowsRole).toList().size(), 8);
    EXPECT_EQ(role(2, ActionCardListModel::MoreItemsTextRole).toString(), u"+1 more item(s)"_s);
    EXPECT_EQ(role(2, ActionCardListModel::StatusPillTextRole).toString(), u"Completed in 1.2s"_s);

    // A result is kept as parsed and read again in the language of the moment.
    results.insert(purge, {ResultRow::make(u"doc"_s, u"Résultat"_s, u"Aucun"_s)});
    model->setActionResults(results);
    // Fetches the role again on each call, so it sees a language change. With no rows, value(0)
    // yields an empty map and the comparison fails instead of reading out of range.
    const auto firstRow = [&] { return role(2, ActionCardListModel::SummaryRowsRole).toList().value(0).toMap(); };
    EXPECT_EQ(firstRow().value(u"label"_s).toString(), u"Result"_s);
    EXPECT_EQ(firstRow().value(u"value"_s).toString(), u"None"_s);

    // No result is set again here: the stored rows stay the same and only their reading changes,
    // so the French words come back as they were parsed.
    screen.setLanguageCode(u"fr"_s);
    EXPECT_EQ(firstRow().value(u"label"_s).toString(), u"Résultat"_s);
    EXPECT_EQ(firstRow().value(u"value"_s).toString(), u"Aucun"_s);
    EXPECT_EQ(role(2, ActionCardListModel::StatusPillTextRole).toString(), u"Terminé en 1,2\u00A0s"_s);
    EXPECT_EQ(role(2, ActionCardListModel::RiskLabelRole).toString(), u"Agressif"_s);
}

TEST_F(ActionsScreenStateTest, ShowingTheListReadsTheSwitchesAndANewCatalogueReadsThemAgain) {
    CommandPolicy::shared().setSystem(CommandPolicy::System::macOS);
    // The check's answer has to be in place before the list is shown, because showing it is what
    // starts the read. An output of "1" counts as on.
    checkOutputs.insert(u"echo check Dark menu"_s, "1\n");
    EXPECT_FALSE(role(1, ActionCardListModel::ToggleKnownRole).toBool());
    screen.setListShown(true);
    ASSERT_TRUE(waitFor([&] { return role(1, ActionCardListModel::ToggleKnownRole).toBool(); }));
    EXPECT_TRUE(role(1, ActionCardListModel::ToggleOnRole).toBool());
    const int checks = checksRun;

    // The catalogue is rebuilt (new ids) while the list is shown: the new switch is read.
    actions[1] = makeToggle(u"Dark menu"_s, ActionCategory::tweaks);
    screen.reloadActions();
    // The replacement has the same title and the same check command, yet its state starts unknown:
    // what was read for the old id is not carried over.
    EXPECT_FALSE(role(1, ActionCardListModel::ToggleKnownRole).toBool());
    ASSERT_TRUE(waitFor([&] { return role(1, ActionCardListModel::ToggleKnownRole).toBool(); }));
    EXPECT_GT(checksRun, checks);

    // The same catalogue again reads nothing.
    const int after = checksRun;
    screen.reloadActions();
    // Gives a read queued by the reload a chance to run, so that an unchanged count means none was
    // started rather than one still waiting.
    QCoreApplication::processEvents();
    EXPECT_EQ(checksRun, after);
}

// --- Result detail sheet ------------------------------------------------------------------------

struct CandidateCase {
    const char* name;
    ResultRow row;
    std::optional<QString> expected;
};

class PathCandidateTest : public ::testing::TestWithParam<CandidateCase> {};

// The row's file path is tried first, then its value, then its label; no match gives nullopt.
TEST_P(PathCandidateTest, FirstRuleThatApplies) {
    EXPECT_EQ(ActionResultDetailState::pathCandidate(GetParam().row), GetParam().expected);
}

// The arguments of make are icon, label, value, accent, warning flag and file path. A stored file
// path is returned untouched, " /c " with its spaces, whereas a value is trimmed, " /b " to "/b".
// A blank file path counts as absent, and a tilde counts only when a slash follows it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathCandidateTest,
    ::testing::Values(
        CandidateCase{"FilePathAsStored", ResultRow::make(u"i"_s, u"/a"_s, u"/b"_s, std::nullopt, false, u" /c "_s), u" /c "_s},
        CandidateCase{"BlankFilePathFallsToValue", ResultRow::make(u"i"_s, u"/a"_s, u" /b "_s, std::nullopt, false, u"   "_s), u"/b"_s},
        CandidateCase{"TildeValue", ResultRow::make(u"i"_s, u"x"_s, u"~/Library/Caches/x"_s), u"~/Library/Caches/x"_s},
        CandidateCase{"LabelWhenValueIsNoPath", ResultRow::make(u"i"_s, u"/var/log"_s, u"12 MB"_s), u"/var/log"_s},
        CandidateCase{"TildeWithoutSlashIsNoPath", ResultRow::make(u"i"_s, u"~user"_s, u"x"_s), std::nullopt},
        CandidateCase{"NoPath", ResultRow::make(u"i"_s, u"Free"_s, u"12 GB"_s), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

class ResultDetailTest : public CatalogRunnerFixture {
protected:
    QTemporaryDir home;
    ActionResultDetailState detail;
    QUuid actionId = QUuid::createUuid();
    QStringList moved;
    // Paths the delete operation skips, leaving their files on disk, to imitate a move that fails.
    QStringList failing;

    // Creates a real empty file, parent folders included, and returns its absolute path. The file
    // must exist because the trashable rule below tests for it.
    QString make(const QString& relative) {
        const QString path = home.path() + u"/"_s + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
    void SetUp() override {
        CatalogRunnerFixture::SetUp();
        ASSERT_TRUE(home.isValid());
        ActionResultDetailState::Operations operations;
        const QString root = home.path();
        // With the home prefix cut off, "Library/Caches/a" still contains a slash and passes,
        // while "Documents" has none and is refused, so top-level folders of the home cannot be
        // trashed.
        operations.isTrashableUserPath = [root](const QString& path) {
            // Inside the home folder, two levels deep, existing.
            return path.startsWith(root + u"/"_s) && path.mid(root.size() + 1).contains(u'/') && QFileInfo::exists(path);
        };
        // Returns nothing, so a failure is not reported: the sheet has to work out from what is
        // left which rows to keep. Removing the real file is what makes a successful move visible.
        operations.deleteSelectedResultFiles = [this](const QStringList& paths) {
            for (const QString& path : paths) {
                if (failing.contains(path)) continue;
                moved.append(path);
                QFile::remove(path);
            }
        };
        operations.homePath = [root] { return root; };
        detail.setOperations(std::move(operations));
        detail.setCatalog(model.get());
    }
    // Replaces the whole results map with one entry under actionId, the id the tests then pass to
    // present.
    void setRows(const QList<ResultRow>& rows) {
        ActionResultsMap results;
        results.insert(actionId, rows);
        model->setActionResults(results);
    }
};

TEST_F(ResultDetailTest, SelectablePathsAreTrashableAndCountedOnce) {
    const QString a = make(u"Library/Caches/a"_s);
    const QString b = make(u"Library/Caches/b"_s);
    // Five rows yield two selectable paths: a is named twice, once as file path and once as value,
    // /System/Library is outside the home, and Documents lies directly under it. The fourth row
    // has no label or value and counts through its file path alone.
    setRows({ResultRow::make(u"i"_s, u"A"_s, u"1 MB"_s, std::nullopt, false, a),
             ResultRow::make(u"i"_s, u"A again"_s, a),
             ResultRow::make(u"i"_s, u"/System/Library"_s, {}),
             ResultRow::make(u"i"_s, {}, {}, std::nullopt, false, b),
             ResultRow::make(u"i"_s, u"Documents"_s, home.path() + u"/Documents"_s)});
    detail.present(actionId, u"Caches"_s, u"#ff0000"_s);
    EXPECT_EQ(detail.rowCount(), 5);
    EXPECT_EQ(detail.selectablePaths(), (QStringList{a, b}));
    EXPECT_TRUE(detail.removalOffered());
    detail.selectAll();
    EXPECT_EQ(detail.selectedPaths(), (QStringList{a, b}));
    detail.toggleSelection(a);
    EXPECT_EQ(detail.selectedPaths(), QStringList{b});
    // A protected path cannot be selected.
    detail.toggleSelection(u"/System/Library"_s);
    EXPECT_EQ(detail.selectedPaths(), QStringList{b});
    const QVariantMap first = detail.rows().first().toMap();
    EXPECT_EQ(first.value(u"displayPath"_s).toString(), u"~/Library/Caches/a"_s);
    EXPECT_TRUE(first.value(u"trashable"_s).toBool());
    EXPECT_FALSE(detail.rows().at(2).toMap().value(u"trashable"_s).toBool());
    EXPECT_EQ(detail.selectedCountText(), u"1 selected"_s);
    detail.setLanguageCode(u"fr"_s);
    EXPECT_EQ(detail.rowCountText(), u"5 ligne(s) de résultat"_s);
    EXPECT_EQ(detail.footerCountText(), u"1 chemin(s) sélectionné(s)"_s);
}

TEST_F(ResultDetailTest, AFailedMoveKeepsItsRow) {
    const QString a = make(u"Library/Caches/a"_s);
    const QString b = make(u"Library/Caches/b"_s);
    const QString c = make(u"Library/Caches/c"_s);
    failing = {b};
    setRows({ResultRow::make(u"i"_s, u"A"_s, u"1"_s, std::nullopt, false, a),
             ResultRow::make(u"i"_s, u"B"_s, u"2"_s, std::nullopt, false, b),
             ResultRow::make(u"i"_s, u"C"_s, u"3"_s, std::nullopt, false, c)});
    detail.present(actionId, u"Caches"_s, {});
    detail.selectAll();
    detail.removeSelection();
    EXPECT_EQ(moved, (QStringList{a, c}));
    ASSERT_EQ(detail.rowCount(), 1);
    EXPECT_EQ(detail.rows().first().toMap().value(u"path"_s).toString(), b);
    // The selection is emptied even though b stayed, so trying again needs a new selection or a
    // single move.
    EXPECT_TRUE(detail.selectedPaths().isEmpty());

    // A single move that fails keeps its row too; one that works drops it.
    detail.trashSinglePath(b);
    EXPECT_EQ(detail.rowCount(), 1);
    failing.clear();
    detail.trashSinglePath(b);
    EXPECT_EQ(detail.rowCount(), 0);
}

TEST_F(ResultDetailTest, SelectionIsPrunedWhenRowsGoAndClearedOnReopening) {
    const QString a = make(u"Library/Caches/a"_s);
    const QString b = make(u"Library/Caches/b"_s);
    setRows({ResultRow::make(u"i"_s, u"A"_s, u"1"_s, std::nullopt, false, a),
             ResultRow::make(u"i"_s, u"B"_s, u"2"_s, std::nullopt, false, b)});
    detail.present(actionId, u"Caches"_s, {});
    detail.selectAll();
    // Rows are taken out through the model, not the sheet, and b's file is still on disk: the
    // selection follows the rows that remain, not the files.
    model->removeResultRows(actionId, {b});
    EXPECT_EQ(detail.selectedPaths(), QStringList{a});
    // Not offered: nothing moves.
    detail.trashSinglePath(u"/etc/passwd"_s);
    EXPECT_TRUE(moved.isEmpty());
    detail.close();
    // a was still selected at closing, so an empty selection here shows that reopening does not
    // bring the old one back.
    detail.present(actionId, u"Caches"_s, {});
    EXPECT_TRUE(detail.selectedPaths().isEmpty());
}

// A diagnostic whose rows name only protected or outside paths is read-only: the sheet offers no
// removal; its "Show" buttons are there for what is on disk and say in the sheet why one did
// nothing.
TEST_F(ResultDetailTest, ReadOnlyResultOffersNoRemovalAndShowSaysWhyItDidNothing) {
    QStringList revealed;
    ActionResultDetailState::Operations operations;
    // Nothing is trashable, which is what turns the sheet read-only; no delete operation is
    // supplied because none is to be called.
    operations.isTrashableUserPath = [](const QString&) { return false; };
    operations.revealInFinder = [&revealed](const QString& path) { revealed.append(path); };
    operations.homePath = [this] { return home.path(); };
    detail.setOperations(operations);
    // Built as a path but never created, so its row names a path that does not exist.
    const QString gone = home.path() + u"/Library/Caches/gone"_s;
    setRows({ResultRow::make(u"i"_s, u"Logs"_s, u"/var/log"_s), ResultRow::make(u"i"_s, u"Old"_s, gone),
             ResultRow::make(u"i"_s, u"Free"_s, u"12 GB"_s)});
    detail.present(actionId, u"Disk space analysis"_s, {});
    EXPECT_FALSE(detail.removalOffered());
    EXPECT_EQ(detail.readOnlyText(), u"Read-only result: no file to remove"_s);
    EXPECT_TRUE(detail.rows().at(0).toMap().value(u"exists"_s).toBool());
    EXPECT_FALSE(detail.rows().at(1).toMap().value(u"exists"_s).toBool()) << "no Show button for a path that is gone";

    detail.revealPath(u"/var/log"_s);
    EXPECT_EQ(revealed, QStringList{u"/var/log"_s});
    EXPECT_TRUE(detail.notice().isEmpty());
    // The test plays the part of the file manager reporting a failure after the path was handed
    // on; until then the notice stays empty.
    detail.revealDidFail(u"/var/log"_s);
    EXPECT_EQ(detail.notice(), u"No file manager could show: /var/log"_s);
    detail.setLanguageCode(u"fr"_s);
    // The language was changed first, and the new notice is worded in French. The path is checked
    // before the reveal operation is called, so revealed keeps its single entry.
    detail.revealPath(gone);
    EXPECT_EQ(revealed.size(), 1) << "a path that is gone is not handed on";
    EXPECT_EQ(detail.notice(), u"Chemin introuvable : "_s + gone);
    EXPECT_EQ(detail.readOnlyText(), u"Résultat en lecture seule : aucun fichier à supprimer"_s);
    detail.close();
    EXPECT_TRUE(detail.notice().isEmpty());
}

TEST_F(ResultDetailTest, NoEntryShowsTheEmptyState) {
    // A fresh id has no entry in the results map, which reads as zero rows rather than as an
    // error.
    detail.present(QUuid::createUuid(), u"Nothing"_s, {});
    EXPECT_EQ(detail.rowCount(), 0);
    EXPECT_TRUE(detail.selectablePaths().isEmpty());
    EXPECT_EQ(detail.rowCountText(), u"0 result line(s)"_s);
}

}  // namespace
