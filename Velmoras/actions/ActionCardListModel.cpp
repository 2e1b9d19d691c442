/*
 * Serves each card's values from the held entries and the catalogue model's live state. Nothing
 * shown is cached: data() works a value out when a view asks, so a new language or run state needs
 * just the dataChanged signal that refreshAll sends. setEntries picks between that in-place
 * refresh and a full model reset. The catalogue is held weakly and may be null; a card then reads
 * as idle, with no result rows and no known switch state.
 */
#include "Velmoras/actions/ActionCardListModel.h"

#include "Velmoras/actions/ActionScreenRules.h"
#include "Velmoras/actions/CatalogModel.h"
#include "Velmoras/core/parser/Localization.h"
#include "Velmoras/model/AccentColor.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

// Position of the category in allCases order, found by a linear search; -1 when it is not listed
// there.
int categoryIndex(ActionCategory category) {
    const auto& cases = allCases<ActionCategory>();
    for (std::size_t i = 0; i < cases.size(); ++i)
        if (cases[i] == category) return static_cast<int>(i);
    return -1;
}

// An absent accent becomes an empty string, so the view reads the same type for that key in each
// row.
QVariantMap rowMap(const ResultRow& row) {
    return {{u"icon"_s, row.icon},
            {u"label"_s, row.label},
            {u"value"_s, row.value},
            {u"accent"_s, row.accent ? rawValue(*row.accent) : QString()},
            {u"isWarning"_s, row.isWarning},
            {u"kind"_s, actionscreen::resultRowKind(row)}};
}

}  // namespace

ActionCardListModel::ActionCardListModel(QObject* parent) : QAbstractListModel(parent) {}

// The list is flat: a valid parent is itself a card and has no children, hence 0.
int ActionCardListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

// These names are what QML delegates bind to. A role added to the enum stays out of reach by name
// until it is listed here, and renaming one breaks the delegates that use it.
QHash<int, QByteArray> ActionCardListModel::roleNames() const {
    return {{ActionIdRole, "actionId"},
            {CatalogIndexRole, "catalogIndex"},
            {TitleRole, "title"},
            {SubtitleRole, "subtitle"},
            {CategoryIndexRole, "categoryIndex"},
            {CategoryColorRole, "categoryColor"},
            {CategoryIconRole, "categoryIcon"},
            {CategoryTitleRole, "categoryTitle"},
            {RiskLabelRole, "riskLabel"},
            {RiskSymbolRole, "riskSymbol"},
            {RiskColorRole, "riskColor"},
            {AggressiveRole, "aggressive"},
            {AnalysisOnlyRole, "analysisOnly"},
            {StateKindRole, "stateKind"},
            {StepIndexRole, "stepIndex"},
            {StepCountRole, "stepCount"},
            {RunningLineRole, "runningLine"},
            {RunningFractionRole, "runningFraction"},
            {StepsCountTextRole, "stepsCountText"},
            {StepsRole, "steps"},
            {StatusPillTextRole, "statusPillText"},
            {IsToggleRole, "isToggle"},
            {ToggleKnownRole, "toggleKnown"},
            {ToggleOnRole, "toggleOn"},
            {RunLabelRole, "runLabel"},
            {SummaryRowsRole, "summaryRows"},
            {MoreItemsTextRole, "moreItemsText"},
            {HasSummaryRole, "hasSummary"},
            {RunnableRole, "runnable"},
            {UnavailableMarkRole, "unavailableMark"},
            {UnavailableDetailRole, "unavailableDetail"},
            {UnavailableReasonRole, "unavailableReason"},
            {MacOSOnlyRole, "macOSOnly"},
            {ToggleUnknownRole, "toggleUnknown"}};
}

QVariant ActionCardListModel::data(const QModelIndex& index, int role) const {
    // A stale or foreign index yields an invalid QVariant; at() below needs a row within range.
    if (!index.isValid() || index.row() < 0 || index.row() >= entries_.size()) return {};
    const Entry& entry = entries_.at(index.row());
    const OptimizerAction& action = entry.action;
    const QString& lang = languageCode_;
    // The state is held in a local for the whole call, so the running pointer taken from it stays
    // valid until the switch returns. That pointer is null unless the action is running.
    const ActionRunState state = catalog_ ? catalog_->actionStates().value(action.id) : ActionRunState::idle();
    const auto* running = state.as<ActionRunState::Running>();
    switch (role) {
        case ActionIdRole: return action.id.toString(QUuid::WithoutBraces);
        case CatalogIndexRole: return entry.catalogIndex;
        case TitleRole: return action.title;
        case SubtitleRole: return action.subtitle;
        case CategoryIndexRole: return categoryIndex(action.category);
        case CategoryColorRole: return color(action.category).argbHex();
        case CategoryIconRole: return iconName(action.category);
        case CategoryTitleRole: return actionscreen::categoryTitle(action.category, lang);
        case RiskLabelRole: return actionscreen::riskLabel(action.risk, lang);
        case RiskSymbolRole: return actionscreen::riskSymbol(action.risk);
        case RiskColorRole: return actionscreen::riskColorName(action.risk);
        case AggressiveRole: return action.risk == ActionRisk::aggressive;
        case AnalysisOnlyRole: return action.isAnalysisOnly();
        case StateKindRole: return actionscreen::stateKind(state);
        // -1 means not running, which keeps it apart from 0, the first step.
        case StepIndexRole: return running ? running->stepIndex : -1;
        case StepCountRole: return static_cast<int>(action.steps.size());
        case RunningLineRole:
            return running ? actionscreen::runningLineText(running->stepIndex, action.steps.size(), running->stepTitle, lang)
                           : QString();
        case RunningFractionRole:
            return running ? actionscreen::runningFraction(running->stepIndex, action.steps.size()) : 0.0;
        case StepsCountTextRole: return actionscreen::stepsCountText(action.steps.size(), lang);
        case StepsRole: {
            QVariantList steps;
            for (const CommandStep& step : action.steps)
                steps.append(QVariantMap{{u"title"_s, step.title}, {u"command"_s, step.command}, {u"admin"_s, step.requiresAdmin}});
            return steps;
        }
        case StatusPillTextRole: return actionscreen::statusPillText(state, action.category, lang);
        case IsToggleRole: return action.toggleInfo.has_value();
        // A switch whose state has not been read is absent from the map. toggleOn gives false both
        // for that and for a switch read as off, so the two roles have to be read together.
        case ToggleKnownRole: return catalog_ && catalog_->toggleStates().contains(action.id);
        case ToggleOnRole: return catalog_ && catalog_->toggleStates().value(action.id, false);
        case RunLabelRole: return actionscreen::runButtonLabel(action, running != nullptr, lang);
        // Rows are given only after a success; in another state the list is empty even if the
        // catalogue still holds results. At most summaryRowLimit rows are returned, and
        // moreItemsText tells how many lie beyond them.
        case SummaryRowsRole: {
            QVariantList rows;
            if (!catalog_ || !state.is<ActionRunState::Success>()) return rows;
            const QList<ResultRow> all = OutputParser::localizeRows(catalog_->actionResults().value(action.id), lang);
            for (qsizetype i = 0; i < all.size() && i < actionscreen::summaryRowLimit; ++i) rows.append(rowMap(all.at(i)));
            return rows;
        }
        // Counts the stored rows, not the shortened summary, and does not look at the run state.
        case MoreItemsTextRole:
            return catalog_ ? actionscreen::moreItemsText(catalog_->actionResults().value(action.id).size(), lang) : QString();
        case HasSummaryRole:
            return catalog_ && state.is<ActionRunState::Success>() && !catalog_->actionResults().value(action.id).isEmpty();
        case RunnableRole: return action.availability.runnable;
        case UnavailableMarkRole: return actionscreen::unavailableMarkText(action.availability, lang);
        case UnavailableDetailRole: return actionscreen::unavailableDetailText(action.availability, lang);
        case UnavailableReasonRole: return actionscreen::unavailableExplanation(action.availability, lang);
        // The macOS flag counts only for an action that cannot run; a runnable one gives false
        // whatever its flag says.
        case MacOSOnlyRole: return !action.availability.runnable && action.availability.macOSOnly;
        // False for an action without a switch. One that cannot run here is unknown even without a
        // catalogue; a runnable one is unknown only when the catalogue lists its id as such.
        case ToggleUnknownRole:
            return action.toggleInfo.has_value() &&
                   (!action.availability.runnable || (catalog_ && catalog_->unknownToggleIds().contains(action.id)));
        default: return {};
    }
}

void ActionCardListModel::setLanguageCode(const QString& code) {
    if (code == languageCode_) return;
    languageCode_ = code;
    refreshAll();
}

// Ids are compared pairwise, and the loop is skipped when the sizes differ, so at(i) is in range
// on both sides. Going from A, B to A, B with new titles refreshes in place, while B, A resets the
// model. Two empty lists count as the same and signal nothing.
void ActionCardListModel::setEntries(QList<Entry> entries) {
    bool sameIds = entries.size() == entries_.size();
    for (qsizetype i = 0; sameIds && i < entries.size(); ++i)
        sameIds = entries.at(i).action.id == entries_.at(i).action.id;
    if (sameIds) {
        entries_ = std::move(entries);
        refreshAll();
        return;
    }
    // The swap has to sit between the begin and end calls, as views drop their indexes at the
    // first and read the rows anew at the second. countChanged comes last so that listeners read
    // the new size; it is also sent when a reset leaves the count as it was.
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
    Q_EMIT countChanged();
}

void ActionCardListModel::refreshAll() {
    // With no rows there is no valid first or last index to announce.
    if (entries_.isEmpty()) return;
    // No role list is passed, which tells views that any role may have changed.
    Q_EMIT dataChanged(index(0), index(static_cast<int>(entries_.size()) - 1));
}

}  // namespace velmoras
