import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// Under the summary after an organise: a busy line while the audit runs, then the card of the
// subfolders worth sorting again (nothing when none is).
Item {
    id: section
    required property var wizard
    objectName: "smartSortSubfolderAuditSection"
    readonly property bool busy: section.wizard.auditBusy
    readonly property bool hasCard: !busy && section.wizard.auditFlaggedCount > 0
    visible: busy || hasCard
    implicitWidth: 480
    implicitHeight: busy ? busyLine.implicitHeight + 20 : (hasCard ? card.implicitHeight + 28 : 0)
    function t(fr, en) { return section.wizard.french ? fr : en }

    Rectangle {
        objectName: "auditBusyLine"
        visible: section.busy
        anchors.fill: parent
        radius: 10
        color: Theme.withOpacity(Theme.textSecondary, 0.07)
        Row {
            id: busyLine
            anchors.centerIn: parent
            spacing: 8
            BusyIndicator { implicitWidth: 14; implicitHeight: 14; padding: 0; running: section.busy; anchors.verticalCenter: parent.verticalCenter }
            Text {
                objectName: "auditBusyText"
                text: section.t("Analyse des dossiers en cours…", "Analysing folders…")
                color: Theme.textSecondary
                font.pixelSize: 12
            }
        }
    }

    Rectangle {
        objectName: "smartSortSubfolderAuditCard"
        visible: section.hasCard
        anchors.fill: parent
        radius: 12
        color: Theme.withOpacity(Theme.smartSortTeal, 0.06)
        border.width: 1
        border.color: Theme.withOpacity(Theme.smartSortTeal, 0.18)
        ColumnLayout {
            id: card
            anchors.fill: parent
            anchors.margins: 14
            spacing: 10
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                SymbolIcon { name: "chart.bar.fill"; size: 14; color: Theme.smartSortTeal }
                Text {
                    text: section.t("Audit des sous-dossiers", "Subfolder Audit")
                    color: Theme.textPrimary
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
                Item { Layout.fillWidth: true }
                Rectangle {
                    implicitWidth: countBadge.implicitWidth + 16
                    implicitHeight: countBadge.implicitHeight + 6
                    radius: height / 2
                    color: Theme.withOpacity(Theme.smartSortTeal, 0.12)
                    Text {
                        id: countBadge
                        objectName: "auditCount"
                        anchors.centerIn: parent
                        text: section.wizard.auditCountText
                        color: Theme.smartSortTeal
                        font.pixelSize: 11
                        font.weight: Font.Medium
                    }
                }
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.sheetDivider }
            Repeater {
                model: section.wizard.auditRows
                delegate: RowLayout {
                    required property var modelData
                    objectName: "smartSortSubfolderAuditRow"
                    Layout.fillWidth: true
                    spacing: 10
                    SymbolIcon {
                        Layout.preferredWidth: 18
                        name: "folder.badge.questionmark"
                        size: 13
                        color: Theme.withOpacity(Theme.smartSortTeal, 0.8)
                    }
                    Column {
                        Layout.fillWidth: true
                        spacing: 1
                        Text {
                            objectName: "auditFolderName"
                            width: parent.width
                            text: modelData.name
                            color: Theme.textPrimary
                            font.pixelSize: 12
                            font.weight: Font.Medium
                            elide: Text.ElideMiddle
                        }
                        Text {
                            objectName: "auditDetail"
                            text: modelData.detail
                            color: Theme.textSecondary
                            font.pixelSize: 11
                        }
                    }
                    Text {
                        objectName: "auditGrowth"
                        visible: modelData.growthText.length > 0
                        text: modelData.growthText
                        color: modelData.growthOrange ? Theme.orange : Theme.smartSortTeal
                        font.family: Theme.monoFamily
                        font.pixelSize: 11
                        font.bold: true
                    }
                }
            }
            Text {
                objectName: "auditMore"
                visible: text.length > 0
                text: section.wizard.auditMoreText
                color: Theme.textSecondary
                font.pixelSize: 11
            }
            ProminentButton {
                objectName: "resortFoldersButton"
                small: true
                tint: Theme.smartSortTeal
                iconName: "arrow.triangle.2.circlepath"
                text: section.t("Relancer le tri sur ces dossiers", "Re-sort these folders")
                onClicked: section.wizard.resortFlaggedFolders()
            }
        }
    }
}
