import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The result sheet of one finished action: its rows, the path each row offers, the selection of
// the paths that may go to the Trash and the moves. State and rules live in `detail`.
VLSheet {
    id: sheet
    required property var view
    readonly property var detail: view.resultDetail
    readonly property color accent: detail.accentColor !== "" ? detail.accentColor : Theme.accent

    objectName: "actionResultDetailSheet"
    width: 760
    height: 470
    onClosed: if (detail.open) view.closeActionResultDetail()

    function rowAccent(name) { return name === "" || name === "secondary" ? Theme.textSecondary : Theme[name] }

    contentItem: Column {
        width: sheet.width
        // Header.
        Item {
            width: parent.width
            height: 76
            Rectangle {
                id: badge
                x: 24
                anchors.verticalCenter: parent.verticalCenter
                width: 44; height: 44; radius: 12
                color: Theme.withOpacity(sheet.accent, 0.14)
                SymbolIcon { anchors.centerIn: parent; name: "list.bullet.rectangle.portrait.fill"; fallback: "doc.plaintext.fill"; size: 19; color: sheet.accent }
            }
            Column {
                x: badge.x + badge.width + 12
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - x - 64
                spacing: 3
                Text {
                    objectName: "detailTitle"
                    width: parent.width
                    text: sheet.detail.actionTitle
                    font.pixelSize: 18; font.bold: true; color: Theme.textPrimary
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "detailRowCount"
                    text: { sheet.detail.rows; return sheet.detail.rowCountText() }
                    font.pixelSize: 12; color: Theme.textSecondary
                }
            }
            AbstractButton {
                objectName: "detailClose"
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                width: 24; height: 24
                contentItem: SymbolIcon { name: "xmark.circle.fill"; size: 22; color: Theme.textSecondary }
                onClicked: sheet.close()
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.sheetOutline }
        // Selection toolbar.
        Item {
            width: parent.width
            height: 48
            Row {
                x: 24
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                GlassButton {
                    objectName: "detailSelectAll"
                    visible: sheet.detail.removalOffered
                    iconName: "checkmark.circle"
                    text: sheet.view.french ? "Tout sélectionner" : "Select all"
                    enabled: sheet.detail.selectablePaths.length > 0
                    onClicked: sheet.detail.selectAll()
                }
                GlassButton {
                    objectName: "detailUnselectAll"
                    visible: sheet.detail.removalOffered
                    iconName: "circle"
                    text: sheet.view.french ? "Tout décocher" : "Unselect all"
                    enabled: sheet.detail.selectedPaths.length > 0
                    onClicked: sheet.detail.unselectAll()
                }
            }
            Text {
                objectName: "detailReadOnly"
                visible: !sheet.detail.removalOffered
                x: 24
                anchors.verticalCenter: parent.verticalCenter
                text: { sheet.detail.rows; return sheet.detail.readOnlyText() }
                font.pixelSize: 12; color: Theme.textSecondary
            }
            Text {
                objectName: "detailSelectedCount"
                visible: sheet.detail.removalOffered
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                text: { sheet.detail.rows; return sheet.detail.selectedCountText() }
                font.pixelSize: 12; font.weight: Font.DemiBold; color: Theme.textSecondary
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.sheetOutline }
        Item {
            width: parent.width
            height: sheet.height - 76 - 48 - 70 - 3
            Column {
                objectName: "detailEmptyState"
                visible: sheet.detail.rowCount === 0
                anchors.horizontalCenter: parent.horizontalCenter
                y: 26
                spacing: 10
                SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "info.circle"; size: 30; color: Theme.textSecondary }
                Text {
                    text: sheet.view.french ? "Aucun détail structuré disponible pour cette action." : "No structured detail available for this action."
                    font.pixelSize: 13; font.weight: Font.Medium; color: Theme.textSecondary
                }
            }
            ListView {
                id: list
                objectName: "detailRows"
                visible: sheet.detail.rowCount > 0
                anchors.fill: parent
                anchors.margins: 16
                clip: true
                spacing: 8
                model: sheet.detail.rows
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
                delegate: Item {
                    id: rowItem
                    required property var modelData
                    required property int index
                    objectName: "detailRow_" + index
                    readonly property var row: modelData
                    readonly property color tint: sheet.rowAccent(row.accent)
                    readonly property bool hasPath: row.path !== ""
                    width: ListView.view ? ListView.view.width - 12 : 0
                    height: row.kind === "nothing" ? 0 : (row.kind === "heading" ? 24 : cardColumn.implicitHeight + 20)
                    Row {
                        visible: rowItem.row.kind === "heading"
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        SymbolIcon { name: rowItem.row.icon; fallback: "info.circle.fill"; size: 10; color: rowItem.tint; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            text: rowItem.row.label
                            font.pixelSize: 11; font.weight: Font.DemiBold
                            font.capitalization: Font.AllUppercase; font.letterSpacing: 0.4
                            color: rowItem.tint
                        }
                        Rectangle { width: Math.max(0, rowItem.width - x); height: 1; color: Theme.withOpacity(Theme.textSecondary, 0.2); anchors.verticalCenter: parent.verticalCenter }
                    }
                    Rectangle {
                        visible: rowItem.row.kind === "value"
                        anchors.fill: parent
                        radius: 10
                        color: Theme.withOpacity(Theme.textSecondary, 0.06)
                        Column {
                            id: cardColumn
                            x: 10; y: 10
                            width: parent.width - 20
                            spacing: 8
                            Item {
                                width: parent.width
                                height: Math.max(valueText.implicitHeight, 14)
                                readonly property bool hasLabel: rowItem.row.label.length > 0
                                SymbolIcon { width: 14; name: rowItem.row.icon; fallback: "info.circle.fill"; size: 12; color: rowItem.tint }
                                Text {
                                    id: labelText
                                    visible: parent.hasLabel
                                    x: 22
                                    width: Math.min(implicitWidth, parent.width * 0.45)
                                    text: rowItem.row.label
                                    font.pixelSize: 12
                                    color: Theme.withOpacity(Theme.textPrimary, 0.82)
                                    elide: Text.ElideRight
                                }
                                Text {
                                    id: valueText
                                    x: parent.hasLabel ? labelText.x + labelText.width + 6 : 22
                                    width: parent.width - x
                                    text: rowItem.row.value
                                    horizontalAlignment: parent.hasLabel ? Text.AlignRight : Text.AlignLeft
                                    font.pixelSize: 12
                                    font.weight: parent.hasLabel ? Font.Medium : Font.Normal
                                    color: rowItem.row.accent !== "" ? rowItem.tint : (rowItem.row.isWarning ? Theme.orange : Theme.textPrimary)
                                    wrapMode: Text.WordWrap
                                }
                            }
                            Item {
                                visible: rowItem.hasPath
                                width: parent.width
                                height: visible ? 22 : 0
                                Text {
                                    objectName: "pathText"
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width - pathButtons.width - 8
                                    text: rowItem.row.displayPath
                                    font.pixelSize: 10; font.family: Theme.monoFamily; color: Theme.textSecondary
                                    elide: Text.ElideMiddle
                                }
                                Row {
                                    id: pathButtons
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 8
                                    ProminentButton {
                                        objectName: "revealButton"
                                        visible: rowItem.row.exists
                                        bordered: true; small: true
                                        tint: Theme.textSecondary
                                        text: PlatformWords.reveal(sheet.view.french)
                                        onClicked: sheet.detail.revealPath(rowItem.row.path)
                                    }
                                    AbstractButton {
                                        objectName: "selectPathButton"
                                        visible: rowItem.row.trashable
                                        width: 18; height: 18
                                        hoverEnabled: true
                                        anchors.verticalCenter: parent.verticalCenter
                                        contentItem: SymbolIcon {
                                            name: rowItem.row.selected ? "checkmark.circle.fill" : "circle"
                                            size: 14
                                            color: rowItem.row.selected ? sheet.accent : Theme.textSecondary
                                        }
                                        onClicked: sheet.detail.toggleSelection(rowItem.row.path)
                                        VLToolTip { visible: parent.hovered; text: sheet.view.french ? "Sélectionner pour suppression" : "Select for removal" }
                                    }
                                    AbstractButton {
                                        objectName: "trashPathButton"
                                        visible: rowItem.row.trashable
                                        width: 18; height: 18
                                        hoverEnabled: true
                                        anchors.verticalCenter: parent.verticalCenter
                                        contentItem: SymbolIcon { name: "trash"; size: 13; color: Theme.orange }
                                        onClicked: sheet.detail.trashSinglePath(rowItem.row.path)
                                        VLToolTip { visible: parent.hovered; text: sheet.view.french ? "Déplacer vers la corbeille" : "Move to Trash" }
                                    }
                                    Rectangle {
                                        objectName: "protectedBadge"
                                        visible: !rowItem.row.trashable
                                        width: protectedText.implicitWidth + 16
                                        height: protectedText.implicitHeight + 8
                                        radius: height / 2
                                        color: Theme.withOpacity(Theme.textSecondary, 0.12)
                                        anchors.verticalCenter: parent.verticalCenter
                                        Text {
                                            id: protectedText
                                            anchors.centerIn: parent
                                            text: sheet.view.french ? "Protégé" : "Protected"
                                            font.pixelSize: 10; font.weight: Font.DemiBold; color: Theme.textSecondary
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.sheetOutline }
        Item {
            width: parent.width
            height: 70
            Column {
                x: 24
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 48 - (removeButton.visible ? removeButton.width + 12 : 0)
                spacing: 2
                Text {
                    visible: sheet.detail.removalOffered
                    text: sheet.view.french ? "Suppression sécurisée: dossiers système exclus" : "Safe removal: system folders excluded"
                    font.pixelSize: 11; color: Theme.textSecondary
                }
                Text {
                    objectName: "detailFooterCount"
                    visible: sheet.detail.removalOffered
                    text: { sheet.detail.rows; return sheet.detail.footerCountText() }
                    font.pixelSize: 14; font.bold: true; color: sheet.accent
                }
                Text {
                    objectName: "detailNotice"
                    visible: sheet.detail.notice !== ""
                    width: parent.width
                    text: sheet.detail.notice
                    font.pixelSize: 11; color: Theme.orange
                    elide: Text.ElideMiddle
                }
            }
            ProminentButton {
                id: removeButton
                objectName: "detailRemoveSelection"
                visible: sheet.detail.removalOffered
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                tint: Theme.orange
                text: sheet.view.french ? "Supprimer la sélection" : "Remove selection"
                enabled: sheet.detail.selectedPaths.length > 0
                onClicked: sheet.detail.removeSelection()
            }
        }
    }
}
