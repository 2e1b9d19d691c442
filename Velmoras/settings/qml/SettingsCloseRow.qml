import QtQuick
import Velmoras.Kit

// Section 11: a spacer and the bordered Close button.
Item {
    id: row
    required property var sheet
    required property var section

    implicitHeight: closeButton.implicitHeight
    GlassButton {
        id: closeButton
        objectName: "settingsCloseButton"
        anchors.right: parent.right
        text: row.sheet.t("terms.close")
        onClicked: row.sheet.closeSheet()
    }
}
