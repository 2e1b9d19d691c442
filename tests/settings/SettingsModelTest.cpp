// The settings sheet's table, credits and texts, the terms acceptance and the credited pages.
#include "Velmoras/core/shell/CommandPolicy.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/platform/Workspace.h"
#include "Velmoras/settings/SettingsDefaultsKeys.h"
#include "Velmoras/settings/SettingsModel.h"
#include "Velmoras/settings/engine/OpenSourceComponents.h"
#include "Velmoras/settings/engine/SettingsSections.h"
#include "Velmoras/settings/engine/TermsTexts.h"

#include <QUrl>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// Checks the tables and texts behind the settings sheet without a window: what the model returns
// is compared with literal lists, row by row and in both languages. The helper here turns a list
// of row maps into one field's values, so a single comparison covers content and order together; a
// row lacking the key yields an empty string and still keeps its position. The tests share two
// process-wide objects, the command policy's system and the standard settings store. Tests that
// switch the system set it before asking for texts and leave it on "other" at the end, so that the
// next test does not inherit macOS wording.
QStringList column(const QVariantList& rows, const QString& key) {
    QStringList out;
    for (const QVariant& row : rows) out.append(row.toMap().value(key).toString());
    return out;
}

TEST(SettingsSectionsTest, ElevenSectionsInTheirFixedOrder) {
    SettingsModel model({}, {});
    // The arguments are French, biometry available and terms accepted, in that order, as the tint
    // test below also passes them.
    const QVariantList english = model.sections(false, true, true);
    EXPECT_EQ(column(english, u"key"_s),
              (QStringList{u"menuBarIcon"_s, u"adminTouchID"_s, u"about"_s, u"updates"_s, u"cleaningReminders"_s,
                           u"openSourceComponents"_s, u"mitLicense"_s, u"gplLicense"_s, u"termsOfUse"_s,
                           u"termsAcceptance"_s, u"closeRow"_s}));
    // The "box" value differs by kind: the two switches at the top and the acceptance line are
    // plain rows, the titled blocks are sections, and the closing row has no box.
    EXPECT_EQ(column(english, u"box"_s),
              (QStringList{u"row"_s, u"row"_s, u"section"_s, u"section"_s, u"section"_s, u"section"_s, u"section"_s,
                           u"section"_s, u"section"_s, u"row"_s, u"none"_s}));
    EXPECT_EQ(column(english, u"symbol"_s),
              (QStringList{u"menubar.rectangle"_s, u"touchid"_s, u"info.circle.fill"_s,
                           u"arrow.triangle.2.circlepath.circle.fill"_s, u"bell.badge.fill"_s, u"text.badge.checkmark"_s,
                           u"doc.text.fill"_s, u"lock.open.fill"_s, u"checkmark.shield.fill"_s, QString(), QString()}));
    // Index 1 is adminTouchID, the second key in the list above.
    EXPECT_EQ(column(english, u"fallbackSymbol"_s)[1], u"key.fill"_s);
    EXPECT_EQ(column(english, u"title"_s),
              (QStringList{QString(), QString(), u"About"_s, u"Updates"_s, u"Cleaning reminders"_s,
                           u"Open-source components"_s, u"MIT License (audiosel, whisper.cpp)"_s,
                           u"GPL v2 License (PhotoRec / TestDisk)"_s, u"Terms of Use"_s, QString(), QString()}));
    // mid(2, 7) keeps indexes 2 to 8, from about to termsOfUse. The rows left out (0, 1, 9 and 10)
    // have an empty title in the English list above.
    EXPECT_EQ(column(model.sections(true, true, true), u"title"_s).mid(2, 7),
              (QStringList{u"À propos"_s, u"Mises à jour"_s, u"Rappels de nettoyage"_s, u"Composants open source"_s,
                           u"Licence MIT (audiosel, whisper.cpp)"_s,
                           u"Licence GPL v2 (PhotoRec / TestDisk)"_s, u"Conditions d'utilisation"_s}));
}

// The Touch ID row is gray without biometry; the acceptance row green once accepted.
TEST(SettingsSectionsTest, StateTintsFollowBiometryAndAcceptance) {
    SettingsModel model({}, {});
    // Rebuilds the whole table for each combination, so the indexes used below are positions in
    // the section order: 1 is adminTouchID and 9 is termsAcceptance.
    const auto tints = [&](bool biometry, bool accepted) { return column(model.sections(false, biometry, accepted), u"tint"_s); };
    EXPECT_EQ(tints(true, true),
              (QStringList{u"teal"_s, u"mint"_s, u"blue"_s, u"mint"_s, u"orange"_s, u"green"_s, u"indigo"_s, u"orange"_s,
                           u"teal"_s, u"green"_s, QString()}));
    EXPECT_EQ(tints(false, false)[1], u"gray"_s);
    EXPECT_EQ(tints(false, false)[9], u"orange"_s);
    // sectionTint answers for a single key and must agree with the table's tint column for the
    // same biometry and acceptance, since both describe the same row.
    EXPECT_EQ(model.sectionTint(u"adminTouchID"_s, false, true), u"gray"_s);
    EXPECT_EQ(model.sectionTint(u"termsAcceptance"_s, true, false), u"orange"_s);
    EXPECT_EQ(model.sectionTint(u"termsAcceptance"_s, true, true), u"green"_s);
    // The closing row has no tint, and an unknown key gives the same empty string instead of an
    // error. A caller therefore can't tell the two apart by the result.
    EXPECT_EQ(model.sectionTint(u"closeRow"_s, true, true), QString());
    EXPECT_EQ(model.sectionTint(u"unknown"_s, true, true), QString());
}

// On macOS the ten credits; here the two macOS sensor tools (macmon, iStats) are not credited.
TEST(OpenSourceComponentsTest, TenCreditsOnMacOSEightHereInOrderWithHttpsPages) {
    // The credits depend on the shared system value, so it has to be set before the rows are
    // requested.
    CommandPolicy::shared().setSystem(CommandPolicy::System::macOS);
    EXPECT_EQ(column(SettingsModel({}, {}).components(false), u"name"_s),
              (QStringList{u"FFmpeg"_s, u"ImageMagick"_s, u"Ghostscript"_s, u"qpdf"_s, u"Tesseract OCR"_s, u"macmon"_s,
                           u"iStats"_s, u"audiosel"_s, u"PhotoRec / TestDisk"_s, u"whisper.cpp"_s}));
    // The MIT names come in the order of the credits table, with the other licences left out.
    EXPECT_EQ(mitLicensedToolNames(), (QStringList{u"macmon"_s, u"iStats"_s, u"audiosel"_s, u"whisper.cpp"_s}));
    CommandPolicy::shared().setSystem(CommandPolicy::System::other);
    SettingsModel model({}, {});
    // These English rows are the reference for the rest of the test: names, licences, addresses
    // and holders are read from them, and the French rows are compared with them.
    const QVariantList rows = model.components(false);
    EXPECT_EQ(column(rows, u"name"_s),
              (QStringList{u"FFmpeg"_s, u"ImageMagick"_s, u"Ghostscript"_s, u"qpdf"_s, u"Tesseract OCR"_s, u"audiosel"_s,
                           u"PhotoRec / TestDisk"_s, u"whisper.cpp"_s}));
    EXPECT_EQ(column(rows, u"license"_s),
              (QStringList{u"LGPL v2.1+"_s, u"Apache 2.0"_s, u"AGPL v3"_s, u"Apache 2.0"_s, u"Apache 2.0"_s, u"MIT"_s,
                           u"GPL v2"_s, u"MIT"_s}));
    EXPECT_EQ(mitLicensedToolNames(), (QStringList{u"audiosel"_s, u"whisper.cpp"_s}));
    for (const QString& address : column(rows, u"webAddress"_s)) {
        // StrictMode makes QUrl reject a malformed address; the default tolerant mode would repair
        // some mistakes and let a typo in the table pass.
        const QUrl url(address, QUrl::StrictMode);
        EXPECT_TRUE(url.isValid() && url.scheme() == u"https" && !url.host().isEmpty()) << address.toStdString();
    }
    for (const QString& holder : column(rows, u"holder"_s)) EXPECT_FALSE(holder.isEmpty());
    // Only the roles change with the language.
    const QVariantList french = model.components(true);
    EXPECT_EQ(column(french, u"name"_s), column(rows, u"name"_s));
    EXPECT_EQ(column(french, u"holder"_s), column(rows, u"holder"_s));
    // The first row is FFmpeg and the last whisper.cpp, so both ends of the table are checked, one
    // in each language.
    EXPECT_EQ(column(french, u"role"_s).first(), u"Encodage/décodage vidéo et audio"_s);
    EXPECT_EQ(column(rows, u"role"_s).last(), u"Speech transcription and automatic subtitle generation"_s);
}

TEST(OpenSourceComponentsTest, MitNoticeNamesTheToolsThenTheLicence) {
    CommandPolicy::shared().setSystem(CommandPolicy::System::macOS);
    // The macOS notice is taken as a copy first and the system is set back on the next line,
    // before the size assertion. A fatal failure there leaves the test at once and would otherwise
    // leave macOS set for later tests.
    const QStringList mac = mitLicenseNotice().split(u'\n');
    CommandPolicy::shared().setSystem(CommandPolicy::System::other);
    ASSERT_EQ(mac.size(), 10);
    EXPECT_TRUE(mac[1].startsWith(u"Copyright (c) macmon — "_s));
    EXPECT_TRUE(mac[2].startsWith(u"Copyright (c) iStats — "_s));
    // Here the tools used on this desktop only.
    const QStringList lines = mitLicenseNotice().split(u'\n');
    // A fatal check, because the lines after it index up to 7.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], u"Copyright (c) whisper.cpp — The ggml authors and contributors"_s);
    EXPECT_TRUE(lines[1].startsWith(u"Copyright (c) audiosel — "_s));
    EXPECT_TRUE(lines[2].isEmpty());
    EXPECT_TRUE(lines[3].startsWith(u"Permission is hereby granted, free of charge"_s));
    EXPECT_TRUE(lines[3].endsWith(u"subject to the following conditions:"_s));
    EXPECT_TRUE(lines[4].isEmpty());
    EXPECT_TRUE(lines[5].startsWith(u"The above copyright notice"_s));
    EXPECT_TRUE(lines[6].isEmpty());
    EXPECT_EQ(lines[7], u"THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED."_s);
}

// A link button opens only its row's page; no other address reaches the browser.
TEST(OpenSourceComponentsTest, OnlyTableAddressesOpen) {
    FakeWorkspace workspace;
    SettingsModel::Dependencies dependencies;
    // The model is given the address of a local object. The workspace is declared before the model
    // and so is destroyed after it.
    dependencies.workspace = &workspace;
    SettingsModel model({}, dependencies);
    const QString ffmpeg = openSourceComponents().first().webAddress;
    workspace.acceptedUrls = {ffmpeg};
    EXPECT_TRUE(model.openComponentWebPage(ffmpeg));
    // Besides foreign hosts and other schemes, the list holds near misses: a table address with a
    // path added and one with a leading space. Both must fail, so an address has to match as it
    // stands, without trimming or prefix matching.
    const QStringList others{u"https://evil.example.com"_s, u"file:///etc/passwd"_s, u"javascript:alert(1)"_s,
                             u""_s, ffmpeg + u"/../x"_s, u" "_s + ffmpeg};
    for (const QString& other : others)
        EXPECT_FALSE(model.openComponentWebPage(other)) << other.toStdString();
    // A false return alone would not prove that nothing was opened. The single recorded address
    // shows that the refused ones never reached the workspace.
    EXPECT_EQ(workspace.openedUrls, QStringList{ffmpeg});
}

TEST(TermsAcceptanceTest, EitherAcceptStoresTrueOnceAndAnnounces) {
    {
        // The inner block destroys this model before the next one is built, so the later model can
        // know of the acceptance only through the settings store.
        SettingsModel model({}, {});
        EXPECT_FALSE(model.eulaAccepted());  // absent means false
        int changed = 0;
        QObject::connect(&model, &SettingsModel::eulaAcceptedChanged, [&] { ++changed; });
        model.acceptTermsFromSettings();
        EXPECT_TRUE(model.eulaAccepted());
        EXPECT_TRUE(SettingsStore::standard().boolValue(eulaAcceptedDefaultsKey));
        // The second accept comes from the other sheet and finds the terms accepted already. The
        // count stays at 1, so the signal marks a change of state and not each call.
        model.acceptTermsFromWelcome();
        EXPECT_EQ(changed, 1);
    }
    SettingsModel later({}, {});
    EXPECT_TRUE(later.eulaAccepted());
    // A stored false must read like an absent key. A new model is built for the check, because the
    // earlier one was created while the store still held true.
    SettingsStore::standard().setBool(eulaAcceptedDefaultsKey, false);
    EXPECT_FALSE(SettingsModel({}, {}).eulaAccepted());
}

TEST(SettingsTextsTest, WelcomeListsTheBundledComponents) {
    CommandPolicy::shared().setSystem(CommandPolicy::System::macOS);
    // The four MIT tools come first in table order, and PhotoRec under the GPL closes the list.
    EXPECT_EQ(bundledComponentsList(), u"macmon MIT, iStats MIT, audiosel MIT, whisper.cpp MIT, PhotoRec GPL v2"_s);
    CommandPolicy::shared().setSystem(CommandPolicy::System::other);
    EXPECT_EQ(bundledComponentsList(), u"audiosel MIT, whisper.cpp MIT, PhotoRec GPL v2"_s);
    // The components line lists what this build contains, then what it uses when installed;
    // nothing claims a program the build does not ship.
    EXPECT_EQ(termsText(u"welcome.components"_s).english,
              u"Components of this build: audiosel (MIT) · Qt (LGPL v3) · OpenSSL (Apache 2.0) · libsecret (LGPL v2.1+) · "
              "ICU (Unicode) · YARA (BSD 3-Clause) · xxHash (BSD 2-Clause) · PulseAudio (LGPL v2.1+). Used when installed: "
              "FFmpeg · ImageMagick · Ghostscript · qpdf · Tesseract OCR · PhotoRec/TestDisk · whisper.cpp."_s);
    EXPECT_TRUE(termsText(u"welcome.components"_s).french.startsWith(u"Composants de cette version : audiosel (MIT)"_s));
    // Each note is searched in both languages for every claim, so a wrong phrase left in only one
    // translation still fails.
    for (const LocalizedText& note : {termsText(u"welcome.components"_s), termsText(u"terms.gplNote"_s)}) {
        for (const QString& claim : {u"pre-compiled"_s, u"pré-compilés"_s, u"macmon"_s, u"iStats"_s, u"Bundled"_s})
            EXPECT_FALSE(note.english.contains(claim) || note.french.contains(claim)) << claim.toStdString();
    }
    EXPECT_TRUE(termsText(u"terms.gplNote"_s).english.contains(u"does not include them"_s));
    // Fatal, because the next check reads index 3.
    ASSERT_EQ(welcomeStatements().size(), 5);
    EXPECT_EQ(welcomeStatements()[3].french,
              u"Que l'application utilise des composants open source (audiosel MIT, whisper.cpp MIT, PhotoRec GPL v2)."_s);
    // This desktop's words: a backup, the system tray, no macOS.
    EXPECT_TRUE(termsText(u"welcome.warning"_s).english.endsWith(u"strongly recommended to make a backup before use."_s));
    EXPECT_TRUE(termsText(u"welcome.warning"_s).french.endsWith(u"d'effectuer une sauvegarde avant toute utilisation."_s));
    EXPECT_EQ(termsText(u"settings.menuBarTitle"_s).english, u"Show icon in the system tray"_s);
    EXPECT_TRUE(termsText(u"about.description"_s).english.startsWith(u"Velmoras is an open-source maintenance tool that"_s));
    EXPECT_EQ(termsConditions().size(), 5);
    // An unknown key gives an empty text and no failure, so a misspelled key would show up only as
    // a blank label.
    EXPECT_TRUE(termsText(u"no.such.text"_s).english.isEmpty());
    SettingsModel model({}, {});
    EXPECT_EQ(model.updateNote(false), u"Appcast window follows the system language (Settings > Region & Language)."_s);
    EXPECT_EQ(model.updateNote(true), u"La fenêtre Appcast suit la langue du système (Paramètres > Région et langue)."_s);
    // The model built above is kept while the system changes, and its note changes too. updateNote
    // therefore looks at the system on each call and does not remember the one it was built under.
    CommandPolicy::shared().setSystem(CommandPolicy::System::macOS);
    EXPECT_EQ(model.updateNote(false), u"Appcast window follows macOS system language (System Settings > Language & Region)."_s);
    EXPECT_EQ(model.updateNote(true), u"La fenêtre Appcast suit la langue système macOS (Réglages > Langue et région)."_s);
    CommandPolicy::shared().setSystem(CommandPolicy::System::other);
    EXPECT_TRUE(SettingsModel::versionText().startsWith(u"Version "_s));
    // "Version " has eight characters, so a longer text proves that something follows the word.
    EXPECT_GT(SettingsModel::versionText().size(), 8);
}

// One sensor status and the expected verdict. The name becomes part of the test's name, so it must
// be unique in the list and hold only letters, digits or underscores.
struct StatusCase {
    const char* name;
    const char16_t* status;
    bool failure;
};

class SensorStatusTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(SensorStatusTest, FailureWordsIgnoreCase) {
    // fromUtf16 gets no length and reads up to the terminating zero, which the u"" literals
    // supply. The empty case thus becomes an empty string, which does not count as a failure.
    EXPECT_EQ(sensorStatusIsFailure(QString::fromUtf16(GetParam().status)), GetParam().failure);
}

// The last argument replaces gtest's numeric suffixes with the case names, giving for example
// Words/SensorStatusTest.FailureWordsIgnoreCase/UpperMissing. The cases cover failure words in
// both languages, a capital accented letter and all capitals, next to ready texts that must not
// match.
INSTANTIATE_TEST_SUITE_P(
    Words, SensorStatusTest,
    ::testing::Values(StatusCase{"Ready", u"Modules capteurs prêts", false}, StatusCase{"Empty", u"", false},
                      StatusCase{"IncompleteEnglish", u"Sensor modules incomplete", true},
                      StatusCase{"IncompleteFrench", u"Modules capteurs incomplets", true},
                      StatusCase{"CapitalEchec", u"Échec de la validation", true},
                      StatusCase{"UpperMissing", u"MISSING: istats", true},
                      StatusCase{"SensorModulesReady", u"Sensor modules ready", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
