// The small rules of the review and settings screens: menu captions, percentages, badges and
// keywords.
#include "Velmoras/smartsort/review/SmartSortReviewTexts.h"
#include "Velmoras/smartsort/settings/SmartSortSettingsRules.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;
using namespace velmoras;
using P = SmartSortNamePrediction;

namespace {

// The home is handed to the functions under test, so the expected captions do not depend on the
// account running them.
const QString home = u"/home/al"_s;

// One row of the table below: a path, the language wanted and the caption expected for it.
struct ShortNameCase {
    const char* name;
    QString path;
    bool french;
    QString caption;
};

class FolderShortNameTest : public testing::TestWithParam<ShortNameCase> {};

// With the macOS layout, standard folders inside the home get a translated caption wherever the
// path ends below them. Other paths fall back to their last component, ignoring a trailing slash.
TEST_P(FolderShortNameTest, NamesTheFolder) {
    EXPECT_EQ(smartSortFolderShortName(GetParam().path, GetParam().french, home, HomeFolderLayout::macOS),
              GetParam().caption);
}

// The lambda turns each row's name into the test's name. GoogleTest wants those names unique and
// made of letters, digits and underscores, which is why they are written without spaces.
INSTANTIATE_TEST_SUITE_P(
    Folders, FolderShortNameTest,
    testing::Values(ShortNameCase{"InsideDocuments", u"/home/al/Documents/Banque"_s, false, u"Documents"_s},
                    ShortNameCase{"DocumentsOldIsAPlainPrefix", u"/home/al/DocumentsOld"_s, true, u"Documents"_s},
                    ShortNameCase{"MoviesInFrench", u"/home/al/Movies"_s, true, u"Vidéos"_s},
                    ShortNameCase{"MoviesInEnglish", u"/home/al/Movies"_s, false, u"Videos"_s},
                    ShortNameCase{"DownloadsInFrench", u"/home/al/Downloads/x"_s, true, u"Téléchargements"_s},
                    ShortNameCase{"OtherVolume", u"/media/usb/Archive"_s, false, u"Archive"_s},
                    ShortNameCase{"TrailingSlash", u"/media/usb/Archive/"_s, false, u"Archive"_s},
                    ShortNameCase{"Root", u"/"_s, false, u"/"_s},
                    ShortNameCase{"Empty", QString(), false, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

// A home whose user folders xdg-user-dir names: English ones, a French one, one left out.
class UserFolderShortNameTest : public testing::Test {
protected:
    // Writes the user folder settings that the xdg layout reads. A failed assertion here is fatal,
    // so the test body does not run without the file.
    void SetUp() override {
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        // With the variable unset, the path built below would point at the root of the file
        // system.
        ASSERT_TRUE(config.startsWith(u'/'));
        file_ = config + u"/user-dirs.dirs"_s;
        ASSERT_FALSE(QFileInfo::exists(file_));
        QDir().mkpath(config);
        // The local QFile closes when SetUp returns, so the text is on disk before the test body
        // asks for a caption.
        QFile out(file_);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // $HOME stands for the home passed to the function, so the pictures folder here is
        // /home/al/Images. Documents and videos get no line.
        out.write("XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
                  "XDG_PICTURES_DIR=\"$HOME/Images\"\nXDG_MUSIC_DIR=\"$HOME\"\n");
    }
    void TearDown() override { QFile::remove(file_); }
    QString file_;
};

TEST_F(UserFolderShortNameTest, NamesTheUserFolderAsItIsOnDisk) {
    // Fixes the home and the xdg layout, so the checks below differ by path and language alone.
    const auto caption = [](const QString& path, bool french) {
        return smartSortFolderShortName(path, french, home, HomeFolderLayout::xdg);
    };
    // French is asked for, yet the caption stays "Desktop" and not "Bureau": in this layout the
    // name on disk wins over the translation.
    EXPECT_EQ(caption(u"/home/al/Desktop/SortFixture"_s, true), u"Desktop"_s);
    EXPECT_EQ(caption(u"/home/al/Downloads"_s, true), u"Downloads"_s);
    // The caption is the configured folder "Images", not the last component "2024", which shows
    // that the settings file was read.
    EXPECT_EQ(caption(u"/home/al/Images/2024"_s, false), u"Images"_s);
    // A folder that merely begins like a user folder is not inside it.
    EXPECT_EQ(caption(u"/home/al/DesktopOld/x"_s, true), u"x"_s);
    // Music is set to the home itself, so the default name stands.
    EXPECT_EQ(caption(u"/home/al/Music/Live"_s, true), u"Music"_s);
    EXPECT_EQ(caption(u"/media/usb/Archive"_s, true), u"Archive"_s);
}

TEST(PercentTest, TruncatesAndRefusesWhatIsNoConfidence) {
    // Truncation keeps 100% for a full confidence: 0.999 gives 99, where rounding would give 100.
    EXPECT_EQ(smartSortTruncatedPercent(0.999), 99);
    EXPECT_EQ(smartSortTruncatedPercent(1.0), 100);
    EXPECT_EQ(smartSortTruncatedPercent(0.0), 0);
    EXPECT_EQ(smartSortTruncatedPercent(0.876), 87);
    EXPECT_EQ(smartSortTruncatedPercent(0.29), 28);  // the double product is 28.999…
    EXPECT_EQ(smartSortTruncatedPercent(std::nan("")), std::nullopt);
    EXPECT_EQ(smartSortTruncatedPercent(std::numeric_limits<double>::infinity()), std::nullopt);
    // Finite, but a hundred times this fits no integer type, and converting such a double is
    // undefined in C++. It has to be refused before the conversion.
    EXPECT_EQ(smartSortTruncatedPercent(1e300), std::nullopt);
    EXPECT_EQ(smartSortTruncatedPercent(-0.5), std::nullopt);
}

TEST(PredictionBadgeHelpTest, NamesSourcePercentAndReason) {
    SmartSortFileItem item;
    // Without a decision the help is the label alone, with no separators left over.
    EXPECT_EQ(smartSortPredictionBadgeHelp(item, u"Factures"_s), u"Factures"_s);
    item.classificationDecision = SmartSortClassificationDecision{P::invoices, 0.999, u"kw:facture"_s,
                                                                  SmartSortClassificationSource::keywordScore, {}};
    EXPECT_EQ(smartSortPredictionBadgeHelp(item, u"Factures"_s), u"Factures • keywordScore • 99% • kw:facture"_s);
    // A choice made by the user counts as certain, hence the 100%, and has its own source and
    // reason.
    item.classificationDecision = SmartSortClassificationDecision::userRequalified(P::quotes);
    EXPECT_EQ(smartSortPredictionBadgeHelp(item, u"Devis"_s), u"Devis • userOverride • 100% • user-requalified"_s);
}

// Pins the size, both ends and the kinds of the menu's list, so adding a prediction to it means
// updating the numbers here.
TEST(MenuPredictionsTest, FortyOneEntriesWithTheirKind) {
    const auto& listed = smartSortListedPredictions();
    EXPECT_EQ(listed.size(), 41);
    EXPECT_FALSE(listed.contains(P::photosByDate));
    EXPECT_FALSE(listed.contains(P::manualSort));
    EXPECT_EQ(listed.first(), P::bankStatements);
    EXPECT_EQ(listed.last(), P::softwareInstallers);
    int categories = 0;
    for (const auto p : listed) categories += smartSortIsCategoryKindPrediction(p) ? 1 : 0;
    // The other 29 of the 41 entries are not of the category kind; invoices, below, is captioned
    // "Documents" in French.
    EXPECT_EQ(categories, 12);
    EXPECT_EQ(smartSortPredictionKindCaption(P::screenshots, true), u"Catégorie"_s);
    EXPECT_EQ(smartSortPredictionKindCaption(P::screenshots, false), u"Category"_s);
    EXPECT_EQ(smartSortPredictionKindCaption(P::invoices, true), u"Documents"_s);
}

struct KindCase {
    const char* name;
    SmartSortFileItem item;
    QStringList englishBadges;
};

// Builds an item with just the fields the badges look at. An empty argument leaves that subtype
// unset.
SmartSortFileItem kindItem(std::optional<SmartSortImageSubtype> image, std::optional<SmartSortVideoSubtype> video,
                           std::optional<SmartSortMusicSubtype> music, std::optional<P> prediction = std::nullopt) {
    SmartSortFileItem item;
    item.imageSubtype = image;
    item.videoSubtype = video;
    item.musicSubtype = music;
    item.semanticPrediction = prediction;
    return item;
}

class KindBadgeTest : public testing::TestWithParam<KindCase> {};

// Asks all three badge functions about the same item and gathers what they return in the order
// image, video, audio. A row with one badge therefore also proves that the other two functions
// stay silent.
TEST_P(KindBadgeTest, ShowsOnlyTheKindsThatHaveABadge) {
    QStringList badges;
    for (const auto& b : {smartSortImageKindBadge(GetParam().item, false), smartSortVideoKindBadge(GetParam().item, false),
                          smartSortAudioKindBadge(GetParam().item, false)})
        if (b) badges.append(b->text);
    EXPECT_EQ(badges, GetParam().englishBadges);
}

// The general subtype is treated unevenly: a general image still gets a badge, while general video
// and general audio get none.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KindBadgeTest,
    testing::Values(
        KindCase{"Photo", kindItem(SmartSortImageSubtype::photo, {}, {}), {u"Photo"_s}},
        KindCase{"GeneralImage", kindItem(SmartSortImageSubtype::general, {}, {}), {u"Image"_s}},
        // A screenshot with a prediction shows the prediction badge instead.
        KindCase{"ImageWithPrediction", kindItem(SmartSortImageSubtype::screenshot, {}, {}, P::screenshots), {}},
        KindCase{"FilmedVideo", kindItem({}, SmartSortVideoSubtype::filmed, {}), {u"Filmed Video"_s}},
        KindCase{"GeneralVideo", kindItem({}, SmartSortVideoSubtype::general, {}), {}},
        KindCase{"VoiceMemo", kindItem({}, {}, SmartSortMusicSubtype::voiceMemo), {u"Voice Memo"_s}},
        KindCase{"GeneralAudio", kindItem({}, {}, SmartSortMusicSubtype::general), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The badge carries its colour text apart from the shown text. Keeping that text French in both
// languages stops a colour derived from it from changing with the language.
TEST(KindBadgeColorTest, ComesFromTheFrenchTextInBothLanguages) {
    const auto item = kindItem(SmartSortImageSubtype::screenshot, {}, {});
    EXPECT_EQ(smartSortImageKindBadge(item, false)->text, u"Screenshot"_s);
    EXPECT_EQ(smartSortImageKindBadge(item, false)->colorText, u"Capture d'écran"_s);
    EXPECT_EQ(smartSortImageKindBadge(item, true)->colorText, u"Capture d'écran"_s);
}

struct KeywordCase {
    const char* name;
    QString typed;
    QString kept;
};

class KeywordTrimTest : public testing::TestWithParam<KeywordCase> {};

// QString::trimmed() would not do here, as it also strips line breaks and the row ending in a
// newline expects its newline back.
TEST_P(KeywordTrimTest, DropsOnlySpacesAndTabsAround) { EXPECT_EQ(smartSortTrimmedKeyword(GetParam().typed), GetParam().kept); }

// A keyword of blanks alone ends up empty. Qt treats a null and an empty QString as equal, so
// QString() matches either.
INSTANTIATE_TEST_SUITE_P(Keywords, KeywordTrimTest,
                         testing::Values(KeywordCase{"Spaces", u"  EDF  "_s, u"EDF"_s},
                                         KeywordCase{"Tabs", u"\tfacture\t"_s, u"facture"_s},
                                         KeywordCase{"InnerSpaceKept", u" bon de commande "_s, u"bon de commande"_s},
                                         KeywordCase{"NewlineKept", u"edf\n"_s, u"edf\n"_s},
                                         KeywordCase{"OnlyBlanks", u" \t "_s, QString()}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
