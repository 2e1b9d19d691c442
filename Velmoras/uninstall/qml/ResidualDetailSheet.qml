import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit
import Velmoras.Uninstall

// The residual detail sheet: every residual path with its kind, Show in Finder, and, for paths
// inside the home folder, a tick and a move to the Trash; the ticked paths go to the Trash from
// the footer. Its ticks live as long as it is open.
VLSheet {
    id: sheet
    property var uninstaller: null
    property var files: null
    property bool french: false
    // The selected application's name, taken when the sheet opens.
    property string appName: "Application"
    function t(fr, en) { return sheet.french ? fr : en }

    objectName: "residualDetailSheet"
    width: 780
    height: 470
    onAboutToShow: {
        detail.appName = sheet.appName
        detail.begin()
    }
    onClosed: if (uninstaller) uninstaller.showUninstallResidualsDetail = false

    ResidualDetailState {
        id: detail
        uninstaller: sheet.uninstaller
        files: sheet.files
        french: sheet.french
    }

    contentItem: Column {
        width: sheet.width
        height: sheet.height
        // Header.
        Item {
            width: parent.width; height: 76
            Row {
                x: 24; anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                Rectangle {
                    width: 44; height: 44; radius: 12
                    color: Theme.iconTileFill
                    SymbolIcon { anchors.centerIn: parent; name: "app.badge.checkmark"; size: 19; color: Theme.purple }
                }
                Column {
                    spacing: 3
                    anchors.verticalCenter: parent.verticalCenter
                    Text { text: sheet.t("Détails Désinstallation", "Uninstall details"); font.pixelSize: 18; font.bold: true; color: Theme.textPrimary }
                    Text { objectName: "residualDetailSubtitle"; text: detail.subtitle; font.pixelSize: 12; color: Theme.textSecondary }
                }
            }
            AbstractButton {
                objectName: "residualDetailClose"
                anchors.right: parent.right; anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                width: 22; height: 22
                contentItem: SymbolIcon { name: "xmark.circle.fill"; size: 22; color: Theme.textSecondary }
                onClicked: sheet.close()
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.uninstallDivider }
        // Selection bar.
        Item {
            width: parent.width; height: 48
            Row {
                x: 24; anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                GlassButton {
                    objectName: "residualSelectAll"
                    iconName: "checkmark.circle"
                    text: sheet.t("Tout sélectionner", "Select all")
                    enabled: detail.canSelectAll
                    onClicked: detail.selectAll()
                }
                GlassButton {
                    objectName: "residualUnselectAll"
                    iconName: "circle"
                    text: sheet.t("Tout décocher", "Unselect all")
                    enabled: detail.hasSelection
                    onClicked: detail.unselectAll()
                }
            }
            Text {
                objectName: "residualSelectedText"
                anchors.right: parent.right; anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                text: detail.selectedText
                font.pixelSize: 12; font.weight: Font.DemiBold; color: Theme.textSecondary
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.uninstallDivider }
        // List.
        Item {
            width: parent.width
            height: sheet.height - 76 - 48 - 70 - 3
            Column {
                objectName: "residualDetailEmpty"
                visible: detail.isEmpty
                anchors.horizontalCenter: parent.horizontalCenter
                y: 26
                spacing: 10
                SymbolIcon { name: "checkmark.circle"; size: 30; color: Theme.green; anchors.horizontalCenter: parent.horizontalCenter }
                Text {
                    text: sheet.t("Aucun résidu détecté pour cette application.", "No residual item detected for this application.")
                    font.pixelSize: 13; font.weight: Font.Medium; color: Theme.textSecondary
                }
            }
            ListView {
                objectName: "residualDetailList"
                visible: !detail.isEmpty
                anchors.fill: parent
                anchors.margins: 16
                clip: true
                spacing: 8
                model: detail.rows
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
                delegate: Item {
                    id: rowItem
                    required property var modelData
                    readonly property var r: modelData
                    objectName: "residualDetailRow_" + r.index
                    width: ListView.view.width - 12
                    height: 40
                    Rectangle {
                        anchors.fill: parent
                        radius: 10
                        color: rowItem.r.index % 2 === 0 ? Theme.rowFillEven : Theme.rowFillOdd
                        border.width: rowItem.r.ticked ? 1 : 0.8
                        border.color: Theme.withOpacity(Theme.white, rowItem.r.ticked ? Theme.rowSelectedStrokeOpacity : Theme.rowStrokeOpacity)
                        Rectangle { anchors.fill: parent; radius: 10; color: rowItem.r.ticked ? Theme.withOpacity(Theme.purple, 0.09) : "transparent" }
                    }
                    Row {
                        x: 10; width: parent.width - 20
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        ResidualIconTile {
                            width: 14; height: 20
                            anchors.verticalCenter: parent.verticalCenter
                            path: rowItem.r.path
                            symbol: rowItem.r.kindSymbol
                            tint: rowItem.r.kindColor === "purple" ? Theme.purple : Theme.textSecondary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 14 - finder.width - trailing.width - 36
                            text: rowItem.r.displayPath
                            elide: Text.ElideMiddle
                            font.pixelSize: 11; font.family: "monospace"
                            color: rowItem.r.exists ? Theme.textPrimary : Theme.textTertiary
                        }
                        ProminentButton {
                            id: finder
                            objectName: "residualFinderButton"
                            anchors.verticalCenter: parent.verticalCenter
                            bordered: true; small: true; tint: Theme.textSecondary
                            iconName: "folder"
                            text: PlatformWords.reveal(sheet.french)
                            enabled: rowItem.r.exists
                            onClicked: detail.reveal(rowItem.r.path)
                        }
                        Item {
                            id: trailing
                            width: rowItem.r.trashable ? 48 : badgeBox.width
                            height: 24
                            anchors.verticalCenter: parent.verticalCenter
                            Row {
                                visible: rowItem.r.trashable
                                spacing: 8
                                anchors.verticalCenter: parent.verticalCenter
                                AbstractButton {
                                    objectName: "residualDetailTick"
                                    width: 18; height: 18
                                    ToolTip.visible: hovered; ToolTip.text: sheet.t("Sélectionner pour suppression", "Select for removal")
                                    contentItem: SymbolIcon {
                                        name: rowItem.r.ticked ? "checkmark.circle.fill" : "circle"; size: 16
                                        color: rowItem.r.ticked ? Theme.purple : Theme.textSecondary
                                    }
                                    onClicked: detail.toggle(rowItem.r.path)
                                }
                                AbstractButton {
                                    objectName: "residualDetailTrash"
                                    width: 18; height: 18
                                    ToolTip.visible: hovered; ToolTip.text: sheet.t("Déplacer vers la corbeille", "Move to Trash")
                                    contentItem: NativeSystemIconView { kind: "trash"; fallbackSymbol: "trash"; size: 12; tint: Theme.orange }
                                    onClicked: detail.trashOne(rowItem.r.path)
                                }
                            }
                            Rectangle {
                                id: badgeBox
                                objectName: "residualDetailBadge"
                                visible: !rowItem.r.trashable
                                anchors.verticalCenter: parent.verticalCenter
                                width: badgeText.implicitWidth + 16; height: badgeText.implicitHeight + 8
                                radius: height / 2
                                color: Theme.withOpacity(Theme.textSecondary, 0.12)
                                Text { id: badgeText; anchors.centerIn: parent; text: rowItem.r.badge; font.pixelSize: 10; font.weight: Font.DemiBold; color: Theme.textSecondary }
                            }
                        }
                    }
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.uninstallDivider }
        // Footer.
        Item {
            width: parent.width; height: 70
            Column {
                x: 24; anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text { text: sheet.t("Suppression sécurisée: fichiers système exclus", "Safe removal: system files excluded"); font.pixelSize: 11; color: Theme.textSecondary }
                Text { objectName: "residualFooterCount"; text: detail.footerCountText; font.pixelSize: 14; font.bold: true; color: Theme.purple }
            }
            ProminentButton {
                objectName: "residualRemoveSelection"
                anchors.right: parent.right; anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                tint: Theme.orange
                text: sheet.t("Supprimer la sélection", "Remove selection")
                enabled: detail.hasSelection
                onClicked: detail.removeSelection()
            }
        }
    }
}
