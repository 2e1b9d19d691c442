/*
 * Builds, stores, restores and hashes the record of how a file was classified. toJson() writes
 * both enums as their raw strings, and fromJson() reads the same five keys back, so a key renamed
 * in one has to be renamed in the other.
 */
#include "Velmoras/model/smartsort/SmartSortClassificationDecision.h"

#include "Velmoras/model/JsonCoding.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace velmoras {

SmartSortClassificationDecision SmartSortClassificationDecision::userRequalified(SmartSortNamePrediction prediction) {
    // The values follow the member order of the struct; a user's choice gets full confidence and
    // an empty list of vetoing rules.
    return {prediction, 1.0, u"user-requalified"_s, SmartSortClassificationSource::userOverride, {}};
}

QJsonObject SmartSortClassificationDecision::toJson() const {
    return QJsonObject{{u"prediction"_s, rawValue(prediction)},
                       {u"confidence"_s, confidence},
                       {u"reason"_s, reason},
                       {u"source"_s, rawValue(source)},
                       {u"blockedBy"_s, QJsonArray::fromStringList(blockedBy)}};
}

std::optional<SmartSortClassificationDecision> SmartSortClassificationDecision::fromJson(const QJsonValue& value) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto prediction = json::readRaw<SmartSortNamePrediction>(o, u"prediction");
    const auto confidence = json::readDouble(o, u"confidence");
    const auto reason = json::readString(o, u"reason");
    const auto source = json::readRaw<SmartSortClassificationSource>(o, u"source");
    const auto blocked = json::readStringList(o, u"blockedBy");
    // Each value is read before this one test, so a single missing or unreadable field rejects the
    // whole record and no default is filled in.
    if (!prediction || !confidence || !reason || !source || !blocked) return std::nullopt;
    return SmartSortClassificationDecision{*prediction, *confidence, *reason, *source, *blocked};
}

size_t qHash(const SmartSortClassificationDecision& d, size_t seed) {
    // 0.0 and -0.0 compare equal, so they must hash alike.
    const double confidence = d.confidence == 0 ? 0.0 : d.confidence;
    // Covers the same five fields as the defaulted operator==, so equal decisions hash alike.
    return qHashMulti(seed, rawValue(d.prediction), confidence, d.reason, rawValue(d.source), d.blockedBy);
}

}  // namespace velmoras
