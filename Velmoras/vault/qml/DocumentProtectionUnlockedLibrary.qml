import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The unlocked vault: toolbar, error banner, search row, pending queue, then the list or grid.
Item {
    id: library
    property var screen: null
    readonly property bool fr: screen ? screen.french : false
    objectName: "documentProtectionUnlockedLibrary"

    Column {
        id: top
        x: 16; y: 16
        width: parent.width - 32
        spacing: 12
        DocumentProtectionToolbar { width: parent.width; screen: library.screen }
        DocumentProtectionErrorLine {
            objectName: "documentProtectionErrorBanner"
            maximumWidth: parent.width
            width: visible ? parent.width : 0
            showSymbol: true
            message: library.screen ? library.screen.lastError : ""
        }
        DocumentProtectionErrorLine {
            objectName: "documentProtectionStatusBanner"
            maximumWidth: parent.width
            width: visible ? parent.width : 0
            showSymbol: true
            tint: Theme.green
            symbol: "checkmark.circle.fill"
            message: library.screen ? library.screen.statusText : ""
        }
        DocumentProtectionSearchRow { width: parent.width; screen: library.screen }
        DocumentProtectionPendingQueue {
            width: parent.width
            screen: library.screen
            visible: library.screen && library.screen.pendingRows.length > 0
        }
    }
    Loader {
        x: 16
        anchors.top: top.bottom
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: parent.width - 32
        sourceComponent: library.screen && library.screen.documentProtectionLibraryLayout === "grid" ? gridView : listView
    }
    Component { id: listView; DocumentProtectionLibraryList { screen: library.screen } }
    Component { id: gridView; DocumentProtectionLibraryGrid { screen: library.screen } }
}
