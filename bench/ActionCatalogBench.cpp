// The built-in action catalogue: the rebuild after a change of the interface language, in which
// every text pair reads the language setting, against the same build reading the language once
// (each record's texts chosen by one read, fresh identifiers drawn as in a build).
//
//   build/default/bench/ActionCatalogBench [harness options]
//
// Both in-process, alternated; target: the rebuild at most 2x the build reading the language once.
#include "Velmoras/actions/engine/catalog/ActionCatalog.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/SettingsStore.h"

#include "bench/harness/BenchHarness.h"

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
volatile qsizetype sink = 0;

bench::RunOutcome rebuildOnce() {
    flip = !flip;
    SettingsStore::standard().setString(appLanguageDefaultsKey, flip ? u"french"_s : u"english"_s);
    const QList<OptimizerAction> actions = buildActionCatalog();
    sink = sink + actions.size();
    return {};
}

bench::RunOutcome readOnceBuild() {
    flip = !flip;
    SettingsStore::standard().setString(appLanguageDefaultsKey, flip ? u"french"_s : u"english"_s);
    const bool french = pickLocalized(u"fr"_s, u"en"_s) == u"fr"_s;
    const QList<OptimizerAction> actions = freshIdentifiers(french ? prebuilt().french : prebuilt().english);
    sink = sink + actions.size();
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    bench::BenchHarness harness(argc, argv);
    useMemorySettings();
    prebuilt();
    harness.compare({.name = "action catalogue rebuild on a language change",
                     .ours = bench::Side::inProcess("rebuild", rebuildOnce).repeat(20),
                     .peers = {bench::Side::inProcess("build reading the language once", readOnceBuild).repeat(20)},
                     .atMost = 2.0});
    return harness.finish();
}
