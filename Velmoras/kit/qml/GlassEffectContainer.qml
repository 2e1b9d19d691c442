import QtQuick

// A vertical stack of its children, centred horizontally, `spacing` apart. Draws nothing itself.
Column {
    id: root

    function centreChildren() {
        for (let i = 0; i < root.children.length; ++i) {
            const child = root.children[i]
            if (child.anchors) child.anchors.horizontalCenter = root.horizontalCenter
        }
    }

    onChildrenChanged: centreChildren()
    Component.onCompleted: centreChildren()
}
