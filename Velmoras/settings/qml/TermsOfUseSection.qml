import QtQuick
import Velmoras.Kit

// Section 9: the heading and the five conditions of use.
SettingsSectionBox {
    id: box
    required property var sheet
    required property var section

    symbol: section.symbol
    tint: sheet.tintOf(section.key)
    title: section.title
    contentSpacing: 8
    Text {
        objectName: "termsHeading"
        width: parent.width
        wrapMode: Text.WordWrap
        text: box.sheet.t("terms.heading")
        font.pixelSize: 12
        font.weight: Font.Medium
        color: Theme.withOpacity(Theme.white, 0.8)
    }
    Repeater {
        model: box.sheet.settings ? box.sheet.settings.termsConditions(box.sheet.french) : []
        delegate: Row {
            required property string modelData
            required property int index
            width: parent ? parent.width : 0
            spacing: 6
            Text {
                id: bullet
                text: "•"
                font.pixelSize: 11
                color: Theme.withOpacity(Theme.teal, 0.8)
            }
            Text {
                objectName: "termsCondition_" + index
                width: parent.width - bullet.width - 6
                wrapMode: Text.WordWrap
                text: modelData
                font.pixelSize: 11
                color: Theme.withOpacity(Theme.white, 0.7)
            }
        }
    }
}
