import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The "applications" category: the user's running applications, each with its status and the
// clear-cache and force-quit buttons. Refreshed each time it is shown.
Item {
    id: root
    required property var screen
    readonly property var v: screen.view
    readonly property bool french: screen.french
    readonly property color tint: v.tint || Theme.accent

    objectName: "runningAppsPanel"
    Component.onCompleted: screen.runningAppsPanelShown()

    DiagnosticHeaderRow {
        id: header
        screen: root.screen
        width: parent.width
        ProminentButton {
            objectName: "runningAppsRefreshButton"
            small: true
            tint: root.tint
            iconName: "arrow.clockwise"
            text: root.french ? "Actualiser" : "Refresh"
            onClicked: root.screen.refreshRunningApps()
        }
    }

    Column {
        objectName: "runningAppsEmptyState"
        visible: root.screen.runningApps.count === 0
        anchors.centerIn: body
        spacing: 12
        SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "app.badge"; size: 38; color: Theme.withOpacity(Theme.textSecondary, 0.7) }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.french ? "Aucune application utilisateur ouverte" : "No user application currently running"
            font.pixelSize: 13; font.weight: Font.DemiBold
            color: Theme.textSecondary
        }
        ProminentButton {
            objectName: "runningAppsEmptyRefresh"
            anchors.horizontalCenter: parent.horizontalCenter
            bordered: true
            small: true
            tint: Theme.textSecondary
            iconName: "arrow.clockwise"
            text: root.french ? "Actualiser la liste" : "Refresh list"
            onClicked: root.screen.refreshRunningApps()
        }
    }

    Item {
        id: body
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
    }

    ListView {
        id: list
        objectName: "runningAppsList"
        visible: root.screen.runningApps.count > 0
        anchors.fill: body
        anchors.margins: 16
        spacing: 10
        clip: true
        model: root.screen.runningApps
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        delegate: Rectangle {
            required property var appId
            required property string name
            required property string pidText
            required property string icon
            required property string status
            required property string statusTone
            required property bool busy
            objectName: "runningAppRow_" + appId
            width: list.width
            height: 46
            radius: 10
            color: Theme.ultraThinMaterial
            border.width: 1
            border.color: Theme.withOpacity(Theme.white, 0.06)
            readonly property color statusColor: DiagnosticsTones.color(statusTone, root.tint)

            Row {
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                Item {
                    width: 26; height: 26
                    anchors.verticalCenter: parent.verticalCenter
                    NativeFileIconView {
                        visible: icon.length > 0
                        anchors.fill: parent
                        size: 26
                        filePath: icon
                        fallbackSymbol: "app.fill"
                        tint: Theme.textSecondary
                    }
                    SymbolIcon { visible: icon.length === 0; anchors.centerIn: parent; name: "app.fill"; size: 15; color: Theme.textSecondary }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 1
                    Text {
                        objectName: "runningAppName"
                        text: name
                        textFormat: Text.PlainText
                        font.pixelSize: 13; font.weight: Font.DemiBold
                        color: Theme.textPrimary
                    }
                    Text {
                        text: pidText
                        font.pixelSize: 11; font.family: "monospace"
                        color: Theme.textSecondary
                    }
                }
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                Rectangle {
                    objectName: "runningAppStatus"
                    anchors.verticalCenter: parent.verticalCenter
                    width: statusText.implicitWidth + 16; height: statusText.implicitHeight + 8
                    radius: height / 2
                    color: Theme.withOpacity(parent.parent.statusColor, 0.14)
                    Text {
                        id: statusText
                        anchors.centerIn: parent
                        text: status
                        textFormat: Text.PlainText
                        font.pixelSize: 10; font.bold: true
                        color: parent.parent.parent.statusColor
                    }
                }
                ProminentButton {
                    objectName: "clearCacheButton"
                    enabled: !busy
                    bordered: true
                    small: true
                    tint: Theme.textSecondary
                    iconName: "trash"
                    text: root.french ? "Vider le cache" : "Clear cache"
                    onClicked: root.screen.performRunningAppAction("clearCache", appId)
                }
                ProminentButton {
                    objectName: "forceQuitButton"
                    enabled: !busy
                    small: true
                    tint: Theme.red
                    iconName: busy ? "" : "xmark.circle"
                    text: busy ? "" : (root.french ? "Forcer à quitter" : "Force quit")
                    onClicked: root.screen.performRunningAppAction("forceQuit", appId)
                    BusyIndicator {
                        visible: busy
                        running: visible
                        anchors.centerIn: parent
                        width: 18; height: 18
                    }
                }
            }
        }
    }
}
