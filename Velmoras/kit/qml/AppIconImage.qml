import QtQuick

// The application's icon at `size`, or `fallbackSymbol` when the icon cannot be loaded.
Item {
    id: root
    property real size: 16
    property string fallbackSymbol: "gearshape.2.fill"
    property real fallbackSize: size
    property color fallbackColor: Theme.appIdentityIcon
    readonly property bool loaded: icon.status === Image.Ready

    implicitWidth: size
    implicitHeight: size

    Image {
        id: icon
        objectName: "appIconImage"
        anchors.fill: parent
        source: "image://branding/appIcon"
        sourceSize: Qt.size(Math.ceil(root.size * 2), Math.ceil(root.size * 2))
        smooth: true
        mipmap: true
    }
    SymbolIcon {
        anchors.centerIn: parent
        visible: !root.loaded
        name: root.fallbackSymbol
        size: root.fallbackSize
        color: root.fallbackColor
    }
}
