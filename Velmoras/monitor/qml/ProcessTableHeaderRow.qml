import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// The column headers of a process table: the name, then CPU and RAM right-aligned.
RowLayout {
    id: header
    property string nameText: ""
    property real ramColumnWidth: 62
    property real labelOpacity: 0.4
    property int labelWeight: Font.Medium
    Text { objectName: "processNameHeader"; Layout.fillWidth: true; text: header.nameText; color: Theme.withOpacity(Theme.white, header.labelOpacity); font.pixelSize: 10; font.weight: header.labelWeight }
    Text { Layout.preferredWidth: 76; horizontalAlignment: Text.AlignRight; text: "CPU"; color: Theme.withOpacity(Theme.white, header.labelOpacity); font.pixelSize: 10; font.weight: header.labelWeight }
    Text { Layout.preferredWidth: header.ramColumnWidth; horizontalAlignment: Text.AlignRight; text: "RAM"; color: Theme.withOpacity(Theme.white, header.labelOpacity); font.pixelSize: 10; font.weight: header.labelWeight }
}
