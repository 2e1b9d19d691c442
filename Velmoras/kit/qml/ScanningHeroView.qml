import QtQuick
import Velmoras.Kit

// The moving emblem above a long scan's progress bar: a glow, two rings, a pulsing central symbol
// and small drifting symbols. Every value comes from ScanningHeroWaves at the frame's time, so
// nothing restarts when the emblem is shown again. `kind`: "duplicates", "recovery", "smartSort".
Item {
    id: hero
    property string kind: "duplicates"
    property color tealColor: Theme.smartSortScanTeal
    property real t: ScanningHeroWaves.now()
    readonly property var frame: ScanningHeroWaves.frameMap(kind, t)
    readonly property color tint: kind === "recovery" ? Theme.mint : (kind === "smartSort" ? tealColor : Theme.orange)
    // Per-member values: glow stops, ring opacities, emblem, its gradient and shadow.
    readonly property var look: kind === "recovery"
        ? { glow: [0.20, 0.04], outer: 0.08, inner: 0.25, symbol: "externaldrive.fill", size: 62, grad: [0.97, 0.95, 0.80], shadow: 0.40 }
        : kind === "smartSort"
        ? { glow: [0.22, 0.04], outer: 0.08, inner: 0.25, symbol: "folder.badge.gearshape", size: 58, grad: [0.97, 0.95, 0.72], shadow: 0.40 }
        : { glow: [0.22, 0.03], outer: 0.10, inner: 0.28, symbol: "magnifyingglass", size: 66, grad: [0.96, 0.95, 0.72], shadow: 0.35 }
    readonly property var satelliteLooks: kind === "recovery"
        ? [{ symbol: "photo.on.rectangle.angled", size: 18, color: Theme.withOpacity(Theme.yellow, 0.92) },
           { symbol: "doc.fill", size: 16, color: Theme.withOpacity(Theme.white, 0.84) },
           { symbol: "waveform", size: 17, color: Theme.withOpacity(Theme.mint, 0.90) }]
        : kind === "smartSort"
        ? [{ symbol: "photo.on.rectangle.angled", size: 18, color: Theme.withOpacity(Theme.blue, 0.92) },
           { symbol: "doc.plaintext.fill", size: 16, color: Theme.withOpacity(Theme.orange, 0.92) },
           { symbol: "waveform", size: 17, color: Theme.withOpacity(Theme.pink, 0.92) },
           { symbol: "play.rectangle", size: 15, color: Theme.withOpacity(Theme.red, 0.88) }]
        : [{ symbol: "doc.plaintext.fill", size: 20, color: Theme.withOpacity(Theme.white, 0.86) },
           { symbol: "doc.fill", size: 16, color: Theme.withOpacity(Theme.cyan, 0.92) },
           { symbol: "folder.fill", size: 18, color: Theme.withOpacity(Theme.orange, 0.92) }]

    objectName: "scanningHero_" + kind
    implicitWidth: 420
    implicitHeight: 190
    height: 190
    layer.enabled: true

    FrameAnimation {
        running: hero.visible
        onTriggered: hero.t = ScanningHeroWaves.now()
    }

    Item {
        id: center
        anchors.centerIn: parent
        width: 0; height: 0

        // The glow: a radial fall-off from the tint to clear.
        Canvas {
            id: glow
            anchors.centerIn: parent
            width: 210; height: 210
            property color tint: hero.tint
            onTintChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                const g = ctx.createRadialGradient(width / 2, height / 2, 14, width / 2, height / 2, 110)
                g.addColorStop(0, Theme.withOpacity(hero.tint, hero.look.glow[0]))
                g.addColorStop(0.5, Theme.withOpacity(hero.tint, hero.look.glow[1]))
                g.addColorStop(1, Theme.clear)
                ctx.fillStyle = g
                ctx.fillRect(0, 0, width, height)
            }
        }
        Rectangle {
            anchors.centerIn: parent
            width: 164; height: 164; radius: 82
            color: "transparent"
            border.width: 1
            border.color: Theme.withOpacity(Theme.white, hero.look.outer)
        }
        Rectangle {
            objectName: "innerRing"
            anchors.centerIn: parent
            width: 132; height: 132; radius: 66
            color: "transparent"
            border.width: 1
            border.color: Theme.withOpacity(hero.tint, hero.look.inner)
            rotation: hero.kind === "recovery" ? hero.frame.ringAngle : 0
            // A mark on the ring makes its turn visible.
            Rectangle {
                visible: hero.kind === "recovery"
                width: 6; height: 6; radius: 3
                x: parent.width / 2 - 3; y: -3
                color: Theme.withOpacity(hero.tint, 0.6)
            }
        }
        Item {
            objectName: "emblem"
            anchors.centerIn: parent
            width: hero.look.size; height: hero.look.size
            scale: hero.frame.pulse
            Rectangle {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: 8
                width: parent.width * 0.8; height: width; radius: width / 2
                color: Theme.withOpacity(hero.tint, hero.look.shadow * 0.35)
            }
            SymbolIcon {
                anchors.centerIn: parent
                name: hero.look.symbol
                size: hero.look.size
                color: Theme.withOpacity(hero.tint, hero.look.grad[1])
            }
            Item {
                visible: hero.kind === "recovery"
                x: parent.width - 18; y: parent.height - 18
                width: 26; height: 26
                Rectangle { anchors.fill: parent; anchors.margins: 2; radius: width / 2; color: Theme.rootBackgroundTop }
                SymbolIcon { anchors.centerIn: parent; name: "magnifyingglass"; size: 26; color: Theme.mint }
            }
        }
        Repeater {
            model: hero.satelliteLooks
            delegate: SymbolIcon {
                required property var modelData
                required property int index
                readonly property var s: hero.frame.satellites[index]
                name: modelData.symbol
                size: modelData.size
                color: modelData.color
                x: s.x - width / 2
                y: s.y - height / 2
                rotation: s.angle
            }
        }
    }
}
