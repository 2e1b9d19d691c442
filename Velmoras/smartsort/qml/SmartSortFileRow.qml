import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// One file of a group card: checkbox, icon tile, then the file line (name, badges, size,
// change-prediction menu, mark, reveal) over the route line (source → destination, which opens
// the subfolder editor). `row` holds the list row's roles.
Item {
    id: line
    required property var wizard
    required property var row
    required property var menu
    required property var subfolderEditor
    readonly property var review: line.wizard.review
    readonly property bool fr: line.wizard.french
    function t(fr, en) { return line.fr ? fr : en }

    implicitHeight: 52

    VLBicolorRowBackground {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 1
        anchors.bottomMargin: 1
        index: line.row.position
        isSelected: line.row.selected
        accent: Theme.smartSortTeal
        cornerRadius: 6
        showsStroke: false
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 8
        SmartSortIconButton {
            objectName: "smartSortFileCheckbox"
            iconSize: 15
            iconName: line.row.selected ? "checkmark.square.fill" : "square"
            tint: line.row.selected ? Theme.smartSortTeal : Theme.textSecondary
            onClicked: line.wizard.toggleFileSelection(line.row.groupId, line.row.fileId)
        }
        Rectangle {
            implicitWidth: 20
            implicitHeight: 20
            radius: 6
            color: Theme.darkTile
            NativeFileIconView { anchors.centerIn: parent; filePath: line.row.path; fallbackSymbol: "doc.fill"; size: 13; tint: Theme.smartSortTeal }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                Text {
                    objectName: "fileName"
                    Layout.maximumWidth: 260
                    text: line.row.fileName
                    color: Theme.textPrimary
                    font.pixelSize: 12
                    font.weight: line.row.selected ? Font.DemiBold : Font.Normal
                    elide: Text.ElideMiddle
                }
                SmartSortCapsuleBadge {
                    objectName: "predictionBadge"
                    visible: line.row.predictionBadge.length > 0
                    text: line.row.predictionBadge
                    tint: line.row.predictionColor
                    help: line.row.predictionHelp
                }
                SmartSortCapsuleBadge {
                    objectName: "subfolderBadge"
                    visible: line.row.subfolderBadge.length > 0
                    text: line.row.subfolderBadge
                    tint: Theme.textSecondary
                    fill: Theme.withOpacity(Theme.textSecondary, 0.1)
                    help: line.row.subfolderHelp
                }
                Repeater {
                    model: line.row.kindBadges
                    delegate: SmartSortCapsuleBadge {
                        required property var modelData
                        objectName: "kindBadge"
                        text: modelData.text
                        tint: modelData.color
                    }
                }
                SmartSortCapsuleBadge {
                    objectName: "pdfBadge"
                    visible: line.row.pdfBadge
                    text: "PDF"
                    tint: Theme.orange
                    fontSize: 8
                    fontWeight: Font.Bold
                    horizontalInset: 4
                    verticalInset: 1
                }
                SmartSortCapsuleBadge {
                    objectName: "aiBadge"
                    visible: line.row.aiBadge
                    text: line.t("🧠 IA", "🧠 AI")
                    tint: Theme.purple
                    fontSize: 8
                    fontWeight: Font.Bold
                    horizontalInset: 5
                    verticalInset: 1
                    help: line.row.aiHelp
                }
                Text {
                    objectName: "fileSize"
                    text: line.row.sizeText
                    color: Theme.textSecondary
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    font.family: Theme.roundedFamily
                }
                SmartSortCapsuleBadge {
                    objectName: "requalifiedBadge"
                    visible: line.row.requalified
                    text: line.t("Requalifié", "Requalified")
                    tint: Theme.green
                    fontSize: 8
                    fontWeight: Font.Bold
                    horizontalInset: 4
                    verticalInset: 1
                }
                Item { Layout.fillWidth: true }
                SmartSortIconButton {
                    id: changePrediction
                    objectName: "changePredictionButton"
                    iconName: line.row.requalified ? "arrow.triangle.swap" : "tag.circle"
                    tint: line.row.requalified ? Theme.green : Theme.withOpacity(Theme.smartSortTeal, 0.5)
                    help: line.t("Changer la prédiction", "Change prediction")
                    onClicked: line.menu.openOn(changePrediction, "file", line.row.groupId, line.row.fileId,
                                                line.row.requalified ? "" : line.row.semanticPrediction, line.row.customPredictionId)
                }
                SmartSortRequalifyMarkButton {
                    objectName: "smartSortRequalifyMarkButton"
                    marked: line.row.marked
                    fr: line.fr
                    onClicked: line.wizard.toggleRequalifyMark(line.row.fileId)
                }
                SmartSortIconButton {
                    objectName: "revealButton"
                    iconName: "eye.fill"
                    tint: Theme.withOpacity(Theme.smartSortTeal, 0.7)
                    help: PlatformWords.reveal(line.fr)
                    onClicked: line.review.revealFile(line.row.path)
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                SymbolIcon { name: "folder"; size: 9; color: Theme.textSecondary }
                Text { text: "Source"; color: Theme.withOpacity(Theme.textSecondary, 0.6); font.pixelSize: 8; font.weight: Font.Medium }
                Text {
                    objectName: "sourceText"
                    Layout.maximumWidth: 220
                    text: line.row.sourceText
                    color: Theme.textSecondary
                    font.family: Theme.monoFamily
                    font.pixelSize: 10
                    elide: Text.ElideLeft
                }
                SymbolIcon { name: "arrow.right"; size: 9; color: Theme.smartSortTeal }
                AbstractButton {
                    id: destination
                    objectName: "destinationButton"
                    Layout.fillWidth: true
                    hoverEnabled: true
                    background: null
                    implicitHeight: 16
                    contentItem: RowLayout {
                        spacing: 4
                        SymbolIcon { name: "folder.fill"; size: 9; color: Theme.withOpacity(Theme.smartSortTeal, 0.7) }
                        Text { text: "Destination"; color: Theme.withOpacity(Theme.smartSortTeal, 0.5); font.pixelSize: 8; font.weight: Font.Medium }
                        Text {
                            objectName: "destinationText"
                            Layout.maximumWidth: 460
                            readonly property bool empty: line.row.destinationPathText.length === 0
                            text: empty ? line.t("Définir un sous-dossier…", "Set a subfolder…") : line.row.destinationPathText
                            color: empty ? Theme.textSecondary : Theme.withOpacity(Theme.smartSortTeal, 0.85)
                            font.family: Theme.monoFamily
                            font.pixelSize: 10
                            font.weight: Font.Medium
                            elide: Text.ElideMiddle
                        }
                        SymbolIcon {
                            objectName: "subfolderPencil"
                            name: line.row.manualSubfolder ? "pencil.circle.fill" : "pencil.circle"
                            size: 10
                            color: line.row.manualSubfolder ? Theme.orange : Theme.withOpacity(Theme.smartSortTeal, 0.4)
                        }
                        Item { Layout.fillWidth: true }
                    }
                    VLToolTip {
                        visible: destination.hovered
                        text: line.t("Cliquer pour créer ou modifier le sous-dossier de ce fichier", "Click to create or edit this file's subfolder")
                    }
                    onClicked: {
                        line.review.openSubfolderEditor(line.row.groupId, line.row.fileId)
                        line.subfolderEditor.openOn(destination)
                    }
                }
            }
        }
    }
    // A row scrolled out of view takes its open editor with it.
    Component.onDestruction: {
        if (line.subfolderEditor && line.subfolderEditor.parent === destination) line.review.closeSubfolderEditor()
    }
}
