import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The fourth step: the recapitulation of the organise about to run, or its progress while it runs.
Item {
    id: step
    required property var wizard
    objectName: "smartSortConfirmStep"
    function t(fr, en) { return step.wizard.french ? fr : en }

    // While the organise runs: bar and status line only.
    Column {
        objectName: "smartSortOrganizeProgressView"
        visible: step.wizard.organizeBusy
        anchors.centerIn: parent
        width: Math.min(360, step.width - 36)
        spacing: 14
        VLGradientLinearProgressStyle {
            objectName: "organizeProgressBar"
            width: parent.width
            accent: Theme.smartSortTeal
            barHeight: 5
            from: 0
            to: 1
            value: step.wizard.organizeProgress
        }
        Text {
            objectName: "organizeStatus"
            anchors.horizontalCenter: parent.horizontalCenter
            text: step.wizard.organizeStatusText
            color: Theme.textSecondary
            font.pixelSize: 12
        }
    }

    ColumnLayout {
        visible: !step.wizard.organizeBusy
        anchors.fill: parent
        spacing: 0

        ScrollView {
            id: recap
            objectName: "smartSortConfirmRecap"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ColumnLayout {
                width: recap.availableWidth
                spacing: 16
                Item { implicitHeight: 14 - 16 }

                Item {
                    objectName: "smartSortOrganizeSummaryCard"
                    Layout.fillWidth: true
                    Layout.leftMargin: 18
                    Layout.rightMargin: 18
                    implicitHeight: card.implicitHeight + 28
                    DarkCardBackground { anchors.fill: parent; cornerRadius: 12 }
                    ColumnLayout {
                        id: card
                        anchors.fill: parent
                        anchors.margins: 14
                        spacing: 10
                        RowLayout {
                            spacing: 10
                            SymbolIcon { name: "rectangle.and.pencil.and.ellipsis"; size: 20; color: Theme.smartSortTeal }
                            Text {
                                objectName: "summaryCardTitle"
                                text: step.t("Résumé de l'organisation", "Organization Summary")
                                color: Theme.textPrimary
                                font.pixelSize: 15
                                font.weight: Font.DemiBold
                            }
                        }
                        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.withOpacity(Theme.white, 0.08) }
                        Row {
                            Layout.alignment: Qt.AlignHCenter
                            spacing: 20
                            Repeater {
                                model: [
                                    { name: "files", figure: step.wizard.confirmFileCount, caption: step.t("fichiers", "files") },
                                    { name: "categories", figure: step.wizard.confirmCategoryCount, caption: step.t("catégories", "categories") },
                                    { name: "size", figure: step.wizard.confirmSizeText, caption: step.t("taille totale", "total size") }
                                ]
                                delegate: Column {
                                    required property var modelData
                                    objectName: "figure_" + modelData.name
                                    spacing: 2
                                    Text {
                                        objectName: "figureValue"
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: modelData.figure
                                        color: Theme.smartSortTeal
                                        font.family: Theme.roundedFamily
                                        font.pixelSize: 22
                                        font.bold: true
                                    }
                                    Text {
                                        objectName: "figureCaption"
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: modelData.caption
                                        color: Theme.textSecondary
                                        font.pixelSize: 10
                                    }
                                }
                            }
                        }
                        Row {
                            objectName: "finderTagsLine"
                            visible: step.wizard.applyFinderTags
                            spacing: 6
                            SymbolIcon { name: "tag.fill"; size: 12; color: Theme.smartSortTeal; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                objectName: "tagsLineText"
                                text: PlatformWords.macOS ? step.t("Les tags Finder seront appliqués", "Finder tags will be applied")
                                                         : step.t("Les étiquettes du gestionnaire de fichiers seront appliquées", "File manager tags will be applied")
                                color: Theme.textSecondary
                                font.pixelSize: 11
                            }
                        }
                    }
                }

                Rectangle {
                    objectName: "smartSortMoveWarningBanner"
                    Layout.fillWidth: true
                    Layout.leftMargin: 18
                    Layout.rightMargin: 18
                    implicitHeight: warning.implicitHeight + 24
                    radius: 10
                    color: Theme.withOpacity(Theme.yellow, 0.06)
                    RowLayout {
                        id: warning
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 8
                        SymbolIcon { name: "exclamationmark.triangle.fill"; size: 14; color: Theme.yellow }
                        Text {
                            Layout.fillWidth: true
                            text: step.t("Les fichiers seront déplacés vers leurs dossiers de destination. Cette action est réversible via le bouton Annuler.",
                                         "Files will be moved to their destination folders. This action is reversible via the Undo button.")
                            color: Theme.textSecondary
                            font.pixelSize: 11
                            wrapMode: Text.Wrap
                        }
                    }
                }
                Item { implicitHeight: 20 }
            }
        }

        RowLayout {
            objectName: "smartSortConfirmActionBar"
            Layout.fillWidth: true
            Layout.leftMargin: 18
            Layout.rightMargin: 18
            Layout.topMargin: 10
            Layout.bottomMargin: 10
            ProminentButton {
                objectName: "confirmBackButton"
                bordered: true
                small: true
                tint: Theme.textPrimary
                iconName: "chevron.left"
                text: step.t("Retour", "Back")
                onClicked: step.wizard.confirmBack()
            }
            Item { Layout.fillWidth: true }
            ProminentButton {
                objectName: "confirmOrganiseButton"
                tint: Theme.smartSortTeal
                iconName: "folder.badge.gearshape"
                leftPadding: 24
                rightPadding: 24
                topPadding: 10
                bottomPadding: 10
                text: step.t("Organiser", "Organize")
                onClicked: step.wizard.organise()
            }
        }
    }
}
