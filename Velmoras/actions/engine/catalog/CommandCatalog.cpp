#include "Velmoras/actions/engine/catalog/CommandCatalog.h"

#include "Velmoras/actions/engine/catalog/CommandCatalogRows.h"
#include "Velmoras/model/Localized.h"

namespace velmoras {

namespace {

QList<CommandCatalogItem> buildCommandCatalog() {
    const auto first = catalog::commandCatalogRows1To64();
    const auto second = catalog::commandCatalogRows65To126();
    QList<CommandCatalogItem> items;
    items.reserve(static_cast<qsizetype>(first.size() + second.size()));
    for (const auto rows : {first, second}) {
        for (const catalog::CommandCatalogRow& row : rows) {
            const QString command = QString::fromUtf16(row.command);
            const QString example = row.example ? QString::fromUtf16(row.example) : command;
            items.append(CommandCatalogItem(command, example,
                                            pickLocalized(QString::fromUtf16(row.french), QString::fromUtf16(row.english)),
                                            row.risk, row.category));
        }
    }
    return items;
}

}  // namespace

const QList<CommandCatalogItem>& commandCatalogItems() {
    static const QList<CommandCatalogItem> items = buildCommandCatalog();
    return items;
}

}  // namespace velmoras
