import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The selection toggle of a row or tile.
AbstractButton {
    id: toggle
    property bool selected: false
    property bool fr: false
    objectName: "selectionToggle"
    implicitWidth: 16; implicitHeight: 16
    hoverEnabled: true
    contentItem: SymbolIcon {
        name: toggle.selected ? "checkmark.circle.fill" : "circle.dashed"
        size: 14
        color: toggle.selected ? Theme.orange : Theme.textSecondary
    }
    VLToolTip {
        visible: toggle.hovered
        text: toggle.selected ? (toggle.fr ? "Retirer de la sélection" : "Remove from selection")
                              : (toggle.fr ? "Ajouter à la sélection" : "Add to selection")
    }
}
