#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUuid>

#include <optional>

namespace velmoras {

// One weighted keyword of a custom prediction: a word, a phrase, a shell-style wildcard
// (* and ?), or a regular expression written "re:pattern" or "/pattern/".
struct SmartSortWeightedKeyword {
    QUuid id;
    QString keyword;
    qint64 weight = 0;

    // Whether this keyword matches a text the caller already prepared (lower case, diacritics
    // removed). Users' patterns run with bounded time; one that does not compile falls back
    // to plain matching.
    bool matches(const QString& text) const;
    // The pattern a prepared keyword stands for, or none when it is plain text.
    static std::optional<QString> regexPattern(const QString& preparedKeyword);
    // Lower-cased, diacritics removed, white space trimmed.
    static QString preparedKeyword(const QString& keyword);

    QJsonObject toJson() const;
    static std::optional<SmartSortWeightedKeyword> fromJson(const QJsonValue& json);

    friend bool operator==(const SmartSortWeightedKeyword&, const SmartSortWeightedKeyword&) = default;
};

inline size_t qHash(const SmartSortWeightedKeyword& k, size_t seed = 0) { return qHashMulti(seed, k.id, k.keyword, k.weight); }

}  // namespace velmoras
