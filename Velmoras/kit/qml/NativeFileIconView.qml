import QtQuick

// The icon of a file, folder or launcher as the desktop shows it; the fallback symbol in the
// tint when nothing exists at the path. A leading "~" is the home folder.
Item {
    id: root
    property string filePath: ""
    property string fallbackSymbol: "doc"
    property real size: 32
    property color tint: Theme.textPrimary
    // Set by NativeSystemIconView: "finder" or "trash" in place of a path.
    property string systemKind: ""

    implicitWidth: size
    implicitHeight: size

    readonly property int pixels: Math.max(1, Math.round(size * 2))

    Image {
        objectName: "iconImage"
        anchors.centerIn: parent
        width: root.size
        height: root.size
        sourceSize: Qt.size(root.pixels, root.pixels)
        smooth: true
        mipmap: true
        cache: false
        source: "image://fileicon/"
                + (root.systemKind.length > 0 ? "system:" + root.systemKind : encodeURIComponent(root.filePath))
                + "?size=" + root.pixels
                + "&fallback=" + encodeURIComponent(root.fallbackSymbol)
                + "&tint=" + encodeURIComponent(String(root.tint))
    }
}
