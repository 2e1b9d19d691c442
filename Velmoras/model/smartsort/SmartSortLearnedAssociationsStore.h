#pragma once

#include "Velmoras/model/smartsort/SmartSortLearnedAssociation.h"
#include "Velmoras/model/smartsort/SmartSortJsonList.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velmoras {

// The file of the learned associations: {"version": 1, "associations": [...]}.
struct SmartSortLearnedAssociationsStore {
    static constexpr QStringView fileName = u"learned_associations.json";

    qint64 version = 1;
    QList<SmartSortLearnedAssociation> associations;

    QJsonObject toJson() const { return SmartSortVersionedList<SmartSortLearnedAssociation>{version, associations}.toJson(QStringLiteral("associations")); }
    static std::optional<SmartSortLearnedAssociationsStore> fromJson(const QJsonValue& json) {
        auto list = SmartSortVersionedList<SmartSortLearnedAssociation>::fromJson(json, u"associations");
        if (!list) return std::nullopt;
        return SmartSortLearnedAssociationsStore{list->version, std::move(list->records)};
    }
};

}  // namespace velmoras
