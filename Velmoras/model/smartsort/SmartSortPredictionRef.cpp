/*
 * Reads, writes and hashes a reference that holds either a built-in prediction or a UUID. The
 * accessors return a value only for the kind held, and toJson and qHash branch on them.
 */
#include "Velmoras/model/smartsort/SmartSortPredictionRef.h"

#include "Velmoras/model/JsonCoding.h"

using namespace Qt::StringLiterals;

namespace velmoras {

std::optional<SmartSortNamePrediction> SmartSortPredictionRef::builtInPrediction() const {
    if (const auto* p = std::get_if<SmartSortNamePrediction>(&value_)) return *p;
    return std::nullopt;
}

std::optional<QUuid> SmartSortPredictionRef::customId() const {
    if (const auto* id = std::get_if<QUuid>(&value_)) return *id;
    return std::nullopt;
}

QJsonObject SmartSortPredictionRef::toJson() const {
    if (const auto p = builtInPrediction()) return QJsonObject{{u"type"_s, u"builtIn"_s}, {u"value"_s, rawValue(*p)}};
    // The variant has just two alternatives, so a reference that isn't built-in holds a UUID and
    // customId() has a value to dereference.
    return QJsonObject{{u"type"_s, u"custom"_s}, {u"id"_s, json::uuidText(*customId())}};
}

std::optional<SmartSortPredictionRef> SmartSortPredictionRef::fromJson(const QJsonValue& value, QString* error) {
    // Writes the message only if the caller passed a pointer; a successful parse leaves *error
    // untouched, so judge success by the returned optional.
    const auto fail = [error](const QString& description) {
        if (error) *error = description;
        return std::optional<SmartSortPredictionRef>();
    };
    if (!value.isObject()) return fail(u"Expected an object for a prediction reference"_s);
    const QJsonObject object = value.toObject();
    const auto type = json::readString(object, u"type");
    if (!type) return fail(u"Missing or invalid key \"type\""_s);
    // The type decides which other key is read: a "builtIn" object needs "value", and an "id"
    // beside it is ignored.
    if (*type == u"builtIn") {
        const auto raw = json::readString(object, u"value");
        if (!raw) return fail(u"Missing or invalid key \"value\""_s);
        const auto prediction = fromRaw<SmartSortNamePrediction>(*raw);
        if (!prediction) return fail(u"Unknown built-in prediction: "_s + *raw);
        return builtIn(*prediction);
    }
    if (*type == u"custom") {
        const auto id = json::readUuid(object, u"id");
        if (!id) return fail(u"Missing or invalid key \"id\""_s);
        return custom(*id);
    }
    return fail(u"Unknown prediction type"_s);
}

size_t qHash(const SmartSortPredictionRef& ref, size_t seed) {
    // The 0 or 1 mixed in tags the kind, and equal references get equal hashes for the same seed.
    if (const auto p = ref.builtInPrediction()) return qHashMulti(seed, 0, rawValue(*p));
    return qHashMulti(seed, 1, *ref.customId());
}

}  // namespace velmoras
