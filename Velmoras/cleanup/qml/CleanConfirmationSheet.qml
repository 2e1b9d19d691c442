import QtQuick
import Velmoras.Kit

// The last step before a cleaning: what will be cleaned, the irreversibility notice, the Time
// Machine warning, Cancel and Clean.
VLSheet {
    id: sheet
    required property var tabState
    readonly property bool wanted: tabState.cleanup ? tabState.cleanup.showCleanConfirm : false
    readonly property bool fr: tabState.french

    objectName: "cleanConfirmationSheet"
    onWantedChanged: wanted ? open() : close()
    onClosed: if (wanted) tabState.cancelCleanConfirmation()
    width: 520

    contentItem: Column {
        padding: 28
        spacing: 20
        width: 520

        DestructiveSheetHeader {
            tint: Theme.orange
            Text { objectName: "cleanConfirmTitle"; text: sheet.fr ? "Confirmer le nettoyage" : "Confirm cleanup"; font.pixelSize: 18; font.bold: true; color: Theme.textPrimary }
            Text { objectName: "cleanConfirmSummary"; text: sheet.tabState.cleanConfirmationSummary; font.pixelSize: 13; color: Theme.textSecondary }
        }
        Rectangle {
            width: 464
            height: list.implicitHeight + 24
            radius: 8
            color: Theme.withOpacity(Theme.textSecondary, 0.07)
            Column {
                id: list
                objectName: "cleanConfirmList"
                x: 12; y: 12
                width: parent.width - 24
                spacing: 6
                Repeater {
                    model: sheet.tabState.cleanConfirmationRows
                    delegate: Item {
                        required property var modelData
                        objectName: "cleanConfirmRow_" + modelData.categoryId
                        width: list.width
                        height: 18
                        SymbolIcon { x: 4; width: 16; anchors.verticalCenter: parent.verticalCenter; name: modelData.icon; size: 13; color: modelData.color }
                        Text { x: 28; anchors.verticalCenter: parent.verticalCenter; text: modelData.title; font.pixelSize: 12; color: Theme.textPrimary }
                        SymbolIcon {
                            objectName: "cleanConfirmRowAdminMark"
                            visible: modelData.needsAdmin
                            anchors.right: rowSize.left; anchors.rightMargin: 6
                            anchors.verticalCenter: parent.verticalCenter
                            name: "shield.lefthalf.filled"; size: 11; color: Theme.orange
                        }
                        Text {
                            id: rowSize
                            objectName: "cleanConfirmRowSize"
                            anchors.right: parent.right; anchors.rightMargin: 4
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.sizeText
                            font.pixelSize: 12; font.weight: Font.Medium
                            color: Theme.textSecondary
                        }
                    }
                }
            }
        }
        Text {
            width: 464
            wrapMode: Text.WordWrap
            text: sheet.fr ? "Cette opération est irréversible. Les fichiers seront définitivement supprimés."
                           : "This operation is irreversible. Files will be permanently deleted."
            font.pixelSize: 11
            color: Theme.textSecondary
        }
        Text {
            objectName: "timeMachineWarning"
            visible: sheet.tabState.showsTimeMachineWarning
            width: 464
            wrapMode: Text.WordWrap
            text: sheet.fr ? "Attention: la purge Time Machine peut allonger le délai de nettoyage."
                           : "Warning: Time Machine purge can increase cleanup time."
            font.pixelSize: 11; font.weight: Font.DemiBold
            color: Theme.red
        }
        // Categories cleaned through the administrator session while it is not open: they are
        // left out unless the user opens it here first.
        Column {
            objectName: "cleanConfirmAdminBlock"
            visible: sheet.tabState.cleanConfirmationNeedsAdmin
            width: 464
            spacing: 8
            Text {
                objectName: "cleanConfirmAdminNote"
                width: parent.width
                wrapMode: Text.WordWrap
                text: sheet.tabState.cleanConfirmationAdminNote
                font.pixelSize: 11; font.weight: Font.DemiBold
                color: Theme.orange
            }
            GlassButton {
                objectName: "cleanConfirmOpenAdminButton"
                text: sheet.fr ? "Ouvrir la session administrateur" : "Open the administrator session"
                onClicked: sheet.tabState.openAdministratorSession()
            }
        }
        Item {
            width: 464
            height: confirm.implicitHeight
            Row {
                anchors.right: parent.right
                spacing: 8
                GlassButton {
                    objectName: "cleanCancelButton"
                    text: sheet.fr ? "Annuler" : "Cancel"
                    onClicked: sheet.tabState.cancelCleanConfirmation()
                }
                ProminentButton {
                    id: confirm
                    objectName: "cleanConfirmButton"
                    tint: Theme.orange
                    text: sheet.fr ? "Nettoyer" : "Clean"
                    onClicked: sheet.tabState.confirmClean()
                }
            }
        }
    }
}
