/*
 * Checks the record of advanced media settings against a JSON file of its defaults, in both
 * directions. Decoding is strict about keys and types but does not limit numbers; bounds are
 * applied later, when an effective accessor is called. Tests therefore start from the valid
 * defaults, change one key and see whether the record still decodes, and a second table sets one
 * raw field and reads it through its accessor. Equality and hash are checked by changing keys one
 * at a time.
 */
#include "Velmoras/model/media/MediaOptimizationAdvancedSettings.h"

#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Gives an empty object if the file can't be opened, so a caller that loops over the keys should
// check the count first. The directory macro must be a string literal, because it is joined to the
// path by the preprocessor's literal concatenation.
QJsonObject defaultsFixture() {
    QFile file(QStringLiteral(VELMORAS_TEST_SOURCE_DIR "/fixtures/media/advanced-settings-defaults.json"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

TEST(MediaAdvancedSettingsTest, DefaultRecordEncodesTheDocumentedDefaults) {
    const QJsonObject expected = defaultsFixture();
    // Stops at once if the fixture could not be read or has gained or lost a key.
    ASSERT_EQ(expected.size(), 74);
    const QJsonObject encoded = MediaOptimizationAdvancedSettings().toJson();
    EXPECT_EQ(encoded.size(), MediaOptimizationAdvancedSettings::fieldCount);
    // The whole objects are compared afterwards anyway; going key by key first makes a failure
    // name the setting that is off.
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        EXPECT_EQ(encoded.value(it.key()), it.value()) << qPrintable(it.key());
    EXPECT_EQ(encoded, expected);
}

TEST(MediaAdvancedSettingsTest, DecodingTheDefaultsGivesTheDefaultRecord) {
    EXPECT_EQ(MediaOptimizationAdvancedSettings::fromJson(defaultsFixture()), MediaOptimizationAdvancedSettings());
}

TEST(MediaAdvancedSettingsTest, EveryKeyIsRequired) {
    const QJsonObject full = defaultsFixture();
    ASSERT_EQ(full.size(), 74);
    // Each key is tried twice, once absent and once null. Both must fail the decode, so a missing
    // setting never silently falls back to its default.
    for (const QString& key : full.keys()) {
        QJsonObject missing = full;
        missing.remove(key);
        EXPECT_EQ(MediaOptimizationAdvancedSettings::fromJson(missing), std::nullopt) << qPrintable(key);
        QJsonObject nulled = full;
        nulled.insert(key, QJsonValue());
        EXPECT_EQ(MediaOptimizationAdvancedSettings::fromJson(nulled), std::nullopt) << qPrintable(key);
    }
}

TEST(MediaAdvancedSettingsTest, EveryValueMustHaveItsType) {
    const QJsonObject full = defaultsFixture();
    for (auto it = full.constBegin(); it != full.constEnd(); ++it) {
        // Text is replaced by the number 1 and everything else by the text "1", so a decoder that
        // converts between types would be caught.
        QJsonObject wrong = full;
        // A value of another JSON type than the one stored.
        wrong.insert(it.key(), it.value().isString() ? QJsonValue(1) : QJsonValue(u"1"_s));
        EXPECT_EQ(MediaOptimizationAdvancedSettings::fromJson(wrong), std::nullopt) << qPrintable(it.key());
    }
}

struct DecodeCase {
    const char* name;
    QString key;
    // Takes the place of the default under key; JSON has a single number type, so 256.0 and 256
    // are the same here.
    QJsonValue value;
    bool decodes;
};

class MediaAdvancedSettingsValue : public testing::TestWithParam<DecodeCase> {};

// The other keys keep valid defaults, so the outcome depends on the replaced one alone.
TEST_P(MediaAdvancedSettingsValue, DecodesOnlyValidValues) {
    const DecodeCase& c = GetParam();
    QJsonObject o = defaultsFixture();
    o.insert(c.key, c.value);
    EXPECT_EQ(MediaOptimizationAdvancedSettings::fromJson(o).has_value(), c.decodes);
}

// Enumeration texts must match exactly, which is why "MP4" and "Grain" fail. A bool can't be given
// as 1, and the compatibility level is text, so the number 1.6 fails. 128.5 is no integer, but
// 256.0 is whole and passes. 5000 decodes although the DPI accessor stops at 600, because limits
// are not a matter for decoding.
INSTANTIATE_TEST_SUITE_P(
    Cases, MediaAdvancedSettingsValue,
    testing::Values(DecodeCase{"targetFormatRaw", u"convertImageDefaultFormat"_s, u"avif"_s, true},
                    DecodeCase{"targetFormatJpeg", u"convertImageDefaultFormat"_s, u"jpeg"_s, false},
                    DecodeCase{"targetFormatUpper", u"convertVideoDefaultFormat"_s, u"MP4"_s, false},
                    DecodeCase{"tuningCapital", u"videoTuning"_s, u"Grain"_s, false},
                    DecodeCase{"tuningLower", u"videoTuning"_s, u"grain"_s, true},
                    DecodeCase{"boolAsNumber", u"stripMetadata"_s, 1, false},
                    DecodeCase{"integerAsFraction", u"audioBitrateKbps"_s, 128.5, false},
                    DecodeCase{"integerAsWholeDouble", u"audioBitrateKbps"_s, 256.0, true},
                    DecodeCase{"levelAsNumber", u"pdfCompatibilityLevel"_s, 1.6, false},
                    DecodeCase{"outOfRangeKept", u"pdfImageExportDPI"_s, 5000, true}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

// Out-of-range numbers stay in the record as read, and a key it does not know does no harm, so
// data with additional settings can still be loaded.
TEST(MediaAdvancedSettingsTest, NothingIsClampedAndUnknownKeysAreIgnored) {
    QJsonObject o = defaultsFixture();
    o.insert(u"imageQualityOverridePercent"_s, 150);
    o.insert(u"videoCRFOverride"_s, -3);
    o.insert(u"someFutureSetting"_s, u"x"_s);
    const auto s = MediaOptimizationAdvancedSettings::fromJson(o);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->imageQualityOverridePercent, 150);
    EXPECT_EQ(s->videoCRFOverride, -3);
    // The stored 150 is untouched; only the accessor brings it down to 100.
    EXPECT_EQ(s->effectiveImageQualityPercent(), 100);
}

// Sets enumerations, text, a number and a bool, which also covers the enumerations the equality
// test below skips.
TEST(MediaAdvancedSettingsTest, ChangedRecordRoundTrips) {
    MediaOptimizationAdvancedSettings s;
    s.compressionBoost = MediaCompressionBoostLevel::maximum;
    s.imageChromaSubsampling = MediaImageChromaSubsampling::yuv444;
    s.videoCodec = MediaVideoCodec::av1;
    s.videoTuning = MediaVideoTuning::zerolatency;
    s.convertAudioVBRMode = MediaAudioVBRMode::vbr;
    s.convertVideoAudioCodec = MediaAudioCodecForVideo::opus;
    s.convertPDFColorStrategy = MediaPDFColorStrategy::grayscale;
    s.convertAudioDefaultFormat = MediaOptimizationTargetFormat::flac;
    s.convertVideoEncodingPreset = MediaVideoEncodingPreset::quality;
    s.pdfCompatibilityLevel = u"1.4"_s;
    s.audioSampleRateHz = 48000;
    s.replaceOriginalFile = true;
    // Goes through real JSON text and not just the object, so the values must survive being
    // printed and parsed.
    const QByteArray text = QJsonDocument(s.toJson()).toJson(QJsonDocument::Compact);
    EXPECT_EQ(MediaOptimizationAdvancedSettings::fromJson(QJsonDocument::fromJson(text).object()), s);
}

TEST(MediaAdvancedSettingsTest, EqualityAndHashCoverEveryField) {
    MediaOptimizationAdvancedSettings a, b;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a, 11), qHash(b, 11));
    b.replaceOriginalFile = true;
    EXPECT_NE(a, b);
    EXPECT_NE(qHash(a, 11), qHash(b, 11));
    // Each key of the JSON form, changed alone, makes the records differ.
    const QJsonObject defaults = a.toJson();
    // Each round changes one key of the default form, so a field left out of operator== or qHash
    // is named in the failure.
    for (auto it = defaults.constBegin(); it != defaults.constEnd(); ++it) {
        QJsonObject changed = defaults;
        QJsonValue other;
        // Finds a value that is still valid but not the default: a bool is flipped, a number
        // raised by one, and a text key containing Format gets "gif". Raising a number can't fail
        // at a limit, since decoding has none.
        if (it.value().isBool()) other = !it.value().toBool();
        else if (it.value().isDouble()) other = it.value().toInteger() + 1;
        else if (it.key() == u"pdfCompatibilityLevel"_s) other = u"1.7"_s;
        else other = it.key().contains(u"Format"_s) ? u"gif"_s : QJsonValue();
        // Null here means no replacement was picked. Inserting it would make decoding fail, as
        // null is refused for every key.
        if (other.isNull()) continue;  // enumerations: covered by ChangedRecordRoundTrips
        changed.insert(it.key(), other);
        const auto record = MediaOptimizationAdvancedSettings::fromJson(changed);
        ASSERT_TRUE(record.has_value()) << qPrintable(it.key());
        EXPECT_NE(*record, a) << qPrintable(it.key());
        EXPECT_NE(qHash(*record, 11), qHash(a, 11)) << qPrintable(it.key());
    }
}

// Pairs a raw field with the accessor that reads it. The helpers below fill in set and get, so a
// table row needs only a name, an input and the expected result.
struct EffectiveCase {
    const char* name;
    std::function<void(MediaOptimizationAdvancedSettings&, qint64)> set;
    // Optional for all cases, so that accessors with and without a "not set" answer fit one table;
    // the latter wrap their plain number.
    std::function<std::optional<qint64>(const MediaOptimizationAdvancedSettings&)> get;
    qint64 input;
    std::optional<qint64> expected;
};

class MediaAdvancedSettingsEffective : public testing::TestWithParam<EffectiveCase> {};

// Starts from a default record and sets one field, so the accessor sees the input and otherwise
// defaults.
TEST_P(MediaAdvancedSettingsEffective, AppliesItsBounds) {
    const EffectiveCase& c = GetParam();
    MediaOptimizationAdvancedSettings s;
    c.set(s, c.input);
    EXPECT_EQ(c.get(s), c.expected);
}

// Zero or less means no override and gives no value. Anything else is held between 20 and 100: 10
// becomes 20, 55 stays and 150 becomes 100.
EffectiveCase quality(const char* n, qint64 in, std::optional<qint64> out) {
    return {n, [](auto& s, qint64 v) { s.imageQualityOverridePercent = v; },
            [](const auto& s) { return s.effectiveImageQualityPercent(); }, in, out};
}
// A negative value means no override; others are held between 14 and 45, so 5 becomes 14 and 60
// becomes 45.
EffectiveCase crf(const char* n, qint64 in, std::optional<qint64> out) {
    return {n, [](auto& s, qint64 v) { s.videoCRFOverride = v; }, [](const auto& s) { return s.effectiveVideoCRF(); },
            in, out};
}
// There is no "not set" here: 0 is raised to the lower bound of 64, and 500 is cut to 320.
EffectiveCase bitrate(const char* n, qint64 in, qint64 out) {
    return {n, [](auto& s, qint64 v) { s.audioBitrateKbps = v; },
            [](const auto& s) { return std::optional<qint64>(s.effectiveAudioBitrateKbps()); }, in, out};
}
// Zero gives no value, which differs from a low rate: 100 is raised to 8000, and 384000 is cut to
// 192000.
EffectiveCase rate(const char* n, qint64 in, std::optional<qint64> out) {
    return {n, [](auto& s, qint64 v) { s.audioSampleRateHz = v; },
            [](const auto& s) { return s.effectiveAudioSampleRateHz(); }, in, out};
}
// Same bounds as rate() but another field. As only convertAudioSampleRateHz is set, an accessor
// reading the wrong one would miss the input.
EffectiveCase convertRate(const char* n, qint64 in, std::optional<qint64> out) {
    return {n, [](auto& s, qint64 v) { s.convertAudioSampleRateHz = v; },
            [](const auto& s) { return s.effectiveConvertAudioSampleRateHz(); }, in, out};
}
// Like the bitrate, a plain number without an unset state: 0 becomes 72 and 1200 becomes 600.
EffectiveCase dpi(const char* n, qint64 in, qint64 out) {
    return {n, [](auto& s, qint64 v) { s.pdfImageExportDPI = v; },
            [](const auto& s) { return std::optional<qint64>(s.effectivePDFImageDPI()); }, in, out};
}

// The cases at a bound and one above it, such as 64 and 65 or 72 and 73, show that the lower limit
// is itself allowed and that values just past it are passed on unchanged.
INSTANTIATE_TEST_SUITE_P(
    Accessors, MediaAdvancedSettingsEffective,
    testing::Values(quality("qualityZero", 0, std::nullopt), quality("qualityNegative", -5, std::nullopt),
                    quality("qualityTen", 10, 20), quality("qualityInside", 55, 55), quality("qualityAbove", 150, 100),
                    crf("crfNegative", -3, std::nullopt), crf("crfFive", 5, 14), crf("crfUpper", 45, 45),
                    crf("crfAbove", 60, 45), bitrate("bitrateZero", 0, 64), bitrate("bitrateLower", 64, 64),
                    bitrate("bitrateJustAbove", 65, 65), bitrate("bitrateAbove", 500, 320),
                    rate("rateZero", 0, std::nullopt), rate("rateLow", 100, 8000), rate("rateCd", 44100, 44100),
                    rate("rateHigh", 384000, 192000), convertRate("convertRateZero", 0, std::nullopt),
                    convertRate("convertRateLow", 100, 8000), convertRate("convertRateCd", 44100, 44100),
                    convertRate("convertRateHigh", 384000, 192000), dpi("dpiZero", 0, 72), dpi("dpiLower", 72, 72),
                    dpi("dpiJustAbove", 73, 73), dpi("dpiAbove", 1200, 600)),
    [](const testing::TestParamInfo<EffectiveCase>& info) { return std::string(info.param.name); });

}  // namespace
