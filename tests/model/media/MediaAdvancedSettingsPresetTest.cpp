/*
 * Checks the JSON form of media presets, the operations on a list of them and their way into the
 * settings store. save() and remove() change a list held by the caller; write() then encodes it
 * under one defaults key and load() reads it back. Decoding a list is strict and fails as a whole,
 * while loading from the store drops only the damaged entries. Several tests use the shared
 * standard store, and the round-trip test needs it to hold no presets when it starts.
 */
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/media/MediaAdvancedPresetStore.h"
#include "Velmoras/model/media/MediaAdvancedSettingsPreset.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Id and date are fixed, so two calls give equal presets and tests can compare against a fresh
// call instead of keeping a copy.
MediaAdvancedSettingsPreset samplePreset() {
    MediaAdvancedSettingsPreset p;
    p.id = QUuid::fromString(u"6f1c2b3a-4d5e-4f60-8a7b-9c0d1e2f3a4b"_s);
    p.name = u"Web léger"_s;
    p.settings.videoCodec = MediaVideoCodec::vp9;
    p.settings.convertImageDefaultFormat = MediaOptimizationTargetFormat::avif;
    // 2001-01-02 00:00:01.5 UTC.
    p.createdAt = QDateTime(QDate(2001, 1, 2), QTime(0, 0, 1, 500), Qt::UTC);
    return p;
}

TEST(MediaAdvancedSettingsPresetTest, JsonFormHasUpperCaseIdAndReferenceSeconds) {
    const MediaAdvancedSettingsPreset p = samplePreset();
    const QJsonObject o = p.toJson();
    // Pins the key count, so an extra key in the stored form is noticed too.
    EXPECT_EQ(o.size(), 4);
    EXPECT_EQ(o.value(u"id"_s), QJsonValue(u"6F1C2B3A-4D5E-4F60-8A7B-9C0D1E2F3A4B"_s));
    EXPECT_EQ(o.value(u"name"_s), QJsonValue(u"Web léger"_s));
    // Seconds since 2001-01-01 00:00 UTC with the fraction kept: one day is 86400, plus 1.5 gives
    // 86401.5.
    EXPECT_EQ(o.value(u"createdAt"_s), QJsonValue(86401.5));
    // The settings are written out in full, whether or not they differ from the defaults.
    EXPECT_EQ(o.value(u"settings"_s).toObject().size(), 74);
    EXPECT_EQ(o.value(u"settings"_s).toObject().value(u"videoCodec"_s), QJsonValue(u"vp9"_s));
    EXPECT_EQ(MediaAdvancedSettingsPreset::fromJson(o), p);
}

TEST(MediaAdvancedSettingsPresetTest, LowerCaseIdsReadAndOtherFormsFail) {
    QJsonObject o = samplePreset().toJson();
    o.insert(u"id"_s, u"6f1c2b3a-4d5e-4f60-8a7b-9c0d1e2f3a4b"_s);
    EXPECT_EQ(MediaAdvancedSettingsPreset::fromJson(o), samplePreset());
    // QUuid itself can parse the form in braces, so the decoder has to be stricter than that and
    // refuse it.
    o.insert(u"id"_s, u"{6f1c2b3a-4d5e-4f60-8a7b-9c0d1e2f3a4b}"_s);
    EXPECT_EQ(MediaAdvancedSettingsPreset::fromJson(o), std::nullopt);
    // Starting again from a good object undoes the previous change, so the next failure has a
    // single cause.
    o = samplePreset().toJson();
    // A date as text is refused; only the number of seconds is read.
    o.insert(u"createdAt"_s, u"2001-01-02T00:00:01Z"_s);
    EXPECT_EQ(MediaAdvancedSettingsPreset::fromJson(o), std::nullopt);
    o = samplePreset().toJson();
    o.remove(u"name"_s);
    EXPECT_EQ(MediaAdvancedSettingsPreset::fromJson(o), std::nullopt);
}

TEST(MediaAdvancedSettingsPresetTest, ListIsABareArrayInOrder) {
    MediaAdvancedSettingsPreset second = samplePreset();
    // A different id and name let the comparison below notice if the two presets swapped places.
    second.id = QUuid::createUuid();
    second.name = u"Archive"_s;
    const QList<MediaAdvancedSettingsPreset> list{samplePreset(), second};
    const auto data = MediaAdvancedSettingsPreset::encodeList(list);
    ASSERT_TRUE(data.has_value());
    const QJsonDocument document = QJsonDocument::fromJson(*data);
    ASSERT_TRUE(document.isArray());
    EXPECT_EQ(document.array().size(), 2);
    EXPECT_EQ(MediaAdvancedSettingsPreset::decodeList(*data), list);
    // An empty array is a valid list with nothing in it, and must stay distinct from no value,
    // which means the data was not a list.
    EXPECT_EQ(MediaAdvancedSettingsPreset::decodeList("[]"), QList<MediaAdvancedSettingsPreset>());
    EXPECT_EQ(MediaAdvancedSettingsPreset::decodeList("{}"), std::nullopt);
}

// Puts the same damaged data through decodeList(), which gives up on all of it, and through the
// store, which keeps the good preset.
TEST(MediaAdvancedSettingsPresetTest, OneBrokenPresetFailsTheWholeList) {
    QJsonObject broken = samplePreset().toJson();
    QJsonObject settings = broken.value(u"settings"_s).toObject();
    // One missing setting is enough to make the preset undecodable, since no default is filled in
    // for it.
    settings.remove(u"pdfLinearize"_s);
    broken.insert(u"settings"_s, settings);
    const QJsonArray array{samplePreset().toJson(), broken};
    EXPECT_EQ(MediaAdvancedSettingsPreset::decodeList(QJsonDocument(array).toJson()), std::nullopt);
    // An element that is not an object at all fails the list as well.
    const QJsonArray withNumber{samplePreset().toJson(), 3};
    EXPECT_EQ(MediaAdvancedSettingsPreset::decodeList(QJsonDocument(withNumber).toJson()), std::nullopt);

    SettingsStore::standard().setData(mediaAdvancedPresetsDefaultsKey, QJsonDocument(array).toJson());
    EXPECT_EQ(MediaAdvancedPresetStore::load(SettingsStore::standard()), QList<MediaAdvancedSettingsPreset>{samplePreset()})
        << "one damaged preset costs only itself";
    // The stored data stays until the next write, which keeps it aside first.
    EXPECT_EQ(SettingsStore::standard().dataValue(mediaAdvancedPresetsDefaultsKey), QJsonDocument(array).toJson());
    ASSERT_TRUE(MediaAdvancedPresetStore::write(SettingsStore::standard(), {samplePreset()}));
    // The old bytes are found unchanged under the same key with .corrupt appended, so the damaged
    // preset is not lost when the list is rewritten.
    EXPECT_EQ(SettingsStore::standard().dataValue(mediaAdvancedPresetsDefaultsKey + u".corrupt"_s), QJsonDocument(array).toJson());
    EXPECT_EQ(MediaAdvancedPresetStore::load(SettingsStore::standard()).size(), 1);
}

TEST(MediaAdvancedSettingsPresetTest, EqualityAndHashTakeAllFourFields) {
    MediaAdvancedSettingsPreset a = samplePreset(), b = samplePreset();
    EXPECT_EQ(a, b);
    // Both sides need the same seed, as hashes made with different seeds can't be compared.
    EXPECT_EQ(qHash(a, 5), qHash(b, 5));
    b.settings.pdfLinearize = true;
    EXPECT_NE(a, b);
    EXPECT_NE(qHash(a, 5), qHash(b, 5));
    b = a;
    // One millisecond is enough to make two presets unequal.
    b.createdAt = b.createdAt.addMSecs(1);
    EXPECT_NE(a, b);
}

TEST(MediaAdvancedPresetStoreTest, SavingUnderTheSameNameInAnyCaseOverwrites) {
    QList<MediaAdvancedSettingsPreset> presets;
    const QDateTime first(QDate(2026, 1, 5), QTime(9, 30), Qt::UTC);
    MediaOptimizationAdvancedSettings settings;
    // Surrounding spaces and the line break are trimmed before the name is stored, and the id of
    // the stored preset is returned.
    const QUuid id = MediaAdvancedPresetStore::save(presets, u"  Web\n"_s, settings, first);
    ASSERT_EQ(presets.size(), 1);
    EXPECT_EQ(presets[0].name, u"Web"_s);

    settings.videoCodec = MediaVideoCodec::h265;
    const QDateTime later = first.addSecs(60);
    // WEB matches Web, so this overwrites: id and original spelling stay, while settings and date
    // are replaced.
    EXPECT_EQ(MediaAdvancedPresetStore::save(presets, u"WEB"_s, settings, later), id);
    ASSERT_EQ(presets.size(), 1);
    EXPECT_EQ(presets[0].id, id);
    EXPECT_EQ(presets[0].name, u"Web"_s);
    EXPECT_EQ(presets[0].settings, settings);
    EXPECT_EQ(presets[0].createdAt, later);
}

TEST(MediaAdvancedPresetStoreTest, NewPresetsGoToTheFront) {
    QList<MediaAdvancedSettingsPreset> presets;
    const QDateTime now(QDate(2026, 1, 5), QTime(9, 30), Qt::UTC);
    MediaAdvancedPresetStore::save(presets, u"Archive"_s, {}, now);
    const QUuid web = MediaAdvancedPresetStore::save(presets, u"Web"_s, {}, now);
    // Overwriting happens in place. Web was put in front of Archive, and Archive stays at index 1
    // with its first spelling and the new date.
    MediaAdvancedPresetStore::save(presets, u"archive"_s, {}, now.addSecs(5));
    ASSERT_EQ(presets.size(), 2);
    EXPECT_EQ(presets[0].id, web);
    EXPECT_EQ(presets[1].name, u"Archive"_s);
    EXPECT_EQ(presets[1].createdAt, now.addSecs(5));
}

TEST(MediaAdvancedPresetStoreTest, BlankNameBecomesPresetAndTheLocalTime) {
    // Local time on purpose: the generated name shows local time, so the expected text holds in
    // any zone. The 42 seconds are cut off, not rounded.
    const QDateTime now = QDateTime(QDate(2026, 7, 14), QTime(18, 5, 42), Qt::LocalTime);
    EXPECT_EQ(MediaAdvancedPresetStore::presetName(u"   "_s, now), u"Preset 2026-07-14 18:05"_s);
    EXPECT_EQ(MediaAdvancedPresetStore::presetName(u"\n\t"_s, now), u"Preset 2026-07-14 18:05"_s);
    // Only the ends are trimmed; the space inside the name stays.
    EXPECT_EQ(MediaAdvancedPresetStore::presetName(u" Mon réglage "_s, now), u"Mon réglage"_s);
}

TEST(MediaAdvancedPresetStoreTest, RemoveGoesByIdAndTheStoreRoundTrips) {
    QList<MediaAdvancedSettingsPreset> presets;
    // The 125 ms check that fractions survive storage as seconds; 0.125 is exact in binary.
    const QDateTime now(QDate(2026, 1, 5), QTime(9, 30, 0, 125), Qt::UTC);
    const QUuid a = MediaAdvancedPresetStore::save(presets, u"A"_s, {}, now);
    MediaAdvancedPresetStore::save(presets, u"B"_s, {}, now);
    // B went to the front when saved, so index 1 is A.
    presets.append(presets[1]);  // a duplicate id: both copies go
    // Returns how many entries went, so an unknown id further down gives 0 and changes nothing.
    EXPECT_EQ(MediaAdvancedPresetStore::remove(presets, a), 2);
    ASSERT_EQ(presets.size(), 1);
    EXPECT_EQ(presets[0].name, u"B"_s);
    EXPECT_EQ(MediaAdvancedPresetStore::remove(presets, QUuid::createUuid()), 0);

    SettingsStore& store = SettingsStore::standard();
    EXPECT_TRUE(MediaAdvancedPresetStore::load(store).isEmpty());
    ASSERT_TRUE(MediaAdvancedPresetStore::write(store, presets));
    EXPECT_EQ(MediaAdvancedPresetStore::load(store), presets);
    const auto stored = store.dataValue(mediaAdvancedPresetsDefaultsKey);
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(QJsonDocument::fromJson(*stored).isArray());
}

TEST(MediaAdvancedPresetStoreTest, AListThatCannotBeEncodedIsNotWritten) {
    SettingsStore& store = SettingsStore::standard();
    // A known value to begin with, so that a failed write which still touched the key would be
    // seen.
    store.setData(mediaAdvancedPresetsDefaultsKey, "[]");
    MediaAdvancedSettingsPreset p = samplePreset();
    // An invalid date has no number of seconds, which makes the whole list impossible to encode.
    p.createdAt = QDateTime();
    EXPECT_FALSE(MediaAdvancedPresetStore::write(store, {p}));
    EXPECT_EQ(store.dataValue(mediaAdvancedPresetsDefaultsKey), QByteArray("[]"));
}

}  // namespace
