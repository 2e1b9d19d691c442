/*
 * Pins the exact texts the media enumerations read and write, and what is derived from a case:
 * encoder words, Ghostscript arguments, titles, icon names and file extensions. Raw values run
 * through one table row per enumeration, where a template hides the enum type behind two closures
 * so that the same pair of parameterised tests serves them all. Plain tests then cover near
 * misses, JSON fields and the cases that depart from the general rule. The title tests write the
 * interface language to the shared settings store right before each reading, so those steps have
 * to stay in order.
 */
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/model/JsonCoding.h"
#include "Velmoras/model/SymbolCatalog.h"
#include "Velmoras/model/media/MediaAssetType.h"
#include "Velmoras/model/media/MediaAudioCodecForVideo.h"
#include "Velmoras/model/media/MediaAudioVBRMode.h"
#include "Velmoras/model/media/MediaCompressionBoostLevel.h"
#include "Velmoras/model/media/MediaGIFQualityPreset.h"
#include "Velmoras/model/media/MediaImageChromaSubsampling.h"
#include "Velmoras/model/media/MediaManualResultKind.h"
#include "Velmoras/model/media/MediaOperationMode.h"
#include "Velmoras/model/media/MediaOptimizationTargetFormat.h"
#include "Velmoras/model/media/MediaPDFColorStrategy.h"
#include "Velmoras/model/media/MediaQualityPreset.h"
#include "Velmoras/model/media/MediaQueueItemState.h"
#include "Velmoras/model/media/MediaScanFolderPreset.h"
#include "Velmoras/model/media/MediaSubtitleEmbedMode.h"
#include "Velmoras/model/media/MediaSubtitleHorizontalAlignment.h"
#include "Velmoras/model/media/MediaSubtitleVerticalPosition.h"
#include "Velmoras/model/media/MediaVideoCodec.h"
#include "Velmoras/model/media/MediaVideoEncodingPreset.h"
#include "Velmoras/model/media/MediaVideoTuning.h"
#include "Velmoras/model/media/MediaVideoURLOutputKind.h"
#include "Velmoras/platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// One enumeration seen through its raw values: the raw value of every case in declaration
// order, and a round trip of a text through fromRaw (the raw value back, or nothing).
struct EnumTable {
    const char* name;
    // Written by hand rather than derived from the enum, so adding, renaming or reordering a case
    // fails until its row is edited too.
    QStringList expectedRaws;
    std::function<QStringList()> raws;
    std::function<std::optional<QString>(const QString&)> roundTrip;
};

// Builds one row for E. Both lambdas capture nothing because E is fixed at compile time, which is
// what lets rows for unrelated enums share the single type EnumTable.
template <RawEnum E>
EnumTable table(const char* name, QStringList expected) {
    return EnumTable{name, std::move(expected),
                     [] {
                         QStringList out;
                         for (E e : allCases<E>()) out.append(rawValue(e));
                         return out;
                     },
                     [](const QString& text) -> std::optional<QString> {
                         const std::optional<E> e = fromRaw<E>(text);
                         // A text that names no case ends here. For the others the answer is read
                         // back from the enum value, so a fromRaw that picked the wrong case shows
                         // up as a different text.
                         if (!e) return std::nullopt;
                         return rawValue(*e);
                     }};
}

// Splits at each single blank and keeps empty parts, so a doubled blank would add an empty word
// and fail the row. Where a list runs over two literals, the first must end in a blank: "avi "
// followed by "mp3" gives two words, while "avi" followed by "mp3" would give "avimp3".
QStringList words(const char* text) {
    return QString::fromUtf8(text).split(u' ');
}

class MediaEnumerationRawValues : public testing::TestWithParam<EnumTable> {};

TEST_P(MediaEnumerationRawValues, ListExactlyTheCaseNamesInOrder) {
    const EnumTable& t = GetParam();
    // Comparing whole lists checks the number, the spelling and the order of the cases at once.
    EXPECT_EQ(t.raws(), t.expectedRaws);
}

TEST_P(MediaEnumerationRawValues, ReadBackOnlyOnAnExactMatch) {
    const EnumTable& t = GetParam();
    for (const QString& raw : t.expectedRaws) {
        EXPECT_EQ(t.roundTrip(raw), raw);
        // This relies on each raw value holding at least one lower-case letter. "h264" becomes
        // "H264" and must be refused, but a purely numeric raw value would equal its upper-case
        // form and fail here.
        EXPECT_EQ(t.roundTrip(raw.toUpper()), std::nullopt) << qPrintable(raw);
        // The blanks before and after show that fromRaw does not trim its input.
        EXPECT_EQ(t.roundTrip(u' ' + raw), std::nullopt) << qPrintable(raw);
        EXPECT_EQ(t.roundTrip(raw + u' '), std::nullopt) << qPrintable(raw);
    }
    // A null string stands for missing text and must not fall back to a first or default case. The
    // next check asks the same of an unfamiliar word, so an enum that gains a case called
    // "unknown" would fail there.
    EXPECT_EQ(t.roundTrip(QString()), std::nullopt);
    EXPECT_EQ(t.roundTrip(u"unknown"_s), std::nullopt);
}

// The first argument of each row becomes the suffix of its test name through the lambda at the
// end. GoogleTest needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    AllMediaEnumerations, MediaEnumerationRawValues,
    testing::Values(
        table<MediaOperationMode>("operationMode", words("compress convert")),
        table<MediaVideoURLOutputKind>("videoURLOutputKind", words("video audio")),
        table<MediaManualResultKind>("manualResultKind", words("gifStudio iconComposer")),
        table<MediaGIFQualityPreset>("gifQualityPreset", words("light balanced quality")),
        table<MediaSubtitleEmbedMode>("subtitleEmbedMode", words("soft burnIn")),
        table<MediaSubtitleVerticalPosition>("subtitleVerticalPosition", words("top center bottom")),
        table<MediaSubtitleHorizontalAlignment>("subtitleHorizontalAlignment", words("leading center trailing")),
        table<MediaScanFolderPreset>("scanFolderPreset", words("images documents videos downloads desktop music")),
        table<MediaQualityPreset>("qualityPreset", words("high balanced aggressive custom")),
        table<MediaVideoEncodingPreset>("videoEncodingPreset", words("fast balanced quality")),
        table<MediaCompressionBoostLevel>("compressionBoostLevel", words("standard strong maximum")),
        table<MediaVideoCodec>("videoCodec", words("h264 h265 av1 vp9")),
        table<MediaVideoTuning>("videoTuning",
                                words("none film animation grain stillimage fastdecode zerolatency")),
        table<MediaAudioCodecForVideo>("audioCodecForVideo", words("aac opus ac3 mp3")),
        table<MediaAudioVBRMode>("audioVBRMode", words("cbr vbr")),
        table<MediaImageChromaSubsampling>("imageChromaSubsampling", words("yuv420 yuv422 yuv444")),
        table<MediaPDFColorStrategy>("pdfColorStrategy", words("color grayscale")),
        table<MediaAssetType>("assetType", words("image video audio pdf other")),
        table<MediaQueueItemState>("queueItemState", words("queued running paused done failed cancelled")),
        table<MediaOptimizationTargetFormat>(
            "targetFormat", words("keepOriginal jpg png heic webp avif tiff bmp gif mp4 mov mkv webm avi "
                                  "mp3 aac m4a wav flac ogg pdf doc docx rtf txt"))),
    [](const testing::TestParamInfo<EnumTable>& info) { return std::string(info.param.name); });

// Upper-casing in the table test cannot show every slip. "burnin" loses a capital and "stillImage"
// gains one, so these near misses would catch a comparison that ignores case in either direction.
TEST(MediaEnumerationsTest, LookalikeTextsNameNoCase) {
    EXPECT_EQ(fromRaw<MediaVideoCodec>(u"h264"), MediaVideoCodec::h264);
    EXPECT_EQ(fromRaw<MediaVideoCodec>(u"H264"), std::nullopt);
    EXPECT_EQ(fromRaw<MediaVideoCodec>(u" h264"), std::nullopt);
    EXPECT_EQ(fromRaw<MediaVideoCodec>(u""), std::nullopt);
    EXPECT_EQ(fromRaw<MediaSubtitleEmbedMode>(u"burnin"), std::nullopt);
    EXPECT_EQ(fromRaw<MediaSubtitleEmbedMode>(u"burnIn"), MediaSubtitleEmbedMode::burnIn);
    EXPECT_EQ(fromRaw<MediaVideoTuning>(u"stillImage"), std::nullopt);
    // Common aliases are not understood either: "jpeg" is no substitute for "jpg", and a leading
    // dot is not stripped from an extension.
    for (const char16_t* text : {u"jpeg", u"JPG", u"", u".jpg", u"keeporiginal"})
        EXPECT_EQ(fromRaw<MediaOptimizationTargetFormat>(text), std::nullopt);
}

// "center" belongs to two enums and "balanced" to three, so the text alone does not say which is
// meant. The template argument decides, and a caller has to name the type of the field it is
// reading.
TEST(MediaEnumerationsTest, SharedRawValuesDecodeByTheirFieldsType) {
    EXPECT_EQ(fromRaw<MediaSubtitleVerticalPosition>(u"center"), MediaSubtitleVerticalPosition::center);
    EXPECT_EQ(fromRaw<MediaSubtitleHorizontalAlignment>(u"center"), MediaSubtitleHorizontalAlignment::center);
    EXPECT_EQ(fromRaw<MediaGIFQualityPreset>(u"balanced"), MediaGIFQualityPreset::balanced);
    EXPECT_EQ(fromRaw<MediaQualityPreset>(u"balanced"), MediaQualityPreset::balanced);
    EXPECT_EQ(fromRaw<MediaVideoEncodingPreset>(u"balanced"), MediaVideoEncodingPreset::balanced);
}

TEST(MediaEnumerationsTest, JsonStringsDecodeExactlyAndOtherwiseFail) {
    // Each key is a different situation: a proper raw value, one with the wrong capital, a value
    // that is no string, and one written by rawJson so that writing and reading are checked
    // against each other.
    const QJsonObject o{{u"good"_s, u"grain"_s}, {u"capital"_s, u"Grain"_s}, {u"number"_s, 3},
                        {u"preset"_s, json::rawJson(MediaQualityPreset::aggressive)}};
    EXPECT_EQ(json::readRaw<MediaVideoTuning>(o, u"good"), MediaVideoTuning::grain);
    EXPECT_EQ(json::readRaw<MediaVideoTuning>(o, u"capital"), std::nullopt);
    EXPECT_EQ(json::readRaw<MediaVideoTuning>(o, u"number"), std::nullopt);
    // The case is stored as a bare string, not as a number or a nested object.
    EXPECT_EQ(o.value(u"preset"_s), QJsonValue(u"aggressive"_s));
    EXPECT_EQ(json::readRaw<MediaQualityPreset>(o, u"preset"), MediaQualityPreset::aggressive);
}

// These words differ from the raw values, so the raw value cannot stand in for them. "fast" is an
// x264 preset in its own right, and passing it would select a slower setting than "veryfast"
// without any error.
TEST(MediaEnumerationsTest, EncoderPresetWords) {
    EXPECT_EQ(ffmpegPreset(MediaVideoEncodingPreset::fast), u"veryfast"_s);
    EXPECT_EQ(ffmpegPreset(MediaVideoEncodingPreset::balanced), u"medium"_s);
    EXPECT_EQ(ffmpegPreset(MediaVideoEncodingPreset::quality), u"slow"_s);
}

TEST(MediaEnumerationsTest, TuneWordIsAbsentForNoneAndTheRawValueOtherwise) {
    // The raw value "none" must not come out as a tune word; an absent result tells the caller
    // that there is nothing to pass.
    EXPECT_EQ(ffmpegTune(MediaVideoTuning::none), std::nullopt);
    for (MediaVideoTuning t : allCases<MediaVideoTuning>()) {
        if (t != MediaVideoTuning::none) {
            EXPECT_EQ(ffmpegTune(t), rawValue(t));
        }
    }
    // The loop only compares two functions with each other, so one literal ties their shared
    // answer to a known word.
    EXPECT_EQ(ffmpegTune(MediaVideoTuning::zerolatency), u"zerolatency"_s);
}

TEST(MediaEnumerationsTest, GhostscriptArguments) {
    EXPECT_TRUE(ghostscriptArguments(MediaPDFColorStrategy::color).isEmpty());
    const QString gray = ghostscriptArguments(MediaPDFColorStrategy::grayscale);
    EXPECT_EQ(gray, u" -sColorConversionStrategy=Gray -sProcessColorModel=DeviceGray"_s);
    // Each of the two options takes 31 characters including its leading blank, which makes 62. The
    // count catches a stray or missing blank.
    EXPECT_EQ(gray.size(), 62);
    const QString line = u"gs -sDEVICE=pdfwrite"_s;
    // The result is appended to a command line without a separator. That is why the grayscale text
    // starts with a blank and the color text is empty, leaving the line unchanged.
    EXPECT_EQ(line + ghostscriptArguments(MediaPDFColorStrategy::color), line);
}

struct TitleCase {
    const char* name;
    // A closure instead of a finished string: the rows are built before the test body sets the
    // language, so the title has to be looked up later.
    std::function<QString()> title;
    QString french;
    QString english;
};

class MediaEnumerationTitles : public testing::TestWithParam<TitleCase> {};

TEST_P(MediaEnumerationTitles, FollowTheInterfaceLanguage) {
    const TitleCase& c = GetParam();
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"french"_s);
    EXPECT_EQ(c.title(), c.french);
    // Switching the language between two calls of the same closure shows that the title follows
    // the current setting and is not kept from the first call.
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
    EXPECT_EQ(c.title(), c.english);
}

// The value is captured by copy because the closure outlives this call. The captions go through
// fromUtf8 since some of them hold accented letters.
template <typename E>
TitleCase title(const char* name, E value, const char* french, const char* english) {
    return TitleCase{name, [value] { return localizedTitle(value); }, QString::fromUtf8(french),
                     QString::fromUtf8(english)};
}

// Captions are matched exactly, accents included. "Images", "Documents" and "Videos" read the same
// in both languages, so the language switch is shown by the other rows, such as "Bureau" and
// "Desktop".
INSTANTIATE_TEST_SUITE_P(
    Captions, MediaEnumerationTitles,
    testing::Values(
        title("tuningNone", MediaVideoTuning::none, "Aucun", "None"),
        title("tuningFilm", MediaVideoTuning::film, "Film / Cinéma", "Film / Cinema"),
        title("tuningAnimation", MediaVideoTuning::animation, "Animation / Dessin animé", "Animation / Cartoon"),
        title("tuningGrain", MediaVideoTuning::grain, "Grain / Bruit élevé", "Grain / High noise"),
        title("tuningStillImage", MediaVideoTuning::stillimage, "Image fixe", "Still image"),
        title("tuningFastDecode", MediaVideoTuning::fastdecode, "Décodage rapide", "Fast decode"),
        title("tuningZeroLatency", MediaVideoTuning::zerolatency, "Latence zéro (streaming)",
              "Zero latency (streaming)"),
        title("folderImages", MediaScanFolderPreset::images, "Images", "Images"),
        title("folderDocuments", MediaScanFolderPreset::documents, "Documents", "Documents"),
        title("folderVideosWithoutAccent", MediaScanFolderPreset::videos, "Videos", "Videos"),
        title("folderDownloadsWithoutAccent", MediaScanFolderPreset::downloads, "Telechargements", "Downloads"),
        title("folderDesktop", MediaScanFolderPreset::desktop, "Bureau", "Desktop"),
        title("folderMusic", MediaScanFolderPreset::music, "Musique", "Music")),
    [](const testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

TEST(MediaEnumerationsTest, ScanFolderSymbols) {
    const std::vector<std::pair<MediaScanFolderPreset, QString>> expected{
        {MediaScanFolderPreset::images, u"photo.on.rectangle.angled"_s},
        {MediaScanFolderPreset::documents, u"doc.text"_s},
        {MediaScanFolderPreset::videos, u"film.stack"_s},
        {MediaScanFolderPreset::downloads, u"arrow.down.circle"_s},
        {MediaScanFolderPreset::desktop, u"desktopcomputer"_s},
        {MediaScanFolderPreset::music, u"music.note"_s},
    };
    for (const auto& [preset, symbol] : expected) {
        EXPECT_EQ(preferredIconName(preset), symbol);
        // The preferred symbol differs from folder to folder, while the fallback is the same for
        // all six.
        EXPECT_EQ(fallbackIconName(preset), u"folder.fill"_s);
    }
}

TEST(MediaEnumerationsTest, ScanFolderIconsResolveAgainstTheAvailableSymbols) {
    {
        // "doc.text" is available and wins. "music.note" is not, so music takes the fallback
        // "folder.fill", even though "questionmark.circle" is on offer too.
        ScopedSymbolCatalog catalog({u"doc.text"_s, u"folder.fill"_s, u"questionmark.circle"_s});
        EXPECT_EQ(iconName(MediaScanFolderPreset::documents), u"doc.text"_s);
        EXPECT_EQ(iconName(MediaScanFolderPreset::music), u"folder.fill"_s);
    }
    {
        // Neither "desktopcomputer" nor "folder.fill" is available here, which leads to the last
        // resort, "circle". The braces end the first catalog's lifetime before this one is
        // created.
        ScopedSymbolCatalog catalog({u"circle"_s});
        EXPECT_EQ(iconName(MediaScanFolderPreset::desktop), u"circle"_s);
    }
}

TEST(MediaEnumerationsTest, TargetFormatExtensions) {
    // The count includes keepOriginal, so 24 formats have an extension of their own.
    EXPECT_EQ(caseCount<MediaOptimizationTargetFormat>(), 25u);
    EXPECT_EQ(allCases<MediaOptimizationTargetFormat>().front(), MediaOptimizationTargetFormat::keepOriginal);
    EXPECT_EQ(allCases<MediaOptimizationTargetFormat>().back(), MediaOptimizationTargetFormat::txt);
    // keepOriginal names no file type, so its raw text must not end up as an extension.
    EXPECT_EQ(outputExtension(MediaOptimizationTargetFormat::keepOriginal), std::nullopt);
    EXPECT_EQ(outputExtension(MediaOptimizationTargetFormat::docx), u"docx"_s);
    EXPECT_EQ(outputExtension(MediaOptimizationTargetFormat::jpg), u"jpg"_s);
    for (MediaOptimizationTargetFormat f : allCases<MediaOptimizationTargetFormat>()) {
        if (f != MediaOptimizationTargetFormat::keepOriginal) {
            EXPECT_EQ(outputExtension(f), rawValue(f));
        }
    }
}

}  // namespace
