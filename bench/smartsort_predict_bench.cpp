// Predicting from file names over a batch of 10,000 varied names, one core. No tool does the
// same job and no limit is set: the harness reports the median time of a batch.
//
//   build/default/bench/smartsort_predict_bench [harness options]
#include "Velmoras/model/smartsort/SmartSortFileCategory.h"
#include "Velmoras/model/smartsort/SmartSortPredictionRules.h"

#include <QString>
#include <QStringList>

#include "bench/harness/BenchHarness.h"

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// The category is worked out while the batch is built, so the timed loop pays for prediction alone
// and not for the extension lookup.
struct NamedFile {
    QString name;
    SmartSortFileCategory category;
};

// The names depend on the index alone, so every run times the same batch. A count of 0 gives an
// empty list, on which main's first() calls would not be valid.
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
        // The extension moves on once per full pass over the 22 stems, so all 176 pairs occur
        // before one repeats. For i = 200: stem 2 (IMG_4821), 200 / 22 = 9, 9 % 8 = 1, so jpg.
        const QString& ext = extensions[(i / stems.size()) % extensions.size()];
        // The number runs from 2000 to 2996. As 997 and 176 share no factor, no name occurs twice
        // among 10,000.
        const QString name = stem + u'_' + QString::number(2000 + i % 997) + u'.' + ext;
        files.append({name, smartSortCategoryForExtension(ext)});
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchHarness harness(argc, argv);
    const QList<NamedFile> files = sampleNames(10000);
    smartSortPredictFromFileName(files.first().name, files.first().category);  // build the tables
    // Writing the count to a volatile keeps the compiler from dropping the predictions as unused
    // work.
    volatile int sink = 0;
    harness.measure({.name = "smart-sort prediction from 10,000 file names",
                     .unit = "ms",
                     .sample = [&files, &sink]() -> std::optional<double> {
                         const double start = bench::now();
                         int predicted = 0;
                         for (const auto& file : files)
                             predicted += smartSortPredictFromFileName(file.name, file.category).prediction ? 1 : 0;
                         sink = sink + predicted;
                         // The factor turns seconds into the declared ms: 0.012 is reported as 12.
                         return (bench::now() - start) * 1e3;
                     },
                     .limit = std::nullopt});
    return harness.finish();
}
