/*
 * Covers the records a user creates or teaches to smart sorting: custom predictions with weighted
 * keywords, learned associations, destination overrides, and the references that point to a
 * built-in or custom prediction. Each kind is taken to JSON and back, then decoded from damaged or
 * incomplete objects to fix which keys are required and which may be absent. The behaviour tests
 * work on plain lists in memory, where the free functions find an entry, change it in place or
 * append one, so the order of entries matters. Keyword tests cover the literal, wildcard and
 * regular expression forms and the adding up of their weights.
 */
#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/smartsort/SmartSortCustomPrediction.h"
#include "Velmoras/model/smartsort/SmartSortCustomPredictionsStore.h"
#include "Velmoras/model/smartsort/SmartSortLearnedAssociation.h"
#include "Velmoras/model/smartsort/SmartSortPredictionOverride.h"
#include "Velmoras/model/smartsort/SmartSortPredictionRef.h"
#include "Velmoras/model/smartsort/SmartSortWeightedKeyword.h"
#include "Velmoras/model/smartsort/SmartSortText.h"

#include <QElapsedTimer>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Text that isn't valid JSON gives an empty object instead of an error. A typing slip in a literal
// would then look like missing keys, and a test expecting failure would pass for the wrong reason.
QJsonObject parse(const char* text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

TEST(SmartSortPredictionRefTest, DecodesAndFails) {
    QString error;
    const auto invoices = SmartSortPredictionRef::fromJson(parse(R"({"type":"builtIn","value":"Factures"})"), &error);
    ASSERT_TRUE(invoices);
    EXPECT_EQ(invoices->builtInPrediction(), SmartSortNamePrediction::invoices);
    // The stored value is the French word "Factures", not the enumerator's name, so "Invoices" is
    // unknown. Changing the stored words would make existing files undecodable.
    EXPECT_FALSE(SmartSortPredictionRef::fromJson(parse(R"({"type":"builtIn","value":"Invoices"})"), &error));
    EXPECT_EQ(error, u"Unknown built-in prediction: Invoices"_s);
    // The id is valid, so the capital C alone causes the failure: types are compared exactly.
    EXPECT_FALSE(SmartSortPredictionRef::fromJson(parse(R"({"type":"Custom","id":"6F9619FF-8B86-D011-B42D-00C04FC964FF"})"), &error));
    EXPECT_EQ(error, u"Unknown prediction type"_s);
    // A custom reference can't do without its id. The error argument may be left out.
    EXPECT_FALSE(SmartSortPredictionRef::fromJson(parse(R"({"type":"custom"})")));
    // Lower-case hexadecimal digits are accepted, and the "value" key, which belongs to built-in
    // references, is ignored.
    const auto lower = SmartSortPredictionRef::fromJson(parse(R"({"type":"custom","id":"6f9619ff-8b86-d011-b42d-00c04fc964ff","value":"x"})"));
    ASSERT_TRUE(lower);
    EXPECT_TRUE(lower->isCustom());
}

TEST(SmartSortPredictionRefTest, EncodesExactlyItsKeys) {
    const QUuid id = QUuid::createUuid();
    const auto custom = SmartSortPredictionRef::custom(id);
    // QJsonObject returns its keys sorted, so these lists are in alphabetical order, and comparing
    // whole lists also rules out extra keys.
    EXPECT_EQ(custom.toJson().keys(), (QStringList{u"id"_s, u"type"_s}));
    EXPECT_EQ(custom.toJson().value(u"id").toString(), json::uuidText(id));
    const auto builtIn = SmartSortPredictionRef::builtIn(SmartSortNamePrediction::tax);
    EXPECT_EQ(builtIn.toJson().keys(), (QStringList{u"type"_s, u"value"_s}));
    EXPECT_EQ(SmartSortPredictionRef::fromJson(custom.toJson()), custom);
    EXPECT_EQ(SmartSortPredictionRef::fromJson(builtIn.toJson()), builtIn);
    EXPECT_NE(custom, builtIn);
    // Equal references must hash alike, or lookups in a QHash or QSet keyed by them would miss.
    EXPECT_EQ(qHash(builtIn), qHash(SmartSortPredictionRef::builtIn(SmartSortNamePrediction::tax)));
}

TEST(SmartSortLearnedAssociationTest, OptionalOriginalPrediction) {
    const auto withoutKey = SmartSortLearnedAssociation::fromJson(parse(
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","pattern":"Scan","fileExtension":"pdf",
            "targetPrediction":{"type":"builtIn","value":"Factures"},"createdAt":"2024-05-01T12:34:56Z","hitCount":2})"));
    ASSERT_TRUE(withoutKey);
    EXPECT_FALSE(withoutKey->originalPrediction);
    EXPECT_FALSE(withoutKey->toJson().contains(u"originalPrediction"));
    // An explicit null is read the same as an absent key, and since the two records are equal they
    // are also written back alike, without the key.
    const auto withNull = SmartSortLearnedAssociation::fromJson(parse(
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","pattern":"Scan","fileExtension":"pdf","originalPrediction":null,
            "targetPrediction":{"type":"builtIn","value":"Factures"},"createdAt":"2024-05-01T12:34:56Z","hitCount":2})"));
    ASSERT_TRUE(withNull);
    EXPECT_EQ(*withNull, *withoutKey);
    EXPECT_EQ(withoutKey->toJson().value(u"createdAt").toString(), u"2024-05-01T12:34:56Z"_s);
    // The built-in value inside targetPrediction is unknown, and that failure carries up to the
    // whole association instead of leaving a record without a usable target.
    EXPECT_FALSE(SmartSortLearnedAssociation::fromJson(parse(
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","pattern":"Scan","fileExtension":"pdf",
            "targetPrediction":{"type":"builtIn","value":"Nope"},"createdAt":"2024-05-01T12:34:56Z","hitCount":2})")));
}

TEST(SmartSortLearnedAssociationTest, Matches) {
    SmartSortLearnedAssociation a;
    a.pattern = u"EDF"_s;
    EXPECT_TRUE(a.matches(u"facture-edf-2024"_s));
    // The dots normalise to spaces, giving "e d f"; only with the spaces removed does it become
    // "edf" and match.
    a.pattern = u"E.D.F"_s;
    EXPECT_TRUE(a.matches(u"edf_facture"_s));
    // Two letters are too few for the comparison without separators, which would otherwise find
    // "ab" in "a_b".
    a.pattern = u"ab"_s;
    EXPECT_FALSE(a.matches(u"a_b"_s));
    a.pattern = u"Relevé Compte"_s;
    EXPECT_TRUE(a.matches(u"releve_compte_mars"_s));
    // An empty pattern would be contained in every text, so it has to be refused explicitly.
    a.pattern = u""_s;
    EXPECT_FALSE(a.matches(u"anything"_s));
}

TEST(SmartSortLearnedAssociationTest, LearningUpdatesInPlace) {
    QList<SmartSortLearnedAssociation> list;
    const auto target = SmartSortPredictionRef::builtIn(SmartSortNamePrediction::invoices);
    // The return value is the index of the entry that was added or updated.
    EXPECT_EQ(smartSortLearnAssociation(list, u"Scan 42"_s, u"pdf"_s, std::nullopt, target), 0);
    const QUuid id = list[0].id;
    const auto other = SmartSortPredictionRef::builtIn(SmartSortNamePrediction::tax);
    // The pattern differs only in case and the extension is the same, so the existing entry is
    // updated: it keeps its id, its hit count rises to 2, and it takes over the newest spelling
    // and target.
    EXPECT_EQ(smartSortLearnAssociation(list, u"SCAN 42"_s, u"pdf"_s, target, other), 0);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].id, id);
    EXPECT_EQ(list[0].hitCount, 2);
    EXPECT_EQ(list[0].pattern, u"SCAN 42"_s);
    EXPECT_EQ(list[0].targetPrediction, other);
    // Unlike the pattern, the extension is compared with case, so "PDF" opens a second entry at
    // index 1. Callers who want one entry per type must pass extensions in a consistent case.
    EXPECT_EQ(smartSortLearnAssociation(list, u"scan 42"_s, u"PDF"_s, std::nullopt, target), 1);
    EXPECT_EQ(list.size(), 2);
}

struct KeywordCase {
    const char* name;
    QString keyword;
    QString text;
    bool expected;
};

class SmartSortWeightedKeywordTest : public testing::TestWithParam<KeywordCase> {};

TEST_P(SmartSortWeightedKeywordTest, Matches) {
    const SmartSortWeightedKeyword k{QUuid::createUuid(), GetParam().keyword, 1};
    EXPECT_EQ(k.matches(GetParam().text), GetParam().expected);
}

// A keyword may be plain text, a wildcard with * or ?, or a regular expression written as "re:..."
// or "/.../". In a wildcard the dot is literal, so "a.b*" doesn't match "axb". An expression that
// doesn't compile is searched for as typed, prefix included: "re:([" is found in "notes re:([
// memo". A blank keyword matches nothing, even in text that contains the same two spaces. Plain
// "e-d-f" finds "edf", but two-letter "ab" isn't found in "a_b".
INSTANTIATE_TEST_SUITE_P(
    Table, SmartSortWeightedKeywordTest,
    testing::Values(KeywordCase{"substring", u"Facture"_s, u"facture_edf_mars"_s, true},
                    KeywordCase{"blankNeverMatches", u"  "_s, u"a  b"_s, false},
                    KeywordCase{"wildcardStar", u"inv*2024"_s, u"inv-0042-2024.pdf"_s, true},
                    KeywordCase{"wildcardQuestion", u"rel?ve"_s, u"releve"_s, true},
                    KeywordCase{"wildcardEscapesDots", u"a.b*"_s, u"axb"_s, false},
                    KeywordCase{"regexAnchored", u"re:^scan"_s, u"scan_042"_s, true},
                    KeywordCase{"regexAnchoredMiss", u"re:^scan"_s, u"myscan"_s, false},
                    KeywordCase{"slashRegex", u"/\\d{4}-\\d{2}/"_s, u"notes 2024-03"_s, true},
                    KeywordCase{"invalidRegexLiteral", u"re:(["_s, u"notes re:([ memo"_s, true},
                    KeywordCase{"invalidRegexMiss", u"re:(["_s, u"notes re memo"_s, false},
                    KeywordCase{"spacesRemoved", u"e-d-f"_s, u"edf_facture"_s, true},
                    KeywordCase{"shortSubstring", u"ab"_s, u"ab_notes"_s, true},
                    KeywordCase{"shortNormalised", u"ab"_s, u"a_b_notes"_s, false},
                    KeywordCase{"diacritics", u"Éléments"_s, u"elements_2024"_s, true},
                    KeywordCase{"emptyPattern", u"re:"_s, u"re:"_s, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SmartSortWeightedKeywordTest, CatastrophicPatternIsBounded) {
    const SmartSortWeightedKeyword k{QUuid::createUuid(), u"re:^(a+)+$"_s, 1};
    QElapsedTimer timer;
    timer.start();
    // Forty letters a can be split between the nested repeats in 2 to the power of 39 ways, and
    // the final b makes each of them fail. Matching has to give up early and report no match; the
    // five-second limit is generous so that slow machines pass.
    EXPECT_FALSE(k.matches(QString(40, u'a') + u'b'));
    EXPECT_LT(timer.elapsed(), 5000);
}

TEST(SmartSortWeightedKeywordTest, RegexPatterns) {
    EXPECT_EQ(SmartSortWeightedKeyword::regexPattern(u"re:^scan"_s), u"^scan"_s);
    EXPECT_EQ(SmartSortWeightedKeyword::regexPattern(u"/ab/"_s), u"ab"_s);
    // Nothing stands between the slashes, so there is no pattern to extract.
    EXPECT_EQ(SmartSortWeightedKeyword::regexPattern(u"//"_s), std::nullopt);
    // Wildcards are translated to expressions: * becomes ".*", ? becomes ".", and a dot typed by
    // the user is escaped, as the next check shows.
    EXPECT_EQ(SmartSortWeightedKeyword::regexPattern(u"inv*2024"_s), u"inv.*2024"_s);
    EXPECT_EQ(SmartSortWeightedKeyword::regexPattern(u"a.b?"_s), u"a\\.b."_s);
    EXPECT_EQ(SmartSortWeightedKeyword::regexPattern(u"facture"_s), std::nullopt);
}

TEST(SmartSortCustomPredictionTest, KeywordScore) {
    SmartSortCustomPrediction p = SmartSortCustomPrediction::makeNew();
    EXPECT_EQ(p.keywordScore(u"Avis_Impôt_2024"_s), 0);
    // Both keywords are found once case and accents are folded, so the score is 5 + 3 = 8.
    p.keywords = {{QUuid::createUuid(), u"impot"_s, 5}, {QUuid::createUuid(), u"avis"_s, 3}};
    EXPECT_EQ(p.keywordScore(u"Avis_Impôt_2024"_s), 8);
    // A negative weight counts against the prediction, and the total isn't held at zero: 8 - 10 =
    // -2.
    p.keywords.append({QUuid::createUuid(), u"2024"_s, -10});
    EXPECT_EQ(p.keywordScore(u"Avis_Impôt_2024"_s), -2);
    // Both letters match, but the largest qint64 plus 5 must stay at the largest value instead of
    // wrapping to a negative score.
    p.keywords = {{QUuid::createUuid(), u"a"_s, std::numeric_limits<qint64>::max()}, {QUuid::createUuid(), u"b"_s, 5}};
    EXPECT_EQ(p.keywordScore(u"ab"_s), std::numeric_limits<qint64>::max());
}

TEST(SmartSortCustomPredictionTest, NewPredictionDefaultsAndJson) {
    const QDateTime now = QDateTime::fromString(u"2024-05-01T12:34:56Z"_s, Qt::ISODate);
    SmartSortCustomPrediction p = SmartSortCustomPrediction::makeNew(now);
    EXPECT_EQ(p.name, u"New prediction"_s);
    EXPECT_EQ(p.iconName, u"folder.badge.person.crop"_s);
    EXPECT_EQ(p.colorHex, u"1ABFB3"_s);
    EXPECT_TRUE(p.isEnabled);
    EXPECT_TRUE(p.destinationFolder.endsWith(u"/Documents"));
    p.keywords = {{QUuid::createUuid(), u"facture"_s, 4}};
    const QJsonObject json = p.toJson();
    EXPECT_EQ(json.keys().size(), 9);
    EXPECT_EQ(SmartSortCustomPrediction::fromJson(json), p);
    // Removes one key at a time from a complete record, so each of the nine proves to be required.
    // The message names the key, as the loop would otherwise hide which one failed. Adding a
    // required field to this record would make stores already on disk undecodable.
    for (const QString& key : json.keys()) {
        QJsonObject missing = json;
        missing.remove(key);
        EXPECT_FALSE(SmartSortCustomPrediction::fromJson(missing)) << key.toStdString();
    }
    QJsonObject wrongType = json;
    // The number 1 isn't taken as true; a value of the wrong JSON type fails the record.
    wrongType.insert(u"isEnabled"_s, 1);
    EXPECT_FALSE(SmartSortCustomPrediction::fromJson(wrongType));
}

TEST(SmartSortPredictionOverrideTest, DestinationsAndReset) {
    QList<SmartSortPredictionOverride> list;
    EXPECT_EQ(smartSortOverrideDestination(list, SmartSortNamePrediction::tax), std::nullopt);
    // The disabled entry comes first, so finding "/b" shows that the lookup skips it rather than
    // stopping at the first entry for tax.
    list.append({QUuid::createUuid(), SmartSortNamePrediction::tax, u"/a"_s, false});
    list.append({QUuid::createUuid(), SmartSortNamePrediction::tax, u"/b"_s, true});
    EXPECT_EQ(smartSortOverrideDestination(list, SmartSortNamePrediction::tax), u"/b"_s);
    // Setting a destination changes the first entry for the prediction even though it was
    // disabled, and enables it, so the new choice takes effect without adding a third entry.
    smartSortSetOverrideDestination(list, SmartSortNamePrediction::tax, u"/c"_s);
    EXPECT_EQ(list[0].destinationFolder, u"/c"_s);
    EXPECT_TRUE(list[0].isEnabled);
    smartSortSetOverrideDestination(list, SmartSortNamePrediction::medical, u"/m"_s);
    EXPECT_EQ(list.size(), 3);
    // Resetting removes both tax entries, not just the first, taking the list from three to one.
    // An entry left over would bring an old destination back.
    smartSortResetOverride(list, SmartSortNamePrediction::tax);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].prediction, SmartSortNamePrediction::medical);
    EXPECT_EQ(SmartSortPredictionOverride::fromJson(list[0].toJson()), list[0]);
    QJsonObject bad = list[0].toJson();
    // As with references, the enumerator's name isn't the stored word and doesn't decode.
    bad.insert(u"prediction"_s, u"Medical"_s);
    EXPECT_FALSE(SmartSortPredictionOverride::fromJson(bad));
}

TEST(SmartSortStoresTest, VersionIsNotChecked) {
    // A store with another version number still loads and keeps that number, so the version alone
    // doesn't protect against a changed layout. The key itself must be present, as must
    // "predictions".
    const auto store = SmartSortCustomPredictionsStore::fromJson(parse(R"({"version":7,"predictions":[]})"));
    ASSERT_TRUE(store);
    EXPECT_EQ(store->version, 7);
    EXPECT_FALSE(SmartSortCustomPredictionsStore::fromJson(parse(R"({"predictions":[]})")));
    EXPECT_FALSE(SmartSortCustomPredictionsStore::fromJson(parse(R"({"version":1})")));
}

}  // namespace
