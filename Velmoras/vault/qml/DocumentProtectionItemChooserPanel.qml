import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import Velmoras.Kit

// The vault's open panel for the menu-bar window's Encrypt and Decrypt: the message, the files
// and folders chosen so far (each can be taken out), the two add buttons, Cancel and the accept
// button. It draws `chooser` (DocumentProtectionItemChooser) and hands every click to it.
Rectangle {
    id: panel
    property var chooser: null
    readonly property bool decrypting: chooser ? chooser.action === "decrypt" : false
    readonly property color accent: decrypting ? Theme.mint : Theme.orange
    objectName: "documentProtectionItemChooserPanel"
    implicitWidth: 560
    implicitHeight: 420
    color: Theme.alertBackground
    focus: true
    Keys.onEscapePressed: if (chooser) chooser.cancel()

    Column {
        id: content
        x: 20; y: 18
        width: parent.width - 40
        height: parent.height - 36
        spacing: 12

        Row {
            id: header
            width: parent.width
            spacing: 10
            SymbolIcon {
                name: panel.decrypting ? "lock.open.fill" : "lock.fill"
                size: 18
                color: panel.accent
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                objectName: "chooserMessage"
                width: parent.width - 28
                wrapMode: Text.WordWrap
                text: panel.chooser ? panel.chooser.message : ""
                font.pixelSize: 13; font.weight: Font.DemiBold
                color: Theme.textPrimary
                anchors.verticalCenter: parent.verticalCenter
            }
        }

        Item {
            id: tools
            width: parent.width
            height: Math.max(addRow.height, count.implicitHeight)
            Row {
                id: addRow
                spacing: 8
                ProminentButton {
                    objectName: "chooserAddFiles"
                    bordered: true
                    small: true
                    tint: Theme.secondaryButtonTint
                    iconName: "doc.badge.plus"
                    text: panel.chooser ? panel.chooser.addFilesLabel : ""
                    onClicked: panel.chooser.addFiles()
                }
                ProminentButton {
                    objectName: "chooserAddFolders"
                    bordered: true
                    small: true
                    tint: Theme.secondaryButtonTint
                    iconName: "folder.badge.plus"
                    text: panel.chooser ? panel.chooser.addFoldersLabel : ""
                    onClicked: panel.chooser.addFolders()
                }
            }
            Text {
                id: count
                objectName: "chooserCount"
                anchors.right: parent.right
                anchors.left: addRow.right
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideLeft
                visible: list.count > 0
                text: panel.chooser ? panel.chooser.countText : ""
                font.pixelSize: 11
                color: Theme.textSecondary
            }
        }

        Rectangle {
            id: box
            width: parent.width
            height: content.height - header.height - tools.height - buttons.height - 3 * content.spacing
            radius: 10
            color: Theme.withOpacity(Theme.white, 0.04)
            border.width: 1
            border.color: Theme.sheetOutline

            Text {
                objectName: "chooserEmpty"
                anchors.centerIn: parent
                visible: list.count === 0
                text: panel.chooser ? panel.chooser.emptyText : ""
                font.pixelSize: 12
                color: Theme.textSecondary
            }
            ListView {
                id: list
                objectName: "chooserList"
                anchors.fill: parent
                anchors.margins: 8
                clip: true
                spacing: 6
                model: panel.chooser ? panel.chooser.rows : []
                ScrollBar.vertical: ScrollBar {}
                delegate: Rectangle {
                    required property var modelData
                    objectName: "chooserRow"
                    width: ListView.view.width
                    height: 40
                    radius: 8
                    color: Theme.withOpacity(Theme.white, 0.05)
                    SymbolIcon {
                        id: kind
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        width: 14
                        name: modelData.folder ? "folder.fill" : "doc.fill"
                        size: 12
                        color: panel.accent
                    }
                    Column {
                        anchors.left: kind.right
                        anchors.leftMargin: 8
                        anchors.right: removeButton.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 1
                        Text { objectName: "chooserRowName"; width: parent.width; elide: Text.ElideMiddle; text: modelData.name; font.pixelSize: 11; font.weight: Font.DemiBold; color: Theme.textPrimary }
                        Text { width: parent.width; elide: Text.ElideMiddle; text: modelData.location; font.pixelSize: 10; font.family: "monospace"; color: Theme.textSecondary }
                    }
                    AbstractButton {
                        id: removeButton
                        objectName: "chooserRemoveButton"
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        implicitWidth: 16; implicitHeight: 16
                        hoverEnabled: true
                        contentItem: SymbolIcon { name: "xmark.circle.fill"; size: 14; color: Theme.textSecondary }
                        onClicked: panel.chooser.remove(modelData.path)
                        VLToolTip { visible: removeButton.hovered; text: panel.chooser ? panel.chooser.removeLabel : "" }
                    }
                }
            }
        }

        Row {
            id: buttons
            anchors.right: parent.right
            spacing: 8
            ProminentButton {
                objectName: "chooserCancel"
                bordered: true
                tint: Theme.secondaryButtonTint
                text: panel.chooser ? panel.chooser.cancelLabel : ""
                onClicked: panel.chooser.cancel()
            }
            ProminentButton {
                objectName: "chooserAccept"
                tint: panel.accent
                iconName: panel.decrypting ? "lock.open.fill" : "lock.fill"
                text: panel.chooser ? panel.chooser.acceptLabel : ""
                enabled: panel.chooser ? panel.chooser.acceptEnabled : false
                opacity: enabled ? 1 : 0.5
                onClicked: panel.chooser.accept()
            }
        }
    }

    // Where no desktop chooser answers, these ask instead.
    VLFileChooserSheet {
        objectName: "chooserFileDialog"
        chooser: panel.chooser ? panel.chooser.fileChooser : null
        anchors.fill: parent
    }
    FolderDialog {
        id: folders
        objectName: "chooserFolderDialog"
        readonly property bool wanted: panel.chooser ? panel.chooser.fileDialogKind === "folders" : false
        onWantedChanged: if (wanted) Qt.callLater(open)
        title: panel.chooser ? panel.chooser.fileDialogTitle : ""
        currentFolder: panel.chooser ? panel.chooser.fileDialogFolder : ""
        onAccepted: panel.chooser.answerFileDialog([selectedFolder])
        onRejected: panel.chooser.cancelFileDialog()
    }
}
