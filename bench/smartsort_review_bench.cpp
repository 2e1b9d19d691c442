// The results list of the smart-sort review: a new search over 20,000 files in 40 groups, then
// one visible page of rows read with every role the screen draws, against the same work on 200
// files (the harness's in-process sides, warm). The targets: at most 1.5x the time of
// the 200-file list, and under 50 ms a pass (one frame) on 20,000 files.
//
//     build/default/bench/smartsort_review_bench [harness options]
#include "Velmoras/smartsort/review/SmartSortResultRowsModel.h"
#include "bench/harness/BenchHarness.h"

#include <QCoreApplication>
#include <QElapsedTimer>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

const char* const stems[] = {"facture_edf", "releve-compte", "IMG_4821", "Screenshot 2024-01-05", "contrat de travail",
                             "mon_cv", "bon_de_commande", "ordonnance", "notes reunion", "quittance loyer"};

QList<SmartSortGroup> groups(int files, int groupCount) {
    QList<SmartSortGroup> list;
    for (int g = 0; g < groupCount; ++g) {
        SmartSortGroup group;
        group.category = SmartSortFileCategory::documents;
        group.suggestedFolderName = u"Folder "_s + QString::number(g);
        group.destinationBase = u"/home/user/Documents"_s;
        for (int i = g; i < files; i += groupCount) {
            SmartSortFileItem item;
            item.fileName = QString::fromLatin1(stems[i % 10]) + u'_' + QString::number(i) + u".pdf"_s;
            item.path = u"/home/user/Downloads/"_s + item.fileName;
            item.destinationPath = group.destinationBase + u'/' + group.suggestedFolderName;
            item.predictedFolder = group.suggestedFolderName;
            item.semanticPrediction = SmartSortNamePrediction::invoices;
            item.sizeBytes = 1000 + i;
            group.items.append(item);
        }
        list.append(group);
    }
    return list;
}

// One search then the first page (40 rows) read as the list draws it.
bench::RunOutcome searchAndDrawPage(SmartSortResultRowsModel& model, int& turn) {
    model.setSearchText((turn++ % 2) ? u"FACTURE"_s : u"contrat"_s);
    const QHash<int, QByteArray> roles = model.roleNames();
    for (int r = 0; r < std::min(40, model.rowCount()); ++r)
        for (auto it = roles.cbegin(); it != roles.cend(); ++it) (void)model.data(model.index(r), it.key());
    return model.rowCount() > 0 ? bench::RunOutcome{} : bench::RunOutcome{"no row matched"};
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchHarness harness(argc, argv);
    QCoreApplication app(argc, argv);
    SmartSortResultRowsModel large;
    large.setGroups(groups(20000, 40));
    SmartSortResultRowsModel small;
    small.setGroups(groups(200, 40));
    int largeTurn = 0;
    int smallTurn = 0;
    bench::Side ours = bench::Side::inProcess("20,000 files", [&] { return searchAndDrawPage(large, largeTurn); });
    bench::Side peer = bench::Side::inProcess("200 files", [&] { return searchAndDrawPage(small, smallTurn); });
    harness.compare({.name = "search and first page, 20,000 files against 200", .ours = ours, .peers = {peer}, .atMost = 1.5});
    harness.measure({.name = "search and first page on 20,000 files",
                     .unit = "ms",
                     .sample = [&]() -> std::optional<double> {
                         QElapsedTimer timer;
                         timer.start();
                         if (!searchAndDrawPage(large, largeTurn).ok()) return std::nullopt;
                         return timer.nsecsElapsed() / 1e6;
                     },
                     .limit = 50.0});
    return harness.finish();
}
