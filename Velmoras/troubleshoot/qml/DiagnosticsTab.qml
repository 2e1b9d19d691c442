import QtQuick
import Velmoras.Kit
import Velmoras.Troubleshoot

// The Diagnostics tab: the problem chooser, or the screen of the open category (the
// running-applications panel for "applications"). Opening slides the category in from the
// trailing edge; leaving slides the chooser back from the leading edge.
Item {
    id: root
    required property var view
    property var troubleshoot: view && view.vm ? view.vm.troubleshoot : null
    property alias screen: screenModel

    objectName: "diagnosticsTab"

    DiagnosticsScreenModel {
        id: screenModel
        objectName: "diagnosticsScreenModel"
        troubleshoot: root.troubleshoot
        french: root.view ? root.view.french : true
    }

    readonly property bool showsCategory: screenModel.view.hasOpenCategory === true

    DiagnosticsHome {
        id: home
        screen: screenModel
        width: parent.width
        height: parent.height
        x: root.showsCategory ? -root.width * 0.3 : 0
        opacity: root.showsCategory ? 0 : 1
        visible: opacity > 0
        Behavior on x { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
    }

    Loader {
        id: detail
        objectName: "diagnosticCategoryDetail"
        width: parent.width
        height: parent.height
        x: root.showsCategory ? 0 : root.width * 0.3
        opacity: root.showsCategory ? 1 : 0
        visible: opacity > 0
        active: root.showsCategory
        Behavior on x { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
        sourceComponent: screenModel.view.isApplications === true ? runningApps : diagnosis
    }

    DiagnosticsAlerts {
        troubleshoot: root.troubleshoot
    }

    Component {
        id: diagnosis
        CategoryDiagnosisView { screen: screenModel }
    }
    Component {
        id: runningApps
        RunningAppsPanel { screen: screenModel }
    }
}
