import QtQuick
import QtQuick.Controls.Basic

// The glowing "Analyze" button of the duplicate finder and file recovery: it swells and shines
// while there is nothing yet, and stays calm while busy, disabled or with results. Disabled, it
// reads as such: gray, its label dimmed, never in its tint.
Button {
    id: control
    required property var view
    property bool busy: false
    property bool hasResults: false
    property bool disabledByCaller: false
    property color tint: Theme.orange
    property real glow: 0
    readonly property bool glowing: !busy && !hasResults && !disabledByCaller

    enabled: !busy && !disabledByCaller
    leftPadding: 20; rightPadding: 20; topPadding: 9; bottomPadding: 9
    scale: 1 + 0.06 * glow * (glowing ? 1 : 0)
    text: hasResults ? (view.french ? "Re-analyser" : "Re-analyze") : (view.french ? "Analyser" : "Analyze")

    contentItem: Row {
        objectName: "analyzeLabel"
        spacing: 6
        opacity: control.enabled ? 1 : 0.5
        SymbolIcon { name: "arrow.clockwise"; size: 14; color: Theme.onTintText; anchors.verticalCenter: parent.verticalCenter }
        Text { text: control.text; color: Theme.onTintText; font.pixelSize: 14; font.weight: Font.DemiBold }
    }
    background: Rectangle {
        objectName: "analyzeBackground"
        radius: 8
        color: control.enabled ? control.tint : Theme.withOpacity(Theme.textSecondary, 0.25)
        Rectangle {
            anchors.fill: parent
            anchors.margins: -6
            z: -1
            radius: 12
            color: Theme.withOpacity(control.tint, 0.5 * control.glow * (control.glowing ? 1 : 0) * 0.4)
        }
    }
    SequentialAnimation on glow {
        loops: Animation.Infinite
        running: control.visible
        NumberAnimation { from: 0; to: 1; duration: 1100; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 1; to: 0; duration: 1100; easing.type: Easing.InOutQuad }
    }
}
