#include "Velmoras/troubleshoot/engine/EvaluationRules.h"

namespace velmoras::troubleshoot {

// The groups whose rules are not written yet grade through the default rule.
EvaluationRuleTable diskFinderSpotlightPrintingDisplayRules() { return {}; }
EvaluationRuleTable applicationMailPerformanceTimeMachineICloudRules() { return {}; }

}  // namespace velmoras::troubleshoot
