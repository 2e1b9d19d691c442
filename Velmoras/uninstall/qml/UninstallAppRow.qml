import QtQuick
import Velmoras.Kit

// One application of the list: icon, name with its marks, detail line, size pill, trailing
// symbol; a tap asks the tab to scan it.
Item {
    id: row
    required property int index
    required property string appId
    required property string name
    required property string detail
    required property string sizeText
    required property string icon
    required property bool isProtected
    required property string badge
    required property bool isOpen
    required property bool highlighted
    required property bool selected
    property bool french: false
    signal tapped()

    objectName: "uninstallAppRow_" + appId
    height: 44

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 4; anchors.rightMargin: 4
        radius: 7
        color: row.highlighted ? Theme.withOpacity(Theme.purple, 0.10) : "transparent"
    }
    Row {
        anchors.fill: parent
        anchors.leftMargin: 14; anchors.rightMargin: 14
        spacing: 10
        Item {
            width: 30; height: 30
            anchors.verticalCenter: parent.verticalCenter
            opacity: row.isProtected ? 0.45 : 1
            Rectangle {
                anchors.fill: parent
                radius: 6
                visible: appIcon.status !== Image.Ready
                color: Theme.withOpacity(Theme.textSecondary, 0.15)
            }
            Image {
                id: appIcon
                anchors.fill: parent
                visible: status === Image.Ready
                asynchronous: true
                sourceSize: Qt.size(60, 60)
                source: row.icon
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 30 - 20 - sizePill.width - trailing.width - 10
            spacing: 1
            Row {
                spacing: 4
                width: parent.width
                UninstallOpenLed { visible: row.isOpen; size: 7; stroke: 0.8; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    id: nameText
                    objectName: "uninstallRowName"
                    text: row.name
                    elide: Text.ElideRight
                    // The natural width comes from the font itself: an elided text's own implicit
                    // width lags behind a reused row's new name, which then stays cut short.
                    // The source badge sits on the detail line, so the name has the whole line.
                    width: Math.min(Math.ceil(nameMetrics.advanceWidth) + 1,
                                    parent.width - (systemBox.visible ? systemBox.width + 4 : 0) - (row.isOpen ? 11 : 0))
                    TextMetrics {
                        id: nameMetrics
                        font: nameText.font
                        text: row.name
                    }
                    font.pixelSize: 12
                    font.weight: row.selected ? Font.DemiBold : Font.Normal
                    color: row.isProtected ? Theme.textSecondary : Theme.textPrimary
                }
                Rectangle {
                    id: systemBox
                    visible: row.isProtected
                    anchors.verticalCenter: parent.verticalCenter
                    width: systemText.implicitWidth + 8; height: systemText.implicitHeight + 2
                    radius: 3
                    color: Theme.withOpacity(Theme.textSecondary, 0.12)
                    Text { id: systemText; anchors.centerIn: parent; text: row.french ? "Système" : "System"; font.pixelSize: 8; font.weight: Font.Medium; color: Theme.textSecondary }
                }
            }
            Row {
                spacing: 4
                width: parent.width
                Text {
                    id: detailText
                    objectName: "uninstallRowDetail"
                    text: row.detail
                    elide: Text.ElideRight
                    width: Math.min(Math.ceil(detailMetrics.advanceWidth) + 1,
                                    parent.width - (badgeBox.visible ? badgeBox.width + 4 : 0))
                    TextMetrics {
                        id: detailMetrics
                        font: detailText.font
                        text: row.detail
                    }
                    font.pixelSize: 10
                    color: Theme.textTertiary
                }
                Rectangle {
                    id: badgeBox
                    objectName: "uninstallRowBadge"
                    visible: row.badge.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: badgeText.implicitWidth + 8; height: badgeText.implicitHeight + 2
                    radius: 3
                    color: Theme.withOpacity(Theme.orange, 0.14)
                    Text { id: badgeText; anchors.centerIn: parent; text: row.badge; font.pixelSize: 8; font.weight: Font.Medium; color: Theme.orange }
                }
            }
        }
        Rectangle {
            id: sizePill
            anchors.verticalCenter: parent.verticalCenter
            readonly property bool accent: row.selected && !row.isProtected
            width: sizeLabel.implicitWidth + 10; height: sizeLabel.implicitHeight + 2
            radius: height / 2
            color: accent ? Theme.withOpacity(Theme.purple, 0.14) : Theme.uninstallPillFill
            border.width: 1
            border.color: accent ? Theme.withOpacity(Theme.purple, 0.28) : Theme.uninstallPillStroke
            Text {
                id: sizeLabel
                objectName: "uninstallRowSize"
                anchors.centerIn: parent
                text: row.sizeText
                font.pixelSize: 8; font.weight: Font.DemiBold
                color: sizePill.accent ? Theme.purple : Theme.textSecondary
            }
        }
        Item {
            id: trailing
            width: 10; height: 10
            anchors.verticalCenter: parent.verticalCenter
            SymbolIcon {
                anchors.centerIn: parent
                visible: row.isProtected || row.highlighted
                name: row.isProtected ? "lock.fill" : "chevron.right"
                size: 9
                color: row.isProtected ? Theme.withOpacity(Theme.textSecondary, 0.5) : Theme.purple
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: !row.isProtected
        onClicked: row.tapped()
    }
}
