import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit
import Velmoras.Uninstall

// The uninstall tab: the application list on the left, a draggable divider, the selected
// application's header, card, progress or residual list and actions on the right, and the
// tab's three sheets. Decisions live in `state`.
Item {
    id: tab
    property var uninstaller: null
    property var rollback: null
    // Offers revealInFinder, trashResultFile, deleteSelectedResultFiles, isTrashableUserPath.
    property var files: null
    property bool french: false
    property bool appRunning: false
    property real storedListWidth: 280
    signal listWidthStored(real width)

    objectName: "uninstallTab"

    readonly property UninstallTabState state: UninstallTabState {
        uninstaller: tab.uninstaller
        rollback: tab.rollback
        french: tab.french
        appRunning: tab.appRunning
        storedListWidth: tab.storedListWidth
        onStoredListWidthChanged: if (storedListWidth !== tab.storedListWidth) tab.listWidthStored(storedListWidth)
    }
    function t(fr, en) { return tab.french ? fr : en }

    Component.onCompleted: state.appear()

    // A removal a crash interrupted, settled at this start: said once, with its rollback offered.
    Rectangle {
        id: interruptedBanner
        objectName: "interruptedUninstallBanner"
        visible: tab.state.interruptedNotice.length > 0
        width: parent.width
        height: visible ? Math.max(noticeText.implicitHeight, noticeButtons.height) + 16 : 0
        color: Theme.withOpacity(Theme.orange, 0.12)
        SymbolIcon {
            id: noticeMark
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            name: "exclamationmark.triangle"
            size: 14
            color: Theme.orange
        }
        Text {
            id: noticeText
            objectName: "interruptedUninstallNotice"
            anchors.left: noticeMark.right
            anchors.leftMargin: 8
            anchors.right: noticeButtons.left
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            wrapMode: Text.WordWrap
            text: tab.state.interruptedNotice
            font.pixelSize: 11
            color: Theme.textPrimary
        }
        Row {
            id: noticeButtons
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            ProminentButton {
                objectName: "interruptedUninstallRestoreButton"
                visible: tab.state.canOfferRollback
                bordered: true; small: true; tint: Theme.orange
                iconName: "arrow.uturn.backward.circle.fill"
                text: tab.t("Restaurer…", "Restore…")
                onClicked: tab.state.openRollbackConfirm()
            }
            ProminentButton {
                objectName: "interruptedUninstallFinishButton"
                visible: tab.state.canFinishInterrupted
                bordered: true; small: true; tint: Theme.orange
                iconName: "trash"
                text: tab.t("Terminer…", "Finish…")
                onClicked: tab.state.finishInterrupted()
            }
            ProminentButton {
                objectName: "interruptedUninstallDismissButton"
                bordered: true; small: true; tint: Theme.textSecondary
                text: tab.t("Fermer", "Dismiss")
                onClicked: tab.state.dismissInterruptedNotice()
            }
        }
    }

    Row {
        anchors.top: interruptedBanner.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        UninstallListPane {
            id: listPane
            state: tab.state
            french: tab.french
            width: tab.state.listWidth
            height: parent.height
        }
        // Divider: a 1-point line in a 7-point hit area.
        Item {
            id: divider
            objectName: "uninstallPaneDivider"
            width: 7
            height: parent.height
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 1
                height: parent.height
                color: Theme.uninstallDivider
            }
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.SizeHorCursor
                property real startX: 0
                property bool dragging: false
                onPressed: function(mouse) { startX = mapToItem(tab, mouse.x, 0).x; dragging = false }
                onPositionChanged: function(mouse) {
                    if (!pressed) return
                    const dx = mapToItem(tab, mouse.x, 0).x - startX
                    if (!dragging && Math.abs(dx) < 1) return
                    dragging = true
                    tab.state.dragChanged(dx)
                }
                onReleased: { tab.state.dragEnded(); dragging = false }
                onCanceled: { tab.state.dragEnded(); dragging = false }
            }
        }
        UninstallDetailPane {
            state: tab.state
            french: tab.french
            width: parent.width - listPane.width - divider.width
            height: parent.height
        }
    }

    UninstallConfirmSheet {
        state: tab.state
        french: tab.french
        readonly property bool wanted: tab.uninstaller ? tab.uninstaller.showDeepUninstallConfirm : false
        onWantedChanged: wanted ? open() : close()
    }
    RollbackConfirmSheet {
        state: tab.state
        french: tab.french
        readonly property bool wanted: tab.rollback ? tab.rollback.showRollbackConfirm : false
        onWantedChanged: wanted ? open() : close()
    }
    ResidualDetailSheet {
        uninstaller: tab.uninstaller
        files: tab.files
        french: tab.french
        appName: tab.state.hasSelection ? tab.state.selectedName : "Application"
        readonly property bool wanted: tab.uninstaller ? tab.uninstaller.showUninstallResidualsDetail : false
        onWantedChanged: wanted ? open() : close()
    }
}
