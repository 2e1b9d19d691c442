import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The thumbnail of a video-link job, in the frame its caller gives: the image scaled to fill, a
// faint tile with a small spinner while a remote image loads, and the faint tile with the video
// symbol when there is no address or the image cannot be read.
Rectangle {
    id: thumbnail
    // An address the view may load (empty: the placeholder).
    property string source: ""
    readonly property bool loading: image.status === Image.Loading
    readonly property bool shown: image.status === Image.Ready
    radius: 8
    clip: true
    color: Theme.withOpacity(Theme.white, 0.05)
    border.width: 1
    border.color: Theme.withOpacity(Theme.white, 0.1)

    SymbolIcon { anchors.centerIn: parent; visible: !thumbnail.shown && !thumbnail.loading; name: "video"; size: 16; color: Theme.textSecondary }
    BusyIndicator { anchors.centerIn: parent; visible: thumbnail.loading; running: visible; implicitWidth: 16; implicitHeight: 16; padding: 0 }
    Image {
        id: image
        anchors.fill: parent
        anchors.margins: 1
        source: thumbnail.source
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        cache: false
        visible: thumbnail.shown
    }
}
