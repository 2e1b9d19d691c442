import QtQuick
import QtQuick.Controls.Basic

// The application's own chooser of several files, shown where the desktop has no file chooser:
// the title, Up and the folder shown, the filters, the folder's entries (a click goes into a
// folder or ticks a file), the count, Cancel and Open. It draws `chooser` (MultiFileChooser)
// and hands every click to it.
Item {
    id: host
    property var chooser: null

    VLSheet {
        id: sheet
        objectName: "fileChooserSheet"
        parent: host
        width: Math.min(560, host.width - 40)
        height: Math.min(500, host.height - 48)
        readonly property bool wanted: host.chooser ? host.chooser.open : false
        onWantedChanged: wanted ? open() : close()
        Component.onCompleted: if (wanted) open()
        // Esc or a click outside cancels; a close the chooser made itself is already answered.
        onClosed: if (host.chooser && host.chooser.open) host.chooser.cancel()

        contentItem: Item {
            Column {
                id: top
                x: 20; y: 18
                width: parent.width - 40
                spacing: 10

                Text {
                    objectName: "fileChooserTitle"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: host.chooser ? host.chooser.title : ""
                    font.pixelSize: 14; font.weight: Font.DemiBold
                    color: Theme.textPrimary
                }
                Row {
                    width: parent.width
                    spacing: 8
                    ProminentButton {
                        id: upButton
                        objectName: "fileChooserUpButton"
                        bordered: true; small: true
                        tint: Theme.secondaryButtonTint
                        iconName: "chevron.up"
                        enabled: host.chooser ? host.chooser.canGoUp : false
                        text: host.chooser ? host.chooser.upLabel : ""
                        onClicked: host.chooser.goUp()
                    }
                    Text {
                        objectName: "fileChooserFolder"
                        width: parent.width - upButton.width - parent.spacing
                        anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideLeft
                        textFormat: Text.PlainText
                        text: host.chooser ? host.chooser.folder : ""
                        font.pixelSize: 11; font.family: Theme.monoFamily
                        color: Theme.textSecondary
                    }
                }
                Flow {
                    objectName: "fileChooserFilters"
                    width: parent.width
                    spacing: 6
                    visible: filterRepeater.count > 1
                    Repeater {
                        id: filterRepeater
                        model: host.chooser ? host.chooser.filterNames : []
                        delegate: ProminentButton {
                            required property string modelData
                            required property int index
                            objectName: "fileChooserFilter_" + index
                            small: true
                            bordered: host.chooser.currentFilter !== index
                            tint: Theme.accent
                            text: modelData
                            onClicked: host.chooser.currentFilter = index
                        }
                    }
                }
            }

            Rectangle {
                id: box
                x: 20
                anchors.top: top.bottom; anchors.topMargin: 12
                anchors.bottom: bottom.top; anchors.bottomMargin: 12
                width: parent.width - 40
                radius: 10
                color: Theme.withOpacity(Theme.white, 0.04)
                border.width: 1
                border.color: Theme.sheetOutline

                Text {
                    objectName: "fileChooserEmpty"
                    anchors.centerIn: parent
                    visible: list.count === 0
                    text: host.chooser ? host.chooser.emptyText : ""
                    font.pixelSize: 12
                    color: Theme.textSecondary
                }
                ListView {
                    id: list
                    objectName: "fileChooserList"
                    anchors.fill: parent
                    anchors.margins: 6
                    clip: true
                    spacing: 2
                    model: host.chooser ? host.chooser.rows : []
                    ScrollBar.vertical: ScrollBar {}
                    delegate: AbstractButton {
                        id: row
                        required property var modelData
                        objectName: "fileChooserRow_" + modelData.name
                        width: ListView.view.width
                        height: 30
                        hoverEnabled: true
                        onClicked: modelData.folder ? host.chooser.enter(modelData.path) : host.chooser.toggle(modelData.path)
                        background: Rectangle {
                            radius: 6
                            color: row.modelData.ticked ? Theme.withOpacity(Theme.accent, 0.18)
                                                        : Theme.withOpacity(Theme.white, row.hovered ? 0.06 : 0)
                        }
                        contentItem: Row {
                            leftPadding: 8
                            spacing: 8
                            SymbolIcon {
                                objectName: "fileChooserTick_" + row.modelData.name
                                visible: !row.modelData.folder
                                anchors.verticalCenter: parent.verticalCenter
                                name: row.modelData.ticked ? "checkmark.square.fill" : "square"
                                size: 13
                                color: row.modelData.ticked ? Theme.accent : Theme.textSecondary
                            }
                            SymbolIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: row.modelData.folder ? "folder.fill" : "doc.fill"
                                size: 13
                                color: row.modelData.folder ? Theme.accent : Theme.textSecondary
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: row.width - 70
                                elide: Text.ElideMiddle
                                textFormat: Text.PlainText
                                text: row.modelData.name
                                font.pixelSize: 12
                                color: Theme.textPrimary
                            }
                        }
                    }
                }
            }

            Item {
                id: bottom
                x: 20
                anchors.bottom: parent.bottom; anchors.bottomMargin: 16
                width: parent.width - 40
                height: buttons.height
                Text {
                    objectName: "fileChooserCount"
                    anchors.left: parent.left
                    anchors.right: buttons.left; anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: host.chooser ? host.chooser.countText : ""
                    font.pixelSize: 11
                    color: Theme.textSecondary
                }
                Row {
                    id: buttons
                    anchors.right: parent.right
                    spacing: 8
                    ProminentButton {
                        objectName: "fileChooserCancelButton"
                        bordered: true
                        tint: Theme.secondaryButtonTint
                        text: host.chooser ? host.chooser.cancelLabel : ""
                        onClicked: host.chooser.cancel()
                    }
                    ProminentButton {
                        objectName: "fileChooserOpenButton"
                        enabled: host.chooser ? host.chooser.acceptEnabled : false
                        text: host.chooser ? host.chooser.acceptLabel : ""
                        onClicked: host.chooser.accept()
                    }
                }
            }
        }
    }
}
