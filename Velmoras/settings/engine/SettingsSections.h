#pragma once

#include "Velmoras/settings/engine/LocalizedText.h"

#include <QList>
#include <QString>

namespace velmoras {

// The settings and about sheet's eleven sections, in their fixed order.
enum class SettingsSectionId {
    menuBarIcon,
    adminTouchID,
    about,
    updates,
    cleaningReminders,
    openSourceComponents,
    mitLicense,
    gplLicense,
    termsOfUse,
    termsAcceptance,
    closeRow,
};

// How a section is framed: a row box (symbol first, tinted fill), a section box (header with
// symbol and title), or nothing.
enum class SettingsSectionBox { row, section, none };

// The tint of a section: a system colour by name, or one chosen by a state.
enum class SettingsSectionTint { teal, mintWhenBiometryAvailable, blue, mint, orange, green, indigo, greenWhenAccepted, none };

struct SettingsSection {
    SettingsSectionId id;
    QString key;  // stable name (the screens' object names)
    SettingsSectionBox box;
    QString symbol;          // preferred symbol; empty: none
    QString fallbackSymbol;  // empty: none
    SettingsSectionTint tint;
    LocalizedText title;     // empty: no title
};

const QList<SettingsSection>& settingsSections();

// The colour name of a tint ("teal", "mint", "gray", ...; empty for none) in the given state.
QString settingsSectionTintName(SettingsSectionTint tint, bool biometryAvailable, bool termsAccepted);

// The section title of the MIT notice: "Licence MIT (…)" / "MIT License (…)".
LocalizedText mitLicenseTitle();

}  // namespace velmoras
