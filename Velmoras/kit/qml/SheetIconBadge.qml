import QtQuick

// The badge of confirmation-sheet headers: a 52 x 52 rounded square of the tint at 15 %, the
// symbol centred on it at 24 pt in the tint.
Rectangle {
    id: badge
    property color tint: Theme.orange
    property string symbol: "trash.fill"

    objectName: "sheetIconBadge"
    implicitWidth: 52
    implicitHeight: 52
    radius: 14
    color: Theme.withOpacity(tint, 0.15)

    SymbolIcon {
        objectName: "sheetIconBadgeSymbol"
        anchors.centerIn: parent
        name: badge.symbol
        color: badge.tint
        size: 24
    }
}
