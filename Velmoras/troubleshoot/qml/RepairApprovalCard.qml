import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The repair awaiting the user's approval: risk, title, description, warning, the folder it
// works on with its permission check, and Open, Resolve and Cancel.
Rectangle {
    id: root
    required property var screen
    readonly property var v: screen.view
    readonly property bool french: screen.french
    readonly property color risk: DiagnosticsTones.color(v.riskTone, Theme.orange)

    objectName: "repairApprovalCard"
    radius: 12
    color: Theme.withOpacity(risk, 0.06)
    border.width: 1
    border.color: Theme.withOpacity(risk, 0.2)
    height: content.height + 28

    Column {
        id: content
        x: 14; y: 14
        width: parent.width - 28
        spacing: 10

        Row {
            spacing: 8
            width: parent.width
            Rectangle {
                objectName: "riskBadge"
                anchors.verticalCenter: parent.verticalCenter
                width: badgeRow.implicitWidth + 12; height: badgeRow.implicitHeight + 4
                radius: height / 2
                color: Theme.withOpacity(root.risk, 0.15)
                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: 3
                    SymbolIcon { name: root.v.riskSymbol || "exclamationmark.circle"; size: 9; color: root.risk; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        objectName: "riskLabel"
                        text: root.v.riskLabel || ""
                        font.pixelSize: 10; font.weight: Font.Medium
                        color: root.risk
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
            Column {
                spacing: 1
                width: parent.width - 90
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    objectName: "repairTitle"
                    width: parent.width
                    text: root.v.repairTitle || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 13; font.weight: Font.DemiBold
                    color: Theme.textPrimary
                }
                Text {
                    objectName: "repairDescription"
                    width: parent.width
                    text: root.v.repairDescription || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    font.pixelSize: 11
                    color: Theme.textSecondary
                }
            }
        }

        Row {
            objectName: "repairWarning"
            visible: (root.v.repairWarning || "").length > 0
            spacing: 4
            SymbolIcon { name: "exclamationmark.triangle"; size: 10; color: Theme.orange; anchors.verticalCenter: parent.verticalCenter }
            Text {
                text: root.v.repairWarning || ""
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Theme.orange
                anchors.verticalCenter: parent.verticalCenter
            }
        }

        Column {
            objectName: "folderSection"
            visible: root.v.requiresFolder === true
            width: parent.width
            spacing: 6
            Row {
                spacing: 6
                SymbolIcon { name: "folder.badge.questionmark"; size: 10; color: Theme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: root.french ? "Choisissez d'abord le dossier problématique." : "Select the problematic folder first."
                    font.pixelSize: 11
                    color: Theme.textSecondary
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Text {
                objectName: "selectedFolderPath"
                visible: root.v.hasSelectedFolder === true
                width: parent.width
                text: root.v.selectedFolderPath || ""
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 2
                elide: Text.ElideMiddle
                font.pixelSize: 10; font.family: "monospace"
                color: Theme.textSecondary
            }
            Row {
                objectName: "folderCheckLine"
                visible: root.v.showsFolderCheck === true
                spacing: 6
                readonly property color lineColor: DiagnosticsTones.color(root.v.folderCheckTone, Theme.textSecondary)
                BusyIndicator {
                    visible: root.v.folderCheckSpinner === true
                    running: visible
                    width: 12; height: 12
                    anchors.verticalCenter: parent.verticalCenter
                }
                SymbolIcon {
                    visible: root.v.folderCheckSpinner !== true
                    name: root.v.folderCheckSymbol || "questionmark.circle.fill"
                    size: 11
                    color: parent.lineColor
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    objectName: "folderCheckText"
                    text: root.v.folderCheckText || ""
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: parent.lineColor
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 14
            ProminentButton {
                objectName: "openFolderButton"
                visible: root.v.requiresFolder === true
                bordered: true
                small: true
                tint: Theme.textSecondary
                iconName: "folder"
                text: root.french ? "Ouvrir" : "Open"
                leftPadding: 12; rightPadding: 12; topPadding: 7; bottomPadding: 7
                onClicked: root.screen.chooseFolder()
            }
            ProminentButton {
                objectName: "resolveButton"
                enabled: root.v.canResolve === true
                small: true
                tint: root.risk
                iconName: "wrench.and.screwdriver"
                text: root.french ? "Résoudre" : "Resolve"
                leftPadding: 16; rightPadding: 16; topPadding: 7; bottomPadding: 7
                onClicked: root.screen.resolveRepair()
            }
            ProminentButton {
                objectName: "approvalCancelButton"
                bordered: true
                small: true
                tint: Theme.textSecondary
                iconName: "xmark.circle"
                text: root.french ? "Annuler" : "Cancel"
                leftPadding: 12; rightPadding: 12; topPadding: 7; bottomPadding: 7
                onClicked: root.screen.cancelCategoryDiagnosis()
            }
        }
    }
}
