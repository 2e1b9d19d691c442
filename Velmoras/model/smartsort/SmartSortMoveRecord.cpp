/*
 * Converts one move record to JSON and back. There are two writers, one building a QJsonObject and
 * one appending text straight to a byte buffer, and a single reader that takes the object form.
 * The five keys are spelled out separately in all three functions, so a renamed key has to change
 * in each of them.
 */
#include "Velmoras/model/smartsort/SmartSortMoveRecord.h"

#include "Velmoras/model/JsonCoding.h"

#include <QJsonArray>

#include <cmath>

using namespace Qt::StringLiterals;

namespace velmoras {

QJsonObject SmartSortMoveRecord::toJson() const {
    return QJsonObject{{u"id"_s, json::uuidText(id)},
                       {u"originalPath"_s, originalPath},
                       {u"destinationPath"_s, destinationPath},
                       {u"appliedTags"_s, QJsonArray::fromStringList(appliedTags)},
                       {u"movedAt"_s, json::secondsSinceReferenceDate(movedAt)}};
}

bool SmartSortMoveRecord::appendJson(QByteArray& out) const {
    const double moved = json::secondsSinceReferenceDate(movedAt);
    // Tested before the first append, so a failure leaves the buffer as it was and the caller has
    // no half-written object to cut off.
    if (!std::isfinite(moved)) return false;
    // The keys are written in alphabetical order, from appliedTags to originalPath, because
    // QJsonObject keeps its keys sorted.
    out.append("{\"appliedTags\":[");
    for (qsizetype i = 0; i < appliedTags.size(); ++i) {
        // The comma goes before every tag but the first: no tags give [], two give ["a","b"].
        if (i) out.append(',');
        json::appendString(out, appliedTags[i]);
    }
    out.append("],\"destinationPath\":");
    json::appendString(out, destinationPath);
    out.append(",\"id\":");
    json::appendString(out, json::uuidText(id));
    out.append(",\"movedAt\":");
    json::appendNumber(out, moved);
    out.append(",\"originalPath\":");
    json::appendString(out, originalPath);
    out.append('}');
    return true;
}

std::optional<SmartSortMoveRecord> SmartSortMoveRecord::fromJson(const QJsonValue& value) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto id = json::readUuid(o, u"id");
    const auto original = json::readString(o, u"originalPath");
    const auto destination = json::readString(o, u"destinationPath");
    const auto tags = json::readStringList(o, u"appliedTags");
    const auto moved = json::readReferenceDate(o, u"movedAt");
    // All five fields are required; a single missing or unreadable one rejects the whole record
    // instead of filling in a default.
    if (!id || !original || !destination || !tags || !moved) return std::nullopt;
    // Filled by position, in the order the struct declares its fields. Both paths are QString, so
    // swapping them there would still compile and would reverse the move.
    return SmartSortMoveRecord{*id, *original, *destination, *tags, *moved};
}

}  // namespace velmoras
