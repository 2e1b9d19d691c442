import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// The five steps: earlier ones teal with a check, the current one teal with its number, later
// ones faint; the line between two steps turns teal once the later one is reached.
Item {
    id: indicator
    required property var wizard
    objectName: "smartSortStepIndicator"
    implicitHeight: steps.implicitHeight + 20
    // Circles equally spaced: the first and last places hold half a line, the others a whole one.
    readonly property real labelWidth: 60
    readonly property real gap: Math.max(0, (steps.width - 5 * labelWidth) / 4)

    RowLayout {
        id: steps
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        spacing: 0

        Repeater {
            model: indicator.wizard.stepItems
            delegate: RowLayout {
                id: item
                objectName: "smartSortStepIndicatorItem" + modelData.index
                required property var modelData
                readonly property int current: indicator.wizard.stepIndex
                Layout.preferredWidth: indicator.labelWidth + (item.modelData.index === 0 || item.modelData.index === 4
                                                               ? indicator.gap / 2 : indicator.gap)
                Layout.fillWidth: false
                spacing: 0

                Rectangle {
                    objectName: "leadingConnector"
                    visible: item.modelData.index >= 1
                    Layout.fillWidth: true
                    implicitHeight: 2
                    color: item.current >= item.modelData.index ? Theme.smartSortTeal : Theme.withOpacity(Theme.white, 0.12)
                }
                Column {
                    Layout.preferredWidth: indicator.labelWidth
                    spacing: 4
                    Rectangle {
                        objectName: "smartSortStepCircle"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 26
                        height: 26
                        radius: 13
                        readonly property string standing: item.modelData.standing
                        color: standing === "earlier" ? Theme.smartSortTeal
                             : standing === "current" ? Theme.withOpacity(Theme.smartSortTeal, 0.85)
                             : Theme.withOpacity(Theme.white, 0.08)
                        SymbolIcon {
                            anchors.centerIn: parent
                            visible: parent.standing === "earlier"
                            name: "checkmark"
                            size: 11
                            color: Theme.white
                        }
                        Text {
                            objectName: "stepNumber"
                            anchors.centerIn: parent
                            visible: parent.standing !== "earlier"
                            text: item.modelData.number
                            font.family: Theme.roundedFamily
                            font.pixelSize: 11
                            font.bold: true
                            color: parent.standing === "current" ? Theme.white : Theme.textSecondary
                        }
                    }
                    Text {
                        objectName: "stepLabel"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: item.modelData.label
                        font.pixelSize: 9
                        font.weight: item.modelData.standing === "current" ? Font.DemiBold : Font.Normal
                        color: item.modelData.standing === "later" ? Theme.textSecondary : Theme.white
                    }
                }
                Rectangle {
                    objectName: "trailingConnector"
                    visible: item.modelData.index < 4
                    Layout.fillWidth: true
                    implicitHeight: 2
                    color: item.modelData.index < item.current ? Theme.smartSortTeal : Theme.withOpacity(Theme.white, 0.12)
                }
            }
        }
    }
}
