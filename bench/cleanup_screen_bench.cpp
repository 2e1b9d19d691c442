// The cleaning screen's figures and its detail sheet, each against a plain peer.
//
//   build/default/bench/cleanup_screen_bench [harness options] [repetitions]
//
// 1. Recomputing every card's figures after a change of the scan results (41 categories,
//    40,000 items) against one plain pass summing the items' sizes: target at most 2x.
// 2. Opening the detail sheet (the header texts and the first rows a list shows) on a category
//    of 20,000 items against the same on 20 items: target at most 1.5x, the list being lazy.
// Both in-process, alternated; each sample repeats its work (20 times by default).
#include "Velmoras/cleanup/CleaningScreenTexts.h"
#include "Velmoras/cleanup/CleaningTabState.h"

#include <QCoreApplication>
#include "bench/harness/BenchHarness.h"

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

void openDetail(CleaningTabState& state, const QString& categoryId) {
    {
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
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchHarness harness(argc, argv);
    QCoreApplication app(argc, argv);
    const int repetitions = harness.arguments().size() > 1 ? std::max(1, atoi(harness.arguments()[1].c_str())) : 20;

    const QList<ScanCategoryResult> results = makeResults(41, 40000);
    harness.compare({.name = "cleaning card figures, 41 categories, 40,000 items",
                     .ours = bench::Side::inProcess("card figures",
                                                    [&results] {
                                                        sink = sink + CleaningScreenTexts::computeFigures(results).totalReclaimableBytes;
                                                        return bench::RunOutcome{};
                                                    })
                                 .repeat(repetitions),
                     .peers = {bench::Side::inProcess("plain size sum",
                                                      [&results] {
                                                          sink = sink + plainPass(results);
                                                          return bench::RunOutcome{};
                                                      })
                                   .repeat(repetitions)},
                     .atMost = 2.0});

    // Two models, so that each side opens its own category without a reload in between.
    FeatureContext context;
    context.appendLog = [](const QString&, bool) {};
    context.languageCode = [] { return u"en"_s; };
    const QString id = rawValue(ScanCategory::userCaches);
    CleanupModel largeModel(context);
    CleaningTabState large;
    large.setCleanup(&largeModel);
    largeModel.setScanResults(makeResults(1, 20000));
    largeModel.setScanState(ScanState::completed(1, 1));
    CleanupModel smallModel(context);
    CleaningTabState small;
    small.setCleanup(&smallModel);
    smallModel.setScanResults(makeResults(1, 20));
    smallModel.setScanState(ScanState::completed(1, 1));
    harness.compare({.name = "cleaning detail sheet open, 20,000 items against 20",
                     .ours = bench::Side::inProcess("20,000 items",
                                                    [&] {
                                                        openDetail(large, id);
                                                        return bench::RunOutcome{};
                                                    })
                                 .repeat(repetitions * 10),
                     .peers = {bench::Side::inProcess("20 items",
                                                      [&] {
                                                          openDetail(small, id);
                                                          return bench::RunOutcome{};
                                                      })
                                   .repeat(repetitions * 10)},
                     .atMost = 1.5});
    return harness.finish();
}
