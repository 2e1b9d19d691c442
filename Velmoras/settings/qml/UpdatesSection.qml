import QtQuick
import Velmoras.Kit

// Section 4: the automatic update check switch, the status line (the ready text when there is
// nothing to report; at most two lines) and the note on the update window's language.
SettingsSectionBox {
    id: box
    required property var sheet
    required property var section
    readonly property var general: sheet.vm ? sheet.vm.general : null

    symbol: section.symbol
    tint: sheet.tintOf(section.key)
    title: section.title
    contentSpacing: 8
    SettingsSwitch {
        objectName: "autoUpdateSwitch"
        width: parent.width
        on: box.general ? box.general.autoUpdateEnabled : false
        title: box.sheet.t("settings.autoUpdate")
        titleColor: Theme.withOpacity(Theme.white, 0.82)
        onToggledTo: function(value) { if (box.general) box.general.autoUpdateEnabled = value }
    }
    Text {
        objectName: "settingsUpdateStatus"
        width: parent.width
        readonly property string status: box.general ? box.general.updateStatusText : ""
        text: status.length > 0 ? status : box.sheet.t("settings.updateReady")
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: 11
        color: Theme.withOpacity(Theme.white, 0.62)
    }
    Text {
        objectName: "updateNote"
        width: parent.width
        wrapMode: Text.WordWrap
        text: box.sheet.settings ? box.sheet.settings.updateNote(box.sheet.french) : ""
        textFormat: Text.PlainText
        font.pixelSize: 10
        color: Theme.withOpacity(Theme.white, 0.5)
    }
}
