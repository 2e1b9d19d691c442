#pragma once

#include "Velmoras/model/smartsort/SmartSortNamePrediction.h"

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>
#include <QUuid>

#include <optional>
#include <variant>

namespace velmoras {

// Names a prediction of either kind: a built-in one, or a custom prediction by its id.
class SmartSortPredictionRef final {
public:
    static SmartSortPredictionRef builtIn(SmartSortNamePrediction prediction) { return SmartSortPredictionRef(prediction); }
    static SmartSortPredictionRef custom(const QUuid& id) { return SmartSortPredictionRef(id); }

    bool isBuiltIn() const { return std::holds_alternative<SmartSortNamePrediction>(value_); }
    bool isCustom() const { return std::holds_alternative<QUuid>(value_); }
    std::optional<SmartSortNamePrediction> builtInPrediction() const;
    std::optional<QUuid> customId() const;

    // {"type": "builtIn", "value": raw value} or {"type": "custom", "id": UUID text}.
    QJsonObject toJson() const;
    // Fails (no value) on a missing or mistyped key, an unknown "type" ("Unknown prediction
    // type") or an unknown built-in raw value ("Unknown built-in prediction: " + value).
    static std::optional<SmartSortPredictionRef> fromJson(const QJsonValue& json, QString* error = nullptr);

    friend bool operator==(const SmartSortPredictionRef&, const SmartSortPredictionRef&) = default;

private:
    explicit SmartSortPredictionRef(SmartSortNamePrediction prediction) : value_(prediction) {}
    explicit SmartSortPredictionRef(const QUuid& id) : value_(id) {}

    std::variant<SmartSortNamePrediction, QUuid> value_;
};

size_t qHash(const SmartSortPredictionRef& ref, size_t seed = 0);

}  // namespace velmoras
