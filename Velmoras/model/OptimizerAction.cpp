/*
 * Decides whether a maintenance action only reads the system, through tests in which the first
 * that applies settles the answer. The word search comes last, after the explicit flag, category
 * and step list.
 */
#include "Velmoras/model/OptimizerAction.h"

using namespace Qt::StringLiterals;

namespace velmoras {

const QList<QString>& optimizerActionMutatingWords() {
    // The space in "rm " keeps words such as "format" from matching.
    static const QList<QString> words{
        u"sudo"_s,   u"rm "_s,     u"kill"_s,    u"write"_s,    u"set"_s,     u"enable"_s,  u"disable"_s,
        u"restart"_s, u"reboot"_s, u"purge"_s,   u"clean"_s,    u"delete"_s,  u"flush"_s,   u"bootout"_s,
        u"kickstart"_s, u"repair"_s, u"update"_s, u"install"_s, u"rebuild"_s,
    };
    return words;
}

bool OptimizerAction::isAnalysisOnly() const {
    // An explicit false counts too, even for a diagnostics action.
    if (analyzeOnly) return *analyzeOnly;
    if (category == ActionCategory::diagnostics) return true;
    if (steps.isEmpty()) return true;
    const QList<QString>& words = optimizerActionMutatingWords();
    for (const CommandStep& step : steps) {
        if (step.requiresAdmin) return false;
        const QString lowered = step.command.toLower();
        for (const QString& word : words)
            if (lowered.contains(word)) return false;
    }
    return true;
}

}  // namespace velmoras
