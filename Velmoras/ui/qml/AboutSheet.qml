import QtQuick
import QtQuick.Controls.Basic

// The settings and about sheet's frame; its content belongs to the settings screen.
VLSheet {
    id: sheet
    required property var view

    objectName: "aboutSheet"
    width: 560
    height: 620

    contentItem: Item {
        Column {
            anchors.centerIn: parent
            spacing: 10
            AppIconImage {
                objectName: "aboutAppIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                size: 64
                fallbackSymbol: "gearshape.fill"
                fallbackSize: 40
                fallbackColor: Theme.sheetSymbol
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Velmoras"
                font.pixelSize: 22; font.bold: true; color: Theme.textPrimary
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "v" + (Qt.application.version.length > 0 ? Qt.application.version : "1.0")
                font.pixelSize: 12; color: Theme.sheetCaption
            }
        }
        GlassButton {
            objectName: "aboutClose"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 20
            text: sheet.view.french ? "Fermer" : "Close"
            onClicked: sheet.close()
        }
    }
}
