import QtQuick
import QtQuick.Controls.Basic

// The application's own chooser of several files, shown where the desktop has no file chooser:
// the title, Up and the folder shown, the filters, the folder's entries with their sizes and
// dates (a click, or Space and Enter on the current row, goes into a folder or ticks a file), a
// busy mark while a folder is read, the count, Cancel and Open. Saving, it has a name field and
// Save, and asks before replacing a file. It draws `chooser` (MultiFileChooser) and hands every
// click to it.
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
                // Saving: the name to save under.
                Row {
                    objectName: "fileChooserNameRow"
                    visible: host.chooser ? host.chooser.saving : false
                    width: parent.width
                    spacing: 8
                    Text {
                        id: nameLabel
                        anchors.verticalCenter: parent.verticalCenter
                        text: host.chooser ? host.chooser.fileNameLabel : ""
                        font.pixelSize: 12
                        color: Theme.textSecondary
                    }
                    TextField {
                        objectName: "fileChooserNameField"
                        width: parent.width - nameLabel.width - parent.spacing
                        height: 28
                        font.pixelSize: 12
                        color: Theme.textPrimary
                        selectByMouse: true
                        text: host.chooser ? host.chooser.fileName : ""
                        onTextEdited: host.chooser.fileName = text
                        onAccepted: host.chooser.accept()
                        background: Rectangle { radius: 6; color: Theme.withOpacity(Theme.white, 0.06); border.width: 1; border.color: Theme.sheetOutline }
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
                    visible: list.count === 0 && !busyMark.visible
                    text: host.chooser ? host.chooser.emptyText : ""
                    font.pixelSize: 12
                    color: Theme.textSecondary
                }
                // The folder is read off the window's thread; this shows while it is.
                Row {
                    id: busyMark
                    objectName: "fileChooserBusy"
                    anchors.centerIn: parent
                    spacing: 8
                    visible: host.chooser ? host.chooser.busy : false
                    CategoryCleaningSpinner { anchors.verticalCenter: parent.verticalCenter; color: Theme.accent }
                    Text {
                        objectName: "fileChooserBusyText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: host.chooser ? host.chooser.busyText : ""
                        font.pixelSize: 12
                        color: Theme.textSecondary
                    }
                }
                ListView {
                    id: list
                    objectName: "fileChooserList"
                    anchors.fill: parent
                    anchors.margins: 6
                    clip: true
                    spacing: 2
                    focus: true
                    keyNavigationEnabled: true
                    highlightFollowsCurrentItem: false
                    // The rows are redrawn in place on a tick, so the position and the current row stay.
                    model: host.chooser ? host.chooser.rows : null
                    ScrollBar.vertical: ScrollBar {}
                    function activate(row) {
                        if (!row) return
                        row.folder ? host.chooser.enter(row.path) : host.chooser.toggle(row.path)
                    }
                    Keys.onSpacePressed: activate(currentItem)
                    Keys.onReturnPressed: activate(currentItem)
                    Keys.onEnterPressed: activate(currentItem)
                    delegate: AbstractButton {
                        id: row
                        required property int index
                        required property string path
                        required property string name
                        required property bool folder
                        required property bool ticked
                        required property string sizeText
                        required property string dateText
                        readonly property bool current: ListView.isCurrentItem
                        objectName: "fileChooserRow_" + name
                        width: ListView.view.width
                        height: 30
                        hoverEnabled: true
                        onClicked: {
                            list.currentIndex = index
                            list.forceActiveFocus()
                            list.activate(row)
                        }
                        background: Rectangle {
                            radius: 6
                            color: row.ticked ? Theme.withOpacity(Theme.accent, 0.18)
                                              : Theme.withOpacity(Theme.white, row.hovered ? 0.06 : 0)
                            border.width: row.current && list.activeFocus ? 1 : 0
                            border.color: Theme.withOpacity(Theme.accent, 0.6)
                        }
                        contentItem: Item {
                            Row {
                                id: leading
                                x: 8
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 8
                                SymbolIcon {
                                    objectName: "fileChooserTick_" + row.name
                                    visible: !row.folder && !(host.chooser && host.chooser.saving)
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: row.ticked ? "checkmark.square.fill" : "square"
                                    size: 13
                                    color: row.ticked ? Theme.accent : Theme.textSecondary
                                }
                                SymbolIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: row.folder ? "folder.fill" : "doc.fill"
                                    size: 13
                                    color: row.folder ? Theme.accent : Theme.textSecondary
                                }
                            }
                            Text {
                                anchors.left: leading.right; anchors.leftMargin: 8
                                anchors.right: details.left; anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                elide: Text.ElideMiddle
                                textFormat: Text.PlainText
                                text: row.name
                                font.pixelSize: 12
                                color: Theme.textPrimary
                            }
                            // Size and date as the window's language writes them.
                            Row {
                                id: details
                                anchors.right: parent.right; anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 10
                                Text {
                                    objectName: "fileChooserSize_" + row.name
                                    visible: text.length > 0
                                    text: row.sizeText
                                    font.pixelSize: 10
                                    color: Theme.textSecondary
                                }
                                Text {
                                    objectName: "fileChooserDate_" + row.name
                                    text: row.dateText
                                    font.pixelSize: 10
                                    color: Theme.textSecondary
                                }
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
                // A name already taken by a file: the panel asks before replacing it.
                readonly property bool asking: host.chooser ? host.chooser.replaceQuestion.length > 0 : false
                Text {
                    objectName: "fileChooserCount"
                    visible: !bottom.asking
                    anchors.left: parent.left
                    anchors.right: buttons.left; anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: host.chooser ? host.chooser.countText : ""
                    font.pixelSize: 11
                    color: Theme.textSecondary
                }
                Text {
                    objectName: "fileChooserReplaceQuestion"
                    visible: bottom.asking
                    anchors.left: parent.left
                    anchors.right: buttons.left; anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: host.chooser ? host.chooser.replaceQuestion : ""
                    font.pixelSize: 11; font.weight: Font.DemiBold
                    color: Theme.orange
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
                        onClicked: bottom.asking ? host.chooser.keepExisting() : host.chooser.cancel()
                    }
                    ProminentButton {
                        objectName: "fileChooserOpenButton"
                        enabled: bottom.asking || (host.chooser ? host.chooser.acceptEnabled : false)
                        tint: bottom.asking ? Theme.orange : Theme.accent
                        text: bottom.asking ? host.chooser.replaceLabel : (host.chooser ? host.chooser.acceptLabel : "")
                        onClicked: bottom.asking ? host.chooser.confirmReplace() : host.chooser.accept()
                    }
                }
            }
        }
    }
}
