import QtQuick
import QtQuick.Layouts
import Velmoras.Ui
import Velmoras.Kit

// The menu-bar (tray) window's content: header, status cards, last scan and quick actions,
// the vault and file-scan cards and the footer. `panel` is a MenuBarPanelModel.
Rectangle {
    id: root

    required property var panel

    function stateColor(name) {
        if (name === "orange") return Theme.orange
        if (name === "green") return Theme.green
        return Theme.blue
    }

    width: 350
    implicitHeight: column.implicitHeight + 24
    radius: Theme.menuBarRadius
    clip: true
    border.width: 1
    border.color: Theme.menuBarOutline
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.menuBarBackgroundTop }
        GradientStop { position: 1; color: Theme.menuBarBackgroundBottom }
    }

    component Pill: Rectangle {
        property string text
        property color tone
        property int fontSize: 9
        implicitWidth: pillText.implicitWidth + 12
        implicitHeight: pillText.implicitHeight + 4
        radius: height / 2
        color: Theme.withOpacity(tone, 0.15)
        Text {
            id: pillText
            anchors.centerIn: parent
            text: parent.text
            font.pixelSize: parent.fontSize
            font.weight: Font.DemiBold
            color: Theme.withOpacity(parent.tone, 0.98)
        }
    }

    component CardBackground: Rectangle {
        radius: 10
        color: Theme.menuBarCardFill
        border.width: 1
        border.color: Theme.menuBarCardOutline
    }

    component StatusCard: Item {
        id: card
        property string title
        property string pill
        property color tone
        property string detail
        property bool hasProgress: false
        property real progress: 0
        Layout.fillWidth: true
        implicitHeight: Math.max(84, cardColumn.implicitHeight + 18)
        CardBackground { anchors.fill: parent }
        ColumnLayout {
            id: cardColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 9 }
            spacing: 6
            RowLayout {
                Layout.fillWidth: true
                Text { text: card.title; font.pixelSize: 10; font.weight: Font.DemiBold; color: Theme.menuBarTitle }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 6 }
                Pill { text: card.pill; tone: card.tone }
            }
            Text {
                Layout.fillWidth: true
                text: card.detail
                font.pixelSize: 10
                color: Theme.menuBarDetail
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            VLGradientLinearProgressStyle {
                Layout.fillWidth: true
                visible: card.hasProgress
                value: card.progress
                accent: card.tone
                barHeight: 5
            }
        }
    }

    component OperationCard: Item {
        id: op
        property var model: ({})
        signal cancelClicked()
        signal closeClicked()
        Layout.fillWidth: true
        visible: op.model.visible === true
        implicitHeight: visible ? opColumn.implicitHeight + 20 : 0
        readonly property color tone: root.stateColor(op.model.color)
        CardBackground { anchors.fill: parent }
        ColumnLayout {
            id: opColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10 }
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                SymbolIcon { name: op.model.symbol ?? "circle"; size: 12; color: Theme.menuBarTitle }
                Text { text: op.model.title ?? ""; font.pixelSize: 11; font.weight: Font.DemiBold; color: Theme.menuBarTitle }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                Pill { text: op.model.pill ?? ""; tone: op.tone }
                SymbolIcon {
                    visible: op.model.canClose === true
                    name: "xmark.circle.fill"
                    size: 14
                    color: Theme.menuBarCloseIcon
                    TapHandler { onTapped: op.closeClicked() }
                }
            }
            Text {
                Layout.fillWidth: true
                text: op.model.detail ?? ""
                font.pixelSize: 10
                color: Theme.menuBarDetail
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            VLGradientLinearProgressStyle { Layout.fillWidth: true; value: op.model.progress ?? 0; accent: op.tone; barHeight: 5 }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Text { text: op.model.percent ?? ""; font.pixelSize: 10; font.weight: Font.DemiBold; color: Theme.menuBarPercent }
                Text { visible: op.model.showsCounts === true; text: "•"; font.pixelSize: 10; color: Theme.menuBarCountSeparator }
                Text { visible: op.model.showsCounts === true; text: op.model.counts ?? ""; font.pixelSize: 10; color: Theme.menuBarCounts }
                Item { Layout.fillWidth: true }
                Text {
                    visible: op.model.canCancel === true
                    text: root.panel.footer.cancel
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    color: Theme.menuBarCancel
                    TapHandler { onTapped: op.cancelClicked() }
                }
            }
        }
    }

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
        spacing: 10

        // Header
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: headerRow.implicitHeight + 24
            radius: 12
            color: Theme.menuBarHeaderFill
            border.width: 1
            border.color: Theme.menuBarHeaderOutline
            RowLayout {
                id: headerRow
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
                spacing: 8
                Item {
                    objectName: "headerIcon"
                    readonly property bool showsAppIcon: root.panel.hasAppIcon
                    implicitWidth: 17; implicitHeight: 17
                    Rectangle {
                        // The application icon, clipped to a rounded square of radius 4.
                        anchors.fill: parent
                        visible: parent.showsAppIcon
                        radius: 4
                        clip: true
                        color: Theme.clear
                        Image {
                            objectName: "headerAppIcon"
                            anchors.fill: parent
                            source: parent.visible ? "image://branding/transparentAppIcon" : ""
                            sourceSize: Qt.size(36, 36)
                            smooth: true
                            mipmap: true
                        }
                    }
                    SymbolIcon {
                        anchors.centerIn: parent
                        visible: !parent.showsAppIcon
                        name: "shield.lefthalf.filled"
                        size: 15
                        color: Theme.menuBarTitle
                    }
                }
                Text { text: "Velmoras"; font.pixelSize: 13; font.bold: true; color: Theme.textPrimary }
                Item { Layout.fillWidth: true }
            }
        }

        // Status row
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            StatusCard {
                objectName: "protectionCard"
                title: root.panel.protectionTitle
                pill: root.panel.protectionPill
                tone: root.stateColor(root.panel.protectionColor)
                detail: root.panel.protectionDetail
            }
            StatusCard {
                objectName: "storageCard"
                title: root.panel.storageTitle
                pill: root.panel.storagePill
                tone: Theme.blue
                detail: root.panel.storageDetail
                hasProgress: root.panel.storageHasProgress
                progress: root.panel.storageProgress
            }
        }

        // Last scan and quick actions
        Text {
            objectName: "lastScan"
            text: root.panel.lastScanText
            font.pixelSize: 10
            color: Theme.menuBarLastScan
        }
        GridLayout {
            Layout.fillWidth: true
            columns: 2
            rowSpacing: 8
            columnSpacing: 8
            Repeater {
                model: root.panel.tiles
                delegate: Rectangle {
                    required property var modelData
                    objectName: "tile_" + modelData.action
                    Layout.fillWidth: true
                    implicitHeight: tileRow.implicitHeight + 14
                    radius: 8
                    color: Theme.withOpacity(Theme.menuBarTileFill, modelData.enabled ? 1 : 0.65)
                    enabled: modelData.enabled
                    Row {
                        id: tileRow
                        readonly property color tone: parent.modelData.enabled ? Theme.menuBarTileText : Theme.menuBarTileTextDisabled
                        anchors.centerIn: parent
                        spacing: 6
                        SymbolIcon {
                            objectName: "tileSymbol"
                            readonly property string symbol: name
                            anchors.verticalCenter: parent.verticalCenter
                            name: tileRow.parent.modelData.symbol
                            size: 12
                            color: tileRow.tone
                        }
                        Text {
                            id: tileText
                            anchors.verticalCenter: parent.verticalCenter
                            text: tileRow.parent.modelData.title
                            font.pixelSize: 10
                            font.weight: Font.DemiBold
                            maximumLineCount: 1
                            color: tileRow.tone
                        }
                    }
                    TapHandler { onTapped: root.panel.triggerTile(parent.modelData.action) }
                }
            }
        }

        OperationCard {
            objectName: "vaultCard"
            model: root.panel.vaultCard
            onCancelClicked: root.panel.cancelVaultOperation()
            onCloseClicked: root.panel.closeVaultOperation()
        }
        OperationCard {
            objectName: "scanCard"
            model: root.panel.scanCard
            onCancelClicked: root.panel.cancelScan()
            onCloseClicked: root.panel.closeScanCard()
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.menuBarDivider }

        // Footer
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                text: root.panel.footer.securityScan
                font.pixelSize: 11; font.weight: Font.Medium; color: Theme.menuBarFooterLink
                TapHandler { onTapped: root.panel.openSecurityScanTab() }
            }
            Item { Layout.fillWidth: true }
            Text {
                text: root.panel.footer.documentProtection
                font.pixelSize: 11; font.weight: Font.Medium; color: Theme.menuBarFooterLink
                TapHandler { onTapped: root.panel.openDocumentProtectionTab() }
            }
            Item { Layout.fillWidth: true }
            Text {
                text: root.panel.footer.quit
                font.pixelSize: 11; font.weight: Font.DemiBold; color: Theme.menuBarQuit
                TapHandler { onTapped: root.panel.quitFromMenuBar() }
            }
        }
    }
}
