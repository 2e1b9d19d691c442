pragma Singleton
import QtQuick

// The main window's colours, radii and fonts in one place.
QtObject {
    // Backgrounds.
    readonly property color rootTop: Qt.rgba(0.06, 0.08, 0.14, 1)
    readonly property color rootBottom: Qt.rgba(0.07, 0.10, 0.17, 1)
    readonly property color sidebarTop: Qt.rgba(0.11, 0.14, 0.24, 1)
    readonly property color sidebarBottom: Qt.rgba(0.12, 0.18, 0.30, 1)
    readonly property color sidebarSeparator: Qt.rgba(0.07, 0.10, 0.17, 1)
    readonly property color footerTop: Qt.rgba(0.10, 0.13, 0.22, 0.96)
    readonly property color footerBottom: Qt.rgba(0.12, 0.17, 0.28, 0.96)
    readonly property color cardTop: Qt.rgba(0.12, 0.16, 0.24, 1)
    readonly property color cardBottom: Qt.rgba(0.09, 0.13, 0.20, 1)
    readonly property color sheetBackground: Qt.rgba(0.07, 0.09, 0.17, 1)
    readonly property color consoleBackground: Qt.rgba(0.07, 0.07, 0.09, 1)
    readonly property color badgeBackdrop: Qt.rgba(0.11, 0.14, 0.24, 1)

    // System colours of the dark appearance.
    readonly property color accent: "#0A84FF"
    readonly property color green: "#30D158"
    readonly property color red: "#FF453A"
    readonly property color orange: "#FF9F0A"
    readonly property color yellow: "#FFD60A"
    readonly property color blue: "#0A84FF"
    readonly property color mint: "#63E6E2"
    readonly property color cyan: "#64D2FF"
    readonly property color secondary: Qt.rgba(0.92, 0.92, 0.96, 0.6)
    readonly property color tertiary: Qt.rgba(0.92, 0.92, 0.96, 0.3)
    readonly property color quaternary: Qt.rgba(0.92, 0.92, 0.96, 0.18)

    // Corner radius of the sidebar cards (current system look).
    readonly property real sidebarCardRadius: 28
    readonly property real sidebarLeadingRadius: 12

    readonly property string monoFamily: "monospace"

    function white(opacity) { return Qt.rgba(1, 1, 1, opacity) }
    function withAlpha(c, opacity) { return Qt.rgba(c.r, c.g, c.b, c.a * opacity) }
}
