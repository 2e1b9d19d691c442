import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// A sheet of the vault: the vault's diagonal gradient, a minimum size, shown while `shown`.
VLSheet {
    id: sheet
    property bool shown: false
    property real minimumWidth: 700
    property real minimumHeight: 360
    width: Math.min(Math.max(minimumWidth, 0), parent ? parent.width - 40 : minimumWidth)
    height: Math.min(minimumHeight, parent ? parent.height - 48 : minimumHeight)
    onShownChanged: shown ? open() : close()
    Component.onCompleted: if (shown) open()
    background: Item {
        VLGradientRect {
            anchors.fill: parent
            radius: Theme.sheetRadius
            GradientStop { position: 0; color: Theme.vaultSheetTop }
            GradientStop { position: 1; color: Theme.vaultSheetBottom }
        }
        Rectangle { anchors.fill: parent; radius: Theme.sheetRadius; color: "transparent"; border.width: 1; border.color: Theme.sheetOutline }
    }
}
