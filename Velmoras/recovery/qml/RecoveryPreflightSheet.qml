import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The last step before a recovery scan: what is read and where the files go, the destination
// choices, the scan mode, the SSD warning, the raw-disk access panel (only while access is
// missing), the confirmation switch and the start button. Any way out turns the switch off.
VLSheet {
    id: sheet
    property var tabState: null
    readonly property bool fr: tabState ? tabState.french : false
    readonly property bool wanted: tabState ? tabState.showRecoveryPreflight : false

    objectName: "recoveryPreflightSheet"
    width: 620
    height: tabState ? tabState.preflightHeight : 620
    onWantedChanged: wanted ? open() : close()
    onClosed: if (tabState && tabState.showRecoveryPreflight) tabState.dismissPreflight()
    background: Rectangle {
        radius: Theme.sheetRadius
        border.width: 1
        border.color: Theme.sheetOutline
        gradient: Gradient {
            orientation: Gradient.Vertical
            GradientStop { position: 0; color: Theme.recoveryPreflightBackgroundTop }
            GradientStop { position: 1; color: Theme.recoveryPreflightBackgroundBottom }
        }
    }

    component SummaryRow: Item {
        id: summary
        property string label: ""
        default property alias content: holder.data
        width: parent ? parent.width : 0
        implicitHeight: holder.implicitHeight + 24
        DarkCardBackground { anchors.fill: parent; cornerRadius: 10 }
        Text {
            x: 12; y: 12
            width: 96
            text: summary.label
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: Theme.withOpacity(Theme.white, 0.8)
        }
        RowLayout {
            id: holder
            x: 116; y: 12
            width: summary.width - 128
            spacing: 8
        }
    }

    contentItem: Column {
        padding: 18
        spacing: 16

        Row {
            spacing: 12
            RecoveryIconTile { tileSize: 42; radius: 10; symbolSize: 18 }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    objectName: "preflightTitle"
                    text: sheet.fr ? "Préparer la récupération" : "Prepare recovery scan"
                    font.pixelSize: 17
                    font.bold: true
                    color: Theme.textPrimary
                }
                Text {
                    text: sheet.fr ? "Validation avant le lancement de l'analyse" : "Validation before starting the scan"
                    font.pixelSize: 12
                    color: Theme.textSecondary
                }
            }
        }

        SummaryRow {
            width: sheet.width - 36
            label: "Source"
            Text { objectName: "preflightSource"; Layout.fillWidth: true; elide: Text.ElideRight; text: sheet.tabState.sourceSummary; font.pixelSize: 12; color: Theme.textPrimary }
        }
        SummaryRow {
            width: sheet.width - 36
            label: sheet.fr ? "Montage" : "Mount"
            Text { objectName: "preflightMount"; Layout.fillWidth: true; elide: Text.ElideMiddle; text: sheet.tabState.mountText; font.pixelSize: 12; font.family: "monospace"; color: Theme.textPrimary }
        }
        SummaryRow {
            width: sheet.width - 36
            label: "Destination"
            Text {
                objectName: "preflightDestination"
                Layout.fillWidth: true
                elide: Text.ElideMiddle
                text: sheet.tabState.preflightDestinationText
                font.pixelSize: 12
                font.family: "monospace"
                color: sheet.tabState.destinationSet ? Theme.textPrimary : Theme.orange
            }
            ProminentButton {
                objectName: "chooseFolderButton"
                bordered: true
                small: true
                tint: Theme.secondaryButtonTint
                text: sheet.fr ? "Choisir" : "Choose"
                onClicked: sheet.tabState.chooseDestinationFolder()
            }
        }
        SummaryRow {
            width: sheet.width - 36
            label: sheet.fr ? "Support" : "External"
            ComboBox {
                objectName: "preflightDriveMenu"
                visible: sheet.tabState.destinationEntries.length > 0
                implicitWidth: 320
                implicitHeight: 24
                font.pixelSize: 11
                model: sheet.tabState.destinationEntries
                currentIndex: sheet.tabState.destinationIndex
                onActivated: function(index) { sheet.tabState.selectDestinationAt(index) }
            }
            Text {
                objectName: "preflightNoDrive"
                visible: sheet.tabState.destinationEntries.length === 0
                text: sheet.fr ? "Aucun disque externe détecté" : "No external drive detected"
                font.pixelSize: 12
                color: Theme.orange
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 4 }
            ProminentButton {
                objectName: "preflightRefreshButton"
                bordered: true
                small: true
                tint: Theme.secondaryButtonTint
                text: sheet.fr ? "Rafraîchir" : "Refresh"
                onClicked: sheet.tabState.refreshDestinations()
            }
        }

        Rectangle {
            objectName: "preflightError"
            visible: sheet.tabState.validationError.length > 0
            width: sheet.width - 36
            implicitHeight: errorRow.implicitHeight + 20
            radius: 10
            color: Theme.withOpacity(Theme.red, 0.14)
            Row {
                id: errorRow
                x: 10; y: 10
                spacing: 8
                SymbolIcon { name: "xmark.octagon.fill"; size: 14; color: Theme.red }
                Text {
                    objectName: "preflightErrorText"
                    width: sheet.width - 36 - 20 - 22
                    wrapMode: Text.WordWrap
                    text: sheet.tabState.validationError
                    font.pixelSize: 11
                    color: Theme.withOpacity(Theme.white, 0.82)
                }
            }
        }

        Column {
            width: sheet.width - 36
            spacing: 8
            Text {
                text: sheet.fr ? "Mode de scan" : "Scan mode"
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: Theme.withOpacity(Theme.white, 0.8)
            }
            Row {
                width: parent.width
                spacing: 10
                RecoveryScanModeCard {
                    objectName: "modeCard_smart"
                    width: (parent.width - 10) / 2
                    symbol: "hare.fill"
                    title: sheet.fr ? "Rapide" : "Fast"
                    subtitle: sheet.fr ? "Secteurs libres · Docs, Photos, Musique, Vidéos" : "Free space · Docs, Photos, Music, Videos"
                    selected: sheet.tabState.scanScope === "smart"
                    onClicked: sheet.tabState.setScanScope("smart")
                }
                RecoveryScanModeCard {
                    objectName: "modeCard_full"
                    width: (parent.width - 10) / 2
                    symbol: "tortoise.fill"
                    title: sheet.fr ? "Complet" : "Full"
                    subtitle: sheet.fr ? "Tous les secteurs · Tous types de fichiers" : "All sectors · All file types"
                    selected: sheet.tabState.scanScope === "full"
                    onClicked: sheet.tabState.setScanScope("full")
                }
            }
        }

        Rectangle {
            objectName: "preflightWarning"
            width: sheet.width - 36
            implicitHeight: warningRow.implicitHeight + 20
            radius: 10
            color: Theme.withOpacity(Theme.orange, 0.10)
            Row {
                id: warningRow
                x: 10; y: 10
                spacing: 8
                SymbolIcon { name: "exclamationmark.triangle.fill"; size: 14; color: Theme.orange }
                Text {
                    width: sheet.width - 36 - 20 - 22
                    wrapMode: Text.WordWrap
                    text: sheet.fr ? "Sur SSD/APFS, la récupération n'est pas garantie. Afin d'éviter que les données soient écrasées définitivement, nous conseillons de ne plus écrire sur le disque source."
                                   : "On SSD/APFS, recovery is not guaranteed. To avoid permanently overwriting data, we recommend not writing to the source disk."
                    font.pixelSize: 11
                    color: Theme.withOpacity(Theme.white, 0.72)
                }
            }
        }

        Rectangle {
            objectName: "previousResultsWarning"
            visible: sheet.tabState.previousResultsWarning.length > 0
            width: sheet.width - 36
            implicitHeight: previousRow.implicitHeight + 20
            radius: 10
            color: Theme.withOpacity(Theme.orange, 0.10)
            Row {
                id: previousRow
                x: 10; y: 10
                spacing: 8
                SymbolIcon { name: "exclamationmark.triangle.fill"; size: 14; color: Theme.orange }
                Text {
                    objectName: "previousResultsWarningText"
                    width: sheet.width - 36 - 20 - 22
                    wrapMode: Text.WordWrap
                    text: sheet.tabState.previousResultsWarning
                    font.pixelSize: 11
                    color: Theme.withOpacity(Theme.white, 0.72)
                }
            }
        }

        Row {
            spacing: 8
            ReminderSwitch {
                objectName: "preflightAckSwitch"
                anchors.verticalCenter: parent.verticalCenter
                onTint: Theme.mint
                on: sheet.tabState.recoveryPreflightAck
                onToggledTo: function(wanted) { sheet.tabState.recoveryPreflightAck = wanted }
            }
            Text {
                objectName: "preflightAckText"
                anchors.verticalCenter: parent.verticalCenter
                text: sheet.fr ? "Je confirme avoir vérifié la source et la destination" : "I confirm source and destination are correct"
                font.pixelSize: 12
                font.weight: Font.Medium
                color: Theme.textPrimary
                MouseArea { anchors.fill: parent; onClicked: sheet.tabState.recoveryPreflightAck = !sheet.tabState.recoveryPreflightAck }
            }
        }

        RowLayout {
            width: sheet.width - 36
            spacing: 8
            Item { Layout.fillWidth: true }
            ProminentButton {
                objectName: "preflightCancelButton"
                bordered: true
                small: true
                tint: Theme.secondaryButtonTint
                text: sheet.fr ? "Annuler" : "Cancel"
                onClicked: sheet.tabState.dismissPreflight()
            }
            ProminentButton {
                objectName: "preflightStartButton"
                small: true
                tint: Theme.mint
                iconName: "play.fill"
                enabled: sheet.tabState.canStartRecoveryScan
                text: sheet.fr ? "Lancer l'analyse" : "Start analysis"
                onClicked: sheet.tabState.startFromPreflight()
            }
        }
    }
}
