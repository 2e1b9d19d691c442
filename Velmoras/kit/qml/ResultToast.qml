import QtQuick

// The card shown after an action ended: success or failure mark, status word, title and, on
// success, the duration.
Item {
    id: toast
    required property var view
    property string title: ""
    property bool success: true
    property real duration: 0
    readonly property color tone: success ? Theme.green : Theme.red

    objectName: "resultToast"
    implicitWidth: row.implicitWidth + 28
    implicitHeight: row.implicitHeight + 20

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 3
        anchors.bottomMargin: -3
        radius: 12
        color: Theme.resultToastShadow
    }
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Theme.floatingCardFill
        border.width: 1
        border.color: Theme.withOpacity(toast.tone, 0.26)
    }
    Row {
        id: row
        x: 14; y: 10
        spacing: 10
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: toast.success ? "checkmark.circle.fill" : "xmark.circle.fill"
            size: 18
            color: toast.tone
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            Text {
                objectName: "toastStatus"
                text: toast.success ? (toast.view.french ? "Terminé" : "Completed") : (toast.view.french ? "Échec" : "Failed")
                font.pixelSize: 12; font.bold: true
                color: toast.tone
            }
            Text {
                objectName: "toastTitle"
                width: Math.min(implicitWidth, 320)
                text: toast.title
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 11
                color: Theme.resultToastTitle
            }
        }
        Text {
            objectName: "toastDuration"
            visible: toast.success
            anchors.verticalCenter: parent.verticalCenter
            text: toast.view.secondsText(toast.duration, toast.view.french)
            font.pixelSize: 11
            font.family: Theme.monoFamily
            color: Theme.floatingCardDetail
        }
    }
}
