/*
 * Matches a user's keyword against a prepared text and converts keywords to and from JSON. A match
 * is tried from strict to loose: as a pattern if the keyword has that form, then as a plain
 * substring, then normalised, then with the spaces removed. The first success ends the search.
 * Compiled patterns sit in one cache shared by all keywords and guarded by a mutex.
 */
#include "Velmoras/model/smartsort/SmartSortWeightedKeyword.h"

#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/smartsort/SmartSortRegex.h"
#include "Velmoras/model/smartsort/SmartSortText.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <memory>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

QString trimmed(const QString& text) {
    // Trims white space and line breaks (Unicode White_Space) at both ends.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text.at(begin).isSpace())) ++begin;
    while (end > begin && (text.at(end - 1).isSpace())) --end;
    return text.mid(begin, end - begin);
}

// Users' patterns are compiled once and kept: a scan tries the same keywords on every file.
std::shared_ptr<const SmartSortRegex> compiledPattern(const QString& pattern) {
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const SmartSortRegex>> cache;
    QMutexLocker lock(&mutex);
    if (const auto it = cache.constFind(pattern); it != cache.cend()) return *it;
    // At 512 patterns the whole cache is dropped; a regex still in use lives on through its
    // caller's shared pointer.
    if (cache.size() >= 512) cache.clear();
    auto regex = std::make_shared<const SmartSortRegex>(pattern);
    // A pattern that does not compile is kept too, so it is not compiled again for each file.
    cache.insert(pattern, regex);
    return regex;
}

}  // namespace

QString SmartSortWeightedKeyword::preparedKeyword(const QString& keyword) { return trimmed(smartSortFolded(keyword)); }

// "/ab/" gives "ab", while "//" is too short and stays plain text. The wildcard "img*.jp?" becomes
// "img.*\.jp.", with no anchors added.
std::optional<QString> SmartSortWeightedKeyword::regexPattern(const QString& k) {
    if (k.startsWith(u"re:")) return k.mid(3);
    if (k.size() > 2 && k.startsWith(u'/') && k.endsWith(u'/')) return k.mid(1, k.size() - 2);
    if (k.contains(u'*') || k.contains(u'?')) {
        static const QString metacharacters = u"\\*?+[](){}^$|./"_s;
        QString pattern;
        pattern.reserve(k.size() * 2);
        for (const QChar c : k) {
            if (c == u'*') {
                pattern += u".*"_s;
            } else if (c == u'?') {
                pattern += u'.';
            } else {
                if (metacharacters.contains(c)) pattern += u'\\';
                pattern += c;
            }
        }
        return pattern;
    }
    return std::nullopt;
}

bool SmartSortWeightedKeyword::matches(const QString& text) const {
    const QString k = preparedKeyword(keyword);
    // An empty string is contained in every text, so a blank keyword must stop here.
    if (k.isEmpty()) return false;
    if (const auto pattern = regexPattern(k); pattern && !pattern->isEmpty()) {
        const auto regex = compiledPattern(*pattern);
        if (regex->isValid() && regex->findsMatch(text)) return true;
    }
    if (text.contains(k)) return true;
    const QString nt = smartSortNormalizedText(text);
    const QString ct = smartSortWithoutSpaces(nt);
    const QString nk = smartSortNormalizedText(k);
    // Keywords of one or two normalised characters count only through the exact test above, as the
    // looser tests would match too much.
    if (nk.isEmpty() || smartSortCharacterCount(nk) <= 2) return false;
    if (nt.contains(nk)) return true;
    const QString w = smartSortWithoutSpaces(nk);
    return smartSortCharacterCount(w) > 2 && ct.contains(w);
}

QJsonObject SmartSortWeightedKeyword::toJson() const {
    return QJsonObject{{u"id"_s, json::uuidText(id)}, {u"keyword"_s, keyword}, {u"weight"_s, weight}};
}

std::optional<SmartSortWeightedKeyword> SmartSortWeightedKeyword::fromJson(const QJsonValue& value) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto id = json::readUuid(o, u"id");
    const auto keyword = json::readString(o, u"keyword");
    const auto weight = json::readInt64(o, u"weight");
    // A missing or unreadable field rejects the whole entry; no default is filled in.
    if (!id || !keyword || !weight) return std::nullopt;
    return SmartSortWeightedKeyword{*id, *keyword, *weight};
}

}  // namespace velmoras
