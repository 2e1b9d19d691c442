// The built-in action catalogue: the rebuild after a change of the interface language, in which
// every text pair reads the language setting, against the same build reading the language once
// (each record's texts chosen by one read, fresh identifiers drawn as in a build).
//
//   build/default/bench/ActionCatalogBench
//
// BM_LanguageChangeRebuild should stay within 2x of BM_BuildReadingLanguageOnce;
// BM_RebuildVersusReadOnce runs both side by side and reports the ratio.
#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// The settings live in memory: the benchmark never writes the user's settings.
void useMemorySettings() {
    static const bool installed = [] {
        SettingsStore::setStandardBackend(std::make_shared<MemorySettingsBackend>());
        return true;
    }();
    (void)installed;
}

QList<OptimizerAction> freshIdentifiers(QList<OptimizerAction> actions) {
    for (OptimizerAction& action : actions) {
        action.id = QUuid::createUuid();
        for (CommandStep& step : action.steps) step.id = QUuid::createUuid();
        for (ActionParameter& parameter : action.parameters) parameter.id = QUuid::createUuid();
    }
    return actions;
}

struct Prebuilt {
    QList<OptimizerAction> french;
    QList<OptimizerAction> english;
};

const Prebuilt& prebuilt() {
    static const Prebuilt lists = [] {
        useMemorySettings();
        SettingsStore::standard().setString(appLanguageDefaultsKey, u"french"_s);
        Prebuilt p;
        p.french = buildActionCatalog();
        SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
        p.english = buildActionCatalog();
        return p;
    }();
    return lists;
}

bool flip = false;

double rebuildOnce() {
    flip = !flip;
    const auto start = std::chrono::steady_clock::now();
    SettingsStore::standard().setString(appLanguageDefaultsKey, flip ? u"french"_s : u"english"_s);
    QList<OptimizerAction> actions = buildActionCatalog();
    benchmark::DoNotOptimize(actions);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double readOnceBuild() {
    flip = !flip;
    const auto start = std::chrono::steady_clock::now();
    SettingsStore::standard().setString(appLanguageDefaultsKey, flip ? u"french"_s : u"english"_s);
    const bool french = pickLocalized(u"fr"_s, u"en"_s) == u"fr"_s;
    QList<OptimizerAction> actions = freshIdentifiers(french ? prebuilt().french : prebuilt().english);
    benchmark::DoNotOptimize(actions);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LanguageChangeRebuild(benchmark::State& state) {
    useMemorySettings();
    for (auto _ : state) state.SetIterationTime(rebuildOnce());
}
BENCHMARK(BM_LanguageChangeRebuild)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BuildReadingLanguageOnce(benchmark::State& state) {
    prebuilt();
    for (auto _ : state) state.SetIterationTime(readOnceBuild());
}
BENCHMARK(BM_BuildReadingLanguageOnce)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RebuildVersusReadOnce(benchmark::State& state) {
    prebuilt();
    double rebuild = 0;
    double once = 0;
    for (auto _ : state) {
        rebuild += rebuildOnce();
        once += readOnceBuild();
    }
    state.counters["ratio"] = once > 0 ? rebuild / once : 0;
}
BENCHMARK(BM_RebuildVersusReadOnce)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
