import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The results step's group cards as one flat list: each visible group is a header row, one row
// per matching file and an end row, drawn as the parts of one card. Only the rows in view exist;
// the prediction menu and the subfolder editor are shared by every row.
ListView {
    id: list
    required property var wizard
    readonly property var review: list.wizard.review
    objectName: "smartSortGroupList"
    clip: true
    spacing: 0
    topMargin: 12
    bottomMargin: 12
    leftMargin: 14
    rightMargin: 14
    model: list.review.rows
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    SmartSortPredictionMenu {
        id: predictionMenu
        review: list.review
        fr: list.wizard.french
        onChosen: function(kind, value) {
            if (predictionMenu.mode === "group") list.review.requalifyMarkedFiles(predictionMenu.groupId, kind, value)
            else list.review.requalifyFile(predictionMenu.groupId, predictionMenu.fileId, kind, value)
        }
    }
    SmartSortSubfolderEditor { id: sharedSubfolderEditor; wizard: list.wizard }

    // A regrouping (a requalification moves files between cards) rebuilds the rows: the list
    // stays where the user was rather than jumping back to the first card.
    property real keptContentY: 0
    function restorePosition() {
        list.forceLayout()
        list.contentY = Math.max(list.originY - list.topMargin,
                                 Math.min(list.keptContentY, list.originY + list.contentHeight + list.bottomMargin - list.height))
    }
    Connections {
        target: list.review.rows
        function onModelAboutToBeReset() { list.keptContentY = list.contentY }
        function onModelReset() { Qt.callLater(list.restorePosition) }
        // The list asks for a further page as soon as it gets its rows; when that page arrives
        // before the list has laid out a single row, the view would start at the new rows.
        function onRowsInserted() {
            if (list.itemAtIndex(0) === null && list.atYBeginning) Qt.callLater(list.positionViewAtBeginning)
        }
    }

    delegate: Item {
        id: rowItem
        required property var model
        required property int index
        readonly property string kind: rowItem.model.kind
        objectName: rowItem.kind === "header" ? "smartSortGroupCard" : rowItem.kind === "file" ? "smartSortFileListRow" : "smartSortGroupCardEnd"
        width: list.width - list.leftMargin - list.rightMargin
        height: rowItem.kind === "header" ? 50 : rowItem.kind === "file" ? 52 : 18

        // The card's fill, rounded at its top (header) and bottom (end row).
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: rowItem.kind === "end" ? 10 : 0
            radius: rowItem.kind === "file" ? 0 : 10
            color: Theme.smartSortResultsCardFill
            Rectangle {
                visible: rowItem.kind !== "file"
                anchors.left: parent.left
                anchors.right: parent.right
                height: parent.height / 2
                y: rowItem.kind === "header" ? parent.height / 2 : 0
                color: Theme.smartSortResultsCardFill
            }
        }
        Loader {
            anchors.fill: parent
            anchors.bottomMargin: rowItem.kind === "end" ? 10 : 0
            sourceComponent: rowItem.kind === "header" ? headerComponent : rowItem.kind === "file" ? fileComponent : null
        }
        Component {
            id: headerComponent
            SmartSortGroupCardHeader { wizard: list.wizard; row: rowItem.model; menu: predictionMenu }
        }
        Component {
            id: fileComponent
            SmartSortFileRow { wizard: list.wizard; row: rowItem.model; menu: predictionMenu; subfolderEditor: sharedSubfolderEditor }
        }
    }
}
