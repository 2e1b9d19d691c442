import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The one prediction menu of the results list: the built-in predictions, then the enabled custom
// ones under their section title (shown whenever any custom prediction exists). Opened on a
// group's requalification button (no check marks) or on a file's change-prediction button (a
// check mark on the file's prediction). Emits `chosen(kind, value)`.
Popup {
    id: menu
    required property var review
    property bool fr: false
    // "group" or "file"; for a file, what it is now.
    property string mode: "group"
    property string groupId: ""
    property string fileId: ""
    property string checkedPrediction: ""
    property string checkedCustomId: ""
    signal chosen(string kind, string value)

    objectName: "smartSortPredictionMenu"
    width: 300
    height: Math.min(420, list.contentHeight + 12)
    padding: 6
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle {
        radius: Theme.menuRadius
        color: Theme.menuBackground
        border.width: 1
        border.color: Theme.menuOutline
    }

    function openOn(anchor, openMode, group, file, prediction, customId) {
        mode = openMode
        groupId = group
        fileId = file
        checkedPrediction = prediction
        checkedCustomId = customId
        parent = anchor
        x = anchor.width - width
        y = anchor.height + 2
        list.positionViewAtBeginning()
        open()
    }

    // Built-in entries, then the custom section's title and entries.
    readonly property var entries: {
        const out = []
        out.push({ header: true, title: menu.fr ? "Prédictions intégrées" : "Built-in Predictions" })
        for (const e of menu.review.builtInEntries) out.push({ header: false, kind: "builtIn", value: e.prediction,
                                                               title: e.title, caption: e.caption, icon: "folder" })
        if (menu.review.hasCustomPredictions) {
            out.push({ header: true, title: menu.fr ? "Prédictions personnalisées" : "Custom Predictions" })
            for (const c of menu.review.customEntries) out.push({ header: false, kind: "custom", value: c.id,
                                                                  title: c.title, caption: c.caption, icon: c.icon })
        }
        return out
    }

    contentItem: ListView {
        id: list
        objectName: "predictionMenuList"
        clip: true
        model: menu.entries
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        delegate: Item {
            id: entry
            required property var modelData
            required property int index
            readonly property bool checked: menu.mode === "file" && !modelData.header
                                            && (modelData.kind === "builtIn" ? modelData.value === menu.checkedPrediction
                                                                             : modelData.value === menu.checkedCustomId)
            objectName: modelData.header ? "predictionMenuHeader" : "predictionMenuEntry_" + modelData.value
            width: list.width
            height: modelData.header ? 24 : 26
            Text {
                visible: entry.modelData.header
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: entry.modelData.title
                color: Theme.textSecondary
                font.pixelSize: 10
                font.weight: Font.DemiBold
            }
            AbstractButton {
                id: press
                visible: !entry.modelData.header
                anchors.fill: parent
                hoverEnabled: true
                background: Rectangle { radius: 5; color: press.hovered ? Theme.menuHighlight : "transparent" }
                contentItem: RowLayout {
                    spacing: 6
                    SymbolIcon {
                        Layout.leftMargin: 6
                        name: entry.modelData.icon || "folder"
                        fallback: "folder.fill"
                        size: 12
                        color: entry.modelData.kind === "custom" ? Theme.smartSortTeal : Theme.textSecondary
                    }
                    Text {
                        objectName: "entryTitle"
                        Layout.fillWidth: true
                        text: entry.modelData.title || ""
                        color: Theme.menuText
                        font.pixelSize: 12
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "entryCaption"
                        text: entry.modelData.caption || ""
                        color: Theme.textSecondary
                        font.pixelSize: 9
                    }
                    SymbolIcon {
                        objectName: "entryCheck"
                        Layout.rightMargin: 6
                        visible: entry.checked
                        name: "checkmark"
                        size: 10
                        color: Theme.menuText
                    }
                }
                onClicked: {
                    menu.close()
                    menu.chosen(entry.modelData.kind, entry.modelData.value)
                }
            }
        }
    }
}
