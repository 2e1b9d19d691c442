import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The settings sheet's header band: icon (or its blue placeholder), name, version, credit
// line and the close button, on the header gradient.
Item {
    id: header
    required property var sheet

    implicitHeight: row.implicitHeight + 56

    VLGradientRect {
        anchors.fill: parent
        GradientStop { position: 0; color: Theme.settingsHeaderTop }
        GradientStop { position: 1; color: Theme.settingsHeaderBottom }
    }
    Row {
        id: row
        x: 28; y: 28
        width: parent.width - 56
        spacing: 18
        Item {
            id: iconBox
            width: 72; height: 72
            anchors.verticalCenter: parent.verticalCenter
            // The icon's shadow: black at 0.4, 4 points down.
            Rectangle {
                visible: icon.loaded
                x: 0; y: 4
                width: parent.width; height: parent.height
                radius: 16
                color: Theme.withOpacity(Theme.black, 0.4)
            }
            Rectangle {
                objectName: "aboutIconPlaceholder"
                anchors.fill: parent
                visible: !icon.loaded
                radius: 16
                color: Theme.withOpacity(Theme.blue, 0.2)
            }
            AppIconImage {
                id: icon
                objectName: "aboutAppIcon"
                anchors.fill: parent
                size: 72
                fallbackSymbol: "sparkles.rectangle.stack.fill"
                fallbackSize: 32
                fallbackColor: Theme.blue
            }
        }
        Column {
            id: identity
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - iconBox.width - closeButton.width - 2 * row.spacing
            spacing: 5
            Text {
                objectName: "aboutName"
                text: "Velmoras"
                font.pixelSize: 24
                font.bold: true
                color: Theme.white
            }
            Text {
                objectName: "aboutVersion"
                text: header.sheet.settings ? header.sheet.settings.versionText : ""
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Theme.withOpacity(Theme.white, 0.6)
            }
            Text {
                objectName: "aboutCredit"
                width: parent.width
                wrapMode: Text.WordWrap
                text: header.sheet.t("about.credit")
                font.pixelSize: 11
                color: Theme.withOpacity(Theme.white, 0.5)
            }
        }
        AbstractButton {
            id: closeButton
            objectName: "aboutHeaderClose"
            anchors.verticalCenter: parent.verticalCenter
            width: 22; height: 22
            hoverEnabled: true
            contentItem: SymbolIcon {
                name: "xmark.circle.fill"
                size: 18
                color: Theme.withOpacity(Theme.white, 0.7)
            }
            VLToolTip {
                objectName: "aboutHeaderCloseTip"
                visible: closeButton.hovered
                text: header.sheet.t("terms.close")
            }
            onClicked: header.sheet.closeSheet()
        }
    }
}
