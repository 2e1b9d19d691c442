// Predicting from file names over a batch of 10,000 varied names, one core.
#include "Velmoras/model/smartsort/SmartSortFileCategory.h"
#include "Velmoras/model/smartsort/SmartSortPredictionRules.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

struct NamedFile {
    QString name;
    SmartSortFileCategory category;
};

QList<NamedFile> sampleNames(int count) {
    const QStringList stems{u"Facture_EDF"_s,       u"releve-compte"_s,      u"IMG_4821"_s,
                            u"Screenshot 2024-01-05 at 10.00.00"_s,      u"contrat de travail"_s,
                            u"Movie.2019.1080p.BluRay.x264"_s,           u"mon_cv"_s,
                            u"holiday photos"_s,    u"Setup_App"_s,         u"bon_de_commande"_s,
                            u"ordonnance médecin"_s, u"Relevé de notes"_s,   u"wallpaper_mountains"_s,
                            u"notes réunion"_s,     u"favicon-32x32"_s,     u"avis d'échéance"_s,
                            u"quittance loyer"_s,   u"export_rapprochement"_s, u"random document"_s,
                            u"Delivery_Note"_s,     u"taxe foncière"_s,     u"billet avion Paris"_s};
    const QStringList extensions{u"pdf"_s, u"jpg"_s, u"png"_s, u"mkv"_s, u"docx"_s, u"dmg"_s, u"mp3"_s, u"csv"_s};
    QList<NamedFile> files;
    files.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString& stem = stems[i % stems.size()];
        const QString& ext = extensions[(i / stems.size()) % extensions.size()];
        const QString name = stem + u'_' + QString::number(2000 + i % 997) + u'.' + ext;
        files.append({name, smartSortCategoryForExtension(ext)});
    }
    return files;
}

void BM_PredictFromFileName10k(benchmark::State& state) {
    const QList<NamedFile> files = sampleNames(10000);
    smartSortPredictFromFileName(files.first().name, files.first().category);  // build the tables
    for (auto _ : state) {
        int predicted = 0;
        for (const auto& file : files) predicted += smartSortPredictFromFileName(file.name, file.category).prediction ? 1 : 0;
        benchmark::DoNotOptimize(predicted);
    }
    state.SetItemsProcessed(state.iterations() * files.size());
}
BENCHMARK(BM_PredictFromFileName10k)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
