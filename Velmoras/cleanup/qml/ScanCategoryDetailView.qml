import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The items of one category: header with the counts, select all / unselect all, the category's
// note, the lazily built item list and the footer. "Category not found" when the category left
// the results while the sheet was open.
VLSheet {
    id: sheet
    required property var tabState
    property var previewFile: null  // function(path): the application's openResultFile
    readonly property bool wanted: tabState.cleanup ? tabState.cleanup.selectedScanCategoryDetail.length > 0 : false
    readonly property bool fr: tabState.french
    readonly property bool found: tabState.detailFound
    readonly property color tint: found ? tabState.detailColor : Theme.textSecondary
    readonly property string word: fr ? "sélectionné" : "selected"

    objectName: "scanCategoryDetailView"
    onWantedChanged: wanted ? open() : close()
    onClosed: if (wanted) tabState.closeCategoryDetail()
    width: found ? 640 : 360
    height: found ? 455 : 160

    contentItem: Item {
        Text {
            objectName: "detailNotFound"
            visible: !sheet.found
            anchors.centerIn: parent
            text: sheet.fr ? "Catégorie introuvable" : "Category not found"
            color: Theme.textSecondary
        }
        Column {
            visible: sheet.found
            anchors.fill: parent

            Item {
                width: parent.width
                height: 76
                Rectangle {
                    id: tile
                    x: 24
                    anchors.verticalCenter: parent.verticalCenter
                    width: 44; height: 44; radius: 12
                    color: Theme.darkTile
                    SymbolIcon { anchors.centerIn: parent; name: sheet.tabState.detailIcon; size: 20; color: sheet.tint }
                }
                Column {
                    anchors.left: tile.right
                    anchors.leftMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3
                    Text { objectName: "detailTitle"; text: sheet.tabState.detailTitle; font.pixelSize: 18; font.bold: true; color: Theme.textPrimary }
                    Text { objectName: "detailHeaderText"; text: sheet.tabState.detailHeaderText; font.pixelSize: 12; color: Theme.textSecondary }
                }
                AbstractButton {
                    objectName: "detailCloseIcon"
                    anchors.right: parent.right
                    anchors.rightMargin: 24
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22; height: 22
                    onClicked: sheet.tabState.closeCategoryDetail()
                    background: Item {}
                    contentItem: SymbolIcon { name: "xmark.circle.fill"; size: 22; color: Theme.textSecondary }
                }
            }
            Rectangle { width: parent.width; height: 1; color: Theme.sheetDivider }
            Item {
                width: parent.width
                height: 48
                Row {
                    x: 24
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    GlassButton { objectName: "detailSelectAll"; iconName: "checkmark.circle"; text: sheet.fr ? "Tout sélectionner" : "Select all"; onClicked: sheet.tabState.selectAllDetailItems(true) }
                    GlassButton { objectName: "detailUnselectAll"; iconName: "circle"; text: sheet.fr ? "Tout décocher" : "Unselect all"; onClicked: sheet.tabState.selectAllDetailItems(false) }
                }
                Text {
                    objectName: "detailSelectionText"
                    anchors.right: parent.right
                    anchors.rightMargin: 24
                    anchors.verticalCenter: parent.verticalCenter
                    text: sheet.tabState.detailSelectionText
                    font.pixelSize: 12; font.weight: Font.DemiBold
                    color: sheet.tint
                }
            }
            Item {
                visible: sheet.tabState.detailNote.length > 0
                width: parent.width
                height: visible ? note.implicitHeight + 8 : 0
                Row {
                    x: 24
                    spacing: 8
                    SymbolIcon {
                        name: sheet.tabState.detailNoteIsWarning ? "exclamationmark.triangle.fill" : "info.circle.fill"
                        size: 12
                        color: sheet.tabState.detailNoteIsWarning ? Theme.red : Theme.textSecondary
                    }
                    Text {
                        id: note
                        objectName: "detailNote"
                        width: sheet.width - 48 - 20
                        wrapMode: Text.WordWrap
                        text: sheet.tabState.detailNote
                        font.pixelSize: 11
                        font.weight: sheet.tabState.detailNoteIsWarning ? Font.DemiBold : Font.Normal
                        color: sheet.tabState.detailNoteIsWarning ? Theme.red : Theme.textSecondary
                    }
                }
            }
            Rectangle { width: parent.width; height: 1; color: Theme.sheetDivider }
            ListView {
                id: items
                objectName: "detailItemList"
                width: parent.width
                height: sheet.height - 76 - 1 - 48 - (sheet.tabState.detailNote.length > 0 ? note.implicitHeight + 8 : 0) - 1 - 1 - 74
                clip: true
                topMargin: 6; bottomMargin: 6
                model: sheet.tabState.detailItems
                reuseItems: true
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
                delegate: Item {
                    id: row
                    required property int index
                    required property string path
                    required property string displayName
                    required property string pathText
                    required property string sizeText
                    required property string symbol
                    required property bool selected
                    required property bool movWarning
                    required property bool isLast
                    objectName: "detailItemRow"
                    width: items.width
                    height: 50
                    VLBicolorRowBackground {
                        anchors.fill: parent
                        index: row.index
                        isSelected: row.selected
                        accent: sheet.tint
                        cornerRadius: 8
                        showsStroke: true
                    }
                    MouseArea { anchors.fill: parent; onClicked: sheet.tabState.toggleDetailItem(row.index) }
                    AbstractButton {
                        id: check
                        objectName: "detailItemCheck"
                        x: 20; width: 24; height: 24
                        anchors.verticalCenter: parent.verticalCenter
                        onClicked: sheet.tabState.toggleDetailItem(row.index)
                        background: Item {}
                        contentItem: SymbolIcon {
                            name: row.selected ? "checkmark.circle.fill" : "circle"
                            size: 18
                            color: row.selected ? sheet.tint : Theme.withOpacity(Theme.textSecondary, 0.4)
                        }
                    }
                    Rectangle {
                        id: iconTile
                        anchors.left: check.right
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20; height: 20; radius: 6
                        color: Theme.darkTile
                        NativeFileIconView { anchors.centerIn: parent; filePath: row.path; fallbackSymbol: row.symbol; size: 13; tint: sheet.tint }
                    }
                    Column {
                        anchors.left: iconTile.right
                        anchors.leftMargin: 12
                        anchors.right: preview.left
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            objectName: "detailItemName"
                            width: parent.width; elide: Text.ElideRight
                            text: row.displayName
                            font.pixelSize: 13
                            font.weight: row.selected ? Font.Medium : Font.Normal
                            color: row.selected ? Theme.textPrimary : Theme.textSecondary
                        }
                        Text {
                            objectName: "detailItemMovWarning"
                            visible: row.movWarning
                            text: sheet.fr ? "Vidéo .mov: vérifiez avant suppression" : ".mov video: verify before removal"
                            font.pixelSize: 10; font.weight: Font.DemiBold
                            color: Theme.orange
                        }
                        Text {
                            objectName: "detailItemPath"
                            width: parent.width; elide: Text.ElideMiddle
                            text: row.pathText
                            font.pixelSize: 10
                            color: Theme.textTertiary
                        }
                    }
                    AbstractButton {
                        id: preview
                        objectName: "detailItemPreview"
                        anchors.right: badge.left
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: 24; height: 24
                        hoverEnabled: true
                        onClicked: if (sheet.previewFile) sheet.previewFile(row.path)
                        background: Rectangle { radius: 7; color: Theme.withOpacity(Theme.textSecondary, 0.1) }
                        contentItem: SymbolIcon { name: "eye"; size: 12; color: Theme.textSecondary }
                        VLToolTip { visible: preview.hovered; text: sheet.fr ? "Aperçu" : "Preview" }
                    }
                    Rectangle {
                        id: badge
                        anchors.right: parent.right
                        anchors.rightMargin: 20
                        anchors.verticalCenter: parent.verticalCenter
                        width: badgeText.implicitWidth + 16; height: badgeText.implicitHeight + 6
                        radius: height / 2
                        color: Theme.withOpacity(row.selected ? sheet.tint : Theme.textSecondary, 0.1)
                        Text {
                            id: badgeText
                            objectName: "detailItemSize"
                            anchors.centerIn: parent
                            text: row.sizeText
                            font.pixelSize: 11; font.weight: Font.DemiBold
                            color: row.selected ? sheet.tint : Theme.textSecondary
                        }
                    }
                    Rectangle { visible: !row.isLast; x: 56; y: parent.height - 1; width: parent.width - 56; height: 1; color: Theme.sheetDivider }
                }
            }
            Rectangle { width: parent.width; height: 1; color: Theme.sheetDivider }
            Item {
                width: parent.width
                height: 74
                Column {
                    x: 24
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text { objectName: "detailFooterCount"; text: sheet.tabState.detailFooterCount; font.pixelSize: 12; color: Theme.textSecondary }
                    Text { objectName: "detailFooterSize"; text: sheet.tabState.detailSelectedSizeText; font.pixelSize: 16; font.bold: true; color: sheet.tint }
                }
                ProminentButton {
                    objectName: "detailCloseButton"
                    anchors.right: parent.right
                    anchors.rightMargin: 24
                    anchors.verticalCenter: parent.verticalCenter
                    tint: sheet.tint
                    text: sheet.fr ? "Fermer" : "Close"
                    onClicked: sheet.tabState.closeCategoryDetail()
                }
            }
        }
    }
}
