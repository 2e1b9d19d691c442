import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The parameters of the pending action, one labelled editor each (preset to its default by the
// presenter); Run continues the run request with the map, Cancel drops it. Neither is disabled:
// the runner checks the values.
VLSheet {
    id: sheet
    required property var view
    readonly property color accent: view.pendingActionColor !== "" ? view.pendingActionColor : Theme.accent

    objectName: "parameterSheet"
    width: 680
    onClosed: if (view.showParamConfig) view.cancelParameters()

    // The parameter's text: the map's entry when the map has the key, else its default.
    function valueOf(p) {
        const v = sheet.view.paramConfigValues[p.key]
        return v !== undefined ? String(v) : p.defaultValue
    }
    function write(p, text) { sheet.view.setParameterValue(p.key, text) }

    contentItem: Column {
        width: sheet.width
        visible: sheet.view.hasPendingAction
        Item {
            width: parent.width
            height: 80
            Rectangle {
                id: badge
                x: 24
                anchors.verticalCenter: parent.verticalCenter
                width: 40; height: 40; radius: 10
                color: Theme.withOpacity(sheet.accent, 0.18)
                SymbolIcon { anchors.centerIn: parent; name: sheet.view.pendingActionIcon; size: 18; color: sheet.accent }
            }
            Column {
                x: badge.x + badge.width + 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    objectName: "parameterSheetTitle"
                    text: sheet.view.french ? "Configurer l'action" : "Configure action"
                    font.pixelSize: 16; font.bold: true; color: Theme.textPrimary
                }
                Text { text: sheet.view.pendingActionTitle; font.pixelSize: 13; color: Theme.textSecondary }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.sheetOutline }
        Flickable {
            id: scroller
            width: parent.width
            height: Math.min(rows.implicitHeight + 40, 460)
            contentHeight: rows.implicitHeight + 40
            clip: true
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            Column {
                id: rows
                x: 24; y: 20
                width: parent.width - 48
                spacing: 20
                Repeater {
                    model: sheet.view.pendingActionParameters
                    delegate: Column {
                        id: paramRow
                        required property var modelData
                        readonly property var p: modelData
                        readonly property string text: { sheet.view.paramConfigValues; return sheet.valueOf(p) }
                        objectName: "parameterRow_" + p.key
                        width: rows.width
                        spacing: 8
                        Text { text: paramRow.p.label; font.pixelSize: 13; font.weight: Font.DemiBold; color: Theme.textPrimary }
                        Loader {
                            width: parent.width
                            sourceComponent: paramRow.p.editor === "grid" ? gridEditor
                                           : paramRow.p.editor === "menu" ? menuEditor
                                           : paramRow.p.editor === "segmented" ? segmentedEditor
                                           : paramRow.p.editor === "stepper" ? stepperEditor
                                           : paramRow.p.editor === "time" ? timeEditor
                                           : paramRow.p.editor === "weekdays" ? weekdayEditor : textEditor
                            Component {
                                id: gridEditor
                                ParamOptionGrid {
                                    options: paramRow.p.options
                                    value: paramRow.text
                                    accent: sheet.accent
                                    onPicked: function(v) { sheet.write(paramRow.p, v) }
                                }
                            }
                            Component {
                                id: menuEditor
                                ComboBox {
                                    objectName: "menuPicker"
                                    model: paramRow.p.options
                                    textRole: "label"
                                    valueRole: "value"
                                    currentIndex: indexOfValue(paramRow.text)
                                    displayText: currentIndex < 0 ? "" : currentText
                                    onActivated: sheet.write(paramRow.p, currentValue)
                                }
                            }
                            Component {
                                id: segmentedEditor
                                Row {
                                    objectName: "segmentedPicker"
                                    spacing: 0
                                    Repeater {
                                        model: paramRow.p.options
                                        delegate: AbstractButton {
                                            required property var modelData
                                            readonly property bool chosen: modelData.value === paramRow.text
                                            width: segLabel.implicitWidth + 24
                                            height: 26
                                            background: Rectangle {
                                                radius: 6
                                                color: parent.chosen ? Theme.withOpacity(sheet.accent, 0.55) : Theme.withOpacity(Theme.textSecondary, 0.10)
                                                border.width: 1
                                                border.color: Theme.withOpacity(Theme.white, 0.08)
                                            }
                                            contentItem: Text {
                                                id: segLabel
                                                text: modelData.label
                                                horizontalAlignment: Text.AlignHCenter
                                                verticalAlignment: Text.AlignVCenter
                                                font.pixelSize: 12
                                                color: Theme.textPrimary
                                            }
                                            onClicked: sheet.write(paramRow.p, modelData.value)
                                        }
                                    }
                                }
                            }
                            Component {
                                id: stepperEditor
                                ParamIntStepperRow {
                                    value: paramRow.text
                                    min: paramRow.p.min
                                    max: paramRow.p.max
                                    step: paramRow.p.step
                                    unit: paramRow.p.unit
                                    onEdited: function(v) { sheet.write(paramRow.p, v) }
                                }
                            }
                            Component {
                                id: timeEditor
                                ParamTimePickerRow {
                                    value: paramRow.text
                                    french: sheet.view.french
                                    onEdited: function(v) { sheet.write(paramRow.p, v) }
                                }
                            }
                            Component {
                                id: weekdayEditor
                                ParamWeekdaySelectorRow {
                                    dayCode: paramRow.text
                                    onEdited: function(v) { sheet.write(paramRow.p, v) }
                                }
                            }
                            Component {
                                id: textEditor
                                TextField {
                                    objectName: "parameterTextField"
                                    text: sheet.view.paramConfigValues[paramRow.p.key] !== undefined ? sheet.view.paramConfigValues[paramRow.p.key] : ""
                                    placeholderText: paramRow.p.defaultValue
                                    onTextEdited: sheet.write(paramRow.p, text)
                                }
                            }
                        }
                    }
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.sheetOutline }
        Item {
            width: parent.width
            height: 64
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                GlassButton {
                    objectName: "parameterCancel"
                    text: sheet.view.french ? "Annuler" : "Cancel"
                    onClicked: sheet.view.cancelParameters()
                }
                ProminentButton {
                    objectName: "parameterConfirm"
                    tint: sheet.accent
                    text: sheet.view.french ? "Exécuter" : "Run"
                    onClicked: sheet.view.confirmParameters()
                }
            }
        }
    }
}
