import QtQuick
import Velmoras.Kit

// Size, used and free space of the data volume in three columns.
Item {
    id: figures
    required property var tabState
    objectName: "diskFiguresRow"
    implicitHeight: 14 + 36 + 14

    component Figure: Item {
        id: figure
        property string symbol
        property color tint
        property string caption
        property string value
        height: parent.height
        Row {
            anchors.centerIn: parent
            spacing: 8
            SymbolIcon { name: figure.symbol; size: 14; color: figure.tint; anchors.verticalCenter: parent.verticalCenter }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1
                Text { text: figure.caption; font.pixelSize: 10; color: Theme.textSecondary }
                Text { objectName: "diskFigureValue"; text: figure.value; font.pixelSize: 13; font.weight: Font.DemiBold; color: Theme.textPrimary }
            }
        }
    }

    DarkCardBackground { anchors.fill: parent; cornerRadius: 12 }
    Row {
        x: 16; y: 14
        width: parent.width - 32
        height: 36
        readonly property real columnWidth: (width - 2 * 17) / 3
        Figure { objectName: "diskTotalFigure"; width: parent.columnWidth; symbol: "internaldrive.fill"; tint: Theme.textSecondary; caption: "Total"; value: figures.tabState.diskTotalText }
        Item { width: 17; height: 36; Rectangle { anchors.centerIn: parent; width: 1; height: 36; color: Theme.sheetDivider } }
        Figure { objectName: "diskUsedFigure"; width: parent.columnWidth; symbol: "chart.bar.fill"; tint: Theme.orange; caption: figures.tabState.french ? "Utilisé" : "Used"; value: figures.tabState.diskUsedText }
        Item { width: 17; height: 36; Rectangle { anchors.centerIn: parent; width: 1; height: 36; color: Theme.sheetDivider } }
        Figure { objectName: "diskFreeFigure"; width: parent.columnWidth; symbol: "checkmark.circle.fill"; tint: Theme.green; caption: figures.tabState.french ? "Libre" : "Free"; value: figures.tabState.diskFreeText }
    }
}
