import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// A source or excluded folder on its dark card: symbol, path (truncated in the middle) and the
// remove button.
Item {
    id: row
    property string symbol: "folder.fill"
    property color symbolColor: Theme.smartSortTeal
    property string displayPath: ""
    property string removeHelp: ""
    signal remove()
    implicitHeight: line.implicitHeight + 20

    DarkCardBackground { anchors.fill: parent; cornerRadius: 8 }
    RowLayout {
        id: line
        anchors.fill: parent
        anchors.margins: 10
        spacing: 10
        SymbolIcon { name: row.symbol; size: 13; color: row.symbolColor }
        Text {
            objectName: "folderPath"
            Layout.fillWidth: true
            text: row.displayPath
            color: Theme.textPrimary
            font.family: Theme.monoFamily
            font.pixelSize: 12
            elide: Text.ElideMiddle
        }
        AbstractButton {
            objectName: "removeFolderButton"
            implicitWidth: 18
            implicitHeight: 18
            hoverEnabled: true
            background: null
            contentItem: SymbolIcon { name: "xmark.circle.fill"; size: 14; color: Theme.textSecondary }
            onClicked: row.remove()
            VLToolTip { visible: parent.hovered && row.removeHelp.length > 0; text: row.removeHelp }
        }
    }
}
