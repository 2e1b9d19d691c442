pragma Singleton
import QtQuick
import Velmoras.Ui

// The one place of the suite's look: colours, gradients, radii, fonts and the glass surfaces.
// Always dark. Screens take every colour and size from here.
QtObject {
    // Window and surfaces
    readonly property color windowBackgroundTop: "#111827"
    readonly property color windowBackground: "#0b0f1a"
    readonly property color sidebarBackground: "#0e1320"
    readonly property color cardFill: Qt.rgba(1, 1, 1, 0.045)
    readonly property color cardStroke: Qt.rgba(1, 1, 1, 0.08)
    readonly property color separator: Qt.rgba(1, 1, 1, 0.08)
    // The translucent "ultra-thin material" of the glass surfaces.
    readonly property color ultraThinMaterial: Qt.rgba(0.62, 0.68, 0.80, 0.12)

    // Text
    readonly property color textPrimary: "#f3f5fa"
    readonly property color textSecondary: Qt.rgba(0.953, 0.961, 0.98, 0.68)
    readonly property color textTertiary: Qt.rgba(0.953, 0.961, 0.98, 0.45)

    // Accents and states
    readonly property color accent: "#8b5cf6"
    readonly property color purple: "#8b5cf6"
    readonly property color blue: "#3b82f6"
    readonly property color cyan: "#06b6d4"
    readonly property color green: "#22c55e"
    readonly property color orange: "#f59e0b"
    readonly property color red: "#ef4444"
    readonly property color pink: "#ec4899"

    // Lists and tiles
    readonly property color rowFillEven: ThemeColors.rowFillEven
    readonly property color rowFillOdd: ThemeColors.rowFillOdd
    readonly property color iconTileFill: ThemeColors.iconTileFill
    readonly property real rowSelectedTintOpacity: 0.09
    readonly property real rowStrokeOpacity: 0.07
    readonly property real rowSelectedStrokeOpacity: 0.10
    readonly property real rowStrokeWidth: 0.8
    readonly property real rowSelectedStrokeWidth: 1.0

    // Progress bars
    readonly property color progressTrack: Qt.rgba(1, 1, 1, 0.14)

    // Glass
    readonly property real glassCapsuleStrokeOpacity: 0.2
    readonly property real glassRectStrokeOpacity: 0.22
    readonly property real glassButtonStrokeOpacity: 0.22
    readonly property real glassButtonPressedOpacity: 0.85
    readonly property real glassButtonHorizontalPadding: 10
    readonly property real glassButtonVerticalPadding: 6

    // Radii
    readonly property real radiusTile: 6
    readonly property real radiusSmall: 8
    readonly property real radiusMedium: 12
    readonly property real radiusLarge: 16
    readonly property real radiusCard: 18

    // Fonts
    readonly property string fontFamily: Qt.application.font.family
    readonly property int fontSizeCaption: 11
    readonly property int fontSizeBody: 13
    readonly property int fontSizeHeadline: 15
    readonly property int fontSizeTitle: 20
    readonly property int fontSizeLargeTitle: 28

    // Spacing
    readonly property real spacingSmall: 6
    readonly property real spacingMedium: 10
    readonly property real spacingLarge: 16

    // The colour at a fraction of its opacity.
    function withOpacity(color, opacity) {
        return ThemeColors.withOpacity(color, opacity)
    }
    // Five {position, color} stops from light and washed-out to deep and dark.
    function accentGradientStops(accent) {
        return ThemeColors.gradientStops(accent)
    }
    // Four colours of the ring gradient, clockwise from the top.
    function accentRingColors(accent) {
        return ThemeColors.ringColors(accent)
    }
}
