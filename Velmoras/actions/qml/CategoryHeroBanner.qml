import QtQuick
import Velmoras.Kit

// The header band of the all-actions screen: the chosen category (or all actions) with its
// symbol, title and the number of actions listed, replaying its entrance on every change.
Item {
    id: banner
    required property var view
    // Category index in declaration order; -1 for all actions.
    property int categoryIndex: -1
    property int actionCount: 0
    property bool appeared: false
    readonly property color accent: view.categoryColor(categoryIndex)
    readonly property string title: categoryIndex < 0 ? (view.french ? "Toutes les actions" : "All actions") : (view.french, view.categoryTitle(categoryIndex))
    readonly property string countWord: actionCount < 2
        ? (view.french ? "action disponible" : "action available")
        : (view.french ? "actions disponibles" : "actions available")

    objectName: "categoryHeroBanner"
    implicitHeight: 100
    height: 100
    clip: true

    onCategoryIndexChanged: { appeared = false; reshow.restart() }
    Component.onCompleted: appeared = true
    Timer { id: reshow; interval: 50; onTriggered: banner.appeared = true }

    // The band, top-leading to bottom-trailing.
    VLGradientRect {
        anchors.fill: parent
        GradientStop { position: 0; color: Theme.withOpacity(banner.accent, 0.30) }
        GradientStop { position: 0.5; color: Theme.withOpacity(banner.accent, 0.07) }
        GradientStop { position: 1; color: "transparent" }
    }
    Rectangle {
        x: 120; y: (parent.height - 180) / 2 - 30
        width: 180; height: 180; radius: 90
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.withOpacity(banner.accent, 0.0) }
            GradientStop { position: 0.5; color: Theme.withOpacity(banner.accent, 0.12) }
            GradientStop { position: 1; color: Theme.withOpacity(banner.accent, 0.0) }
        }
    }
    Row {
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16
        Rectangle {
            width: 34 + 32; height: 34 + 32
            radius: 18
            color: Theme.ultraThinMaterial
            border.width: 1
            border.color: Theme.withOpacity(banner.accent, 0.22 * Theme.glassRectStrokeOpacity)
            scale: banner.appeared ? 1 : 0.7
            opacity: banner.appeared ? 1 : 0
            Behavior on scale { SequentialAnimation { PauseAnimation { duration: 50 } SpringAnimation { spring: 3; damping: 0.35; epsilon: 0.005 } } }
            Behavior on opacity { SequentialAnimation { PauseAnimation { duration: 50 } NumberAnimation { duration: 300 } } }
            SymbolIcon {
                anchors.centerIn: parent
                name: banner.categoryIndex < 0 ? "square.grid.2x2.fill" : banner.view.categoryIcon(banner.categoryIndex)
                size: 34
                color: banner.accent
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5
            transform: Translate { y: banner.appeared ? 0 : 8; Behavior on y { SequentialAnimation { PauseAnimation { duration: 100 } NumberAnimation { duration: 300; easing.type: Easing.OutQuad } } } }
            opacity: banner.appeared ? 1 : 0
            Behavior on opacity { SequentialAnimation { PauseAnimation { duration: 100 } NumberAnimation { duration: 300; easing.type: Easing.OutQuad } } }
            Text {
                objectName: "heroTitle"
                text: banner.title
                font.pixelSize: 22; font.bold: true
                color: Theme.textPrimary
            }
            Row {
                spacing: 6
                Text { objectName: "heroCount"; text: String(banner.actionCount); font.pixelSize: 13; font.bold: true; color: banner.accent }
                Text { objectName: "heroCountWord"; text: banner.countWord; font.pixelSize: 13; color: Theme.textSecondary }
            }
        }
    }
}
