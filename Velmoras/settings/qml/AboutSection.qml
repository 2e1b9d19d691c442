import QtQuick
import Velmoras.Kit

// Section 3: what the application is.
SettingsSectionBox {
    id: box
    required property var sheet
    required property var section

    symbol: section.symbol
    tint: sheet.tintOf(section.key)
    title: section.title
    Text {
        objectName: "aboutDescription"
        x: 4
        width: parent.width - 4
        wrapMode: Text.WordWrap
        text: box.sheet.t("about.description")
        font.pixelSize: 12
        color: Theme.withOpacity(Theme.white, 0.75)
    }
}
