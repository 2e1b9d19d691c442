import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The wizard's header: tile, titles, busy indicator, "Start Over" and the settings button.
Item {
    id: header
    required property var wizard
    objectName: "smartSortHeader"
    implicitHeight: row.implicitHeight + 28
    function t(fr, en) { return header.wizard.french ? fr : en }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        anchors.topMargin: 14
        anchors.bottomMargin: 14
        spacing: 12

        Rectangle {
            implicitWidth: 44
            implicitHeight: 44
            radius: 12
            color: Theme.darkTile
            SymbolIcon { anchors.centerIn: parent; name: "folder.badge.gearshape"; size: 20; color: Theme.smartSortTeal }
        }
        Column {
            spacing: 3
            Text {
                objectName: "smartSortTitle"
                text: header.t("Tri Intelligent", "Smart Sort")
                color: Theme.textPrimary
                font.pixelSize: 18
                font.bold: true
            }
            Text {
                objectName: "smartSortSubtitle"
                text: header.t("Organisez automatiquement vos fichiers par type et contenu.",
                               "Automatically organize your files by type and content.")
                color: Theme.textSecondary
                font.pixelSize: 12
            }
        }
        Item { Layout.fillWidth: true }
        BusyIndicator {
            objectName: "smartSortBusyIndicator"
            visible: header.wizard.busyIndicatorVisible
            running: visible
            implicitWidth: 18
            implicitHeight: 18
            padding: 0
        }
        ProminentButton {
            objectName: "smartSortStartOverButton"
            visible: header.wizard.startOverVisible
            bordered: true
            small: true
            tint: Theme.textPrimary
            iconName: "arrow.counterclockwise"
            text: header.t("Recommencer", "Start Over")
            onClicked: header.wizard.startOver()
        }
        AbstractButton {
            objectName: "smartSortSettingsButton"
            implicitWidth: 24
            implicitHeight: 24
            hoverEnabled: true
            contentItem: SymbolIcon { name: "gearshape.fill"; size: 16; color: Theme.textSecondary }
            background: null
            onClicked: header.wizard.toggleSettings()
            VLToolTip {
                visible: parent.hovered
                text: header.t("Réglages du tri intelligent", "Smart sort settings")
            }
        }
    }
}
