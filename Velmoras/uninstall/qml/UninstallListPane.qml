import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit
import Velmoras.Uninstall

// The application list pane: title row with refresh, search field, then the list, the empty
// state with the trace search, or the loading view.
Item {
    id: pane
    required property UninstallTabState state
    property bool french: false
    function t(fr, en) { return pane.french ? fr : en }

    objectName: "uninstallListPane"

    Column {
        id: header
        width: parent.width
        topPadding: 10; bottomPadding: 10; leftPadding: 12; rightPadding: 12
        spacing: 6
        Item {
            width: parent.width - 24
            height: 22
            Row {
                spacing: 6
                anchors.verticalCenter: parent.verticalCenter
                SymbolIcon { name: "app.badge.fill"; size: 15; color: Theme.purple; anchors.verticalCenter: parent.verticalCenter }
                Text { text: "Applications"; font.pixelSize: 15; font.weight: Font.DemiBold; color: Theme.textPrimary }
            }
            BusyIndicator {
                objectName: "uninstallListSpinner"
                visible: pane.state.isScanning
                running: visible
                width: 16; height: 16
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
            }
            AbstractButton {
                objectName: "uninstallRefreshButton"
                visible: !pane.state.isScanning
                width: 18; height: 18
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                contentItem: SymbolIcon { name: "arrow.clockwise"; size: 12; color: Theme.textSecondary }
                onClicked: pane.state.refresh()
            }
        }
        Rectangle {
            width: parent.width - 24
            height: 26
            radius: 7
            color: Theme.withOpacity(Theme.textSecondary, 0.08)
            Row {
                anchors.fill: parent
                anchors.leftMargin: 8; anchors.rightMargin: 8
                spacing: 6
                SymbolIcon { name: "magnifyingglass"; size: 11; color: Theme.textTertiary; anchors.verticalCenter: parent.verticalCenter }
                TextField {
                    id: searchField
                    objectName: "uninstallSearchField"
                    width: parent.width - 17
                    anchors.verticalCenter: parent.verticalCenter
                    background: null
                    padding: 0
                    font.pixelSize: 12
                    color: Theme.textPrimary
                    placeholderTextColor: Theme.textTertiary
                    placeholderText: pane.t("Rechercher ou rechercher des traces…", "Search or search traces…")
                    text: pane.state.search
                    onTextEdited: pane.state.search = text
                }
            }
        }
    }
    Rectangle { id: line; anchors.top: header.bottom; width: parent.width; height: 1; color: Theme.uninstallDivider }

    Item {
        anchors.top: line.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        ListView {
            id: list
            objectName: "uninstallAppList"
            visible: pane.state.listContent === "list"
            anchors.fill: parent
            clip: true
            spacing: 2
            topMargin: 4; bottomMargin: 4
            model: pane.state.apps
            reuseItems: true
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            delegate: UninstallAppRow {
                width: ListView.view.width
                french: pane.french
                onTapped: pane.state.tapRow(index)
            }
        }

        Column {
            objectName: "uninstallListLoadingView"
            visible: pane.state.listContent === "loading"
            anchors.centerIn: parent
            spacing: 12
            CategoryCleaningSpinner { color: Theme.purple; width: 26; height: 26; anchors.horizontalCenter: parent.horizontalCenter }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: pane.t("Recherche des applications…", "Searching for applications…")
                font.pixelSize: 12; font.weight: Font.DemiBold; color: Theme.textSecondary
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: PlatformWords.macOS ? pane.t("Scan des dossiers Applications et Homebrew…", "Scanning Applications folders and Homebrew…")
                                          : pane.t("Recherche des applications installées…", "Scanning installed applications…")
                font.pixelSize: 10; color: Theme.textTertiary
            }
        }

        Column {
            objectName: "uninstallListEmptyState"
            visible: pane.state.listContent === "empty"
            anchors.centerIn: parent
            width: parent.width
            spacing: 10
            SymbolIcon { name: "app.dashed"; size: 30; color: Theme.textTertiary; anchors.horizontalCenter: parent.horizontalCenter }
            Text {
                objectName: "uninstallEmptyText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: pane.state.emptyText
                font.pixelSize: 12; color: Theme.textSecondary
            }
            ProminentButton {
                objectName: "uninstallTraceSearchButton"
                visible: pane.state.offerTraceSearch
                enabled: pane.state.traceSearchEnabled
                anchors.horizontalCenter: parent.horizontalCenter
                small: true
                tint: Theme.purple
                iconName: "folder.badge.questionmark"
                text: pane.t("Rechercher des traces", "Search traces")
                onClicked: pane.state.startTraceSearch()
            }
            Text {
                visible: pane.state.offerTraceSearch
                width: parent.width - 24
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: pane.t("Nom ciblé uniquement (min 3 caractères) pour éviter les faux positifs.",
                             "Targeted name only (min 3 characters) to avoid false positives.")
                font.pixelSize: 10; color: Theme.textTertiary
            }
        }
    }
}
