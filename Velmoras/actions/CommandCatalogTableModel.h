#pragma once

#include "Velmoras/actions/CatalogModel.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace velmoras {

// The rows and counters of the command catalogue screen: one row per catalogue item, in list
// order, with its category and risk texts in the interface language (the items' own texts keep
// the language of the catalogue's build). Read-only.
class CommandCatalogTableModel : public QAbstractListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(CommandCatalogTableModel)
    Q_PROPERTY(CatalogModel* catalog READ catalog WRITE setCatalog NOTIFY catalogChanged)
    Q_PROPERTY(QString languageCode READ languageCode WRITE setLanguageCode NOTIFY languageCodeChanged)
    Q_PROPERTY(int total READ total NOTIFY catalogChanged)
    Q_PROPERTY(int safeCount READ safeCount NOTIFY catalogChanged)
    Q_PROPERTY(int advancedCount READ advancedCount NOTIFY catalogChanged)
    Q_PROPERTY(QString headerLine READ headerLine NOTIFY catalogChanged)

public:
    enum Role { CommandRole = Qt::UserRole + 1, ExampleRole, DescriptionRole, CategoryIconRole, CategoryColorRole,
                CategoryTitleRole, RiskLabelRole, RiskSymbolRole, RiskColorRole };

    explicit CommandCatalogTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    CatalogModel* catalog() const { return catalog_; }
    void setCatalog(CatalogModel* catalog);
    QString languageCode() const { return languageCode_; }
    void setLanguageCode(const QString& code);
    int total() const;
    int safeCount() const;
    int advancedCount() const;
    QString headerLine() const;

Q_SIGNALS:
    void catalogChanged();
    void languageCodeChanged();

private:
    QList<CommandCatalogItem> items_;
    QPointer<CatalogModel> catalog_;
    QString languageCode_ = QStringLiteral("en");
};

}  // namespace velmoras
