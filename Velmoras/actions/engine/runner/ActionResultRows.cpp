#include "Velmoras/actions/engine/runner/ActionResultRows.h"

#include "Velmoras/core/parser/OutputParser.h"

namespace velmoras {

QList<ResultRow> actionResultRows(const OptimizerAction& action, const QString& output) {
    const ResultParser parser = action.resultParser.value_or(OutputParser::parserForTitle(action.title));
    return OutputParser::parseInFrench(parser, action.title, output);
}

}  // namespace velmoras
