import QtQuick
import QtQuick.Window
import Velmoras.Kit

// The main window.
DarkWindow {
    id: window
    objectName: "VelmorasMainWindow"
    title: "Velmoras"
    width: 1180
    height: 760
    minimumWidth: 920
    minimumHeight: 640
    visible: true
    color: Theme.rootBackgroundBottom

    property alias contentView: content

    ContentView {
        id: content
        anchors.fill: parent
    }

    Component.onCompleted: {
        content.view.attachWindow(window);
        content.view.mainViewAppeared();
    }
}
