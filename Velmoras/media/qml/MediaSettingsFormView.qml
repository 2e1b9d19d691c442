import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Ui

// The rows of one settings form: section titles, switches, steppers (− value +), choices and
// notes. Each control tells the form which field changed; the form writes the record.
ListView {
    id: view
    required property var form
    clip: true
    spacing: 8
    leftMargin: 20; rightMargin: 20; topMargin: 14; bottomMargin: 14
    model: form ? form.rows : null
    ScrollBar.vertical: ScrollBar {}

    delegate: Item {
        id: row
        required property string rowKind
        required property string key
        required property string title
        required property string detail
        required property string valueText
        required property bool isDefault
        required property bool checked
        required property var choices
        required property int choiceIndex
        required property bool segmented
        required property bool atMinimum
        required property bool atMaximum
        readonly property bool carded: rowKind === "stepper" || rowKind === "choice" || rowKind === "quality"
        width: ListView.view.width - view.leftMargin - view.rightMargin
        implicitHeight: rowKind === "section" ? 26 : rowKind === "note" ? noteText.implicitHeight + 4
                      : rowKind === "toggle" ? 30 : Math.max(52, content.implicitHeight + 20)

        Text {
            visible: row.rowKind === "section"
            anchors.bottom: parent.bottom
            text: row.title.toUpperCase()
            color: Theme.textSecondary; font.pixelSize: 9; font.bold: true; font.letterSpacing: 1.2
        }
        Text {
            id: noteText
            visible: row.rowKind === "note"
            width: parent.width
            wrapMode: Text.Wrap
            text: row.title
            color: Theme.textSecondary; font.pixelSize: 10
        }
        MediaToggleSwitch {
            objectName: "mediaSettingToggle_" + row.key
            visible: row.rowKind === "toggle"
            anchors.verticalCenter: parent.verticalCenter
            title: row.title
            checked: row.checked
            onToggled: view.form.setToggle(row.key, checked)
        }
        Rectangle {
            visible: row.carded
            anchors.fill: parent
            radius: 8
            color: Theme.mediaStripFill
            border.width: 1; border.color: Theme.mediaStripStroke
        }
        RowLayout {
            id: content
            visible: row.carded
            anchors.fill: parent
            anchors.leftMargin: 12; anchors.rightMargin: 12
            spacing: 10
            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true
                Text { text: row.title; color: Theme.textPrimary; font.pixelSize: 12; font.weight: Font.Medium; Layout.fillWidth: true; elide: Text.ElideRight }
                Text { visible: row.detail.length > 0; text: row.detail; color: Theme.textSecondary; font.pixelSize: 10; Layout.fillWidth: true; wrapMode: Text.Wrap }
            }
            Text {
                objectName: "mediaSettingValue_" + row.key
                visible: row.rowKind === "stepper"
                text: row.valueText
                Layout.minimumWidth: 48
                horizontalAlignment: Text.AlignRight
                color: row.isDefault ? Theme.textSecondary : Theme.mediaAccent
                font.pixelSize: 12; font.bold: true
            }
            Button {
                objectName: "mediaSettingMinus_" + row.key
                visible: row.rowKind === "stepper"
                enabled: !row.atMinimum
                implicitWidth: 24; implicitHeight: 24
                text: "\u2212"
                onClicked: view.form.step(row.key, -1)
            }
            Button {
                objectName: "mediaSettingPlus_" + row.key
                visible: row.rowKind === "stepper"
                enabled: !row.atMaximum
                implicitWidth: 24; implicitHeight: 24
                text: "+"
                onClicked: view.form.step(row.key, 1)
            }
            ComboBox {
                objectName: row.rowKind === "quality" ? "mediaSettingQuality" : "mediaSettingChoice_" + row.key
                visible: row.rowKind === "choice" || row.rowKind === "quality"
                implicitWidth: row.segmented ? 220 : 160
                model: row.choices
                currentIndex: row.choiceIndex
                onActivated: function(index) {
                    if (row.rowKind === "quality") view.form.chooseQuality(index)
                    else view.form.choose(row.key, index)
                }
            }
        }
    }
}
