#include "Velmoras/model/smartsort/SmartSortLearnedAssociation.h"

#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/smartsort/SmartSortText.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace velmoras {

bool SmartSortLearnedAssociation::matches(const QString& fileName) const {
    const QString n = smartSortFolded(fileName);
    const QString p = smartSortFolded(pattern);
    if (!p.isEmpty() && n.contains(p)) return true;
    const QString nn = smartSortNormalizedText(n);
    const QString np = smartSortNormalizedText(p);
    if (np.isEmpty()) return false;
    if (smartSortCharacterCount(np) > 2 && nn.contains(np)) return true;
    const QString compact = smartSortWithoutSpaces(np);
    if (smartSortCharacterCount(compact) < 3) return false;
    return smartSortWithoutSpaces(nn).contains(compact);
}

QJsonObject SmartSortLearnedAssociation::toJson() const {
    QJsonObject o{{u"id"_s, json::uuidText(id)},
                  {u"pattern"_s, pattern},
                  {u"fileExtension"_s, fileExtension},
                  {u"targetPrediction"_s, targetPrediction.toJson()},
                  {u"createdAt"_s, json::isoDateText(createdAt)},
                  {u"hitCount"_s, hitCount}};
    if (originalPrediction) o.insert(u"originalPrediction"_s, originalPrediction->toJson());
    return o;
}

std::optional<SmartSortLearnedAssociation> SmartSortLearnedAssociation::fromJson(const QJsonValue& value, QString* error) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto id = json::readUuid(o, u"id");
    const auto pattern = json::readString(o, u"pattern");
    const auto extension = json::readString(o, u"fileExtension");
    const auto created = json::readIsoDate(o, u"createdAt");
    const auto hits = json::readInt64(o, u"hitCount");
    if (!id || !pattern || !extension || !created || !hits) return std::nullopt;
    const auto target = SmartSortPredictionRef::fromJson(o.value(u"targetPrediction"), error);
    if (!target) return std::nullopt;
    std::optional<SmartSortPredictionRef> original;
    if (!json::isAbsent(o, u"originalPrediction")) {
        original = SmartSortPredictionRef::fromJson(o.value(u"originalPrediction"), error);
        if (!original) return std::nullopt;
    }
    return SmartSortLearnedAssociation{*id, *pattern, *extension, original, *target, *created, *hits};
}

size_t qHash(const SmartSortLearnedAssociation& a, size_t seed) {
    size_t h = qHashMulti(seed, a.id, a.pattern, a.fileExtension, a.targetPrediction, a.createdAt.toMSecsSinceEpoch(),
                          a.hitCount);
    return a.originalPrediction ? qHashMulti(h, 1, *a.originalPrediction) : qHashMulti(h, 0);
}

qsizetype smartSortLearnAssociation(QList<SmartSortLearnedAssociation>& associations, const QString& nameStem,
                                    const QString& fileExtension,
                                    const std::optional<SmartSortPredictionRef>& originalPrediction,
                                    const SmartSortPredictionRef& targetPrediction, const QDateTime& now) {
    for (qsizetype i = 0; i < associations.size(); ++i) {
        auto& a = associations[i];
        if (a.fileExtension != fileExtension || a.pattern.compare(nameStem, Qt::CaseInsensitive) != 0) continue;
        a.pattern = nameStem;
        a.originalPrediction = originalPrediction;
        a.targetPrediction = targetPrediction;
        if (a.hitCount < std::numeric_limits<qint64>::max()) ++a.hitCount;
        return i;
    }
    associations.append({QUuid::createUuid(), nameStem, fileExtension, originalPrediction, targetPrediction, now, 1});
    return associations.size() - 1;
}

}  // namespace velmoras
