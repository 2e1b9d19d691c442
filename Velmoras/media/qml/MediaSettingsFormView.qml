import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The rows of one settings form: section titles, switches, steppers (− value +), choices (menus
// or segments), information cards and notes. Each control tells the form which field changed;
// the form writes the record and every value shown comes back from it.
ListView {
    id: view
    required property var form
    clip: true
    spacing: 12
    leftMargin: 20; rightMargin: 20; topMargin: 14; bottomMargin: 14
    model: form ? form.rows : null
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }

    delegate: Item {
        id: row
        required property int index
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
        required property int pickerWidth
        required property bool atMinimum
        required property bool atMaximum
        required property var cards
        required property bool perFile
        required property int topPadding
        readonly property bool carded: rowKind === "stepper" || rowKind === "choice" || rowKind === "quality" || rowKind === "cards"
        readonly property color valueColor: isDefault ? Theme.textSecondary : Theme.mediaAccent
        width: ListView.view.width - view.leftMargin - view.rightMargin
        implicitHeight: rowKind === "section" ? 18
                      : rowKind === "note" ? topPadding + noteText.implicitHeight
                      : rowKind === "toggle" ? toggleColumn.implicitHeight
                      : rowKind === "cards" ? cardsRow.implicitHeight + 20
                      : Math.max(44, content.implicitHeight + 20)

        // Section title: capitals, tracked, then a hairline over the rest of the width.
        RowLayout {
            visible: row.rowKind === "section"
            anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
            spacing: 8
            Text {
                objectName: "mediaSettingSection_" + row.index
                text: row.title.toUpperCase()
                color: Theme.textTertiary; font.pixelSize: 9; font.bold: true; font.letterSpacing: 1.2; font.family: Theme.roundedFamily
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.withOpacity(Theme.white, 0.08) }
        }
        Text {
            id: noteText
            objectName: row.perFile ? "mediaPerFileNotice" : "mediaSettingNote_" + row.index
            visible: row.rowKind === "note"
            y: row.topPadding
            width: parent.width
            wrapMode: Text.Wrap
            text: row.title
            color: Theme.textSecondary; font.pixelSize: 10
        }
        // A switch, and under its title the line that tells what it cannot do here, if any.
        Column {
            id: toggleColumn
            visible: row.rowKind === "toggle"
            width: parent.width
            spacing: 2
            MediaToggleSwitch {
                id: toggle
                objectName: "mediaSettingToggle_" + row.key
                height: 22
                title: row.title
                titleSize: row.perFile ? 12 : 11
                // A small control's plain label: 11 in the forms, 12 in a file's own sheet.
                titleWeight: Font.Normal
                checked: row.checked
                onToggled: view.form.setToggle(row.key, checked)
            }
            Text {
                objectName: "mediaSettingToggleNote_" + row.key
                visible: row.rowKind === "toggle" && row.detail.length > 0
                width: parent.width
                leftPadding: toggle.indicator.width + toggle.spacing
                wrapMode: Text.Wrap
                text: row.rowKind === "toggle" ? row.detail : ""
                color: Theme.textTertiary; font.pixelSize: 10
            }
        }
        Rectangle {
            visible: row.carded
            anchors.fill: parent
            radius: 8
            color: Theme.withOpacity(Theme.white, 0.05)
        }
        // Three cards side by side, for information only.
        RowLayout {
            id: cardsRow
            visible: row.rowKind === "cards"
            anchors.fill: parent
            anchors.leftMargin: 12; anchors.rightMargin: 12; anchors.topMargin: 10; anchors.bottomMargin: 10
            spacing: cardsRow.legend ? 10 : 8
            readonly property bool legend: row.rowKind === "cards" && !!row.cards && row.cards.length > 0 && !!row.cards[0].symbol
            Repeater {
                id: cardsRepeater
                model: row.rowKind === "cards" ? row.cards : []
                delegate: Item {
                    id: card
                    required property var modelData
                    required property int index
                    readonly property color tint: card.modelData.color === "accent" ? Theme.mediaAccent : Theme.namedColor(card.modelData.color)
                    readonly property bool withSymbol: card.modelData.symbol.length > 0
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    implicitHeight: cardText.implicitHeight
                    ColumnLayout {
                        id: cardText
                        // The format cards share the width equally; a legend (the items with a
                        // symbol) spreads out instead: first at the leading edge, last at the
                        // trailing one, the middle one centred.
                        width: card.withSymbol ? Math.min(implicitWidth, card.width) : card.width
                        x: !card.withSymbol || card.index === 0 ? 0
                         : card.index === cardsRepeater.count - 1 ? card.width - width : (card.width - width) / 2
                        spacing: card.withSymbol ? 4 : 3
                        RowLayout {
                            spacing: 6
                            SymbolIcon { visible: card.withSymbol; name: card.withSymbol ? card.modelData.symbol : "circle"; size: 10; color: card.tint }
                            Text {
                                objectName: "mediaSettingCardName_" + card.index
                                text: card.modelData.name
                                color: card.withSymbol ? Theme.textPrimary : card.tint
                                font.pixelSize: 11
                                font.weight: card.withSymbol ? Font.DemiBold : Font.Bold
                            }
                        }
                        Text {
                            objectName: "mediaSettingCardText_" + card.index
                            Layout.fillWidth: true
                            text: card.modelData.description
                            elide: Text.ElideRight
                            color: Theme.textSecondary; font.pixelSize: 10
                        }
                    }
                }
            }
        }
        RowLayout {
            id: content
            visible: row.carded && row.rowKind !== "cards"
            anchors.fill: parent
            anchors.leftMargin: 12; anchors.rightMargin: 12
            spacing: 8
            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true
                Text { text: row.title; color: Theme.textPrimary; font.pixelSize: 12; font.weight: Font.Medium; Layout.fillWidth: true; elide: Text.ElideRight }
                // Under a form stepper's title: its value; elsewhere the subtitle or caption.
                Text {
                    objectName: "mediaSettingValue_" + row.key
                    visible: row.rowKind === "stepper" && !row.perFile
                    text: row.valueText
                    color: row.valueColor
                    font.pixelSize: 11; font.weight: Font.DemiBold
                }
                Text {
                    visible: row.detail.length > 0 && (row.rowKind !== "stepper" || row.perFile)
                    text: row.detail
                    color: Theme.textTertiary; font.pixelSize: 10
                    Layout.fillWidth: true; wrapMode: Text.Wrap
                }
            }
            Text {
                visible: row.rowKind === "stepper" && !row.perFile && row.detail.length > 0
                Layout.maximumWidth: 180
                Layout.leftMargin: 6
                text: row.detail
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                color: Theme.textTertiary; font.pixelSize: 10
            }
            // A form's buttons always answer: at a bound the step writes the same value, which
            // changes nothing. The per-file sheet's buttons rest at their bounds.
            Row {
                visible: row.rowKind === "stepper"
                spacing: 2
                MediaStepButton {
                    objectName: "mediaSettingMinus_" + row.key
                    symbol: "\u2212"
                    enabled: !row.perFile || !row.atMinimum
                    onClicked: view.form.step(row.key, -1)
                }
                Text {
                    objectName: row.perFile ? "mediaSettingValue_" + row.key : "mediaSettingStepperValue_" + row.key
                    width: Math.max(row.perFile ? 44 : 48, implicitWidth)
                    height: 24
                    text: row.valueText
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                    color: row.perFile ? row.valueColor : Theme.textPrimary
                    font.pixelSize: 11; font.weight: Font.DemiBold; font.family: Theme.monoFamily
                }
                MediaStepButton {
                    objectName: "mediaSettingPlus_" + row.key
                    symbol: "+"
                    enabled: !row.perFile || !row.atMaximum
                    onClicked: view.form.step(row.key, 1)
                }
            }
            ComboBox {
                id: menu
                objectName: row.rowKind === "quality" ? "mediaSettingQuality" : "mediaSettingChoice_" + row.key
                visible: (row.rowKind === "choice" && !row.segmented) || row.rowKind === "quality"
                implicitWidth: row.pickerWidth
                model: row.choices
                currentIndex: row.choiceIndex
                // The menu keeps its width; a longer choice ends in an ellipsis there, and the
                // list that opens is as wide as its widest choice.
                // Measured in bold, a little wider than the weight the list gives its current choice.
                // (The controls' font is sized in points; a font sized in pixels would measure
                // small here, and the list would simply keep the menu's width.)
                FontMetrics { id: menuMetrics; font.family: menu.font.family; font.pointSize: Math.max(1, menu.font.pointSize); font.bold: true }
                readonly property real widestChoice: (row.choices || []).reduce((w, c) => Math.max(w, menuMetrics.advanceWidth(c)), 0)
                contentItem: Text {
                    leftPadding: 12
                    rightPadding: 1
                    text: menu.displayText
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                    color: menu.palette.buttonText
                    font: menu.font
                }
                popup.width: Math.max(menu.width, Math.ceil(menu.widestChoice) + 24 + menu.popup.leftPadding + menu.popup.rightPadding)
                // New titles (another language) reset the box to its first item: take the row's
                // choice again.
                onModelChanged: currentIndex = Qt.binding(function() { return row.choiceIndex })
                onActivated: function(index) {
                    if (row.rowKind === "quality") view.form.chooseQuality(index)
                    else view.form.choose(row.key, index)
                }
            }
            MediaSegmentedPicker {
                objectName: "mediaSettingSegments_" + row.key
                visible: row.rowKind === "choice" && row.segmented
                Layout.preferredWidth: Math.max(row.pickerWidth, implicitWidth)
                options: visible ? row.choices : []
                currentIndex: row.choiceIndex
                segmentPrefix: "mediaSettingSegment_" + row.key + "_"
                onPicked: function(index) { view.form.choose(row.key, index) }
            }
        }
    }
}
