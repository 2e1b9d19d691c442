import QtQuick
import Velmoras.Kit

// Section 7: the MIT notice of the MIT-licensed tools (the same text in both languages).
SettingsSectionBox {
    id: box
    required property var sheet
    required property var section

    symbol: section.symbol
    tint: sheet.tintOf(section.key)
    title: section.title
    Text {
        objectName: "mitNotice"
        x: 4
        width: parent.width - 4
        wrapMode: Text.WordWrap
        text: box.sheet.settings ? box.sheet.settings.mitLicenseNotice : ""
        textFormat: Text.PlainText
        font.family: Theme.monoFamily
        font.pixelSize: 10
        color: Theme.withOpacity(Theme.white, 0.5)
    }
}
