#pragma once

#include "Velmoras/model/smartsort/SmartSortPredictionRef.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace velmoras {

// A correction the user made while reviewing results: files named like `pattern`, with this
// extension, belong to `targetPrediction`.
struct SmartSortLearnedAssociation {
    QUuid id;
    QString pattern;        // the re-qualified file's name without its extension, case kept
    QString fileExtension;  // as the scan records hold it
    std::optional<SmartSortPredictionRef> originalPrediction;
    SmartSortPredictionRef targetPrediction = SmartSortPredictionRef::builtIn(SmartSortNamePrediction::manualSort);
    QDateTime createdAt;
    qint64 hitCount = 1;

    // Whether the association applies to a file name (only `pattern` is read; the caller
    // compares the extension).
    bool matches(const QString& fileName) const;

    QJsonObject toJson() const;
    static std::optional<SmartSortLearnedAssociation> fromJson(const QJsonValue& json, QString* error = nullptr);

    friend bool operator==(const SmartSortLearnedAssociation&, const SmartSortLearnedAssociation&) = default;
};

size_t qHash(const SmartSortLearnedAssociation& a, size_t seed = 0);

// Records a re-qualification: the association with the same name stem (ignoring case) and
// exactly the same extension is updated in place (id and creation date kept, hit count + 1);
// otherwise a new one is appended. Returns the index of the association.
qsizetype smartSortLearnAssociation(QList<SmartSortLearnedAssociation>& associations, const QString& nameStem,
                                    const QString& fileExtension,
                                    const std::optional<SmartSortPredictionRef>& originalPrediction,
                                    const SmartSortPredictionRef& targetPrediction,
                                    const QDateTime& now = QDateTime::currentDateTimeUtc());

}  // namespace velmoras
