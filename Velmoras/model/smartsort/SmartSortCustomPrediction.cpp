/*
 * Creates, scores, saves, loads and hashes the document classes a user defines. Scoring folds the
 * file name once and adds up the weights of the matching keywords. Loading is all or nothing: the
 * plain fields are checked first, then the keywords one by one, and one bad value rejects the
 * whole prediction.
 */
#include "Velmoras/model/smartsort/SmartSortCustomPrediction.h"

#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/model/smartsort/SmartSortText.h"

#include <QDir>
#include <QJsonArray>

#include <limits>

using namespace Qt::StringLiterals;

namespace velmoras {

SmartSortCustomPrediction SmartSortCustomPrediction::makeNew(const QDateTime& now) {
    SmartSortCustomPrediction p;
    p.id = QUuid::createUuid();
    p.name = pickLocalized(u"Nouvelle prédiction"_s, u"New prediction"_s);
    p.destinationFolder = QDir::homePath() + u"/Documents"_s;
    p.iconName = u"folder.badge.person.crop"_s;
    p.colorHex = u"1ABFB3"_s;
    p.createdAt = now;
    p.updatedAt = now;
    p.isEnabled = true;
    return p;
}

qint64 SmartSortCustomPrediction::keywordScore(const QString& fileName) const {
    // Folded once here, because every keyword is matched against the same folded name.
    const QString n = smartSortFolded(fileName);
    qint64 total = 0;
    for (const auto& k : keywords) {
        if (!k.matches(n)) continue;
        qint64 sum = 0;
        // An addition can only overflow when both numbers have the same sign, so the sign of the
        // weight tells which limit was passed. The limit is not final: a total held at the maximum
        // followed by a weight of -3 ends 3 below the maximum, so the order of the keywords can
        // matter there.
        if (__builtin_add_overflow(total, k.weight, &sum))
            sum = k.weight > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
        total = sum;
    }
    return total;
}

QJsonObject SmartSortCustomPrediction::toJson() const {
    QJsonArray list;
    for (const auto& k : keywords) list.append(k.toJson());
    return QJsonObject{{u"id"_s, json::uuidText(id)},
                       {u"name"_s, name},
                       {u"keywords"_s, list},
                       {u"destinationFolder"_s, destinationFolder},
                       {u"iconName"_s, iconName},
                       {u"colorHex"_s, colorHex},
                       {u"createdAt"_s, json::isoDateText(createdAt)},
                       {u"updatedAt"_s, json::isoDateText(updatedAt)},
                       {u"isEnabled"_s, isEnabled}};
}

std::optional<SmartSortCustomPrediction> SmartSortCustomPrediction::fromJson(const QJsonValue& value) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto id = json::readUuid(o, u"id");
    const auto name = json::readString(o, u"name");
    const auto keywords = json::readArray(o, u"keywords");
    const auto destination = json::readString(o, u"destinationFolder");
    const auto icon = json::readString(o, u"iconName");
    const auto color = json::readString(o, u"colorHex");
    const auto created = json::readIsoDate(o, u"createdAt");
    const auto updated = json::readIsoDate(o, u"updatedAt");
    const auto enabled = json::readBool(o, u"isEnabled");
    if (!id || !name || !keywords || !destination || !icon || !color || !created || !updated || !enabled)
        return std::nullopt;
    // Built in member order, with the keyword list left empty until the loop below fills it in the
    // stored order.
    SmartSortCustomPrediction p{*id, *name, {}, *destination, *icon, *color, *created, *updated, *enabled};
    for (const QJsonValue& k : *keywords) {
        const auto keyword = SmartSortWeightedKeyword::fromJson(k);
        if (!keyword) return std::nullopt;
        p.keywords.append(*keyword);
    }
    return p;
}

size_t qHash(const SmartSortCustomPrediction& p, size_t seed) {
    size_t h = qHashMulti(seed, p.id, p.name, p.destinationFolder, p.iconName, p.colorHex, p.isEnabled);
    // Dates are hashed as moments in time, which matches how QDateTime compares: the same instant
    // in two time zones is equal and must hash alike.
    h = qHashMulti(h, p.createdAt.toMSecsSinceEpoch(), p.updatedAt.toMSecsSinceEpoch());
    // Each keyword's hash seeds the next, so the order of the list counts, as it does in
    // operator==.
    for (const auto& k : p.keywords) h = qHash(k, h);
    return h;
}

}  // namespace velmoras
