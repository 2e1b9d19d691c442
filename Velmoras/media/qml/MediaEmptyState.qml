import QtQuick
import Velmoras.Kit

// A centred symbol over one or two lines of text, for empty lists.
Column {
    id: empty
    property string iconName: "doc"
    property string title: ""
    property string detail: ""
    spacing: 10

    SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; name: empty.iconName; size: 34; color: Theme.textSecondary }
    Text {
        objectName: empty.objectName + "Title"
        anchors.horizontalCenter: parent.horizontalCenter
        text: empty.title
        color: Theme.textSecondary
        font.pixelSize: 13
        font.weight: Font.DemiBold
    }
    Text {
        objectName: empty.objectName + "Detail"
        visible: empty.detail.length > 0
        anchors.horizontalCenter: parent.horizontalCenter
        text: empty.detail
        color: Theme.textTertiary
        font.pixelSize: 11
    }
}
