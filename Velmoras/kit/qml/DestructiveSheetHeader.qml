import QtQuick

// The header of a destructive confirmation sheet: the trash badge in the tint and, 14 pt to its
// right, the caller's title block (the items declared inside, stacked 4 pt apart).
Row {
    id: header
    property color tint: Theme.orange
    default property alias titleBlock: titleColumn.data

    objectName: "destructiveSheetHeader"
    spacing: 14

    SheetIconBadge {
        anchors.verticalCenter: parent.verticalCenter
        tint: header.tint
        symbol: "trash.fill"
    }
    Column {
        id: titleColumn
        objectName: "destructiveSheetTitleBlock"
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
    }
}
