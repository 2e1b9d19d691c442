/*
 * Joins the lists of all builders into one catalogue, either as they are written or with each
 * action changed by its Linux side. buildSystemActionCatalog() chooses between the two from the
 * table the command policy uses. On the Linux path an action, its side and its card texts are
 * matched purely by position, so the order of the builders, of the actions inside each one and of
 * the side tables must move together. applySide() then rewrites the action in place and decides
 * whether this machine can run it.
 */
#include "Velmoras/actions/engine/catalog/ActionCatalog.h"

#include "Velmoras/actions/engine/catalog/HostFacts.h"
#include "Velmoras/actions/engine/catalog/linux/LinuxSides.h"
#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/model/Localized.h"

#include <utility>

namespace velmoras {

namespace {

using Builder = QList<OptimizerAction> (*)();
using SideTable = std::vector<catalog::LinuxSide> (*)();

// The builders in catalogue order, each with its Linux table.
const std::vector<std::pair<Builder, SideTable>>& builders() {
    using namespace catalog;
    // Holds functions rather than finished lists, so every catalogue build calls them again and
    // gets texts in the language of that moment. The order counts: card texts are found by
    // position in the whole catalogue, so moving, adding or removing a pair shifts the keys of all
    // actions after it.
    static const std::vector<std::pair<Builder, SideTable>> list = {
        {&buildDiagnosticsActions, &diagnosticsLinuxSides},
        {&buildCleanupActions, &cleanupLinuxSides},
        {&buildCachesActions, &cachesLinuxSides},
        {&buildRamActions, &ramLinuxSides},
        {&buildSnapshotsActions, &snapshotsLinuxSides},
        {&buildPowerActions, &powerLinuxSides},
        {&buildNetworkActions, &networkLinuxSides},
        {&buildSecurityActions, &securityLinuxSides},
        {&buildServicesActions, &servicesLinuxSides},
        {&buildMaintenanceActions, &maintenanceLinuxSides},
        {&buildFinderActions, &finderLinuxSides},
        {&buildTweaksActions, &tweaksLinuxSides},
        {&buildDisplayActions, &displayLinuxSides},
        {&buildInputActions, &inputLinuxSides},
        {&buildSafariActions, &safariLinuxSides},
        {&buildAppleSiliconActions, &appleSiliconLinuxSides},
        {&buildMacOS26Actions, &macOS26LinuxSides},
        {&buildBackgroundItemsActions, &backgroundItemsLinuxSides},
        {&buildStorageActions, &storageLinuxSides},
        {&buildTimeMachineActions, &timeMachineLinuxSides},
        {&buildDeveloperActions, &developerLinuxSides},
    };
    return list;
}

// The action takes its Linux side: its steps and switch, this desktop's words where its macOS text
// names a macOS thing (`texts`), the verb and the result parser the side states, and whether it can
// run on this machine.
void applySide(OptimizerAction& action, const catalog::LinuxSide* side, const catalog::LinuxCardTexts* texts,
               const HostFacts& host) {
    // A side without steps counts as no side. Leaving here keeps the builder's steps, switch and
    // texts untouched; only the availability changes.
    if (!side || side->steps.empty()) {
        action.availability = ActionAvailability::withoutLinuxEquivalent(noLinuxEquivalentText());
        return;
    }
    // Built apart and then assigned whole, so no macOS step is left among the Linux ones. Each
    // step is tagged with the Linux table, which tells the command policy whose catalogue data it
    // is.
    QList<CommandStep> steps;
    steps.reserve(static_cast<qsizetype>(side->steps.size()));
    for (const catalog::StepRow& step : side->steps)
        steps.append(CommandStep(pickLocalized(step.title.french, step.title.english), step.command, step.requiresAdmin,
                                 CommandTable::linuxDesktop));
    action.steps = std::move(steps);
    if (side->toggle)
        action.toggleInfo = ToggleInfo(side->toggle->checkCommand, side->toggle->disableCommand,
                                       side->toggle->requiresAdmin, CommandTable::linuxDesktop);
    // An empty English text means "no replacement" for both languages. The answer is kept because
    // it also decides the parser below.
    const bool retitled = texts && !texts->title.english.isEmpty();
    if (retitled) action.title = pickLocalized(texts->title.french, texts->title.english);
    if (texts && !texts->subtitle.english.isEmpty())
        action.subtitle = pickLocalized(texts->subtitle.french, texts->subtitle.english);
    // A value stated by the side wins; otherwise the action keeps the one its builder gave.
    if (side->analyzeOnly) action.analyzeOnly = side->analyzeOnly;
    // The side's own parser comes first. Failing that, a card with a new title gets the parser
    // found from that title, and a card that kept its title keeps the builder's parser.
    if (side->resultParser)
        action.resultParser = side->resultParser;
    else if (retitled)
        action.resultParser = catalog::cardParser(texts->title);
    // The first unmet condition ends the search, so their order decides what the user is told: if
    // the second and third of three fail, only the second is named, with its package. The steps
    // are already replaced by then, so an unavailable card still shows its Linux lines.
    for (const catalog::Condition& condition : side->conditions) {
        if (conditionHolds(condition, host)) continue;
        action.availability = ActionAvailability::unavailable(conditionText(condition), conditionPackage(condition, host));
        return;
    }
    // Also reached when the side lists no conditions at all.
    action.availability = ActionAvailability::available();
}

}  // namespace

QList<OptimizerAction> buildActionCatalog() {
    QList<OptimizerAction> actions;
    // Only a capacity hint: another number of actions changes the allocations, not the result.
    actions.reserve(223);
    // Only the builder half of each pair is used here; the side tables are not called.
    for (const auto& [build, sides] : builders()) actions.append(build());
    return actions;
}

QList<OptimizerAction> buildLinuxActionCatalog(const HostFacts& host) {
    QList<OptimizerAction> actions;
    actions.reserve(223);
    const std::map<int, catalog::LinuxCardTexts>& cardTexts = catalog::linuxCardTexts();
    for (const auto& [build, sideTable] : builders()) {
        QList<OptimizerAction> built = build();
        const std::vector<catalog::LinuxSide> sides = sideTable();
        // The whole-catalogue position relies on `actions` still holding only the earlier
        // builders' lists: if they gave 10 actions, the first one here (i = 0) has key 11.
        for (qsizetype i = 0; i < built.size(); ++i) {
            const auto index = static_cast<std::size_t>(i);
            // Card texts go by 1-based position in the whole catalogue.
            const auto texts = cardTexts.find(static_cast<int>(actions.size() + i + 1));
            // A side table may be shorter than its builder's list: with 5 actions and 3 sides, the
            // last two get a null side and are marked as having no Linux equivalent.
            applySide(built[i], index < sides.size() ? &sides[index] : nullptr,
                      texts == cardTexts.end() ? nullptr : &texts->second, host);
        }
        // Must stay after the inner loop; appending sooner would raise actions.size() and shift
        // the card text keys of this builder's remaining actions.
        actions.append(std::move(built));
    }
    return actions;
}

QList<OptimizerAction> buildSystemActionCatalog() {
    // The test comes first so that the facts of the machine are gathered only when the Linux
    // catalogue needs them.
    if (CommandPolicy::shared().table() == CommandTable::macOS) return buildActionCatalog();
    return buildLinuxActionCatalog(HostFacts::current());
}

}  // namespace velmoras
