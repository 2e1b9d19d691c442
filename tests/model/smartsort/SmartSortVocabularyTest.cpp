/*
 * Pins down the fixed vocabulary used to sort files: extension lookups, raw enum strings,
 * destination folders and titles in two languages, icons, and the JSON form of name predictions. A
 * parameterised table drives the extension lookups, and the other tests call free functions on the
 * enums directly. Localised names follow appLanguageDefaultsKey in the shared
 * SettingsStore::standard(), and a change there shows in the next call. A value written by one
 * test can still be there for the next, so a check whose result depends on the language sets it
 * first.
 */
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/model/smartsort/SmartSortFileCategory.h"
#include "Velmoras/model/smartsort/SmartSortImageSubtype.h"
#include "Velmoras/model/smartsort/SmartSortNamePrediction.h"
#include "Velmoras/model/smartsort/SmartSortVideoSubtype.h"
#include "Velmoras/platform/SettingsStore.h"

#include <QDir>
#include <QJsonValue>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// The name doubles as the test's suffix and its failure message, so it must be unique in the table
// and hold just letters, digits or underscores, as GoogleTest requires.
struct ExtensionCase {
    const char* name;
    QString extension;
    SmartSortFileCategory expected;
};

class SmartSortExtensionTest : public testing::TestWithParam<ExtensionCase> {};

// Case is ignored, so "JPG" maps like "jpg", but the text is not cleaned up: ".pdf" with its dot
// and "pdf " with its space both fall through to `other`.
TEST_P(SmartSortExtensionTest, MapsToCategory) {
    EXPECT_EQ(smartSortCategoryForExtension(GetParam().extension), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SmartSortExtensionTest,
    testing::Values(ExtensionCase{"upperJpg", u"JPG"_s, SmartSortFileCategory::images},
                    ExtensionCase{"mixedMp3", u"Mp3"_s, SmartSortFileCategory::music},
                    ExtensionCase{"tsIsVideo", u"ts"_s, SmartSortFileCategory::videos},
                    ExtensionCase{"modIsMusic", u"mod"_s, SmartSortFileCategory::music},
                    ExtensionCase{"rbIsCode", u"rb"_s, SmartSortFileCategory::code},
                    ExtensionCase{"svgIsImage", u"svg"_s, SmartSortFileCategory::images},
                    ExtensionCase{"hdrIsImage", u"hdr"_s, SmartSortFileCategory::images},
                    ExtensionCase{"exrIsImage", u"exr"_s, SmartSortFileCategory::images},
                    ExtensionCase{"gzIsArchive", u"gz"_s, SmartSortFileCategory::archives},
                    ExtensionCase{"pdfIsDocument", u"pdf"_s, SmartSortFileCategory::documents},
                    ExtensionCase{"ttfIsFont", u"TTF"_s, SmartSortFileCategory::fonts},
                    ExtensionCase{"blendIs3D", u"blend"_s, SmartSortFileCategory::design3D},
                    ExtensionCase{"epubIsBook", u"epub"_s, SmartSortFileCategory::ebooks},
                    ExtensionCase{"empty", u""_s, SmartSortFileCategory::other},
                    ExtensionCase{"unknown", u"xyz"_s, SmartSortFileCategory::other},
                    ExtensionCase{"leadingDotKept", u".pdf"_s, SmartSortFileCategory::other},
                    ExtensionCase{"notTrimmed", u"pdf "_s, SmartSortFileCategory::other}),
    [](const auto& info) { return std::string(info.param.name); });

// The sizes add up to 482 while the lookup table has 476 keys. The difference of six comes from
// extensions declared more than once, which collapse into one key. Adding an extension means
// updating its category's size here, and the table size too if the key is new.
TEST(SmartSortFileCategoryTest, ExtensionSetsHaveTheirDeclaredSizes) {
    const std::pair<SmartSortFileCategory, qsizetype> sizes[] = {
        {SmartSortFileCategory::images, 66},   {SmartSortFileCategory::videos, 41}, {SmartSortFileCategory::music, 46},
        {SmartSortFileCategory::documents, 69}, {SmartSortFileCategory::archives, 48}, {SmartSortFileCategory::code, 110},
        {SmartSortFileCategory::fonts, 19},    {SmartSortFileCategory::design3D, 62}, {SmartSortFileCategory::ebooks, 21},
        {SmartSortFileCategory::other, 0}};
    for (const auto& [category, size] : sizes) {
        EXPECT_EQ(extensions(category).size(), size) << rawValue(category).toStdString();
        // The declared list and the set must agree in size, so an entry lost between the two shows
        // up here.
        EXPECT_EQ(static_cast<qsizetype>(smartSortDeclaredExtensions(category).size()), size);
    }
    EXPECT_EQ(smartSortExtensionTableSize(), 476);
    // Every key maps to a category whose set holds it; `other` never comes from the table.
    for (const auto category : allCases<SmartSortFileCategory>())
        for (const QString& e : extensions(category)) {
            // The result is not compared with `category`, because an extension held by two sets
            // can map to just one of them. Membership in the mapped set is what must hold.
            const auto mapped = smartSortCategoryForExtension(e);
            EXPECT_NE(mapped, SmartSortFileCategory::other);
            EXPECT_TRUE(extensions(mapped).contains(e)) << e.toStdString();
        }
}

// Raw strings are the French titles, matched with their accents whatever the language setting:
// "Videos" is refused where "Vidéos" is accepted.
TEST(SmartSortFileCategoryTest, RawValuesAreExact) {
    EXPECT_EQ(fromRaw<SmartSortFileCategory>(u"Videos"), std::nullopt);
    EXPECT_EQ(fromRaw<SmartSortFileCategory>(u"Vidéos"), SmartSortFileCategory::videos);
    EXPECT_EQ(fromRaw<SmartSortFileCategory>(u"À trier"), SmartSortFileCategory::other);
    EXPECT_EQ(caseCount<SmartSortFileCategory>(), 10u);
}

// The language changes the last folder alone: Documents and Pictures keep their English names in
// French. Images go straight into Pictures, without a folder of their own.
TEST(SmartSortFileCategoryTest, DestinationsFollowTheLanguage) {
    const QString home = QDir::homePath();
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"english"_s);
    EXPECT_EQ(destinationPath(SmartSortFileCategory::fonts), home + u"/Documents/Fonts"_s);
    EXPECT_EQ(destinationPath(SmartSortFileCategory::other), home + u"/Documents/Manual Sort"_s);
    EXPECT_EQ(localizedTitle(SmartSortFileCategory::other), u"Unsorted"_s);
    EXPECT_EQ(localizedFolderName(SmartSortNamePrediction::cvResume), u"CV & Applications"_s);
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"french"_s);
    EXPECT_EQ(destinationPath(SmartSortFileCategory::fonts), home + u"/Documents/Polices"_s);
    EXPECT_EQ(destinationPath(SmartSortFileCategory::other), home + u"/Documents/À trier manuellement"_s);
    EXPECT_EQ(destinationPath(SmartSortFileCategory::images), home + u"/Pictures"_s);
    EXPECT_EQ(localizedFolderName(SmartSortNamePrediction::purchaseOrders), u"Bons de commande"_s);
    EXPECT_EQ(folderName(SmartSortImageSubtype::screenshot), u"Captures d'écran"_s);
}

TEST(SmartSortFileCategoryTest, ColoursAndIcons) {
    EXPECT_EQ(color(SmartSortFileCategory::images), AccentColor::system(SystemColor::blue));
    EXPECT_EQ(color(SmartSortFileCategory::other), AccentColor::system(SystemColor::gray));
    EXPECT_EQ(iconName(SmartSortFileCategory::images), u"photo.on.rectangle.angled"_s);
    // A symbol the icon set lacks gives its listed replacement.
    EXPECT_EQ(iconName(SmartSortFileCategory::other), u"questionmark.folder"_s);
    for (const auto c : allCases<SmartSortFileCategory>()) EXPECT_FALSE(iconName(c).isEmpty());
}

// A `general` subtype has no folder name, which is nullopt and not an empty string. "Photos" reads
// the same in both languages, so its first check can run before the language is set.
TEST(SmartSortFileCategoryTest, SubtypeFolders) {
    EXPECT_EQ(folderName(SmartSortImageSubtype::general), std::nullopt);
    EXPECT_EQ(folderName(SmartSortVideoSubtype::general), std::nullopt);
    EXPECT_EQ(folderName(SmartSortImageSubtype::photo), u"Photos"_s);
    SettingsStore::standard().setString(appLanguageDefaultsKey, u"french"_s);
    EXPECT_EQ(folderName(SmartSortImageSubtype::photo), u"Photos"_s);
    EXPECT_EQ(folderName(SmartSortVideoSubtype::filmed), u"Vidéos filmées"_s);
}

TEST(SmartSortNamePredictionTest, CasesAndJson) {
    const auto all = allCases<SmartSortNamePrediction>();
    // This must stop the test on failure, since front() and back() below are undefined on an empty
    // list.
    ASSERT_EQ(all.size(), 43u);
    EXPECT_EQ(all.front(), SmartSortNamePrediction::bankStatements);
    EXPECT_EQ(all.back(), SmartSortNamePrediction::manualSort);
    EXPECT_EQ(smartSortNamePredictionFromJson(QJsonValue(u"Bons de commande & Devis"_s)),
              SmartSortNamePrediction::purchaseOrders);
    QString error;
    // The localised folder name is not a raw value: the JSON form needs the full "Bons de commande
    // & Devis". The error pointer is optional, and the calls around this one leave it out.
    EXPECT_EQ(smartSortNamePredictionFromJson(QJsonValue(u"Bons de commande"_s), &error), std::nullopt);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(smartSortNamePredictionFromJson(QJsonValue(3)), std::nullopt);
    EXPECT_EQ(toJson(SmartSortNamePrediction::invoices), QJsonValue(u"Factures"_s));
}

}  // namespace
