/*
 * Checks that the language setting leads to the same language wherever text is chosen: the view
 * model, its LanguageState and the free function pickLocalized. The setting can name a language or
 * follow the system, in which case the preferred languages decide. The tests replace those
 * languages with ScopedPreferredLanguages before they build a view model, then compare the codes
 * and texts that come back. They also cover the stored form of the setting and the moment at which
 * a change becomes visible.
 */
#include "tests/app/ViewModelTestSupport.h"
#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/PreferredLanguages.h"
#include "Velmoras/platform/SettingsStore.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// One setting, the system's preferred languages, and the language code that must result.
struct LanguageCase {
    const char* name;
    AppLanguage setting;
    QStringList preferred;
    const char16_t* expected;
};

class LanguageCodeTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageCodeTest, ResolvesTheSetting) {
    const LanguageCase& c = GetParam();
    ScopedPreferredLanguages languages(c.preferred);
    AppViewModel vm;
    vm.language()->setAppLanguage(c.setting);
    EXPECT_EQ(vm.currentLanguageCode(), QString::fromUtf16(c.expected));
    // The string view makes this a comparison of text; comparing the two pointers would compare
    // addresses.
    EXPECT_EQ(vm.localized(u"fr-text"_s, u"en-text"_s), c.expected == std::u16string_view(u"fr") ? u"fr-text"_s : u"en-text"_s);
}

// Under the system setting only the first preferred language counts: en-GB before fr-FR gives en.
// Region and letter case do not matter, so fr-CA and FR both give fr, and an empty list gives en.
// A forced language ignores the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageCodeTest,
    ::testing::Values(LanguageCase{"system_fr_ca_first", AppLanguage::system, {u"fr-CA"_s, u"en-US"_s}, u"fr"},
                      LanguageCase{"system_only_first_counts", AppLanguage::system, {u"en-GB"_s, u"fr-FR"_s}, u"en"},
                      LanguageCase{"system_upper_case", AppLanguage::system, {u"FR"_s}, u"fr"},
                      LanguageCase{"system_empty_list", AppLanguage::system, {}, u"en"},
                      LanguageCase{"forced_french", AppLanguage::french, {u"en-US"_s}, u"fr"},
                      LanguageCase{"forced_english", AppLanguage::english, {u"fr-FR"_s}, u"en"}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

TEST(LanguageTest, RawValuesAndUnknownTexts) {
    EXPECT_EQ(fromRaw<AppLanguage>(u"english"), AppLanguage::english);
    EXPECT_FALSE(fromRaw<AppLanguage>(u"German").has_value());
    // Raw values match by exact case: english is known, English is not.
    EXPECT_FALSE(fromRaw<AppLanguage>(u"English").has_value());
    EXPECT_EQ(rawValue(AppLanguage::system), u"system"_s);
}

TEST(LanguageTest, ChangingTheSettingStoresItSoEveryPickerAgrees) {
    ScopedPreferredLanguages languages({u"en-US"_s});
    AppViewModel vm;
    vm.language()->setAppLanguage(AppLanguage::french);
    EXPECT_EQ(SettingsStore::standard().stringValue(appLanguageDefaultsKey), u"french"_s);
    // pickLocalized is given no view model, so its answer shows that the change reached beyond the
    // one that made it.
    EXPECT_EQ(pickLocalized(u"oui"_s, u"yes"_s), u"oui"_s);
    vm.language()->setAppLanguage(AppLanguage::english);
    EXPECT_EQ(pickLocalized(u"oui"_s, u"yes"_s), u"yes"_s);
}

TEST(LanguageTest, ScreensReactingToAChangeAlreadyReadTheNewLanguageEverywhere) {
    ScopedPreferredLanguages languages({u"en-US"_s});
    AppViewModel vm;
    QStringList seen;
    // Reads the language in three ways while the signal is being delivered. An entry such as
    // fr/en/fr would mean that a listener could redraw with a mix of old and new.
    QObject::connect(vm.language(), &LanguageState::appLanguageChanged, [&] {
        seen.append(pickLocalized(u"fr"_s, u"en"_s) + u'/' + vm.language()->currentLanguageCode() + u'/' +
                    vm.localized(u"fr"_s, u"en"_s));
    });
    vm.language()->setAppLanguageSetting(u"french"_s);
    vm.language()->setAppLanguageSetting(u"klingon"_s);  // not a setting: ignored
    vm.language()->setAppLanguageSetting(u"system"_s);
    // Three calls give two entries, because the unknown value sends no signal. Going back to
    // system gives en, since the preferred language is en-US.
    EXPECT_EQ(seen, (QStringList{u"fr/fr/fr"_s, u"en/en/en"_s}));
    EXPECT_EQ(vm.language()->appLanguageSetting(), u"system"_s);
    EXPECT_FALSE(vm.language()->isFrench());
}

TEST(LanguageTest, OneRuleForTheStoredSettingAndTheState) {
    // Whatever the store holds, pickLocalized and a view model started from it agree.
    for (const QString& stored : {u"french"_s, u"english"_s, u"system"_s, u"French"_s, u""_s}) {
        for (const QStringList& preferred : {QStringList{u"fr-FR"_s}, QStringList{u"de-DE"_s}, QStringList{}}) {
            ScopedPreferredLanguages languages(preferred);
            SettingsStore::standard().setString(appLanguageDefaultsKey, stored);
            const QString expected = languageCodeForSetting(stored);
            EXPECT_EQ(pickLocalized(u"fr"_s, u"en"_s), expected) << stored.toStdString();
            // Built only after the store has been written, because it is the value read at
            // start-up that is tested.
            AppViewModel vm;
            EXPECT_EQ(vm.currentLanguageCode(), expected) << stored.toStdString();
        }
    }
    ScopedPreferredLanguages german({u"de-DE"_s});
    // With no stored setting the preferred languages decide as for system, and German falls back
    // to en.
    EXPECT_EQ(languageCodeForSetting(std::nullopt), u"en"_s);
}

TEST(LanguageTest, LinesKeepTheLanguageTheyWereWrittenIn) {
    AppViewModel vm;
    vm.language()->setAppLanguage(AppLanguage::french);
    // This path is refused for deletion, which makes it a handy source of one localized log line
    // per call.
    vm.trashResultFile(u"/usr/bin/env"_s);
    vm.language()->setAppLanguage(AppLanguage::english);
    vm.trashResultFile(u"/usr/bin/env"_s);
    test::runOneMainTurn();
    const QStringList lines = test::logLines(vm);
    ASSERT_GE(lines.size(), 2);
    // The first line stays French although the language changed before the lines were published.
    EXPECT_TRUE(lines.at(lines.size() - 2).startsWith(u"Suppression bloquée"_s));
    EXPECT_TRUE(lines.last().startsWith(u"Deletion blocked"_s));
}

}  // namespace
