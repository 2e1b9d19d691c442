/*
 * Forwards document-protection requests to functions installed in operations_, each tested before
 * its call because it may be unset. The self-test runs on request of an environment variable, at
 * most once per process.
 */
#include "Velmoras/core/viewmodel/DocumentProtectionState.h"

#include "Velmoras/core/viewmodel/AppViewModel.h"

#include <atomic>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {
std::atomic<bool> selfTestStarted{false};
}

DocumentProtectionState::DocumentProtectionState(AppViewModel& viewModel) : FeatureState(viewModel) {}

void DocumentProtectionState::refreshDocumentProtectionState() {
    if (operations_.refreshDocumentProtectionState) operations_.refreshDocumentProtectionState();
}

void DocumentProtectionState::isDocumentProtectionSelfTestRequested() {
    // Trimming and lowercasing come first, so " Yes " counts as yes; an unset variable reads as
    // empty and ends here.
    const QString value = qEnvironmentVariable("VLMR_DP_SELFTEST").trimmed().toLower();
    if (value != u"1"_s && value != u"true"_s && value != u"yes"_s && value != u"on"_s) return;
    // The exchange sets the flag and reads its old value in one step, so of two callers just one
    // sees false and goes on.
    if (selfTestStarted.exchange(true)) return;
    viewModel().spawnMainActorTask([](AppViewModel& vm) {
        DocumentProtectionState& state = *vm.documentProtection();
        if (state.operations_.runSelfTest) state.operations_.runSelfTest();
    });
}

void DocumentProtectionState::resetDocumentProtectionTransientState() {
    if (m_documentProtectionBusy) return;
    // An installed reset replaces the clearing below entirely.
    if (operations_.resetDocumentProtectionTransientState) {
        operations_.resetDocumentProtectionTransientState();
        return;
    }
    setDocumentProtectionSelectedItemIDTexts({});
    setDocumentProtectionPendingPaths({});
    setDocumentProtectionLastError({});
}

}  // namespace velmoras
