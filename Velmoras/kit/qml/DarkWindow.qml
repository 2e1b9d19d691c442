import QtQuick
import QtQuick.Window
import QtQuick.Controls

// A window of the suite: always dark, the standard controls' palette included.
Window {
    id: darkWindow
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

    // Qt's own file and folder dialogs (shown where the desktop offers no file-chooser portal)
    // paint their path bar on a fixed white rectangle and mix their header, footer and highlighted
    // rows from palette.light. When one opens in this window, its path bar takes the field colour
    // and its "light" an opaque dark shade, so the white text stays readable.
    Connections {
        target: darkWindow.Overlay.overlay
        function onVisibleChildrenChanged() {
            const popups = darkWindow.Overlay.overlay.visibleChildren
            for (let i = 0; i < popups.length; ++i) Qt.callLater(darkenStockDialog, popups[i])
        }
    }
    function pathBarIn(item) {
        if (!item) return null
        // The stock path bar is the only item with both of these delegates.
        if (item.separatorDelegate !== undefined && item.buttonDelegate !== undefined) return item
        const children = item.children || []
        for (let i = 0; i < children.length; ++i) {
            const found = pathBarIn(children[i])
            if (found) return found
        }
        return null
    }
    function darkenStockDialog(popupItem) {
        // Called a turn later: the popup may be gone by then.
        const bar = popupItem ? pathBarIn(popupItem) : null
        if (!bar) return
        popupItem.palette.light = Qt.tint(Theme.controlWindow, Theme.controlLight)
        popupItem.palette.midlight = Qt.tint(Theme.controlWindow, Theme.controlMidlight)
        if (bar.background) bar.background.color = Theme.controlBase
    }
}
