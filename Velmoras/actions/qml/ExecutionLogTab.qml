import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The execution journal: header with the running indicator, the quick diagnostic and Clear, then
// the log panel over the rest of the screen.
Item {
    id: tab
    required property var view
    readonly property var vm: view.vm
    readonly property bool busy: vm ? vm.general.isRunning : false

    objectName: "executionLogTab"

    Item {
        id: header
        width: parent.width
        height: 64
        Rectangle {
            id: badge
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            width: 36; height: 36; radius: 10
            color: Theme.withOpacity(Theme.green, 0.15)
            SymbolIcon { anchors.centerIn: parent; name: "text.justify.left"; fallback: "doc.plaintext.fill"; size: 15; color: Theme.green }
        }
        Text {
            objectName: "journalTitle"
            x: badge.x + badge.width + 10
            anchors.verticalCenter: parent.verticalCenter
            text: tab.view.french ? "Journal d'exécution" : "Execution log"
            font.pixelSize: 18; font.bold: true; color: Theme.textPrimary
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Row {
                objectName: "journalRunning"
                visible: tab.busy
                spacing: 6
                anchors.verticalCenter: parent.verticalCenter
                BusyIndicator { width: 14; height: 14; running: tab.busy; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: tab.view.french ? "En cours…" : "Running…"
                    font.pixelSize: 11; color: Theme.textSecondary
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            GlassButton {
                objectName: "journalQuickDiagnostic"
                iconName: "stethoscope"
                text: tab.view.french ? "Diagnostic rapide" : "Quick diagnostic"
                enabled: !tab.busy
                onClicked: tab.view.runQuickDiagnostic()
            }
            GlassButton {
                objectName: "journalClear"
                iconName: "trash"
                text: tab.view.french ? "Vider" : "Clear"
                onClicked: tab.view.clearLogs()
            }
        }
    }
    Rectangle { anchors.top: header.bottom; width: parent.width; height: 1; color: Theme.withOpacity(Theme.white, 0.08) }
    LogPanel {
        objectName: "journalPanel"
        view: tab.view
        anchors.top: header.bottom
        anchors.topMargin: 1
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
