import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit
import Velmoras.Uninstall

// The right pane: header, then with a selection the card, the progress region or the residual
// list, the scan options and the actions; without one the placeholder.
Item {
    id: pane
    required property UninstallTabState state
    property bool french: false
    function t(fr, en) { return pane.french ? fr : en }

    objectName: "uninstallDetailPane"

    Column {
        anchors.fill: parent

        // Header.
        Item {
            objectName: "selectedAppHeader"
            width: parent.width
            height: 60
            Row {
                visible: !pane.state.hasSelection
                objectName: "noSelectionHint"
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                SymbolIcon { name: "arrow.left"; size: 12; color: Theme.textTertiary; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: pane.t("Sélectionne une app pour scanner ses traces", "Select an app to scan its traces")
                    font.pixelSize: 12; color: Theme.textSecondary
                }
            }
            Row {
                visible: pane.state.hasSelection
                x: 16
                width: parent.width - 32
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                Image {
                    visible: pane.state.selectedIcon.length > 0
                    width: 36; height: 36
                    sourceSize: Qt.size(72, 72)
                    source: pane.state.selectedIcon
                    anchors.verticalCenter: parent.verticalCenter
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    width: parent.width - 10 - detailsButton.width - (headerSpinner.visible ? 26 : 0) - (pane.state.selectedIcon.length > 0 ? 46 : 0)
                    Text {
                        objectName: "selectedAppName"
                        text: pane.state.selectedName
                        font.pixelSize: 15; font.weight: Font.DemiBold; color: Theme.textPrimary
                        elide: Text.ElideRight; width: parent.width
                    }
                    Text {
                        objectName: "selectedAppPath"
                        text: pane.state.selectedPathText
                        font.pixelSize: 10; color: Theme.textTertiary
                        elide: Text.ElideMiddle; width: parent.width
                    }
                    Row {
                        visible: pane.state.isSelectedAppOpen
                        spacing: 6
                        UninstallOpenLed { size: 8; stroke: 0.9; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            objectName: "selectedAppOpenText"
                            text: pane.t("Application ouverte", "Application open")
                            font.pixelSize: 10; font.weight: Font.DemiBold; color: Theme.green
                        }
                    }
                }
                ProminentButton {
                    id: detailsButton
                    objectName: "uninstallHeaderDetailsButton"
                    anchors.verticalCenter: parent.verticalCenter
                    bordered: true; small: true; tint: Theme.purple
                    iconName: "list.bullet.rectangle"
                    text: pane.t("Détails", "Details")
                    enabled: pane.state.detailsEnabled
                    onClicked: pane.state.showResidualDetails()
                }
                BusyIndicator {
                    id: headerSpinner
                    visible: pane.state.isScanning
                    running: visible
                    width: 16; height: 16
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }

        // Card.
        Item {
            visible: pane.state.hasSelection
            width: parent.width
            height: visible ? card.height + 10 : 0
            DarkCardBackground {
                x: 16
                width: parent.width - 32
                height: card.height
                cornerRadius: 10
            }
            Column {
                id: card
                objectName: "selectedAppCard"
                x: 16
                width: parent.width - 32
                // The labels' column fits the widest label of either language (at least 130).
                readonly property real labelWidth: {
                    let widest = 130
                    for (const row of pane.state.cardRows)
                        widest = Math.max(widest, Math.ceil(cardLabelMetrics.advanceWidth(row.label)))
                    return widest
                }
                FontMetrics {
                    id: cardLabelMetrics
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                }
                Repeater {
                    model: pane.state.cardRows
                    delegate: Item {
                        required property var modelData
                        required property int index
                        width: card.width
                        height: 30
                        Rectangle { visible: index > 0; width: parent.width; height: 1; color: Theme.uninstallDivider }
                        Text {
                            objectName: "cardLabel_" + index
                            x: 10; width: card.labelWidth
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.label
                            font.pixelSize: 11; font.weight: Font.DemiBold; color: Theme.uninstallCardLabel
                        }
                        TextEdit {
                            objectName: "cardValue_" + index
                            x: card.labelWidth + 20; width: parent.width - x - 10
                            anchors.verticalCenter: parent.verticalCenter
                            readOnly: true; selectByMouse: true
                            text: modelData.value
                            font.pixelSize: 11; font.family: modelData.mono ? "monospace" : Qt.application.font.family
                            color: Theme.white
                            clip: true
                        }
                    }
                }
            }
        }
        Rectangle { visible: pane.state.hasSelection; width: parent.width; height: 1; color: Theme.uninstallDivider }

        // Progress or residual list.
        Item {
            id: middle
            visible: pane.state.hasSelection
            width: parent.width
            height: pane.height - y - optionsRow.height - actionRow.height - 1
            UninstallProgressRegion {
                visible: pane.state.busy
                anchors.fill: parent
                state: pane.state
                french: pane.french
            }
            Column {
                objectName: "residualListRegion"
                visible: !pane.state.busy
                anchors.fill: parent
                Item {
                    objectName: "uninstallSuccessBanner"
                    visible: pane.state.hasSuccessMessage
                    width: parent.width
                    height: visible ? 46 : 0
                    Rectangle {
                        x: 12; y: 10
                        width: parent.width - 24; height: 36
                        radius: 9
                        color: Theme.withOpacity(Theme.green, 0.10)
                        Row {
                            x: 10; anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            SymbolIcon { name: "checkmark.circle.fill"; size: 13; color: Theme.green; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                objectName: "uninstallSuccessText"
                                text: pane.state.successText
                                font.pixelSize: 12; font.weight: Font.Medium; color: Theme.green
                            }
                        }
                    }
                }
                ListView {
                    id: residualList
                    objectName: "residualList"
                    width: parent.width
                    height: parent.height - (parent.children[0].visible ? 46 : 0)
                    clip: true
                    spacing: 6
                    topMargin: 12; bottomMargin: 12; leftMargin: 12; rightMargin: 12
                    model: pane.state.residuals
                    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
                    header: Row {
                        visible: pane.state.showNoResidualRow
                        height: visible ? 28 : 0
                        spacing: 8
                        objectName: "noResidualRow"
                        SymbolIcon { name: "checkmark.circle.fill"; size: 13; color: Theme.green; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: pane.t("Aucun résidu trouvé.", "No residual file found.")
                            font.pixelSize: 12; color: Theme.textSecondary
                        }
                    }
                    delegate: UninstallResidualRow {
                        width: residualList.width - 24
                        onToggled: pane.state.toggleResidual(path)
                    }
                }
            }
        }
        Column {
            visible: !pane.state.hasSelection
            objectName: "selectAppPlaceholder"
            width: parent.width
            height: pane.height - 60
            Item { width: 1; height: Math.max(0, (parent.height - placeholderContent.height) / 2) }
            Column {
                id: placeholderContent
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 16
                SymbolIcon { name: "app.badge.checkmark"; size: 40; color: Theme.textTertiary; anchors.horizontalCenter: parent.horizontalCenter }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: pane.t("Sélectionne une application", "Select an application")
                    font.pixelSize: 14; font.weight: Font.Medium; color: Theme.textSecondary
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: pane.t("Velmoras scannera tous ses fichiers résiduels\n(préférences, caches, support, logs…)",
                                 "Velmoras will scan all residual files\n(preferences, caches, support, logs…)")
                    font.pixelSize: 12; color: Theme.textTertiary
                }
                ProminentButton {
                    objectName: "rollbackOpenerPlaceholder"
                    visible: pane.state.canOfferRollback
                    anchors.horizontalCenter: parent.horizontalCenter
                    bordered: true; small: true; tint: Theme.orange
                    iconName: "arrow.uturn.backward.circle.fill"
                    text: pane.t("Restaurer la dernière désinstallation…", "Restore last uninstall…")
                    onClicked: pane.state.openRollbackConfirm()
                }
            }
        }
        Rectangle { visible: pane.state.hasSelection; width: parent.width; height: 1; color: Theme.uninstallDivider }

        // Scan options.
        Item {
            id: optionsRow
            visible: pane.state.hasSelection
            width: parent.width
            height: visible ? optionsContent.height + 16 : 0
            Row {
                id: optionsContent
                x: 14; y: 8
                spacing: 10
                Switch {
                    id: extendedSwitch
                    objectName: "uninstallExtendedScanSwitch"
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: pane.state.optionsEnabled
                    checked: pane.state.uninstaller ? pane.state.uninstaller.uninstallExtendedScan : false
                    onToggled: if (pane.state.uninstaller) pane.state.uninstaller.uninstallExtendedScan = checked
                }
                Column {
                    spacing: 2
                    width: Math.min(420, pane.width - 100)
                    opacity: extendedSwitch.enabled ? 1 : 0.5
                    Text { text: pane.t("Scan étendu", "Extended scan"); font.pixelSize: 12; font.weight: Font.DemiBold; color: Theme.textPrimary }
                    Text {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: pane.t("Plus complet (démarrage automatique + dossiers cachés du dossier personnel), mais plus lent",
                                     "More complete (autostart + hidden home folders), but slower")
                        font.pixelSize: 10; color: Theme.textSecondary
                    }
                }
            }
        }

        // Actions.
        Item {
            id: actionRow
            visible: pane.state.hasSelection
            width: parent.width
            height: visible ? 52 : 0
            Row {
                id: selectionRow
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                visible: pane.state.residualCount > 0
                AbstractButton {
                    objectName: "residualDetailsButton"
                    anchors.verticalCenter: parent.verticalCenter
                    contentItem: Text { text: pane.t("Détails", "Details"); font.pixelSize: 12; font.weight: Font.DemiBold; color: Theme.purple }
                    onClicked: pane.state.showResidualDetails()
                }
                AbstractButton {
                    objectName: "residualAllButton"
                    anchors.verticalCenter: parent.verticalCenter
                    contentItem: Text { text: pane.t("Tout", "All"); font.pixelSize: 12; color: Theme.purple }
                    onClicked: pane.state.selectAllResiduals()
                }
                AbstractButton {
                    objectName: "residualNoneButton"
                    anchors.verticalCenter: parent.verticalCenter
                    contentItem: Text { text: pane.t("Aucun", "None"); font.pixelSize: 12; color: Theme.textSecondary }
                    onClicked: pane.state.selectNoResiduals()
                }
                Text {
                    objectName: "residualCountText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: pane.state.selectionCountText
                    font.pixelSize: 11; color: Theme.textSecondary
                    // Never under the buttons on the right: shortened when the pane is narrow.
                    width: Math.max(0, Math.min(implicitWidth,
                                                (rollbackOpener.visible ? rollbackOpener.x : uninstallButton.x) - 10 - selectionRow.x - x))
                    elide: Text.ElideRight
                }
            }
            ProminentButton {
                id: rollbackOpener
                objectName: "rollbackOpenerDetail"
                visible: pane.state.canOfferRollback
                anchors.right: uninstallButton.left
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                bordered: true; small: true; tint: Theme.orange
                iconName: "arrow.uturn.backward.circle.fill"
                text: pane.t("Restaurer la dernière désinstallation…", "Restore last uninstall…")
                onClicked: pane.state.openRollbackConfirm()
            }
            ProminentButton {
                id: uninstallButton
                objectName: "uninstallButton"
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                tint: Theme.red
                iconName: "trash.fill"
                text: pane.t("Désinstaller", "Uninstall")
                font.pixelSize: 14; font.bold: true
                enabled: pane.state.canUninstall
                property bool pulse: false
                Component.onCompleted: pulse = true
                scale: enabled ? (pulseAnim.running ? pulseScale : 1.0) : 1.0
                property real pulseScale: 1.0
                SequentialAnimation {
                    id: pulseAnim
                    running: uninstallButton.enabled && uninstallButton.pulse && uninstallButton.visible
                    loops: Animation.Infinite
                    NumberAnimation { target: uninstallButton; property: "pulseScale"; from: 0.97; to: 1.03; duration: 950; easing.type: Easing.InOutQuad }
                    NumberAnimation { target: uninstallButton; property: "pulseScale"; from: 1.03; to: 0.97; duration: 950; easing.type: Easing.InOutQuad }
                }
                onClicked: pane.state.openUninstallConfirm()
            }
        }
    }
}
