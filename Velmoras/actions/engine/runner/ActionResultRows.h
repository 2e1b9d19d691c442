#pragma once

#include "Velmoras/core/parser/ResultRow.h"
#include "Velmoras/model/OptimizerAction.h"

#include <QList>
#include <QString>

namespace velmoras {

// The rows a finished run of `action` gives from its collected output, in French (shown in the
// window's language by OutputParser::localizeRows): read by the parser the card chose, the same
// in both languages, or, for an action that names none, by the one its title points to.
QList<ResultRow> actionResultRows(const OptimizerAction& action, const QString& output);

}  // namespace velmoras
