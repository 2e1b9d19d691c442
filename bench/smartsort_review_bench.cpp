// The results list of the smart-sort review: a new search over 20,000 files in 40 groups, then
// what the list draws of it, read with every role the screen draws, against the same work on
// 200 files in 40 groups (the harness's in-process sides, warm, 20 searches a sample). The
// issue's targets: at most 1.5x the time of the 200-file list, and under 50 ms (one frame) on
// 20,000 files.
//
// Two ways of laying out the files: "by name", where every group holds one kind of name (as when
// a group collects one prediction), and "mixed", where every group holds every kind of name.
// Two ways of reading the result: the first 40 rows, and a visible page (the rows that fill
// 1,000 points, at the heights the list draws them: header 50, file 52, end 18). A search that
// matches no name is timed too, and, on its own, the worst search: its letters and letter pairs
// all occur in the names but it matches none, so that every name is read.
//
//     build/default/bench/smartsort_review_bench [harness options]
#include "Velmoras/smartsort/review/SmartSortResultRowsModel.h"
#include "bench/harness/BenchHarness.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;
using namespace velmoras;
using R = SmartSortResultRowsModel;

namespace {

const char* const stems[] = {"facture_edf", "releve-compte", "IMG_4821", "Screenshot 2024-01-05", "contrat de travail",
                             "mon_cv", "bon_de_commande", "ordonnance", "notes reunion", "quittance loyer"};

enum class Layout { byName, mixed };

QList<SmartSortGroup> groups(int files, int groupCount, Layout layout) {
    QList<SmartSortGroup> list;
    for (int g = 0; g < groupCount; ++g) {
        SmartSortGroup group;
        group.category = SmartSortFileCategory::documents;
        group.suggestedFolderName = u"Folder "_s + QString::number(g);
        group.destinationBase = u"/home/user/Documents"_s;
        for (int i = g; i < files; i += groupCount) {
            const int stem = layout == Layout::byName ? i % 10 : (i / groupCount) % 10;
            SmartSortFileItem item;
            item.fileName = QString::fromLatin1(stems[stem]) + u'_' + QString::number(i) + u".pdf"_s;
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

// How much of the list is read after a search.
enum class Page { firstRows, visible };

int rowHeight(const R& model, int row) {
    const QString kind = model.data(model.index(row), R::KindRole).toString();
    return kind == u"header"_s ? 50 : kind == u"file"_s ? 52 : 18;
}

// Reads the rows the list would draw, fetching rows as the list asks for them; answers how many.
int drawPage(R& model, Page page) {
    const QHash<int, QByteArray> roles = model.roleNames();
    int rows = 0;
    int height = 0;
    for (;;) {
        if (page == Page::firstRows ? rows >= 40 : height >= 1000) break;
        if (rows >= model.rowCount()) {
            if (!model.canFetchMore({})) break;
            model.fetchMore({});
            continue;
        }
        for (auto it = roles.cbegin(); it != roles.cend(); ++it) (void)model.data(model.index(rows), it.key());
        height += rowHeight(model, rows);
        ++rows;
    }
    return rows;
}

// One list and the searches typed into it in turn.
struct Case {
    R model;
    std::array<QString, 2> searches;
    Page page = Page::firstRows;
    bool expectRows = true;
    int turn = 0;

    Case(int files, Layout layout, std::array<QString, 2> typed, Page read, bool rows)
        : searches(std::move(typed)), page(read), expectRows(rows) {
        model.setGroups(groups(files, 40, layout));
    }
    bench::RunOutcome run() {
        model.setSearchText(searches[static_cast<std::size_t>(turn++ % 2)]);
        const int drawn = drawPage(model, page);
        if (expectRows && drawn == 0) return {"no row matched"};
        if (!expectRows && (drawn != 0 || model.canFetchMore({}))) return {"a row matched"};
        return {};
    }
};

}  // namespace

int main(int argc, char** argv) {
    bench::BenchHarness harness(argc, argv);
    QCoreApplication app(argc, argv);
    const std::array<QString, 2> typed{u"FACTURE"_s, u"contrat"_s};
    const std::array<QString, 2> nothing{u"zq"_s, u"xylophone"_s};

    const auto compare = [&](const std::string& name, Layout layout, std::array<QString, 2> searches, Page page, bool rows) {
        auto large = std::make_shared<Case>(20000, layout, searches, page, rows);
        auto small = std::make_shared<Case>(200, layout, searches, page, rows);
        harness.compare({.name = name,
                         .ours = bench::Side::inProcess("20,000 files", [large] { return large->run(); }).repeat(20),
                         .peers = {bench::Side::inProcess("200 files", [small] { return small->run(); }).repeat(20)},
                         .atMost = 1.5});
    };
    compare("search and first 40 rows, by name, 20,000 files against 200", Layout::byName, typed, Page::firstRows, true);
    compare("search and a visible page, by name, 20,000 files against 200", Layout::byName, typed, Page::visible, true);
    compare("search and a visible page, mixed, 20,000 files against 200", Layout::mixed, typed, Page::visible, true);
    compare("a search that matches nothing, mixed, 20,000 files against 200", Layout::mixed, nothing, Page::visible, false);

    const auto timed = [](Case& c) -> std::optional<double> {
        QElapsedTimer timer;
        timer.start();
        if (!c.run().ok()) return std::nullopt;
        return timer.nsecsElapsed() / 1e6;
    };
    Case firstRows(20000, Layout::byName, typed, Page::firstRows, true);
    harness.measure({.name = "search and first 40 rows on 20,000 files",
                     .unit = "ms",
                     .sample = [&] { return timed(firstRows); },
                     .limit = 50.0});
    // Every letter and letter pair of these occurs in the names, yet no name holds them.
    Case worst(20000, Layout::mixed, {u"ordonnance loyer"_s, u"quittance de travail"_s}, Page::visible, false);
    harness.measure({.name = "a search that reads every name (no match) on 20,000 files",
                     .unit = "ms",
                     .sample = [&] { return timed(worst); },
                     .limit = 50.0});
    return harness.finish();
}
