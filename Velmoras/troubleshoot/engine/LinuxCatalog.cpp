/*
 * Turns a diagnostic category into its Linux form by laying a table of Linux command lines over
 * the category's steps and repairs, matched by position. A caller gets the table for an id from
 * linuxLinesFor and hands it with the category to withLinuxLines, which works on a copy. Lines are
 * merged first and texts reworded last, so titles brought in by the table go through linuxWords
 * too. A table of the wrong size gives steps with empty commands and no repairs.
 */
#include "Velmoras/troubleshoot/engine/LinuxCatalog.h"

#include "Velmoras/troubleshoot/engine/LinuxWords.h"

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

namespace {

// A null probe empties the command and drops the programs and the auto-fix, while the titles and
// the admin flag stay as they came.
DiagnosticStep linuxStep(DiagnosticStep step, const LinuxProbe* probe) {
    step.table = CommandTable::linuxDesktop;
    step.requiredPrograms.clear();
    std::optional<AutoFix> fix;
    if (probe == nullptr) {
        step.command.clear();
    } else {
        // A kept probe leaves the incoming command and admin flag alone; a none() probe is not
        // kept, so its empty command replaces the macOS one.
        if (!probe->keep) {
            step.command = probe->command;
            step.requiresAdmin = probe->admin;
        }
        step.requiredPrograms = probe->programs;
        if (probe->title) {
            step.titleFR = probe->title->fr;
            step.titleEN = probe->title->en;
        }
        // The fix needs both sides: the step supplies the descriptions, the probe the command. A
        // probe's fix is dropped when the step has no auto-fix.
        if (step.autoFix && probe->fix) {
            fix = AutoFix(probe->fix->command, probe->fix->admin, step.autoFix->descriptionFR, step.autoFix->descriptionEN,
                          CommandTable::linuxDesktop, probe->fix->programs);
        }
    }
    step.autoFix = fix;
    return step;
}

// Steps and programs are replaced whole; each text falls back to the repair's own when the table
// gives none.
DiagnosticRepair linuxRepair(DiagnosticRepair repair, const LinuxRepair& lines) {
    repair.steps = lines.steps;
    repair.requiredPrograms = lines.programs;
    if (lines.title) {
        repair.titleFR = lines.title->fr;
        repair.titleEN = lines.title->en;
    }
    if (lines.description) {
        repair.descriptionFR = lines.description->fr;
        repair.descriptionEN = lines.description->en;
    }
    if (lines.warning) {
        repair.warningFR = lines.warning->fr;
        repair.warningEN = lines.warning->en;
    }
    return repair;
}

// The texts in this desktop's words: the category's own where it names a macOS thing, and
// the phrases of its steps, questions and repairs.
void sayThisDesktopsWords(DiagnosticCategory& category) {
    if (const std::optional<CategoryWords> words = linuxCategoryWords(category.id)) {
        category.titleFR = words->title.fr;
        category.titleEN = words->title.en;
        category.descriptionFR = words->description.fr;
        category.descriptionEN = words->description.en;
    }
    const auto both = [](QString& fr, QString& en) {
        fr = linuxWords(fr, true);
        en = linuxWords(en, false);
    };
    for (DiagnosticStep& step : category.diagnoseSteps) {
        both(step.titleFR, step.titleEN);
        if (step.autoFix) both(step.autoFix->descriptionFR, step.autoFix->descriptionEN);
        if (step.userPrompt) {
            both(step.userPrompt->questionFR, step.userPrompt->questionEN);
            for (UserPrompt::PromptChoice& choice : step.userPrompt->choices) both(choice.labelFR, choice.labelEN);
        }
    }
    for (DiagnosticRepair& repair : category.repairs) {
        both(repair.titleFR, repair.titleEN);
        both(repair.descriptionFR, repair.descriptionEN);
        if (repair.warningFR && repair.warningEN) both(*repair.warningFR, *repair.warningEN);
    }
}

}  // namespace

DiagnosticCategory withLinuxLines(const DiagnosticCategory& category, const LinuxCategoryLines& lines) {
    DiagnosticCategory result = category;
    // Both counts must agree before an entry is used, which also keeps the at(i) calls in range.
    // Seven steps but six repairs against a table of seven and seven empties all seven commands.
    const bool matches = lines.steps.size() == category.diagnoseSteps.size() && lines.repairs.size() == category.repairs.size();
    for (qsizetype i = 0; i < result.diagnoseSteps.size(); ++i) {
        result.diagnoseSteps[i] = linuxStep(category.diagnoseSteps.at(i), matches ? &lines.steps.at(i) : nullptr);
    }
    // Rebuilt by appending, so a repair without Linux lines leaves no gap and later ones move up:
    // the finder table fills only the second of its three entries, which becomes index 0.
    result.repairs.clear();
    if (matches) {
        for (qsizetype i = 0; i < category.repairs.size(); ++i) {
            if (lines.repairs.at(i)) result.repairs.append(linuxRepair(category.repairs.at(i), *lines.repairs.at(i)));
        }
    }
    // The proactive repairs are macOS lines only.
    result.proactiveRepairs.clear();
    sayThisDesktopsWords(result);
    return result;
}

LinuxCategoryLines linuxLinesFor(const QString& categoryId, const NetworkResolverSettings& resolver) {
    if (categoryId == u"audio") return linuxAudioLines();
    if (categoryId == u"network") return linuxNetworkLines(resolver);
    if (categoryId == u"bluetooth") return linuxBluetoothLines();
    if (categoryId == u"disk") return linuxDiskLines();
    if (categoryId == u"finder") return linuxFinderLines();
    if (categoryId == u"spotlight") return linuxSpotlightLines();
    if (categoryId == u"printing") return linuxPrintingLines();
    if (categoryId == u"display") return linuxDisplayLines();
    if (categoryId == u"appcrashes") return linuxAppCrashesLines();
    if (categoryId == u"mail") return linuxMailLines();
    if (categoryId == u"performance") return linuxPerformanceLines();
    if (categoryId == u"timemachine") return linuxTimeMachineLines();
    if (categoryId == u"icloud") return linuxICloudLines();
    if (categoryId == u"usb") return linuxUsbLines();
    if (categoryId == u"startup") return linuxStartupLines();
    if (categoryId == u"applications") return linuxApplicationsLines();
    // Empty lists match only a category with no steps and no repairs; withLinuxLines empties the
    // commands of others.
    return {};
}

}  // namespace velmoras::troubleshoot
