import QtQuick
import QtQuick.Window

// The main window.
Window {
    id: window
    objectName: "VelmorasMainWindow"
    title: "Velmoras"
    width: 1180
    height: 760
    minimumWidth: 920
    minimumHeight: 640
    visible: true
    color: Theme.rootBackgroundBottom
    // Always dark, the standard controls included.
    palette.window: Theme.controlWindow
    palette.windowText: Theme.textPrimary
    palette.base: Theme.controlBase
    palette.alternateBase: Theme.controlButton
    palette.text: Theme.textPrimary
    palette.placeholderText: Theme.textTertiary
    palette.button: Theme.controlButton
    palette.buttonText: Theme.textPrimary
    palette.brightText: Theme.white
    palette.highlight: Theme.accent
    palette.highlightedText: Theme.onTintText
    palette.link: Theme.accent
    palette.light: Theme.controlLight
    palette.midlight: Theme.controlMidlight
    palette.mid: Theme.controlMid
    palette.dark: Theme.controlDark
    palette.shadow: Theme.black
    palette.toolTipBase: Theme.toolTipBackground
    palette.toolTipText: Theme.textPrimary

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
