import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The strip of the manual panel's nine tools, with the previous and next arrows. The chip of the
// current tool is kept in view.
Rectangle {
    id: strip
    required property var workspace
    objectName: "mediaManualToolStrip"
    implicitHeight: 46
    radius: 13
    color: Theme.mediaStripFill
    border.width: 1
    border.color: Theme.mediaStripStroke

    component Arrow: Button {
        id: arrow
        property string iconName
        implicitWidth: 26; implicitHeight: 26
        contentItem: SymbolIcon { name: arrow.iconName; size: 11; color: Theme.withOpacity(Theme.white, arrow.enabled ? 0.9 : 0.35) }
        background: Rectangle { radius: 13; color: Theme.withOpacity(Theme.white, arrow.enabled ? 0.08 : 0.03) }
    }

    Arrow {
        id: previous
        objectName: "mediaPreviousToolButton"
        x: 6; anchors.verticalCenter: parent.verticalCenter
        iconName: "chevron.left"
        enabled: strip.workspace.previousToolEnabled
        onClicked: strip.workspace.stepManualMode(-1)
    }
    ListView {
        id: chips
        objectName: "mediaToolChips"
        anchors.left: previous.right; anchors.right: next.left
        anchors.leftMargin: 8; anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        height: 32
        clip: true
        orientation: ListView.Horizontal
        spacing: 8
        model: strip.workspace.toolChips
        highlightFollowsCurrentItem: false
        // Follows the workspace's mode (a row's "selected" role alone would not re-evaluate this).
        readonly property int selectedIndex: {
            const current = strip.workspace.mediaManualMode
            for (let i = 0; i < count; ++i) if (model.row(i).mode === current) return i
            return 0
        }
        onSelectedIndexChanged: positionViewAtIndex(selectedIndex, ListView.Contain)
        delegate: Button {
            id: chip
            required property string mode
            required property string title
            required property string symbol
            required property bool selected
            objectName: "mediaToolChip_" + mode
            height: 32
            leftPadding: 12; rightPadding: 12
            text: title
            onClicked: strip.workspace.selectManualMode(mode)
            contentItem: Row {
                spacing: 6
                SymbolIcon { name: chip.symbol; fallback: "arrow.triangle.2.circlepath"; size: 11; color: chip.selected ? Theme.white : Theme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                Text { text: chip.title; color: chip.selected ? Theme.white : Theme.textSecondary; font.pixelSize: 11; font.weight: Font.DemiBold; anchors.verticalCenter: parent.verticalCenter }
            }
            background: Rectangle {
                radius: 10
                color: chip.selected ? Theme.mediaAccent : Theme.mediaChipFill
                border.width: 1
                border.color: chip.selected ? Theme.withOpacity(Theme.white, 0.24) : Theme.mediaChipStroke
            }
        }
    }
    Arrow {
        id: next
        objectName: "mediaNextToolButton"
        anchors.right: parent.right; anchors.rightMargin: 6; anchors.verticalCenter: parent.verticalCenter
        iconName: "chevron.right"
        enabled: strip.workspace.nextToolEnabled
        onClicked: strip.workspace.stepManualMode(1)
    }
}
