import QtQuick
import QtQuick.Window

Window {
    id: root
    objectName: "mainWindow"
    title: "Velmoras"
    width: 1180
    height: 760
    minimumWidth: 920
    minimumHeight: 640
    visible: true
    color: "#0b0f1a"

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#111827" }
            GradientStop { position: 1.0; color: "#0b0f1a" }
        }
    }
}
