import QtQuick
import Velmoras.Kit

// Section 1: the menu-bar icon switch (the tray icon here), in a teal row box.
SettingsRowBox {
    id: box
    required property var sheet
    required property var section
    readonly property var menuBar: sheet.vm ? sheet.vm.menuBar : null

    tint: sheet.tintOf(section.key)
    SymbolIcon {
        anchors.verticalCenter: parent.verticalCenter
        name: box.section.symbol
        color: box.tint
    }
    SettingsSwitch {
        objectName: "menuBarIconSwitch"
        width: box.width - 24 - 26
        anchors.verticalCenter: parent.verticalCenter
        on: box.menuBar ? box.menuBar.menuBarEnabled : false
        title: box.sheet.t("settings.menuBarTitle")
        hint: box.sheet.t("settings.menuBarHint")
        onToggledTo: function(value) { if (box.menuBar) box.menuBar.menuBarEnabled = value }
    }
}
