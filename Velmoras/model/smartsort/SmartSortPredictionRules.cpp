#include "Velmoras/model/smartsort/SmartSortPredictionRules.h"

#include "Velmoras/model/smartsort/SmartSortMarkerLists.h"
#include "Velmoras/model/smartsort/SmartSortSeedKeywords.h"
#include "Velmoras/model/smartsort/SmartSortText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

using P = SmartSortNamePrediction;
using C = SmartSortFileCategory;

struct PreparedPrediction {
    QList<SmartSortScoredKeyword> weighted;
    QList<SmartSortPreparedKeyword> weightedPrepared;
    QList<SmartSortScoredKeyword> penalties;  // folded
    QList<SmartSortPreparedKeyword> penaltiesPrepared;
};

PreparedPrediction prepare(P prediction) {
    PreparedPrediction out;
    // Merge keywords that fold alike, keeping the highest weight.
    QList<SmartSortScoredKeyword> merged;
    QHash<QString, qsizetype> indexOf;
    for (const auto& seed : seedKeywords(prediction)) {
        const QString folded = smartSortFolded(QString::fromUtf16(seed.keyword));
        const auto it = indexOf.constFind(folded);
        if (it == indexOf.cend()) {
            indexOf.insert(folded, merged.size());
            merged.append({folded, seed.weight});
        } else if (merged[*it].weight < seed.weight) {
            merged[*it].weight = seed.weight;
        }
    }
    QList<std::pair<SmartSortScoredKeyword, qsizetype>> keyed;
    for (const auto& k : merged) keyed.append({k, smartSortCharacterCount(k.keyword)});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first.weight != b.first.weight) return a.first.weight > b.first.weight;
        return a.second > b.second;
    });
    for (const auto& [k, length] : keyed) {
        out.weighted.append(k);
        out.weightedPrepared.append(smartSortPrepareKeyword(k.keyword));
    }
    for (const auto& penalty : negativeKeywords(prediction)) {
        const QString folded = smartSortFolded(QString::fromUtf16(penalty.keyword));
        out.penalties.append({folded, penalty.weight});
        out.penaltiesPrepared.append(smartSortPrepareKeyword(folded));
    }
    return out;
}

const std::array<PreparedPrediction, caseCount<P>()>& preparedPredictions() {
    static const std::array<PreparedPrediction, caseCount<P>()> all = [] {
        std::array<PreparedPrediction, caseCount<P>()> table;
        for (const P p : allCases<P>()) table[static_cast<std::size_t>(p)] = prepare(p);
        return table;
    }();
    return all;
}

template <std::size_t N>
QList<SmartSortPreparedKeyword> prepared(const std::array<const char16_t*, N>& list) {
    return smartSortPrepareKeywords(std::span<const char16_t* const>(list.data(), list.size()));
}

// The categories each prediction allows, one bit per category.
const std::array<quint32, caseCount<P>()>& allowedCategoryBits() {
    static const std::array<quint32, caseCount<P>()> bits = [] {
        std::array<quint32, caseCount<P>()> table{};
        for (const P p : allCases<P>())
            for (const C c : allowedCategories(p)) table[std::size_t(p)] |= quint32(1) << unsigned(c);
        return table;
    }();
    return bits;
}

bool allows(P prediction, C category) {
    return (allowedCategoryBits()[std::size_t(prediction)] >> unsigned(category)) & 1u;
}

// Each way a prepared keyword can match: the literal needle, each whole-keyword variant, and
// the forms of one of its tokens (every token must be found, so one will do; the token whose
// forms share the most pairs is taken). A text matches the keyword only by one of these, and
// then holds each of that way's character pairs. Translations rarely share pairs with the
// French word, so one set for all ways would often be empty and turn no name away.
QList<const SmartSortNeedle*> matchWays(const SmartSortPreparedKeyword& keyword) {
    QList<const SmartSortNeedle*> ways{&keyword.folded};
    for (const auto& variant : keyword.variants) ways.append(&variant);
    const auto pairCount = [](const SmartSortBigramMask& mask) {
        int n = 0;
        for (const quint64 word : mask.bits) n += std::popcount(word);
        return n;
    };
    const QList<SmartSortNeedle>* chosen = nullptr;
    int chosenWeakest = -1;
    for (const auto& candidates : keyword.tokenCandidates) {
        int weakest = std::numeric_limits<int>::max();
        for (const auto& c : candidates) weakest = std::min(weakest, pairCount(c.mask));
        if (weakest > chosenWeakest) {
            chosenWeakest = weakest;
            chosen = &candidates;
        }
    }
    if (chosen)
        for (const auto& c : *chosen) ways.append(&c);
    return ways;
}

// The bucket of a pair of characters among the index's 4,096: finer than the mask's 256 slots,
// so that a name meets few keywords that do not share its pairs.
constexpr unsigned pairBucketCount = 4096;
unsigned pairBucket(QChar first, QChar second) {
    const quint32 pair = quint32(first.unicode()) << 16 | second.unicode();
    return unsigned((pair * 0x9E3779B1u) >> 20);
}

// Every keyword and penalty of every prediction a category allows, filed under one character
// pair of each way it can match: a name can only match the keywords filed under its own pairs,
// so only those are tried (each once, however many of its ways the name has the pairs of).
// The sums are those of scorePrepared.
struct KeywordIndex {
    struct Entry {
        SmartSortBigramMask required;  // the pairs of one way, to turn most names away at once
        P prediction;
        int weight;  // negative for a penalty
        int id;      // the keyword's number in this index
        const SmartSortPreparedKeyword* keyword;
    };
    // The entries of bucket b are entries[start[b]] up to entries[start[b + 1]].
    std::vector<Entry> entries;
    std::vector<quint32> start;
    std::vector<Entry> always;  // keywords with a way that needs no pair
    int keywordCount = 0;
};

// One index per category, holding only the predictions that category allows.
const KeywordIndex& keywordIndex(C category) {
    static const std::array<KeywordIndex, caseCount<C>()> indexes = [] {
        // How many ways of all keywords hold each pair: the keywords' own words stand for the
        // words of names, so a pair rare among them is rare in names, and a keyword filed
        // under it is tried for few names.
        std::array<int, pairBucketCount> pairUse{};
        for (const P p : allCases<P>()) {
            const PreparedPrediction& table = preparedPredictions()[std::size_t(p)];
            for (const auto* list : {&table.weightedPrepared, &table.penaltiesPrepared})
                for (const SmartSortPreparedKeyword& keyword : *list)
                    for (const SmartSortNeedle* way : matchWays(keyword)) {
                        std::array<bool, pairBucketCount> counted{};
                        for (qsizetype i = 1; i < way->text.size(); ++i) {
                            const unsigned bucket = pairBucket(way->text[i - 1], way->text[i]);
                            if (!std::exchange(counted[bucket], true)) ++pairUse[bucket];
                        }
                    }
        }
        std::array<KeywordIndex, caseCount<C>()> all;
        for (const C c : allCases<C>()) {
            KeywordIndex& out = all[std::size_t(c)];
            std::vector<std::vector<KeywordIndex::Entry>> byPair(pairBucketCount);
            const auto file = [&out, &byPair, &pairUse](P prediction, int weight, const SmartSortPreparedKeyword& keyword) {
                const int id = out.keywordCount++;
                std::vector<unsigned> buckets;
                for (const SmartSortNeedle* way : matchWays(keyword)) {
                    // The way's rarest pair; among equals, the one with the fewest keywords so far.
                    int chosen = -1;
                    const auto rank = [&](unsigned bucket) { return std::pair(pairUse[bucket], byPair[bucket].size()); };
                    for (qsizetype i = 1; i < way->text.size(); ++i) {
                        const unsigned bucket = pairBucket(way->text[i - 1], way->text[i]);
                        if (chosen < 0 || rank(bucket) < rank(unsigned(chosen))) chosen = int(bucket);
                    }
                    if (chosen < 0) {
                        // This way needs no pair: the keyword is tried for every name, once.
                        out.always.push_back({{}, prediction, weight, id, &keyword});
                        for (const unsigned bucket : buckets)
                            std::erase_if(byPair[bucket], [id](const auto& e) { return e.id == id; });
                        return;
                    }
                    buckets.push_back(unsigned(chosen));
                    byPair[std::size_t(chosen)].push_back({way->mask, prediction, weight, id, &keyword});
                }
            };
            for (const P p : allCases<P>()) {
                if (!allows(p, c)) continue;
                const PreparedPrediction& table = preparedPredictions()[std::size_t(p)];
                for (qsizetype i = 0; i < table.weighted.size(); ++i) file(p, table.weighted[i].weight, table.weightedPrepared[i]);
                for (qsizetype i = 0; i < table.penalties.size(); ++i) file(p, -table.penalties[i].weight, table.penaltiesPrepared[i]);
            }
            out.start.reserve(pairBucketCount + 1);
            for (const auto& bucket : byPair) {
                out.start.push_back(quint32(out.entries.size()));
                out.entries.insert(out.entries.end(), bucket.begin(), bucket.end());
            }
            out.start.push_back(quint32(out.entries.size()));
        }
        return all;
    }();
    return indexes[std::size_t(category)];
}

// The totals of every prediction the category allows for a prepared name (keywords, penalties
// and the extension bonus), as scorePrepared adds them; disallowed predictions stay at 0.
std::array<qint64, caseCount<P>()> keywordTotals(const SmartSortPreparedText& text, C category,
                                                 const std::optional<QString>& lowerExtension) {
    std::array<qint64, caseCount<P>()> totals{};
    const KeywordIndex& index = keywordIndex(category);
    // The keywords already tried for this name: a keyword filed under several of its ways
    // counts once. The buckets already looked at: a pair met twice is looked at once.
    thread_local std::vector<quint64> tried;
    tried.assign(std::size_t(index.keywordCount + 63) / 64, 0);
    thread_local std::array<quint64, pairBucketCount / 64> seen{};
    thread_local std::vector<unsigned> seenBuckets;
    const auto tryEntry = [&](const KeywordIndex::Entry& entry) {
        if (!text.mask.covers(entry.required)) return;
        quint64& word = tried[std::size_t(entry.id) / 64];
        const quint64 bit = quint64(1) << (unsigned(entry.id) % 64);
        if (word & bit) return;
        word |= bit;
        if (smartSortMatches(text, *entry.keyword)) totals[std::size_t(entry.prediction)] += entry.weight;
    };
    // Every form searched holds the pairs of what it is found to contain.
    for (const QString& form : text.forms) {
        for (qsizetype i = 1; i < form.size(); ++i) {
            const unsigned bucket = pairBucket(form[i - 1], form[i]);
            quint64& word = seen[bucket / 64];
            const quint64 bit = quint64(1) << (bucket % 64);
            if (word & bit) continue;
            word |= bit;
            seenBuckets.push_back(bucket);
            for (quint32 k = index.start[bucket]; k < index.start[bucket + 1]; ++k) tryEntry(index.entries[k]);
        }
    }
    for (const unsigned bucket : seenBuckets) seen[bucket / 64] = 0;
    seenBuckets.clear();
    for (const KeywordIndex::Entry& entry : index.always) tryEntry(entry);
    // Only software installers have an extension bonus.
    if (lowerExtension && allows(P::softwareInstallers, category))
        if (const auto bonus = extensionBonus(P::softwareInstallers, *lowerExtension))
            totals[std::size_t(P::softwareInstallers)] += *bonus;
    return totals;
}

std::optional<SmartSortKeywordScore> scorePrepared(P prediction, const SmartSortPreparedText& text, C category,
                                                   const std::optional<QString>& fileExtension) {
    if (!allows(prediction, category)) return std::nullopt;
    const PreparedPrediction& table = preparedPredictions()[static_cast<std::size_t>(prediction)];
    qint64 score = 0;
    SmartSortKeywordScore result;
    int matched = 0;
    for (qsizetype i = 0; i < table.weighted.size(); ++i) {
        if (!smartSortMatches(text, table.weightedPrepared[i])) continue;
        const auto& k = table.weighted[i];
        score += k.weight;
        result.notes.append(k.keyword + u"(+"_s + QString::number(k.weight) + u')');
        ++matched;  // merged keywords are distinct
    }
    for (qsizetype i = 0; i < table.penalties.size(); ++i) {
        if (!smartSortMatches(text, table.penaltiesPrepared[i])) continue;
        const auto& k = table.penalties[i];
        score -= k.weight;
        result.notes.append(k.keyword + u"(-"_s + QString::number(k.weight) + u')');
    }
    if (fileExtension) {
        const QString e = smartSortLowercased(*fileExtension);
        if (const auto bonus = extensionBonus(prediction, e)) {
            score += *bonus;
            result.notes.append(u'.' + e + u"(+"_s + QString::number(*bonus) + u')');
            ++matched;
        }
    }
    if (score <= 0) return std::nullopt;
    result.score = static_cast<int>(std::min<qint64>(score, std::numeric_limits<int>::max()));
    result.matchCount = matched;
    return result;
}

// The extension of a file name by the usual path rule: the text after the last dot, unless
// that dot opens the name.
QString pathExtension(const QString& fileName) {
    const qsizetype slash = fileName.lastIndexOf(u'/');
    const QString last = slash >= 0 ? fileName.mid(slash + 1) : fileName;
    const qsizetype dot = last.lastIndexOf(u'.');
    if (dot <= 0) return {};
    return last.mid(dot + 1);
}

bool hasCvFragment(const QString& n) {
    if (n.startsWith(u"cv")) return true;
    for (const auto fragment : {u" cv", u"_cv", u"cv_", u"-cv", u"cv-", u"cv.", u".cv"})
        if (n.contains(QStringView(fragment))) return true;
    return false;
}

struct NameMarkers {
    QList<SmartSortPreparedKeyword> webIcon, amendment, identity, healthCard, recto, verso, identityPaper, exportWords,
        accounting, bank, contract, dueNotice, proof, address, purchase, motivation, letter, employment, minutes,
        imageDocument;
};

const NameMarkers& nameMarkers() {
    namespace M = SmartSortMarkers;
    static const NameMarkers markers = [] {
        NameMarkers m;
        for (const QString& k : smartSortWebIconKeywords()) m.webIcon.append(smartSortPrepareKeyword(k));
        m.amendment = prepared(M::nameAmendment);
        m.identity = prepared(M::nameIdentity);
        m.healthCard = prepared(M::nameHealthCard);
        m.recto = prepared(M::nameRecto);
        m.verso = prepared(M::nameVerso);
        m.identityPaper = prepared(M::nameIdentityPaper);
        m.exportWords = prepared(M::nameExport);
        m.accounting = prepared(M::nameAccounting);
        m.bank = prepared(M::nameBank);
        m.contract = prepared(M::nameContract);
        m.dueNotice = prepared(M::nameDueNotice);
        m.proof = prepared(M::nameProof);
        m.address = prepared(M::nameAddress);
        m.purchase = prepared(M::namePurchase);
        m.motivation = prepared(M::nameMotivation);
        m.letter = prepared(M::nameLetter);
        m.employment = prepared(M::nameEmployment);
        m.minutes = prepared(M::nameMinutes);
        m.imageDocument = prepared(M::imageDocument);
        return m;
    }();
    return markers;
}

std::optional<SmartSortFileNamePrediction> markerRule(const SmartSortPreparedText& t, const QString& n, C category) {
    const NameMarkers& m = nameMarkers();
    const auto has = [&t](const QList<SmartSortPreparedKeyword>& list) { return smartSortMatchesAny(t, list); };
    if (category == C::images) {
        if (has(m.webIcon) || smartSortIconSizePatternMatches(n)) return SmartSortFileNamePrediction{P::webAssets, 100};
    }
    if (category == C::images || category == C::documents) {
        if (has(m.amendment)) return SmartSortFileNamePrediction{P::contracts, 97};
        if (has(m.identity)) return SmartSortFileNamePrediction{P::administrative, 96};
        if (has(m.healthCard)) return SmartSortFileNamePrediction{P::medical, 94};
        const int sides = int(has(m.recto)) + int(has(m.verso)) + int(has(m.identityPaper));
        if (sides >= 2) return SmartSortFileNamePrediction{P::administrative, 95};
    }
    if (category == C::documents) {
        if (has(m.exportWords)) {
            if (has(m.accounting)) return SmartSortFileNamePrediction{P::accounting, 96};
            if (has(m.bank)) return SmartSortFileNamePrediction{P::bankStatements, 94};
        }
        if (has(m.contract)) return SmartSortFileNamePrediction{P::contracts, 96};
        if (has(m.dueNotice)) return SmartSortFileNamePrediction{P::administrative, 93};
        if (has(m.proof)) {
            if (has(m.address)) return SmartSortFileNamePrediction{P::administrative, 94};
            if (has(m.purchase)) return SmartSortFileNamePrediction{P::receipts, 94};
        }
        if (hasCvFragment(n) || has(m.employment)) return SmartSortFileNamePrediction{P::work, 95};
        if (has(m.letter)) return has(m.motivation) ? SmartSortFileNamePrediction{P::work, 95}
                                                    : SmartSortFileNamePrediction{P::administrative, 92};
        if (has(m.minutes)) return SmartSortFileNamePrediction{P::legalDocs, 93};
    }
    return std::nullopt;
}

}  // namespace

const QList<SmartSortScoredKeyword>& weightedKeywords(SmartSortNamePrediction prediction) {
    return preparedPredictions()[static_cast<std::size_t>(prediction)].weighted;
}

const QSet<SmartSortFileCategory>& allowedCategories(SmartSortNamePrediction prediction) {
    static const QSet<C> imagesOnly{C::images};
    static const QSet<C> creative{C::documents, C::images, C::videos, C::code, C::design3D};
    static const QSet<C> game{C::images, C::videos, C::code, C::design3D};
    static const QSet<C> videosOnly{C::videos};
    static const QSet<C> animated{C::images, C::videos};
    static const QSet<C> archivesOnly{C::archives};
    static const QSet<C> every = [] {
        const auto all = allCases<C>();
        return QSet<C>(all.cbegin(), all.cend());
    }();
    static const QSet<C> paper{C::documents, C::images};
    switch (prediction) {
    case P::screenshots:
    case P::logos:
    case P::wallpapers:
    case P::memes:
    case P::photosByDate: return imagesOnly;
    case P::creativeProjects:
    case P::socialMedia:
    case P::webAssets:
    case P::references: return creative;
    case P::gameAssets: return game;
    case P::films: return videosOnly;
    case P::gifsAnimations: return animated;
    case P::softwareInstallers: return archivesOnly;
    case P::manualSort: return every;
    default: return paper;
    }
}

std::optional<int> extensionBonus(SmartSortNamePrediction prediction, const QString& extension) {
    if (prediction != P::softwareInstallers) return std::nullopt;
    static const QHash<QString, int> bonus{{u"dmg"_s, 18}, {u"pkg"_s, 20}, {u"iso"_s, 14},
                                           {u"appimage"_s, 16}, {u"msi"_s, 16}, {u"deb"_s, 14},
                                           {u"rpm"_s, 14}, {u"apk"_s, 14}, {u"ipa"_s, 12}};
    const auto it = bonus.constFind(extension);
    if (it == bonus.cend()) return std::nullopt;
    return *it;
}

const QList<SmartSortNamePrediction>& smartSortMediaPredictions() {
    static const QList<P> list{P::screenshots, P::photosByDate, P::scannedDocs, P::creativeProjects, P::logos,
                               P::gameAssets,  P::wallpapers,   P::socialMedia, P::webAssets,        P::memes,
                               P::references,  P::films,        P::gifsAnimations};
    return list;
}

std::optional<SmartSortKeywordScore> keywordScore(SmartSortNamePrediction prediction, const QString& fileName,
                                                  SmartSortFileCategory category,
                                                  const std::optional<QString>& fileExtension) {
    if (!allows(prediction, category)) return std::nullopt;
    return scorePrepared(prediction, smartSortPrepareText(smartSortFolded(fileName)), category, fileExtension);
}

namespace {

// The first of the built-in predictions (photos by date left out) with the highest keyword
// score, given the folded, prepared name and its extension.
std::optional<std::pair<P, int>> bestKeywordScore(const SmartSortPreparedText& t, C category, const QString& extension) {
    const std::optional<QString> lowerExtension =
        extension.isEmpty() ? std::nullopt : std::optional<QString>(smartSortLowercased(extension));
    const auto totals = keywordTotals(t, category, lowerExtension);
    static const std::vector<P> predictions = allCases<P>();
    std::optional<std::pair<P, int>> best;
    for (const P p : predictions) {
        if (p == P::photosByDate || !allows(p, category)) continue;
        const qint64 total = totals[std::size_t(p)];
        if (total <= 0) continue;
        const int score = static_cast<int>(std::min<qint64>(total, std::numeric_limits<int>::max()));
        if (!best || score > best->second) best = std::pair<P, int>(p, score);
    }
    return best;
}

}  // namespace

std::optional<std::pair<SmartSortNamePrediction, int>> smartSortBestKeywordScore(const QString& fileName,
                                                                                 SmartSortFileCategory category) {
    return bestKeywordScore(smartSortPrepareText(smartSortFolded(fileName)), category,
                            smartSortLowercased(pathExtension(fileName)));
}

SmartSortFileNamePrediction smartSortPredictFromFileName(const QString& fileName, SmartSortFileCategory category) {
    const QString n = smartSortFolded(fileName);
    const QString x = smartSortLowercased(pathExtension(fileName));
    const SmartSortPreparedText t = smartSortPrepareText(n);
    if (const auto rule = markerRule(t, n, category)) return *rule;

    const auto found = bestKeywordScore(t, category, x);
    if (!found) return {};
    const std::optional<P> best = found->first;
    const int bestScore = found->second;
    int threshold = 6;
    if (category == C::images || category == C::videos || category == C::music) {
        if (!smartSortMediaPredictions().contains(*best)) {
            threshold = 10;
            if (category == C::images && !smartSortMatchesAny(t, nameMarkers().imageDocument)) return {};
        }
    }
    if (bestScore >= threshold) return {best, bestScore};
    return {};
}

}  // namespace velmoras
