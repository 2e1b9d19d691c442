import QtQuick

// The dark navy gradient card behind content blocks, with its soft shadow.
Item {
    id: root
    property real cornerRadius: 12

    Rectangle {
        x: 0; y: 2
        width: parent.width; height: parent.height
        radius: root.cornerRadius
        color: Theme.darkCardShadow
    }
    // Top-leading to bottom-trailing.
    VLGradientRect {
        objectName: "cardFill"
        anchors.fill: parent
        radius: root.cornerRadius
        GradientStop { position: 0; color: Theme.darkCardTop }
        GradientStop { position: 1; color: Theme.darkCardBottom }
    }
}
