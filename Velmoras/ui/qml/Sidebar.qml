import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import Velmoras.Kit

// The leading column: administrator card, Navigation, the category card on the Actions tab,
// and the settings footer pinned to the bottom. Only the two leading corners are rounded.
Item {
    id: sidebar
    required property var view
    readonly property real leadingRadius: Theme.sidebarLeadingRadius

    objectName: "sidebar"

    // Background gradient in the sidebar shape (leading corners rounded, trailing square).
    Rectangle {
        anchors.fill: parent
        radius: sidebar.leadingRadius
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.sidebarBackgroundTop }
            GradientStop { position: 1; color: Theme.sidebarBackgroundBottom }
        }
    }
    Rectangle {
        x: parent.width / 2
        width: parent.width / 2
        height: parent.height
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.sidebarBackgroundTop }
            GradientStop { position: 1; color: Theme.sidebarBackgroundBottom }
        }
    }

    Flickable {
        id: scroller
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded; width: 6; opacity: 0.5 }

        Column {
            id: column
            x: 12
            width: scroller.width - 24
            spacing: 10
            topPadding: 8  // the administrator card's top padding

            AdminPrivilegesCard {
                width: parent.width
                view: sidebar.view
            }
            Item {
                width: parent.width
                height: navigation.implicitHeight + 16 + 4
                Rectangle {
                    y: 4
                    width: parent.width
                    height: parent.height - 4
                    radius: Theme.sidebarCardRadius
                    color: Theme.sidebarNavigationCardFill
                }
                Column {
                    id: navigation
                    objectName: "navigationSection"
                    x: 8; y: 12
                    width: parent.width - 16
                    spacing: 4
                    Text {
                        leftPadding: 2
                        bottomPadding: 2
                        text: "Navigation"
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: Theme.sidebarSectionHeader
                    }
                    Repeater {
                        objectName: "navigationRepeater"
                        model: sidebar.view.sidebarTabs
                        delegate: SidebarTabRow {
                            required property string modelData
                            view: sidebar.view
                            tab: modelData
                        }
                    }
                }
            }
            Loader {
                id: categoryCard
                objectName: "categoryCard"
                width: parent.width
                active: sidebar.view.activeTab === "actions"
                visible: active
                sourceComponent: Item {
                    width: categoryCard.width
                    height: categories.implicitHeight + 16 + 2
                    Rectangle {
                        y: 2
                        width: parent.width
                        height: parent.height - 2
                        radius: Theme.sidebarCardRadius
                        color: Theme.sidebarCategoryCardFill
                    }
                    SidebarCategorySection {
                        id: categories
                        objectName: "categorySection"
                        x: 8; y: 10
                        width: parent.width - 16
                        view: sidebar.view
                    }
                }
            }
            Item { width: 1; height: 20 }
        }
    }

    SettingsFooter {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        view: sidebar.view
        versionText: Qt.application.version.length > 0 ? Qt.application.version : "1.0"
    }

    // Outline of the sidebar shape, white at 8 %.
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: Theme.sidebarOutline
            strokeWidth: 1
            fillColor: "transparent"
            startX: 0.5; startY: sidebar.leadingRadius
            PathQuad { x: 0.5 + sidebar.leadingRadius; y: 0.5; controlX: 0.5; controlY: 0.5 }
            PathLine { x: sidebar.width - 0.5; y: 0.5 }
            PathLine { x: sidebar.width - 0.5; y: sidebar.height - 0.5 }
            PathLine { x: 0.5 + sidebar.leadingRadius; y: sidebar.height - 0.5 }
            PathQuad { x: 0.5; y: sidebar.height - 0.5 - sidebar.leadingRadius; controlX: 0.5; controlY: sidebar.height - 0.5 }
            PathLine { x: 0.5; y: sidebar.leadingRadius }
        }
    }
}
