/*
 * Checks how one of two given texts, French or English, is picked from the app language setting
 * and the system's preferred languages. Each test installs a scoped language list, writes the
 * setting into the shared standard store where it needs one, and then asks for the text. The exact
 * values "french" and "english" override the list, and with the other values tried the first
 * listed language decides. systemLocaleText goes by the list alone.
 */
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/PreferredLanguages.h"
#include "Velmoras/platform/SettingsStore.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct PickCase {
    const char* name;
    // With nullopt the test writes nothing, so such a case relies on the key being absent from the
    // store beforehand.
    std::optional<QString> setting;
    QStringList preferred;
    bool expectFrench;
};

class PickLocalizedTest : public testing::TestWithParam<PickCase> {};

TEST_P(PickLocalizedTest, ChoosesByLanguageRule) {
    const PickCase& c = GetParam();
    velmoras::ScopedPreferredLanguages languages(c.preferred);
    if (c.setting) velmoras::SettingsStore::standard().setString(velmoras::appLanguageDefaultsKey, *c.setting);
    const QString fr = QString::fromUtf8("Bonjour"), en = QString::fromUtf8("Hello");
    const QString picked = velmoras::pickLocalized(fr, en);
    EXPECT_EQ(picked, c.expectFrench ? fr : en);
    // One of the two arguments, shared, never a transformed copy.
    EXPECT_TRUE(picked.isSharedWith(c.expectFrench ? fr : en));
}

// Only the first list entry counts: de-DE before fr-FR gives English. The region and the case of
// the code do not matter, so FR-be gives French, but the setting is case sensitive, so "French"
// acts as "system".
INSTANTIATE_TEST_SUITE_P(
    Table, PickLocalizedTest,
    testing::Values(PickCase{"absentFrenchCanadaFirst", std::nullopt, {u"fr-CA"_s, u"en-US"_s}, true},
                    PickCase{"absentOnlyFirstCounts", std::nullopt, {u"de-DE"_s, u"fr-FR"_s}, false},
                    PickCase{"systemEmptyList", u"system"_s, {}, false},
                    PickCase{"englishOnFrenchSystem", u"english"_s, {u"fr-FR"_s}, false},
                    PickCase{"frenchOnEnglishSystem", u"french"_s, {u"en-US"_s}, true},
                    PickCase{"capitalisedIsSystem", u"French"_s, {u"en-GB"_s}, false},
                    PickCase{"emptyIsSystem", u""_s, {u"FR-be"_s}, true}),
    [](const testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

// The list stays at en-US throughout, so the first answer can come only from the setting, and the
// second shows that no earlier choice is cached.
TEST(PickLocalizedTest, ChangeOfSettingAppliesToNextCall) {
    velmoras::ScopedPreferredLanguages languages({u"en-US"_s});
    auto& store = velmoras::SettingsStore::standard();
    store.setString(velmoras::appLanguageDefaultsKey, u"french"_s);
    EXPECT_EQ(velmoras::pickLocalized(u"oui"_s, u"yes"_s), u"oui"_s);
    store.setString(velmoras::appLanguageDefaultsKey, u"english"_s);
    EXPECT_EQ(velmoras::pickLocalized(u"oui"_s, u"yes"_s), u"yes"_s);
}

TEST(PickLocalizedTest, SystemLocaleTextIgnoresSetting) {
    velmoras::ScopedPreferredLanguages languages({u"fr-FR"_s});
    // The setting contradicts the list on purpose: if it were consulted, the answer would be
    // "yes".
    velmoras::SettingsStore::standard().setString(velmoras::appLanguageDefaultsKey, u"english"_s);
    EXPECT_EQ(velmoras::systemLocaleText(u"oui"_s, u"yes"_s), u"oui"_s);
}

}  // namespace
