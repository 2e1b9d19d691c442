import QtQuick
import Velmoras.Kit

// The background of a duplicate group card: a rounded rectangle filled with the dark gradient
// from the top-leading to the bottom-trailing corner, over a soft black shadow 2 points down.
Item {
    id: card
    property real cornerRadius: 10

    // The shadow's blur, as rings fading outwards over its radius.
    Repeater {
        model: Theme.duplicatesCardShadowRadius
        Rectangle {
            required property int index
            readonly property real spread: (index + 1) - Theme.duplicatesCardShadowRadius / 2
            x: -spread
            y: Theme.duplicatesCardShadowOffset - spread
            width: card.width + 2 * spread
            height: card.height + 2 * spread
            radius: card.cornerRadius + spread
            color: Theme.withOpacity(Theme.duplicatesCardShadow, 1 / Theme.duplicatesCardShadowRadius)
        }
    }
    VLGradientRect {
        objectName: "duplicatesCardFill"
        anchors.fill: parent
        radius: card.cornerRadius
        GradientStop { position: 0; color: Theme.duplicatesCardTop }
        GradientStop { position: 1; color: Theme.duplicatesCardBottom }
    }
}
