/*
 * Checks the text rules that smart sorting uses to judge file names, from single characters up to
 * whole decisions. Folding and normalising come first, since keyword variants, tokens and matching
 * are expected to work on text without case, accents or separators. Tables then run keyword
 * matching and the icon-size and date-stamp tests along two routes each, which must agree. The
 * last three tables feed a file name and its extension to the image, video and music detectors,
 * and many of their rows settle which rule wins when several could apply.
 */
#include "Velmoras/model/smartsort/SmartSortImageSubtype.h"
#include "Velmoras/model/smartsort/SmartSortMusicSubtype.h"
#include "Velmoras/model/smartsort/SmartSortRegex.h"
#include "Velmoras/model/smartsort/SmartSortText.h"
#include "Velmoras/model/smartsort/SmartSortVideoSubtype.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Folding only removes case and accents, so "ca_va 2024!" keeps its underscore and exclamation
// mark. Normalising goes further: separators and punctuation become spaces, runs of them shrink to
// one, and the ends are trimmed.
TEST(SmartSortTextTest, FoldingAndNormalisation) {
    EXPECT_EQ(smartSortFolded(u"Relevé"_s), u"releve"_s);
    EXPECT_EQ(smartSortFolded(u"Écran"_s), u"ecran"_s);
    EXPECT_EQ(smartSortFolded(u"E\u0301cran"_s), u"ecran"_s);  // decomposed input
    EXPECT_EQ(smartSortFolded(u"Ça_va 2024!"_s), u"ca_va 2024!"_s);
    EXPECT_EQ(smartSortNormalizedText(u"  Bon_de-Commande.PDF  "_s), u"bon de commande pdf"_s);
    // The typographic and the straight apostrophe both split words, so "l’école d'été" gives four
    // words.
    EXPECT_EQ(smartSortNormalizedText(u"l’école d'été"_s), u"l ecole d ete"_s);
    EXPECT_EQ(smartSortNormalizedText(u""_s), u""_s);
    EXPECT_EQ(smartSortNormalizedText(u"Facture_EDF-mars.2024 l’été"_s), u"facture edf mars 2024 l ete"_s);
    // Backslash, slash, a pair of tabs and a no-break space each end up as one plain space.
    EXPECT_EQ(smartSortNormalizedText(u"a\\b/c\t\td\u00A0e"_s), u"a b c d e"_s);
    // Text made only of separators normalises to nothing, so callers must expect an empty result
    // from non-empty input.
    EXPECT_EQ(smartSortNormalizedText(u"__--__"_s), u""_s);
}

// Plain ASCII takes a short way; the rest goes through the full case mapping, composed.
TEST(SmartSortTextTest, CaseMappingOfAsciiAndBeyond) {
    EXPECT_EQ(smartSortUppercased(u"img_4821 [v2].Png"_s), u"IMG_4821 [V2].PNG"_s);
    // The backtick and the opening brace sit just outside a to z in ASCII. A range check off by
    // one would turn them into "@" and "[".
    EXPECT_EQ(smartSortUppercased(u"@`{~"_s), u"@`{~"_s);
    // Upper-casing can lengthen text: the six letters of "straße" become seven, so a result can't
    // be written over its input character by character.
    EXPECT_EQ(smartSortUppercased(u"straße"_s), u"STRASSE"_s);
    // The single "fi" ligature becomes two letters, and each e followed by a combining accent
    // comes out as one composed É.
    EXPECT_EQ(smartSortUppercased(u"\uFB01le e\u0301te\u0301"_s), u"FILE \u00C9T\u00C9"_s);
    EXPECT_EQ(smartSortLowercased(u"IMG_4821 [V2].PNG"_s), u"img_4821 [v2].png"_s);
    // Lower-casing composes too: E followed by a combining accent comes back as the single
    // character é.
    EXPECT_EQ(smartSortLowercased(u"\u00C9T\u00C9 E\u0301"_s), u"\u00E9t\u00E9 \u00E9"_s);
}

TEST(SmartSortTextTest, CharacterCountsAreGraphemes) {
    EXPECT_EQ(smartSortCharacterCount(u"abc"), 3);
    EXPECT_EQ(smartSortCharacterCount(u"e\u0301t\u00e9"), 3);
    EXPECT_EQ(smartSortCharacterCount(u"e\u0301"), 1);
    // Three emoji joined by two zero-width joiners take eight UTF-16 units but count as one
    // character, so QString::size() can't stand in for this function.
    EXPECT_EQ(smartSortCharacterCount(u"\U0001F468\u200D\U0001F469\u200D\U0001F467"), 1);
    EXPECT_EQ(smartSortCharacterCount(u""), 0);
}

TEST(SmartSortTextTest, VariantsAndTokens) {
    // Variants cover the normalised phrase, the same without spaces, and the English equivalents
    // in both of those forms. This is how a French keyword finds an English file name.
    const QStringList variants = smartSortKeywordVariants(u"Bon de livraison"_s);
    EXPECT_TRUE(variants.contains(u"bon de livraison"_s));
    EXPECT_TRUE(variants.contains(u"bondelivraison"_s));
    EXPECT_TRUE(variants.contains(u"delivery note"_s));
    EXPECT_TRUE(variants.contains(u"deliveryslip"_s));
    // Nothing remains of this keyword after normalising, so it yields no variants that could match
    // by accident.
    EXPECT_TRUE(smartSortKeywordVariants(u" _ "_s).isEmpty());
    // Short words don't become tokens: "de" is dropped here, "d" in the next check, and "pv"
    // leaves no token at all.
    EXPECT_EQ(smartSortKeywordTokens(u"Contrat de travail"_s), (QStringList{u"contrat"_s, u"travail"_s}));
    EXPECT_EQ(smartSortKeywordTokens(u"avis d'échéance"_s), (QStringList{u"avis"_s, u"echeance"_s}));
    EXPECT_TRUE(smartSortKeywordTokens(u"pv"_s).isEmpty());
    const QStringList forms = smartSortTextVariants(u"Mon Fichier_2024"_s);
    EXPECT_EQ(forms.size(), 3);
    EXPECT_TRUE(forms.contains(u"monfichier2024"_s));
    // The forms of "abc" are all the same, and duplicates are dropped.
    EXPECT_EQ(smartSortTextVariants(u"abc"_s), QStringList{u"abc"_s});
}

struct MatchCase {
    // Becomes part of the test's name, so it has to be unique within its table and hold only
    // characters GoogleTest allows there.
    const char* name;
    QString text;
    QString keyword;
    bool expected;
};

class SmartSortKeywordMatchTest : public testing::TestWithParam<MatchCase> {};

// Runs each row along both routes: straight from the two strings, and through text and keyword
// prepared beforehand. A rule changed in only one of them shows up here.
TEST_P(SmartSortKeywordMatchTest, Matches) {
    const auto& c = GetParam();
    EXPECT_EQ(smartSortTextMatchesKeyword(c.text, c.keyword), c.expected);
    // The prepared forms give the same answer.
    EXPECT_EQ(smartSortMatches(smartSortPrepareText(c.text), smartSortPrepareKeyword(c.keyword)), c.expected);
}

// Two-letter keywords are searched for literally: "pv" is found inside "pvc-pipe" but not in
// "p-v", although dropping the hyphen would give "pv". "cv " keeps its trailing space, so "cv2024"
// fails and "mon cv 2024" passes. From three characters on, normalised forms count as well, so
// "scan_" is found in "myscan". When the phrase isn't found, its words may match one by one,
// translated if need be, but each must be present: "employment 2023" lacks the contract.
INSTANTIATE_TEST_SUITE_P(
    Table, SmartSortKeywordMatchTest,
    testing::Values(
        MatchCase{"normalisedPhrase", u"Facture-EDF_2024.pdf"_s, u"facture edf"_s, true},
        MatchCase{"englishPhrase", u"Delivery_Note_123"_s, u"bon de livraison"_s, true},
        MatchCase{"englishTokens", u"employment contract 2023"_s, u"contrat de travail"_s, true},
        MatchCase{"tokensNeedEveryWord", u"employment 2023"_s, u"contrat de travail"_s, false},
        MatchCase{"accentFolded", u"relevé"_s, u"releve"_s, true},
        MatchCase{"accentFoldedKeyword", u"releve_2024"_s, u"Relevé"_s, true},
        MatchCase{"shortLiteral", u"pv-reunion"_s, u"pv"_s, true},
        MatchCase{"shortLiteralInsideWord", u"pvc-pipe"_s, u"pv"_s, true},
        MatchCase{"shortNotNormalised", u"p-v"_s, u"pv"_s, false},
        MatchCase{"spaceFree", u"bondecommande.pdf"_s, u"bon de commande"_s, true},
        MatchCase{"separatorsInKeyword", u"myscan.pdf"_s, u"scan_"_s, true},
        MatchCase{"trailingSpaceLiteralOnly", u"cv2024.pdf"_s, u"cv "_s, false},
        MatchCase{"trailingSpaceLiteral", u"mon cv 2024.pdf"_s, u"cv "_s, true},
        MatchCase{"threeCharactersNormalised", u"releve-N26.pdf"_s, u"n26"_s, true},
        MatchCase{"emptyKeyword", u"anything"_s, u""_s, false},
        MatchCase{"emptyText", u""_s, u"facture"_s, false},
        MatchCase{"tokensInDifferentForms", u"proof of address"_s, u"justificatif domicile"_s, true},
        MatchCase{"wordTranslationWithSpaces", u"health-insurance card"_s, u"carte mutuelle"_s, true},
        MatchCase{"noMatch", u"holiday.jpg"_s, u"facture"_s, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SmartSortTextTest, ContainsAnyKeyword) {
    // An empty keyword list matches nothing, rather than everything.
    EXPECT_FALSE(smartSortContainsAnyKeyword(u"facture"_s, {}));
    EXPECT_TRUE(smartSortContainsAnyKeyword(u"facture"_s, {u"devis"_s, u"facture"_s}));
    EXPECT_FALSE(smartSortContainsAnyKeyword(u"facture"_s, {u"devis"_s}));
}

TEST(SmartSortTextTest, WebIcons) {
    EXPECT_TRUE(smartSortLooksLikeWebIcon(u"icon-192x192.png"_s, std::nullopt, std::nullopt));
    // The digits after the x run on to 1920, so 192x192 isn't a size of its own here.
    EXPECT_FALSE(smartSortLooksLikeWebIcon(u"logo192x1920.png"_s, std::nullopt, std::nullopt));
    EXPECT_TRUE(smartSortLooksLikeWebIcon(u"photo.png"_s, 180, 180));
    // Dimensions count only when both are known and equal; a width of 180 alone says nothing, and
    // 180 by 181 isn't square.
    EXPECT_FALSE(smartSortLooksLikeWebIcon(u"photo.png"_s, 180, std::nullopt));
    EXPECT_FALSE(smartSortLooksLikeWebIcon(u"photo.png"_s, 180, 181));
    EXPECT_TRUE(smartSortLooksLikeWebIcon(u"My Favicon.ico"_s, std::nullopt, std::nullopt));
    EXPECT_TRUE(smartSortLooksLikeWebIcon(u"APPLE-TOUCH-ICON.png"_s, std::nullopt, std::nullopt));
    EXPECT_TRUE(smartSortLooksLikeWebIcon(u"512X512.png"_s, std::nullopt, std::nullopt));
}

// The icon-size and date-stamp tests give what their patterns alone give, digits of other
// scripts and beyond the basic plane included.
struct PatternCase {
    const char* name;
    QString text;
    bool iconSize;
    bool dateStamp;
};

class SmartSortPatternTest : public ::testing::TestWithParam<PatternCase> {};

// The direct functions and the regular expressions must give the same answer for each row, so a
// change to a pattern's text needs the same change in the function beside it. The image and video
// date-stamp functions share one expected value.
TEST_P(SmartSortPatternTest, AgreesWithThePatterns) {
    const PatternCase& c = GetParam();
    const SmartSortRegex icon(smartSortIconSizePatternText(), SmartSortRegex::builtInTimeLimit);
    const SmartSortRegex date(smartSortDateStampPatternText(), SmartSortRegex::builtInTimeLimit);
    EXPECT_EQ(smartSortIconSizePatternMatches(c.text), c.iconSize);
    EXPECT_EQ(icon.findsMatch(c.text), c.iconSize);
    EXPECT_EQ(smartSortImageDateStampMatches(c.text), c.dateStamp);
    EXPECT_EQ(smartSortVideoDateStampMatches(c.text), c.dateStamp);
    EXPECT_EQ(date.findsMatch(c.text), c.dateStamp);
}

// An icon size must not touch further digits, and the x must be the ASCII letter in either case;
// the full-width one is refused. A date stamp needs ten digits, with separators allowed in
// between: "202401051" has nine and fails, while "2024-01-05.12" has 4 + 2 + 2 + 2 and passes.
// Digits of other scripts count, including mathematical ones that take two UTF-16 units each.
// Those read 2428252956, whose month would be 25, so the digits aren't checked against a calendar.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmartSortPatternTest,
    ::testing::Values(PatternCase{"IconSize", u"icon-192x192.png"_s, true, false},
                      PatternCase{"IconSizeInCapitals", u"APP_512X512"_s, true, false},
                      PatternCase{"IconSizeInsideANumber", u"logo192x1920"_s, false, false},
                      PatternCase{"IconSizeAlone", u"256x256"_s, true, false},
                      PatternCase{"IconSizeAtTheEnd", u"a_384X384"_s, true, false},
                      PatternCase{"IconSizeTooShort", u"84x384"_s, false, false},
                      PatternCase{"FullWidthLetter", u"512\uFF58512"_s, false, false},
                      PatternCase{"OtherIconSize", u"favicon-32x32"_s, false, false},
                      PatternCase{"PhoneStamp", u"IMG_20240105_123456.jpg"_s, false, true},
                      PatternCase{"CompactStamp", u"VID20240105120"_s, false, true},
                      PatternCase{"NineDigits", u"IMG_202401051"_s, false, false},
                      PatternCase{"SeparatorsAndTenDigits", u"2024-01-05.12"_s, false, true},
                      PatternCase{"ArabicIndicDigits", u"\u0662\u0660\u0662\u0664\u0660\u0661\u0660\u0665\u0661\u0662"_s, false, true},
                      PatternCase{"MathematicalDigits",
                                  QString::fromUcs4(U"\U0001D7D0\U0001D7D2\U0001D7D0\U0001D7D6\U0001D7D0\U0001D7D3"
                                                    U"\U0001D7D0\U0001D7D7\U0001D7D3\U0001D7D4"),
                                  false, true},
                      PatternCase{"NoDigits", u"holiday photos"_s, false, false}),
    [](const ::testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });

struct SubtypeCase {
    const char* name;
    QString fileName;
    QString extension;
    // Held as int so that one struct serves three tables with different enumerations; each test
    // casts it back to its own type.
    int expected;  // the enumerator
};

class SmartSortImageSubtypeTest : public testing::TestWithParam<SubtypeCase> {};
TEST_P(SmartSortImageSubtypeTest, Detects) {
    EXPECT_EQ(detectSmartSortImageSubtype(GetParam().fileName, GetParam().extension),
              static_cast<SmartSortImageSubtype>(GetParam().expected));
}
using I = SmartSortImageSubtype;
// A screenshot word wins over the rest, but it is recognised only with the straight apostrophe;
// with the typographic one the name falls through to its png extension and counts as downloaded.
// The camera prefix is found in lower case too. A date stamp makes a photo of a jpg but not of a
// png.
INSTANTIATE_TEST_SUITE_P(
    Table, SmartSortImageSubtypeTest,
    testing::Values(
        SubtypeCase{"screenshotBeforeDate", u"Screenshot 2024-01-05 at 10.00.00.png"_s, u"png"_s, int(I::screenshot)},
        SubtypeCase{"typographicApostropheIsNoScreenshotWord", u"Capture d’écran 2024.png"_s, u"png"_s, int(I::downloaded)},
        SubtypeCase{"frenchScreenshotStraight", u"Capture d'écran 2024.png"_s, u"png"_s, int(I::screenshot)},
        SubtypeCase{"rawExtension", u"IMG_4821.HEIC"_s, u"heic"_s, int(I::photo)},
        SubtypeCase{"prefixOnUpperCase", u"img_4821.png"_s, u"png"_s, int(I::photo)},
        SubtypeCase{"dateStampJpeg", u"20240315_143022.jpg"_s, u"jpg"_s, int(I::photo)},
        SubtypeCase{"dateStampPng", u"20240315_143022.png"_s, u"png"_s, int(I::downloaded)},
        SubtypeCase{"downloadedWebp", u"banner.webp"_s, u"webp"_s, int(I::downloaded)},
        SubtypeCase{"general", u"scan.tiff"_s, u"tiff"_s, int(I::general)}),
    [](const auto& info) { return std::string(info.param.name); });

class SmartSortVideoSubtypeTest : public testing::TestWithParam<SubtypeCase> {};
TEST_P(SmartSortVideoSubtypeTest, Detects) {
    EXPECT_EQ(detectSmartSortVideoSubtype(GetParam().fileName, GetParam().extension),
              static_cast<SmartSortVideoSubtype>(GetParam().expected));
}
using V = SmartSortVideoSubtype;
// A word in the name outranks the extension, so "trailer_final.mov" counts as downloaded.
// "VID-20240315-WA0001" stays general: only eight digits come before the letters, too few for a
// date stamp, and "VID-" isn't taken as a camera prefix.
INSTANTIATE_TEST_SUITE_P(
    Table, SmartSortVideoSubtypeTest,
    testing::Values(SubtypeCase{"wordsBeforeExtensions", u"trailer_final.mov"_s, u"mov"_s, int(V::downloaded)},
                    SubtypeCase{"downloadedExtension", u"clip.mkv"_s, u"mkv"_s, int(V::downloaded)},
                    SubtypeCase{"cameraPrefix", u"DJI_0042.MP4"_s, u"mp4"_s, int(V::filmed)},
                    SubtypeCase{"filmedExtension", u"holiday.mts"_s, u"mts"_s, int(V::filmed)},
                    SubtypeCase{"whatsappNameIsGeneral", u"VID-20240315-WA0001.mp4"_s, u"mp4"_s, int(V::general)},
                    SubtypeCase{"dateStamp", u"20240315_1430.mp4"_s, u"mp4"_s, int(V::filmed)},
                    SubtypeCase{"accentedDownload", u"Vidéo Téléchargée.mp4"_s, u"mp4"_s, int(V::downloaded)}),
    [](const auto& info) { return std::string(info.param.name); });

class SmartSortMusicSubtypeTest : public testing::TestWithParam<SubtypeCase> {};
TEST_P(SmartSortMusicSubtypeTest, Detects) {
    EXPECT_EQ(detectSmartSortMusicSubtype(GetParam().fileName, GetParam().extension),
              static_cast<SmartSortMusicSubtype>(GetParam().expected));
}
using M = SmartSortMusicSubtype;
// An m4a whose name starts with a number counts as a voice memo, even when that number looks like
// a track number as in "2 - Song", and the character ½ counts as a number as well. Without one,
// "Song.m4a" is music. For wav files the words in the name decide, with accents ignored as in
// "Mémo".
INSTANTIATE_TEST_SUITE_P(
    Table, SmartSortMusicSubtypeTest,
    testing::Values(SubtypeCase{"numberedM4a", u"20240315 143022.m4a"_s, u"m4a"_s, int(M::voiceMemo)},
                    SubtypeCase{"trackNumberM4a", u"2 - Song.m4a"_s, u"m4a"_s, int(M::voiceMemo)},
                    SubtypeCase{"fractionM4a", u"½ note.m4a"_s, u"m4a"_s, int(M::voiceMemo)},
                    SubtypeCase{"song", u"Song.m4a"_s, u"m4a"_s, int(M::music)},
                    SubtypeCase{"recording", u"rec_0001.wav"_s, u"wav"_s, int(M::recording)},
                    SubtypeCase{"voiceWord", u"Mémo 12.wav"_s, u"wav"_s, int(M::voiceMemo)},
                    SubtypeCase{"general", u"notes.amr"_s, u"amr"_s, int(M::general)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
