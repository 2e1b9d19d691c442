import QtQuick
import Velmoras.Kit

// Section 6: the ten credited components, whatever is installed.
SettingsSectionBox {
    id: box
    required property var sheet
    required property var section

    symbol: section.symbol
    tint: sheet.tintOf(section.key)
    title: section.title
    contentSpacing: 8
    Repeater {
        objectName: "componentRows"
        model: box.sheet.settings ? box.sheet.settings.components(box.sheet.french) : []
        delegate: OpenSourceComponentRow {
            required property var modelData
            objectName: "componentRow_" + index
            required property int index
            width: parent ? parent.width : 0
            sheet: box.sheet
            component: modelData
        }
    }
}
