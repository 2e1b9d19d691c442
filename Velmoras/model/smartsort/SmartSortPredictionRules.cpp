#include "Velmoras/model/smartsort/SmartSortPredictionRules.h"

#include "Velmoras/model/smartsort/SmartSortMarkerLists.h"
#include "Velmoras/model/smartsort/SmartSortSeedKeywords.h"
#include "Velmoras/model/smartsort/SmartSortText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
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

// Every keyword and penalty of every prediction, filed under one of the character pairs that
// all of its matches need: a name can only match the keywords filed under its own pairs, so
// only those are tried. The sums are those of scorePrepared.
struct KeywordIndex {
    struct Entry {
        SmartSortBigramMask required;  // the keyword's, kept here to turn most names away at once
        P prediction;
        int weight;  // negative for a penalty
        const SmartSortPreparedKeyword* keyword;
    };
    std::array<std::vector<Entry>, 256> byPair;
    std::vector<Entry> always;  // keywords that need no pair
};

const KeywordIndex& keywordIndex() {
    static const KeywordIndex index = [] {
        KeywordIndex out;
        const auto file = [&out](const KeywordIndex::Entry& entry) {
            // The needed pair with the fewest keywords so far, to keep the lists short.
            int chosen = -1;
            for (int bit = 0; bit < 256; ++bit) {
                if (!((entry.required.bits[std::size_t(bit >> 6)] >> (bit & 63)) & 1u)) continue;
                if (chosen < 0 || out.byPair[std::size_t(bit)].size() < out.byPair[std::size_t(chosen)].size()) chosen = bit;
            }
            if (chosen < 0)
                out.always.push_back(entry);
            else
                out.byPair[std::size_t(chosen)].push_back(entry);
        };
        for (const P p : allCases<P>()) {
            const PreparedPrediction& table = preparedPredictions()[std::size_t(p)];
            for (qsizetype i = 0; i < table.weighted.size(); ++i)
                file({table.weightedPrepared[i].required, p, table.weighted[i].weight, &table.weightedPrepared[i]});
            for (qsizetype i = 0; i < table.penalties.size(); ++i)
                file({table.penaltiesPrepared[i].required, p, -table.penalties[i].weight, &table.penaltiesPrepared[i]});
        }
        return out;
    }();
    return index;
}

// The totals of every prediction the category allows for a prepared name (keywords, penalties
// and the extension bonus), as scorePrepared adds them; disallowed predictions stay at 0.
std::array<qint64, caseCount<P>()> keywordTotals(const SmartSortPreparedText& text, C category,
                                                 const std::optional<QString>& lowerExtension) {
    std::array<qint64, caseCount<P>()> totals{};
    const KeywordIndex& index = keywordIndex();
    const auto& allowed = allowedCategoryBits();
    const quint32 categoryBit = quint32(1) << unsigned(category);
    const auto tryEntry = [&](const KeywordIndex::Entry& entry) {
        if ((allowed[std::size_t(entry.prediction)] & categoryBit) && text.mask.covers(entry.required) &&
            smartSortMatches(text, *entry.keyword))
            totals[std::size_t(entry.prediction)] += entry.weight;
    };
    for (std::size_t word = 0; word < text.mask.bits.size(); ++word) {
        for (quint64 bits = text.mask.bits[word]; bits != 0; bits &= bits - 1) {
            const std::size_t bit = word * 64 + std::size_t(std::countr_zero(bits));
            for (const KeywordIndex::Entry& entry : index.byPair[bit]) tryEntry(entry);
        }
    }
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
    std::optional<std::pair<P, int>> best;
    for (const P p : allCases<P>()) {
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
