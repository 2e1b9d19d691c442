import QtQuick
import QtQuick.Window

// A window of the suite: always dark, the standard controls' palette included.
Window {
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
}
