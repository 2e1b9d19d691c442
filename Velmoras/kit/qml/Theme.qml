pragma Singleton
import QtQuick
import Velmoras.Kit

// The one place of the suite's look: colours, gradients, radii, fonts and the glass surfaces.
// Always dark. Screens take every colour from here; a colour derived from a caller's tint
// (a tab's or a category's accent) goes through withOpacity().
// sRGB components are written as Qt.rgba(red, green, blue, opacity).
QtObject {
    // --- System colours of the dark appearance (shared with the C++ records) -----------------
    readonly property color accent: ThemeColors.accent
    readonly property color blue: ThemeColors.blue
    readonly property color brown: ThemeColors.brown
    readonly property color cyan: ThemeColors.cyan
    readonly property color gray: ThemeColors.gray
    readonly property color green: ThemeColors.green
    readonly property color indigo: ThemeColors.indigo
    readonly property color mint: ThemeColors.mint
    readonly property color orange: ThemeColors.orange
    readonly property color pink: ThemeColors.pink
    readonly property color purple: ThemeColors.purple
    readonly property color red: ThemeColors.red
    readonly property color teal: ThemeColors.teal
    readonly property color yellow: ThemeColors.yellow
    readonly property color white: "#FFFFFF"
    readonly property color black: "#000000"

    // Foreground styles: primary, secondary, tertiary and quaternary labels.
    readonly property color textPrimary: white
    readonly property color textSecondary: Qt.rgba(0.92, 0.92, 0.96, 0.6)
    readonly property color textTertiary: Qt.rgba(0.92, 0.92, 0.96, 0.3)
    readonly property color textQuaternary: Qt.rgba(0.92, 0.92, 0.96, 0.18)
    // Text and symbols on a filled, tinted button.
    readonly property color onTintText: white

    // --- Main window ------------------------------------------------------------------------
    // Root background, top-leading to bottom-trailing.
    readonly property color rootBackgroundTop: Qt.rgba(0.06, 0.08, 0.14, 1)
    readonly property color rootBackgroundBottom: Qt.rgba(0.07, 0.10, 0.17, 1)
    readonly property color sidebarBackgroundTop: Qt.rgba(0.11, 0.14, 0.24, 1)
    readonly property color sidebarBackgroundBottom: Qt.rgba(0.12, 0.18, 0.30, 1)
    readonly property color sidebarSeparator: Qt.rgba(0.07, 0.10, 0.17, 1)
    readonly property color sidebarOutline: Qt.rgba(1, 1, 1, 0.08)
    readonly property real sidebarLeadingRadius: 12
    // The Navigation and category cards.
    readonly property real sidebarCardRadius: 28
    readonly property color sidebarNavigationCardFill: Qt.rgba(1, 1, 1, 0.03)
    readonly property color sidebarCategoryCardFill: Qt.rgba(1, 1, 1, 0.025)
    readonly property color sidebarSectionHeader: Qt.rgba(1, 1, 1, 0.6)
    readonly property color sidebarTabSelectedFill: Qt.rgba(1, 1, 1, 0.12)
    readonly property color sidebarTabHoverFill: Qt.rgba(1, 1, 1, 0.05)
    readonly property color sidebarIconIdle: Qt.rgba(1, 1, 1, 0.74)
    readonly property color sidebarTabTitleSelected: white
    readonly property color sidebarTabTitleIdle: Qt.rgba(1, 1, 1, 0.84)
    readonly property color sidebarCategoryTitleIdle: Qt.rgba(1, 1, 1, 0.9)
    readonly property color countBadgeFill: Qt.rgba(1, 1, 1, 0.10)
    readonly property color countBadgeText: Qt.rgba(1, 1, 1, 0.65)

    // Administrator card and its switch.
    readonly property real adminCardRadius: 14
    readonly property color adminCardActiveFill: withOpacity(green, 0.08)
    readonly property color adminCardInactiveFill: withOpacity(orange, 0.08)
    readonly property color adminTileTop: Qt.rgba(0.16, 0.56, 1.0, 1)
    readonly property color adminTileBottom: Qt.rgba(0.05, 0.30, 0.88, 1)
    readonly property color adminTileStroke: Qt.rgba(1, 1, 1, 0.16)
    readonly property color adminTileSymbol: white
    readonly property color adminBadgeBackdrop: Qt.rgba(0.11, 0.14, 0.24, 1)
    readonly property color adminTitle: Qt.rgba(1, 1, 1, 0.95)
    readonly property color adminStatus: Qt.rgba(1, 1, 1, 0.7)
    readonly property color switchTrackOff: Qt.rgba(1, 1, 1, 0.18)
    readonly property color switchKnob: white

    // Mode switch (Simulation / Live).
    readonly property color modeSwitchFill: Qt.rgba(1, 1, 1, 0.08)
    readonly property color modeSwitchSimulationText: Qt.rgba(1, 1, 1, 0.75)
    readonly property color modeSwitchSimulationDetail: Qt.rgba(1, 1, 1, 0.5)

    // Settings footer.
    readonly property color settingsFooterTop: Qt.rgba(0.10, 0.13, 0.22, 0.96)
    readonly property color settingsFooterBottom: Qt.rgba(0.12, 0.17, 0.28, 0.96)
    readonly property color settingsFooterDivider: Qt.rgba(1, 1, 1, 0.08)
    readonly property color settingsButtonIcon: Qt.rgba(1, 1, 1, 0.75)
    readonly property color settingsButtonLabel: Qt.rgba(1, 1, 1, 0.82)
    readonly property color languageMenuTint: Qt.rgba(1, 1, 1, 0.8)
    readonly property color languageMenuFill: Qt.rgba(1, 1, 1, 0.08)
    readonly property color languageMenuStroke: Qt.rgba(1, 1, 1, 0.12)
    // The version text and the update status line.
    readonly property color updateInfoText: Qt.rgba(1, 1, 1, 0.58)
    readonly property color appIdentityIcon: Qt.rgba(1, 1, 1, 0.65)
    readonly property color appIdentityName: Qt.rgba(1, 1, 1, 0.72)
    readonly property color bugReportText: Qt.rgba(1, 1, 1, 0.5)

    // Toolbar update status.
    readonly property color updateAvailableForeground: withOpacity(red, 0.95)
    readonly property color updateAvailableFill: withOpacity(red, 0.15)
    readonly property color updateAvailableStroke: withOpacity(red, 0.34)
    readonly property color updateLabelFill: Qt.rgba(1, 1, 1, 0.10)
    readonly property color updateCheckingText: Qt.rgba(1, 1, 1, 0.74)
    readonly property color updateIdleText: Qt.rgba(1, 1, 1, 0.70)

    // The page of a tool without its own screen yet.
    readonly property color detailSubtitle: Qt.rgba(1, 1, 1, 0.6)

    // --- Sheets and alerts ------------------------------------------------------------------
    readonly property color sheetBackground: Qt.rgba(0.07, 0.09, 0.17, 1)
    readonly property color sheetOutline: Qt.rgba(1, 1, 1, 0.1)
    readonly property real sheetRadius: 14
    readonly property color sheetDivider: Qt.rgba(1, 1, 1, 0.1)
    // The document vault's sheets: one diagonal gradient; its operation card.
    readonly property color vaultSheetTop: Qt.rgba(0.10, 0.11, 0.13, 1)
    readonly property color vaultSheetBottom: Qt.rgba(0.07, 0.08, 0.10, 1)
    readonly property color vaultOperationCard: Qt.rgba(0.12, 0.13, 0.15, 0.98)
    readonly property color sheetBodyText: Qt.rgba(1, 1, 1, 0.85)
    readonly property color sheetCaption: Qt.rgba(1, 1, 1, 0.6)
    readonly property color sheetSymbol: Qt.rgba(1, 1, 1, 0.8)
    readonly property color parameterLabel: Qt.rgba(1, 1, 1, 0.8)
    // Recovery preparation sheet, top-leading to bottom-trailing.
    readonly property color recoveryPreflightBackgroundTop: Qt.rgba(0.09, 0.12, 0.20, 1)
    readonly property color recoveryPreflightBackgroundBottom: Qt.rgba(0.08, 0.10, 0.17, 1)
    // Header band of the settings and welcome sheets, top-leading to bottom-trailing.
    readonly property color settingsHeaderTop: Qt.rgba(0.08, 0.11, 0.22, 1)
    readonly property color settingsHeaderBottom: Qt.rgba(0.12, 0.18, 0.32, 1)
    readonly property color termsWarningFill: withOpacity(orange, 0.10)
    readonly property color termsWarningStroke: withOpacity(orange, 0.3)
    // The tint of a cancel or decline button next to a prominent one.
    readonly property color secondaryButtonTint: Qt.rgba(1, 1, 1, 0.9)
    readonly property color alertBackground: Qt.rgba(0.16, 0.17, 0.22, 0.98)
    readonly property color alertOutline: Qt.rgba(1, 1, 1, 0.12)
    readonly property color alertMessage: Qt.rgba(1, 1, 1, 0.8)
    readonly property real alertRadius: 14

    // First-run setup sheet: the hero header without its image, its shade, the permission row.
    readonly property color setupHeroStart: Qt.rgba(0.4, 0.74, 0.96, 1)
    readonly property color setupHeroMiddle: Qt.rgba(0.33, 0.54, 0.92, 1)
    readonly property color setupHeroEnd: Qt.rgba(0.13, 0.27, 0.55, 1)
    readonly property color setupHeroShadeTop: Qt.rgba(0, 0, 0, 0.06)
    readonly property color setupHeroShadeBottom: Qt.rgba(0, 0, 0, 0.16)
    readonly property color setupHeroDetail: Qt.rgba(1, 1, 1, 0.92)
    readonly property color fullDiskAccessIcon: Qt.rgba(0.38, 0.55, 0.88, 1)
    readonly property color permissionGranted: Qt.rgba(0.32, 0.76, 0.46, 1)
    readonly property color permissionMissing: Qt.rgba(0.82, 0.35, 0.35, 1)
    readonly property color permissionHalo: Qt.rgba(0.3, 0.78, 0.45, 0.25)
    // Outline tint of a granted permission's panel.
    readonly property color permissionActiveTint: withOpacity(permissionGranted, 0.4)

    // --- Cards, glass and small views -------------------------------------------------------
    // Dark gradient card behind content blocks, with its shadow.
    readonly property color darkCardTop: Qt.rgba(0.12, 0.16, 0.24, 1)
    readonly property color darkCardBottom: Qt.rgba(0.09, 0.13, 0.20, 1)
    readonly property color darkCardShadow: Qt.rgba(0, 0, 0, 0.18)
    // The translucent "ultra-thin material" of the glass surfaces.
    readonly property color ultraThinMaterial: Qt.rgba(0.62, 0.68, 0.80, 0.12)
    readonly property color ultraThinMaterialHovered: Qt.rgba(0.62, 0.68, 0.80, 0.18)
    readonly property color glassButtonForeground: Qt.rgba(1, 1, 1, 0.9)
    readonly property color sparklineBackground: Qt.rgba(1, 1, 1, 0.04)

    // --- Guided troubleshooting ------------------------------------------------------------------
    // The problem chooser's badge (and the tab's tint), the cards' shadow, the emblem's symbol lift.
    readonly property color diagnosticsBadge: Qt.rgba(0.95, 0.35, 0.35, 1)
    readonly property color diagnosticsBadgeFill: Qt.rgba(0.95, 0.35, 0.35, 0.16)
    readonly property color diagnosticCardShadow: Qt.rgba(0, 0, 0, 0.06)
    readonly property color diagnosisEmblemLift: Qt.rgba(1, 1, 1, 0.25)

    // --- Smart cleaning --------------------------------------------------------------------------
    readonly property color cleaningBlue: Qt.rgba(0.2, 0.6, 1.0, 1)
    readonly property color darkTile: Qt.rgba(0.05, 0.06, 0.08, 0.96)
    readonly property color overviewCardTitle: Qt.rgba(1, 1, 1, 0.9)
    readonly property color overviewCardSubtitle: Qt.rgba(1, 1, 1, 0.55)
    readonly property color overviewCardDivider: Qt.rgba(1, 1, 1, 0.09)
    readonly property color overviewRowLabel: Qt.rgba(1, 1, 1, 0.62)
    readonly property color overviewRowDivider: Qt.rgba(1, 1, 1, 0.06)
    readonly property color cleaningCardStroke: Qt.rgba(1, 1, 1, 0.08)

    // Floating cards over the content: the running action's banner and the result toast, raised
    // dark surfaces of the window's own palette.
    readonly property color floatingCardFill: Qt.rgba(0.13, 0.15, 0.20, 0.98)
    readonly property color floatingCardStroke: Qt.rgba(1, 1, 1, 0.10)
    readonly property color floatingCardTitle: Qt.rgba(1, 1, 1, 0.92)
    readonly property color floatingCardStepText: Qt.rgba(1, 1, 1, 0.74)
    readonly property color floatingCardDetail: Qt.rgba(1, 1, 1, 0.58)
    readonly property color resultToastTitle: Qt.rgba(1, 1, 1, 0.82)
    readonly property color executionBannerShadow: Qt.rgba(0, 0, 0, 0.35)
    readonly property color resultToastShadow: Qt.rgba(0, 0, 0, 0.32)

    // Console.
    readonly property color consoleHeaderBackground: Qt.rgba(0.11, 0.12, 0.15, 1)
    readonly property color consoleBackground: Qt.rgba(0.07, 0.07, 0.09, 1)
    readonly property color consoleDivider: Qt.rgba(1, 1, 1, 0.1)
    readonly property color consoleRunningBadgeFill: withOpacity(green, 0.10)
    readonly property color logTime: Qt.rgba(0.4, 0.5, 0.6, 1)
    readonly property color logSuccess: Qt.rgba(0.4, 0.9, 0.5, 1)
    readonly property color logText: Qt.rgba(0.85, 0.87, 0.9, 1)
    readonly property color logSectionBar: cyan
    readonly property color logSection: cyan
    readonly property color logError: Qt.rgba(1, 0.4, 0.4, 1)
    readonly property color logDryRun: Qt.rgba(1, 0.65, 0, 1)

    // Scanning steps: the antimalware accent and the smart-sort teal.
    readonly property color antimalwareScanAccent: Qt.rgba(0.97, 0.42, 0.24, 1)
    // The media workspace: its accent, the download and audio oranges, and the faint fills of its strips and chips.
    readonly property color mediaAccent: Qt.rgba(0.18, 0.72, 0.95, 1)
    readonly property color mediaDownloadOrange: Qt.rgba(0.94, 0.45, 0.20, 1)
    readonly property color mediaAudioOrange: Qt.rgba(0.98, 0.62, 0.18, 1)
    readonly property color mediaTranscriptionGreen: Qt.rgba(0.4, 0.82, 0.62, 1)
    readonly property color mediaStripFill: Qt.rgba(1, 1, 1, 0.035)
    readonly property color mediaStripStroke: Qt.rgba(1, 1, 1, 0.08)
    readonly property color mediaChipFill: Qt.rgba(1, 1, 1, 0.04)
    readonly property color mediaChipStroke: Qt.rgba(1, 1, 1, 0.09)
    readonly property color mediaFieldFill: Qt.rgba(0.92, 0.92, 0.96, 0.08)
    readonly property color smartSortScanTeal: Qt.rgba(0.18, 0.8, 0.72, 1)
    // The accent of every smart-sort screen.
    readonly property color smartSortTeal: Qt.rgba(0.1, 0.75, 0.7, 1)
    // The results list draws each group card as a column of rows: one fill between the card's
    // gradient ends.
    readonly property color smartSortResultsCardFill: Qt.rgba(0.105, 0.145, 0.22, 1)
    readonly property color smartSortSettingsCardFill: Qt.rgba(1, 1, 1, 0.04)
    readonly property color smartSortSettingsCardStroke: Qt.rgba(1, 1, 1, 0.08)
    readonly property color smartSortFieldFill: Qt.rgba(1, 1, 1, 0.08)

    // --- Duplicate finder -------------------------------------------------------------------
    // Group cards: top-leading to bottom-trailing, with a soft shadow (radius 4, 2 down).
    readonly property color duplicatesCardTop: Qt.rgba(0.12, 0.16, 0.24, 1)
    readonly property color duplicatesCardBottom: Qt.rgba(0.09, 0.13, 0.20, 1)
    readonly property color duplicatesCardShadow: Qt.rgba(0, 0, 0, 0.18)
    readonly property real duplicatesCardShadowRadius: 4
    readonly property real duplicatesCardShadowOffset: 2
    readonly property color duplicatesCardDivider: Qt.rgba(1, 1, 1, 0.08)
    // The bar of the scanning view.
    readonly property color duplicatesScanBar: Qt.rgba(0.35, 0.7, 0.95, 1)

    // --- The dark scheme of the standard controls -------------------------------------------
    // Tool tips, check boxes, text fields, menus, scroll bars and busy indicators take their
    // colours from the window's palette, set from these roles.
    readonly property color controlWindow: sheetBackground
    readonly property color controlBase: Qt.rgba(1, 1, 1, 0.06)
    readonly property color controlButton: Qt.rgba(1, 1, 1, 0.08)
    readonly property color controlLight: Qt.rgba(1, 1, 1, 0.12)
    readonly property color controlMidlight: Qt.rgba(1, 1, 1, 0.18)
    readonly property color controlMid: Qt.rgba(1, 1, 1, 0.3)
    readonly property color controlDark: Qt.rgba(1, 1, 1, 0.55)
    readonly property color toolTipBackground: Qt.rgba(0.16, 0.17, 0.22, 0.98)
    readonly property color clear: Qt.rgba(0, 0, 0, 0)
    readonly property color toolTipOutline: Qt.rgba(1, 1, 1, 0.12)
    readonly property color toolTipText: Qt.rgba(1, 1, 1, 0.92)
    readonly property real toolTipRadius: 6
    // Menus and the other pop-up lists.
    readonly property color menuBackground: Qt.rgba(0.13, 0.15, 0.21, 0.98)
    readonly property color menuOutline: Qt.rgba(1, 1, 1, 0.12)
    readonly property color menuHighlight: withOpacity(accent, 0.35)
    readonly property color menuText: Qt.rgba(1, 1, 1, 0.92)
    readonly property real menuRadius: 8

    // --- Menu-bar window --------------------------------------------------------------------
    // Background, top-leading to bottom-trailing.
    readonly property color menuBarBackgroundTop: Qt.rgba(0.11, 0.14, 0.27, 1)
    readonly property color menuBarBackgroundBottom: Qt.rgba(0.08, 0.10, 0.21, 1)
    readonly property color menuBarOutline: Qt.rgba(1, 1, 1, 0.06)
    readonly property real menuBarRadius: 14
    readonly property color menuBarHeaderFill: Qt.rgba(0.12, 0.15, 0.27, 1)
    readonly property color menuBarHeaderOutline: Qt.rgba(1, 1, 1, 0.06)
    readonly property color menuBarCardFill: Qt.rgba(0.11, 0.12, 0.17, 1)
    readonly property color menuBarCardOutline: Qt.rgba(1, 1, 1, 0.08)
    readonly property color menuBarTileFill: Qt.rgba(0.21, 0.24, 0.40, 1)
    readonly property color menuBarTileText: Qt.rgba(1, 1, 1, 0.94)
    readonly property color menuBarTileTextDisabled: Qt.rgba(1, 1, 1, 0.44)
    readonly property color menuBarTitle: Qt.rgba(1, 1, 1, 0.94)
    readonly property color menuBarDetail: Qt.rgba(1, 1, 1, 0.74)
    readonly property color menuBarLastScan: Qt.rgba(1, 1, 1, 0.72)
    readonly property color menuBarCloseIcon: Qt.rgba(1, 1, 1, 0.62)
    readonly property color menuBarPercent: Qt.rgba(1, 1, 1, 0.84)
    readonly property color menuBarCountSeparator: Qt.rgba(1, 1, 1, 0.45)
    readonly property color menuBarCounts: Qt.rgba(1, 1, 1, 0.72)
    readonly property color menuBarCancel: Qt.rgba(1, 1, 1, 0.82)
    readonly property color menuBarDivider: Qt.rgba(1, 1, 1, 0.1)
    readonly property color menuBarFooterLink: Qt.rgba(1, 1, 1, 0.9)
    readonly property color menuBarQuit: withOpacity(red, 0.9)

    // --- Lists and tiles --------------------------------------------------------------------
    readonly property color rowFillEven: ThemeColors.rowFillEven
    readonly property color rowFillOdd: ThemeColors.rowFillOdd
    readonly property color iconTileFill: ThemeColors.iconTileFill
    readonly property real rowSelectedTintOpacity: 0.09
    readonly property real rowStrokeOpacity: 0.07
    readonly property real rowSelectedStrokeOpacity: 0.10
    readonly property real rowStrokeWidth: 0.8
    readonly property real rowSelectedStrokeWidth: 1.0

    // Uninstaller: pane dividers, the size pill, the card's labels, the open mark's outline.
    readonly property color uninstallDivider: Qt.rgba(1, 1, 1, 0.08)
    readonly property color uninstallPillFill: Qt.rgba(1, 1, 1, 0.07)
    readonly property color uninstallPillStroke: Qt.rgba(1, 1, 1, 0.12)
    readonly property color uninstallCardLabel: Qt.rgba(1, 1, 1, 0.78)
    readonly property color uninstallLedStroke: Qt.rgba(1, 1, 1, 0.72)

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
    readonly property string monoFamily: "monospace"
    // Figures in the rounded design: no rounded face ships with the desktop, the system face
    // stands in.
    readonly property string roundedFamily: fontFamily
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
    // --- Antimalware tab ---------------------------------------------------------------------
    readonly property color antimalwareAccent: Qt.rgba(0.97, 0.42, 0.24, 1)
    // The dark tile behind a file or shield icon.
    readonly property color themeIconTileColor: Qt.rgba(0.05, 0.06, 0.08, 0.96)
    // A colour by the name the screen models give (system colours, "secondary", "tertiary").
    function namedColor(name) {
        switch (name) {
        case "red": return red
        case "orange": return orange
        case "yellow": return yellow
        case "green": return green
        case "mint": return mint
        case "blue": return blue
        case "purple": return purple
        case "gray": return gray
        case "tertiary": return textTertiary
        default: return textSecondary
        }
    }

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
