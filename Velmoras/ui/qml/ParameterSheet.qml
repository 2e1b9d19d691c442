import QtQuick
import QtQuick.Controls.Basic

// The parameters of the pending action, each preset to its default; confirming continues the
// run request, cancelling drops it.
VLSheet {
    id: sheet
    required property var view

    objectName: "parameterSheet"
    width: 480
    onClosed: if (view.showParamConfig) view.cancelParameters()

    contentItem: Column {
        padding: 24
        spacing: 14
        width: sheet.width
        Text {
            text: sheet.view.pendingActionTitle
            font.pixelSize: 16; font.bold: true; color: Theme.textPrimary
        }
        Repeater {
            model: sheet.view.pendingActionParameters
            delegate: Column {
                required property var modelData
                spacing: 4
                Text { text: modelData.label; font.pixelSize: 12; color: Theme.parameterLabel }
                TextField {
                    width: sheet.width - 48
                    text: sheet.view.paramConfigValues[modelData.key] !== undefined ? sheet.view.paramConfigValues[modelData.key] : ""
                    onTextEdited: sheet.view.setParameterValue(modelData.key, text)
                }
            }
        }
        Row {
            spacing: 10
            GlassButton {
                objectName: "parameterCancel"
                text: sheet.view.french ? "Annuler" : "Cancel"
                onClicked: sheet.view.cancelParameters()
            }
            ProminentButton {
                objectName: "parameterConfirm"
                text: sheet.view.french ? "Continuer" : "Continue"
                onClicked: sheet.view.confirmParameters()
            }
        }
    }
}
