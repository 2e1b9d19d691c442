// The cleaning screen's figures and its detail sheet, each against a plain peer.
//
//   build/default/bench/cleanup_screen_bench [repetitions]
//
// 1. Recomputing every card's figures after a change of the scan results (41 categories,
//    40,000 items) against one plain pass summing the items' sizes: target at most 2x.
// 2. Opening the detail sheet (the header texts and the first rows a list shows) on a category
//    of 20,000 items against the same on 20 items: target at most 1.5x, the list being lazy.
// Each measure repeats its work (200 times by default) and compares the totals. Exits 1 when a
// target is missed.
#include "Velmoras/cleanup/CleaningScreenTexts.h"
#include "Velmoras/cleanup/CleaningTabState.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

QList<ScanCategoryResult> makeResults(int categories, int itemsTotal) {
    QList<ScanCategoryResult> results;
    const auto all = allCases<ScanCategory>();
    for (int c = 0; c < categories; ++c) {
        ScanCategoryResult r;
        r.category = all[std::size_t(c) % all.size()];
        r.isSelected = c % 2 == 0;
        const int count = itemsTotal / categories + (c < itemsTotal % categories ? 1 : 0);
        for (int i = 0; i < count; ++i)
            r.items.append(ScanItem(u"/home/ann/.cache/item-%1-%2"_s.arg(c).arg(i), 1000 + i, r.category, i % 3 == 0));
        results.append(r);
    }
    return results;
}

volatile qint64 sink = 0;

qint64 plainPass(const QList<ScanCategoryResult>& results) {
    qint64 total = 0;
    for (const ScanCategoryResult& r : results)
        for (const ScanItem& item : r.items) total += item.sizeBytes;
    return total;
}

double openDetail(CleaningTabState& state, const QString& categoryId, int repetitions) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < repetitions; ++i) {
        state.openCategoryDetail(categoryId);
        qint64 chars = state.detailHeaderText().size() + state.detailSelectionText().size() + state.detailFooterCount().size();
        ScanDetailItemModel* rows = state.detailItems();
        const int shown = std::min(rows->rowCount(), 12);
        for (int row = 0; row < shown; ++row) {
            const QModelIndex index = rows->index(row);
            chars += rows->data(index, ScanDetailItemModel::DisplayNameRole).toString().size();
            chars += rows->data(index, ScanDetailItemModel::PathTextRole).toString().size();
            chars += rows->data(index, ScanDetailItemModel::SizeTextRole).toString().size();
            chars += rows->data(index, ScanDetailItemModel::SymbolRole).toString().size();
        }
        sink = sink + chars;
        state.closeCategoryDetail();
    }
    return double(timer.nsecsElapsed());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 200;

    const QList<ScanCategoryResult> results = makeResults(41, 40000);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < repetitions; ++i) sink = sink + plainPass(results);
    const double plainNs = double(timer.nsecsElapsed());
    timer.restart();
    for (int i = 0; i < repetitions; ++i) sink = sink + CleaningScreenTexts::computeFigures(results).totalReclaimableBytes;
    const double figuresNs = double(timer.nsecsElapsed());
    const double figuresRatio = figuresNs / std::max(plainNs, 1.0);
    std::printf("card figures (41 categories, 40,000 items): %.1f us; plain size sum: %.1f us; ratio %.2f (target <= 2.00)\n",
                figuresNs / repetitions / 1e3, plainNs / repetitions / 1e3, figuresRatio);

    FeatureContext context;
    context.appendLog = [](const QString&, bool) {};
    context.languageCode = [] { return u"en"_s; };
    CleanupModel model(context);
    CleaningTabState state;
    state.setCleanup(&model);
    const QString id = rawValue(ScanCategory::userCaches);
    model.setScanResults(makeResults(1, 20));
    model.setScanState(ScanState::completed(1, 1));
    openDetail(state, id, repetitions / 10 + 1);  // warm up
    const double smallNs = openDetail(state, id, repetitions);
    model.setScanResults(makeResults(1, 20000));
    openDetail(state, id, repetitions / 10 + 1);
    const double largeNs = openDetail(state, id, repetitions);
    const double detailRatio = largeNs / std::max(smallNs, 1.0);
    std::printf("detail sheet open: 20,000 items %.1f us; 20 items %.1f us; ratio %.2f (target <= 1.50)\n",
                largeNs / repetitions / 1e3, smallNs / repetitions / 1e3, detailRatio);
    return figuresRatio <= 2.0 && detailRatio <= 1.5 ? 0 : 1;
}
