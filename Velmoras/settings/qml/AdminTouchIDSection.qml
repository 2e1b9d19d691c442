import QtQuick
import Velmoras.Kit

// Section 2: Touch ID for administrator rights. Without it (always here) the switch is off and
// disabled (the stored preference is kept for a computer that has it), and the row is gray.
SettingsRowBox {
    id: box
    required property var sheet
    required property var section
    readonly property var menuBar: sheet.vm ? sheet.vm.menuBar : null
    readonly property bool available: menuBar ? menuBar.adminBiometricAvailable : false

    tint: sheet.tintOf(section.key)
    SymbolIcon {
        objectName: "touchIDSymbol"
        anchors.verticalCenter: parent.verticalCenter
        name: box.section.symbol
        fallback: box.section.fallbackSymbol
        color: box.tint
    }
    SettingsSwitch {
        objectName: "touchIDSwitch"
        width: box.width - 24 - 26
        anchors.verticalCenter: parent.verticalCenter
        enabled: box.available
        on: box.available && box.menuBar ? box.menuBar.adminBiometricEnabled : false
        title: box.sheet.t("settings.touchIDTitle")
        hint: box.available ? box.sheet.t("settings.touchIDHint") : box.sheet.t("settings.touchIDUnavailable")
        onToggledTo: function(value) { if (box.menuBar) box.menuBar.adminBiometricEnabled = value }
    }
}
