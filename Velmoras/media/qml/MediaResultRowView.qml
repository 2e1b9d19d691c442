import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// One row of a result card's list, from the card's row roles: the status symbol, the name (or
// the input and output names with an arrow), the path, size or saving, the output folder or the
// message, and the folder button of a produced file.
Item {
    id: row
    required property int index
    required property string symbol
    required property string color
    required property bool renamed
    required property string name
    required property string outputName
    required property string pathLine
    required property string detail
    required property string detailColor
    required property string folder
    required property string message
    required property string messageColor
    required property string revealPath
    // The card's accent (the output name of a renamed row) and its name size.
    property color accent: Theme.mediaAccent
    property int nameSize: 11
    signal reveal(string path)

    readonly property MediaResultPalette tones: MediaResultPalette {}
    implicitHeight: texts.implicitHeight + 14

    DarkCardBackground { anchors.fill: parent; cornerRadius: 8 }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 10; anchors.rightMargin: 10
        spacing: 8
        SymbolIcon {
            objectName: "mediaResultRowSymbol_" + row.index
            name: row.symbol; size: 13; color: row.tones.color(row.color)
            Layout.preferredWidth: 16
        }
        ColumnLayout {
            id: texts
            Layout.fillWidth: true
            spacing: 2
            Item {
                // The input name, an arrow and the output name on one line; the input takes at
                // most half of it.
                visible: row.renamed
                Layout.fillWidth: true
                implicitHeight: inputName.implicitHeight
                Text {
                    id: inputName
                    objectName: "mediaResultRowInput_" + row.index
                    width: Math.min(implicitWidth, parent.width / 2)
                    text: row.name; color: Theme.textPrimary; font.pixelSize: 11; font.weight: Font.DemiBold; elide: Text.ElideMiddle
                }
                SymbolIcon { id: arrow; x: inputName.width + 4; anchors.verticalCenter: parent.verticalCenter; name: "arrow.right"; size: 9; color: Theme.textSecondary }
                Text {
                    objectName: "mediaResultRowOutput_" + row.index
                    x: arrow.x + arrow.width + 4
                    width: Math.max(0, parent.width - x)
                    text: row.outputName; color: row.accent; font.pixelSize: 11; font.weight: Font.DemiBold; elide: Text.ElideMiddle
                }
            }
            Text {
                objectName: "mediaResultRowName_" + row.index
                visible: !row.renamed
                text: row.name
                color: Theme.textPrimary; font.pixelSize: row.nameSize; font.weight: Font.DemiBold
                elide: Text.ElideMiddle; Layout.fillWidth: true
            }
            Text {
                objectName: "mediaResultRowPath_" + row.index
                visible: row.pathLine.length > 0
                text: row.pathLine
                color: Theme.textSecondary; font.pixelSize: 10
                elide: Text.ElideMiddle; Layout.fillWidth: true
            }
            Text {
                objectName: "mediaResultRowDetail_" + row.index
                visible: row.detail.length > 0
                text: row.detail
                color: row.tones.color(row.detailColor); font.pixelSize: 10
                wrapMode: Text.Wrap; Layout.fillWidth: true
            }
            Text {
                objectName: "mediaResultRowFolder_" + row.index
                visible: row.folder.length > 0
                text: row.folder
                color: Theme.textSecondary; font.pixelSize: 10
                elide: Text.ElideMiddle; Layout.fillWidth: true
            }
            Text {
                objectName: "mediaResultRowMessage_" + row.index
                visible: row.message.length > 0
                text: row.message
                color: row.tones.color(row.messageColor); font.pixelSize: 10
                wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight; Layout.fillWidth: true
            }
        }
        MediaRevealIconButton {
            objectName: "mediaResultRowReveal_" + row.index
            visible: row.revealPath.length > 0
            onClicked: row.reveal(row.revealPath)
        }
    }
}
