import QtQuick
import Velmoras.Kit

// Section 8: the licence note of the file-recovery tools.
SettingsSectionBox {
    id: box
    required property var sheet
    required property var section

    symbol: section.symbol
    tint: sheet.tintOf(section.key)
    title: section.title
    Text {
        objectName: "gplNote"
        x: 4
        width: parent.width - 4
        wrapMode: Text.WordWrap
        text: box.sheet.t("terms.gplNote")
        font.pixelSize: 12
        color: Theme.withOpacity(Theme.white, 0.65)
    }
}
