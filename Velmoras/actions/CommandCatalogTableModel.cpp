/*
 * Feeds a QML list view from items_, a copy of the catalogue's list taken in setCatalog(). data()
 * and the counters read only that copy, so drawing a row does not go back to the catalogue.
 * Category and risk texts are worked out at each read from languageCode_, which lets a language
 * change refresh the rows in place instead of reloading them. The two setters are the only
 * writers, and each signals the views and the QML properties that depend on what it changed.
 */
#include "Velmoras/actions/CommandCatalogTableModel.h"

#include "Velmoras/actions/ActionScreenRules.h"
#include "Velmoras/model/AccentColor.h"

namespace velmoras {

CommandCatalogTableModel::CommandCatalogTableModel(QObject* parent) : QAbstractListModel(parent) {}

int CommandCatalogTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is itself a row, and rows of a flat list have no children; returning the size
    // there would describe a tree that repeats under each row.
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QHash<int, QByteArray> CommandCatalogTableModel::roleNames() const {
    // QML delegates bind to these names. A new role needs its enum value, an entry here and a case
    // in data(), else it is unknown to QML or reads as empty.
    return {{CommandRole, "command"},           {ExampleRole, "example"},         {DescriptionRole, "description"},
            {CategoryIconRole, "categoryIcon"}, {CategoryColorRole, "categoryColor"}, {CategoryTitleRole, "categoryTitle"},
            {RiskLabelRole, "riskLabel"},       {RiskSymbolRole, "riskSymbol"},   {RiskColorRole, "riskColor"}};
}

QVariant CommandCatalogTableModel::data(const QModelIndex& index, int role) const {
    // Rows run from 0 to size - 1: with 3 items, row 2 is answered and row 3 gives an invalid
    // QVariant. The check must come before at(), which does not accept an index out of range.
    if (!index.isValid() || index.row() < 0 || index.row() >= items_.size()) return {};
    const CommandCatalogItem& item = items_.at(index.row());
    switch (role) {
        case CommandRole: return item.command;
        case ExampleRole: return item.example;
        case DescriptionRole: return item.description;
        case CategoryIconRole: return iconName(item.category);
        case CategoryColorRole: return color(item.category).argbHex();
        case CategoryTitleRole: return actionscreen::categoryTitle(item.category, languageCode_);
        case RiskLabelRole: return actionscreen::riskLabel(item.risk, languageCode_);
        case RiskSymbolRole: return actionscreen::riskSymbol(item.risk);
        case RiskColorRole: return actionscreen::riskColorName(item.risk);
        default: return {};
    }
}

void CommandCatalogTableModel::setCatalog(CatalogModel* catalog) {
    if (catalog == catalog_) return;
    // The swap of items_ has to stay between begin and end: views drop their indexes and row count
    // at the reset, then read the new list.
    beginResetModel();
    catalog_ = catalog;
    // The first read builds the catalogue; it stays the same list afterwards.
    items_ = catalog ? catalog->commandCatalogItems() : QList<CommandCatalogItem>();
    endResetModel();
    // Also the notify signal of the counters and the header line, so it comes after items_ holds
    // the new list.
    Q_EMIT catalogChanged();
}

void CommandCatalogTableModel::setLanguageCode(const QString& code) {
    if (code == languageCode_) return;
    languageCode_ = code;
    // The row count is unchanged, so no reset is needed; without a role list, dataChanged covers
    // every role. With 5 items it spans rows 0 to 4. An empty list is skipped because it has no
    // first or last row to name.
    if (!items_.isEmpty()) Q_EMIT dataChanged(index(0), index(static_cast<int>(items_.size()) - 1));
    Q_EMIT languageCodeChanged();
    // headerLine depends on the language but is notified by catalogChanged; without this emit the
    // header would stay in the former language.
    Q_EMIT catalogChanged();
}

// The counters are taken from items_ at each call and stored nowhere, so they cannot lag behind
// setCatalog().
int CommandCatalogTableModel::total() const { return static_cast<int>(actionscreen::catalogCounters(items_).total); }
int CommandCatalogTableModel::safeCount() const { return static_cast<int>(actionscreen::catalogCounters(items_).safe); }
int CommandCatalogTableModel::advancedCount() const {
    return static_cast<int>(actionscreen::catalogCounters(items_).advanced);
}
QString CommandCatalogTableModel::headerLine() const { return actionscreen::catalogHeaderLine(items_.size(), languageCode_); }

}  // namespace velmoras
