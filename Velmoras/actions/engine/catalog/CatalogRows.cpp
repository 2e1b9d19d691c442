#include "Velmoras/actions/engine/catalog/CatalogRows.h"

#include "Velmoras/core/parser/OutputParser.h"
#include "Velmoras/model/Localized.h"

namespace velmoras::catalog {

namespace {

QString resolved(const Text& text) { return pickLocalized(text.french, text.english); }

ActionParameter::ParameterType parameterType(const ParameterRow& row) {
    using Type = ActionParameter::ParameterType;
    switch (row.kind) {
        case ParameterKind::picker: {
            QList<ActionParameter::PickerOption> options;
            options.reserve(static_cast<qsizetype>(row.options.size()));
            for (const OptionRow& option : row.options) options.append({resolved(option.label), option.value});
            return Type::picker(std::move(options));
        }
        case ParameterKind::time:
            return Type::time();
        case ParameterKind::weekdays:
            return Type::weekdays();
        case ParameterKind::text:
            break;
    }
    return Type::text();
}

}  // namespace

ResultParser cardParser(const Text& title, std::optional<ResultParser> chosen) {
    if (chosen) return *chosen;
    const ResultParser french = OutputParser::parserForTitle(title.french);
    return french != ResultParser::generic ? french : OutputParser::parserForTitle(title.english);
}

QList<OptimizerAction> buildActions(ActionCategory category, const std::vector<ActionRow>& rows) {
    QList<OptimizerAction> actions;
    actions.reserve(static_cast<qsizetype>(rows.size()));
    for (const ActionRow& row : rows) {
        QList<CommandStep> steps;
        steps.reserve(static_cast<qsizetype>(row.steps.size()));
        for (const StepRow& step : row.steps) steps.append(CommandStep(resolved(step.title), step.command, step.requiresAdmin));

        std::optional<ToggleInfo> toggle;
        if (row.toggle) toggle = ToggleInfo(row.toggle->checkCommand, row.toggle->disableCommand, row.toggle->requiresAdmin);

        QList<ActionParameter> parameters;
        parameters.reserve(static_cast<qsizetype>(row.parameters.size()));
        for (const ParameterRow& parameter : row.parameters)
            parameters.append(ActionParameter(parameter.key, resolved(parameter.label), parameterType(parameter),
                                              parameter.defaultValue));

        OptimizerAction action(resolved(row.title), resolved(row.subtitle), row.category.value_or(category), row.risk,
                               std::move(steps), std::move(toggle), row.analyzeOnly, std::move(parameters));
        action.resultParser = cardParser(row.title, row.resultParser);
        actions.append(std::move(action));
    }
    return actions;
}

}  // namespace velmoras::catalog
