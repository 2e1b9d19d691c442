/*
 * Checks that the problem keys of each category lead to some remedy. The keys are first gathered
 * from steps, prompt answers, repairs and fallbacks into one set, then exempt keys are dropped and
 * the rest are looked up among the repairs and auto-fixes of the same category. Nothing is
 * changed; each uncovered key becomes one line of text.
 */
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

namespace {

void addOutcomeKey(const UserPrompt::PromptOutcome& outcome, const DiagnosticStep& step, QSet<QString>& keys) {
    if (const auto* key = outcome.as<UserPrompt::PromptOutcome::ProblemKey>()) {
        keys.insert(key->key);
    } else if (outcome.is<UserPrompt::PromptOutcome::Problem>()) {
        // A plain problem outcome has no key of its own, so a No to the pairing question yields
        // bluetooth.pairing_mode_user, the key of its step.
        keys.insert(step.evaluatorKey);
    }
}

bool isCovered(const DiagnosticCategory& category, const QString& key) {
    for (const DiagnosticRepair& repair : category.repairs) {
        // An aggressive repair does not count, so a key addressed by nothing milder is still
        // reported unless a step has an auto-fix for it.
        if (repair.risk != ActionRisk::aggressive && repair.addressesProblems.contains(key)) return true;
    }
    for (const DiagnosticStep& step : category.diagnoseSteps) {
        if (step.evaluatorKey == key && step.autoFix) return true;
    }
    return false;
}

}  // namespace

QSet<QString> referencedProblemKeys(const DiagnosticCategory& category) {
    QSet<QString> keys;
    for (const DiagnosticStep& step : category.diagnoseSteps) {
        keys.insert(step.evaluatorKey);
        if (!step.userPrompt) continue;
        addOutcomeKey(step.userPrompt->yesOutcome, step, keys);
        addOutcomeKey(step.userPrompt->noOutcome, step, keys);
        for (const UserPrompt::PromptChoice& choice : step.userPrompt->choices) addOutcomeKey(choice.outcome, step, keys);
    }
    for (const DiagnosticRepair& repair : category.repairs) {
        for (const QString& key : repair.addressesProblems) keys.insert(key);
    }
    for (auto it = category.fallbackProblemKeys.cbegin(); it != category.fallbackProblemKeys.cend(); ++it) {
        keys.insert(it.key());
        for (const QString& key : it.value()) keys.insert(key);
    }
    return keys;
}

const QSet<QString>& diagnosticRepairExemptKeys() {
    static const QSet<QString> keys{
        u"audio.sound_test"_s,       u"audio.output_device"_s, u"network.speed_test"_s,
        u"network.listening_ports"_s, u"bluetooth.has_devices"_s, u"disk.apfs_ok"_s,
        u"disk.smart_ok"_s,          u"spotlight.index_reasonable"_s, u"display.resolution_ok"_s,
        u"performance.thermal_ok"_s,
    };
    return keys;
}

QStringList validate(const QList<DiagnosticCategory>& categories) {
    QStringList lines;
    for (const DiagnosticCategory& category : categories) {
        // The set removes duplicates, so a key is reported once per category, but it has no fixed
        // order: lines within a category may change places.
        for (const QString& key : referencedProblemKeys(category)) {
            if (diagnosticRepairExemptKeys().contains(key)) continue;
            // These questions only sort the user into a branch, as disk.issue_type_user does, so
            // their own keys need no repair.
            if (key.endsWith(u".issue_type_user") || key.endsWith(u".device_present_user")) continue;
            if (isCovered(category, key)) continue;
            lines.append(u"["_s + category.id + u"] Problem key '"_s + key + u"' has no safe/advanced repair or auto-fix."_s);
        }
    }
    return lines;
}

}  // namespace velmoras::troubleshoot
