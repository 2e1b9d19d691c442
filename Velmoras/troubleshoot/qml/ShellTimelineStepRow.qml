import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// One shell step: its status mark, title and status word.
Item {
    id: root
    property bool spinner: false
    property string symbol: "checkmark.circle.fill"
    property color symbolColor: Theme.green
    property string title
    property string statusText
    property color statusColor: Theme.textSecondary

    implicitHeight: 28
    implicitWidth: 560

    BusyIndicator {
        id: mark
        visible: root.spinner
        running: visible
        x: 2
        width: 16; height: 16
        anchors.verticalCenter: parent.verticalCenter
    }
    SymbolIcon {
        visible: !root.spinner
        x: 2
        name: root.symbol
        size: 14
        color: root.symbolColor
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        objectName: "shellStepTitle"
        x: 2 + 16 + 10
        width: parent.width - x - status.width - 12
        text: root.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 14; font.weight: Font.DemiBold
        color: Theme.textPrimary
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        id: status
        objectName: "shellStepStatus"
        anchors.right: parent.right
        anchors.rightMargin: 2
        text: root.statusText
        font.pixelSize: 12; font.bold: true
        color: root.statusColor
        anchors.verticalCenter: parent.verticalCenter
    }
}
