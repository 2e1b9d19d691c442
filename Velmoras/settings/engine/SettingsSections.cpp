/*
 * Describes the settings sheet as data: one constant table holds the identity, frame, symbols,
 * tint and title of its sections. The table stores a tint as a rule rather than a colour, and
 * settingsSectionTintName turns it into a colour name once the caller supplies the current
 * biometry and terms state. The MIT title is the one entry put together from another source, the
 * list of MIT-licensed tools, so that the heading follows that list.
 */
#include "Velmoras/settings/engine/SettingsSections.h"

#include "Velmoras/settings/engine/OpenSourceComponents.h"

using namespace Qt::StringLiterals;

namespace velmoras {

const QList<SettingsSection>& settingsSections() {
    using Box = SettingsSectionBox;
    using Tint = SettingsSectionTint;
    using Id = SettingsSectionId;
    // Entries are filled by position, so they must keep the field order of SettingsSection. The
    // three row entries and the close row have no title. The table is built on the first call, and
    // the MIT title stays as it was computed then.
    static const QList<SettingsSection> sections{
        {Id::menuBarIcon, u"menuBarIcon"_s, Box::row, u"menubar.rectangle"_s, {}, Tint::teal, {}},
        {Id::adminTouchID, u"adminTouchID"_s, Box::row, u"touchid"_s, u"key.fill"_s, Tint::mintWhenBiometryAvailable, {}},
        {Id::about, u"about"_s, Box::section, u"info.circle.fill"_s, {}, Tint::blue, {u"À propos"_s, u"About"_s}},
        {Id::updates, u"updates"_s, Box::section, u"arrow.triangle.2.circlepath.circle.fill"_s,
         u"arrow.triangle.2.circlepath"_s, Tint::mint, {u"Mises à jour"_s, u"Updates"_s}},
        {Id::cleaningReminders, u"cleaningReminders"_s, Box::section, u"bell.badge.fill"_s, {}, Tint::orange,
         {u"Rappels de nettoyage"_s, u"Cleaning reminders"_s}},
        {Id::openSourceComponents, u"openSourceComponents"_s, Box::section, u"text.badge.checkmark"_s,
         u"checkmark.seal"_s, Tint::green, {u"Composants open source"_s, u"Open-source components"_s}},
        {Id::mitLicense, u"mitLicense"_s, Box::section, u"doc.text.fill"_s, {}, Tint::indigo, mitLicenseTitle()},
        {Id::gplLicense, u"gplLicense"_s, Box::section, u"lock.open.fill"_s, {}, Tint::orange,
         {u"Licence GPL v2 (PhotoRec / TestDisk)"_s, u"GPL v2 License (PhotoRec / TestDisk)"_s}},
        {Id::termsOfUse, u"termsOfUse"_s, Box::section, u"checkmark.shield.fill"_s, {}, Tint::teal,
         {u"Conditions d'utilisation"_s, u"Terms of Use"_s}},
        {Id::termsAcceptance, u"termsAcceptance"_s, Box::row, {}, {}, Tint::greenWhenAccepted, {}},
        {Id::closeRow, u"closeRow"_s, Box::none, {}, {}, Tint::none, {}},
    };
    return sections;
}

QString settingsSectionTintName(SettingsSectionTint tint, bool biometryAvailable, bool termsAccepted) {
    switch (tint) {
        case SettingsSectionTint::teal: return u"teal"_s;
        // This tint and greenWhenAccepted depend on state, so the name has to be asked for again
        // when biometry or acceptance changes.
        case SettingsSectionTint::mintWhenBiometryAvailable: return biometryAvailable ? u"mint"_s : u"gray"_s;
        case SettingsSectionTint::blue: return u"blue"_s;
        case SettingsSectionTint::mint: return u"mint"_s;
        case SettingsSectionTint::orange: return u"orange"_s;
        case SettingsSectionTint::green: return u"green"_s;
        case SettingsSectionTint::indigo: return u"indigo"_s;
        case SettingsSectionTint::greenWhenAccepted: return termsAccepted ? u"green"_s : u"orange"_s;
        case SettingsSectionTint::none: return {};
    }
    return {};
}

LocalizedText mitLicenseTitle() {
    // With the names audiosel and whisper.cpp, the English title reads "MIT License (audiosel,
    // whisper.cpp)". The names are joined once, so both languages show the same list.
    const QString names = mitLicensedToolNames().join(u", "_s);
    return {u"Licence MIT ("_s + names + u')', u"MIT License ("_s + names + u')'};
}

}  // namespace velmoras
