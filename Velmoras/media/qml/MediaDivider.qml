import QtQuick
import Velmoras.Kit

// A one-point line between the workspace's rows.
Rectangle {
    implicitHeight: 1
    implicitWidth: 1
    color: Theme.sheetDivider
}
