import QtQuick
import QtQuick.Controls.Basic

// The cleaning reminders form: title row with its switch, a divider, then the hint (reminders
// off) or the frequency chips, interval, time and message rows (reminders on). Everything is
// read from and written to `form` (the application's cleaningReminderForm). In the settings
// (`settingsLayout`), the section's header is the title: the form opens on a labelled switch,
// shows nothing more while reminders are off, and uses the settings' own texts.
Column {
    id: root
    property QtObject form: null
    property bool settingsLayout: false
    readonly property bool enabledState: form ? form.isEnabled : false

    objectName: "cleaningReminderForm"
    // 300 to 340 pt: as wide as the longest chip row needs.
    readonly property real preferredWidth: Math.max(300, Math.min(340, chips.implicitWidth + 32))
    width: preferredWidth
    spacing: 0

    component Caption: Text {
        font.pixelSize: 11
        color: Theme.textSecondary
    }
    component StepButton: AbstractButton {
        id: stepButton
        property string glyph: "+"
        implicitWidth: 20; implicitHeight: 18
        opacity: enabled ? 1 : 0.35
        background: Rectangle { radius: 4; color: Theme.withOpacity(Theme.textSecondary, stepButton.pressed ? 0.3 : 0.16) }
        contentItem: Text {
            text: stepButton.glyph
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 12; font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
    }

    // Settings: the labelled switch.
    Row {
        objectName: "reminderEnableRow"
        visible: root.settingsLayout
        spacing: 8
        ReminderSwitch {
            objectName: "reminderSettingsSwitch"
            anchors.verticalCenter: parent.verticalCenter
            on: root.enabledState
            onToggledTo: function(wanted) { if (root.form) root.form.setReminderEnabled(wanted) }
        }
        Text {
            objectName: "reminderEnableLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: root.form ? root.form.enableLabel : ""
            font.pixelSize: 12; font.weight: Font.Medium
            color: Theme.withOpacity(Theme.white, 0.82)
        }
    }

    // 1. Title row.
    Item {
        visible: !root.settingsLayout
        width: parent.width
        height: titleRow.implicitHeight + 24
        Row {
            id: titleRow
            x: 16; y: 14
            spacing: 8
            SymbolIcon { name: "bell.badge.fill"; color: Theme.orange; size: 14; anchors.verticalCenter: parent.verticalCenter }
            Text {
                objectName: "reminderFormTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: root.form ? root.form.title : ""
                font.pixelSize: 13; font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
        }
        ReminderSwitch {
            objectName: "reminderFormSwitch"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: titleRow.verticalCenter
            on: root.enabledState
            onToggledTo: function(wanted) { if (root.form) root.form.setReminderEnabled(wanted) }
        }
    }
    // 2. Divider.
    Rectangle { visible: !root.settingsLayout; width: parent.width; height: 1; color: Theme.sheetDivider }

    // 3. Reminders off: the hint only.
    Item {
        visible: !root.enabledState && !root.settingsLayout
        width: parent.width
        height: visible ? hint.implicitHeight + 32 : 0
        Text {
            id: hint
            objectName: "reminderFormHint"
            x: 16; y: 16
            width: parent.width - 32
            wrapMode: Text.WordWrap
            text: root.form ? root.form.disabledHint : ""
            font.pixelSize: 11
            color: Theme.textSecondary
        }
    }

    // 4. Reminders on: the form.
    Item {
        visible: root.enabledState
        width: parent.width
        height: visible ? body.implicitHeight + (root.settingsLayout ? 10 : 28) : 0
        Column {
            id: body
            objectName: "reminderFormBody"
            x: root.settingsLayout ? 0 : 16
            y: root.settingsLayout ? 10 : 14
            width: parent.width - 2 * x
            spacing: 14

            Column {
                id: chips
                spacing: 6
                Caption { text: root.form ? root.form.frequencyCaption : ""; font.weight: Font.Medium }
                Repeater {
                    model: root.form ? root.form.chipRows : []
                    delegate: Row {
                        required property var modelData
                        spacing: 6
                        Repeater {
                            model: parent.modelData
                            delegate: AbstractButton {
                                id: chip
                                required property var modelData
                                objectName: "reminderChip_" + modelData.frequency
                                readonly property bool selected: modelData.selected
                                leftPadding: 10; rightPadding: 10; topPadding: 5; bottomPadding: 5
                                onClicked: root.form.selectFrequency(modelData.frequency)
                                background: Rectangle {
                                    radius: 6
                                    color: chip.selected ? Theme.withOpacity(Theme.orange, 0.85) : Theme.withOpacity(Theme.textSecondary, 0.12)
                                }
                                contentItem: Text {
                                    text: chip.modelData.text
                                    font.pixelSize: 11
                                    color: chip.selected ? Theme.white : Theme.textPrimary
                                }
                            }
                        }
                    }
                }
            }

            Row {
                objectName: "reminderIntervalRow"
                visible: root.form ? root.form.showsIntervalRow : false
                spacing: 8
                Caption { text: root.form ? root.form.intervalCaption : ""; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "reminderIntervalText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(70, implicitWidth)
                    text: root.form ? root.form.intervalText : ""
                    font.pixelSize: 12; font.weight: Font.Medium
                    color: Theme.textPrimary
                }
                StepButton { objectName: "reminderIntervalDown"; glyph: "−"; enabled: root.form ? root.form.canDecreaseInterval : false; onClicked: root.form.stepIntervalDays(-1) }
                StepButton { objectName: "reminderIntervalUp"; glyph: "+"; enabled: root.form ? root.form.canIncreaseInterval : false; onClicked: root.form.stepIntervalDays(1) }
            }

            Row {
                objectName: "reminderTimeRow"
                visible: root.form ? root.form.showsTimeRow : false
                spacing: 8
                Caption { text: root.form ? root.form.timeCaption : ""; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "reminderTimeText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(46, implicitWidth)
                    text: root.form ? root.form.timeText : ""
                    font.pixelSize: 12; font.weight: Font.Medium
                    color: Theme.textPrimary
                }
                StepButton { objectName: "reminderHourDown"; glyph: "−"; enabled: root.form ? root.form.canDecreaseHour : false; onClicked: root.form.stepHour(-1) }
                StepButton { objectName: "reminderHourUp"; glyph: "+"; enabled: root.form ? root.form.canIncreaseHour : false; onClicked: root.form.stepHour(1) }
                Item { width: 4; height: 1 }
                StepButton { objectName: "reminderMinuteDown"; glyph: "−"; enabled: root.form ? root.form.canDecreaseMinute : false; onClicked: root.form.stepMinute(-1) }
                StepButton { objectName: "reminderMinuteUp"; glyph: "+"; enabled: root.form ? root.form.canIncreaseMinute : false; onClicked: root.form.stepMinute(1) }
            }

            Column {
                spacing: 4
                Caption {
                    objectName: "reminderMessageCaption"
                    text: root.form ? (root.settingsLayout ? root.form.settingsMessageCaption : root.form.messageCaption) : ""
                }
                TextField {
                    id: messageField
                    objectName: "reminderMessageField"
                    width: Math.max(220, body.width)
                    font.pixelSize: 11
                    color: Theme.textPrimary
                    placeholderText: root.form ? (root.settingsLayout ? root.form.settingsMessagePlaceholder
                                                                      : root.form.messagePlaceholder) : ""
                    placeholderTextColor: Theme.textTertiary
                    leftPadding: 6; rightPadding: 6; topPadding: 3; bottomPadding: 3
                    background: Rectangle { radius: 5; color: Theme.controlBase; border.width: 1; border.color: Theme.controlMid }
                    // Every edit is stored; the shown text follows the stored message otherwise.
                    Binding on text { value: root.form ? root.form.customMessage : ""; when: !messageField.activeFocus }
                    onTextEdited: if (root.form) root.form.setMessage(text)
                }
            }

            Text {
                objectName: "reminderDeliveryNote"
                width: parent.width
                wrapMode: Text.WordWrap
                text: root.form ? (root.settingsLayout ? root.form.settingsDeliveryNote : root.form.deliveryNote) : ""
                font.pixelSize: 10
                color: Theme.textTertiary
            }
        }
    }
}
