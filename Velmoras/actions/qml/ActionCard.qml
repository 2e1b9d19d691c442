import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// One catalogue action as a card: category, title, risk, steps, the live run (progress, current
// step, outcome, duration or failing step), the result summary and the one command of its state.
// Everything it says comes from the card model's row; it only forwards the user's presses.
Item {
    id: card
    required property var view
    required property bool busy
    required property string actionId
    required property int catalogIndex
    required property string title
    required property string subtitle
    required property string categoryColor
    required property string categoryIcon
    required property string categoryTitle
    required property string riskLabel
    required property string riskSymbol
    required property string riskColor
    required property bool aggressive
    required property bool analysisOnly
    required property string stateKind
    required property int stepIndex
    required property int stepCount
    required property string runningLine
    required property real runningFraction
    required property string stepsCountText
    required property var steps
    required property string statusPillText
    required property bool isToggle
    required property bool toggleKnown
    required property bool toggleOn
    required property string runLabel
    required property var summaryRows
    required property string moreItemsText
    required property bool hasSummary
    // Whether the action can start on this system; if not, the badge and the words beside it
    // say why, the tool tips the whole reason.
    required property bool runnable
    required property bool macOSOnly
    required property string unavailableMark
    required property string unavailableDetail
    required property string unavailableReason
    required property bool toggleUnknown

    signal runRequested()
    signal toggleRequested(bool enabled)
    signal detailRequested()
    signal closeRequested()

    readonly property color accent: categoryColor
    readonly property bool running: stateKind === "running"
    readonly property bool finished: stateKind === "success" || stateKind === "failure"
    readonly property color riskTint: Theme[riskColor]
    property bool stepsExpanded: false

    objectName: "actionCard_" + title
    implicitHeight: content.implicitHeight

    DarkCardBackground { anchors.fill: parent; cornerRadius: 14 }
    Rectangle {
        objectName: "cardBorder"
        anchors.fill: parent
        radius: 14
        color: "transparent"
        border.width: card.running ? 1.5 : 0.8
        border.color: card.running ? Theme.withOpacity(card.accent, 0.5)
                    : card.stateKind === "success" ? Theme.withOpacity(Theme.green, 0.5)
                    : card.stateKind === "failure" ? Theme.withOpacity(Theme.red, 0.5)
                    : Theme.withOpacity(Theme.white, 0.08)
    }

    Column {
        id: content
        width: parent.width

        // Header: icon tile, title block, risk or outcome badge.
        Item {
            width: parent.width
            height: Math.max(42, titleBlock.implicitHeight) + 24
            Item {
                id: iconTile
                x: 14; y: 14
                width: 42; height: 42
                Rectangle {
                    anchors.fill: parent
                    radius: 10
                    color: Theme.withOpacity(card.accent, card.running ? 0.25 : 0.15)
                }
                PulsingRing {
                    visible: card.running
                    anchors.centerIn: parent
                    color: card.accent
                    size: 12
                    isAnimating: card.running
                }
                SymbolIcon {
                    anchors.centerIn: parent
                    name: card.categoryIcon
                    size: 18
                    color: card.accent
                    opacity: card.running ? 0.5 : 1
                }
            }
            Column {
                id: titleBlock
                x: iconTile.x + iconTile.width + 12
                y: 14
                width: parent.width - x - badgeArea.width - 8 - 14
                spacing: 4
                Text {
                    objectName: "cardTitle"
                    width: parent.width
                    text: card.title
                    font.pixelSize: 14; font.weight: Font.DemiBold
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                }
                Row {
                    visible: card.running
                    spacing: 6
                    BusyIndicator {
                        width: 12; height: 12
                        running: card.running
                        palette.dark: card.accent
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        objectName: "runningLine"
                        text: card.runningLine
                        font.pixelSize: 11; font.family: Theme.monoFamily
                        color: card.accent
                        elide: Text.ElideRight
                        width: titleBlock.width - 18
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                Text {
                    objectName: "cardSubtitle"
                    visible: !card.running
                    width: parent.width
                    text: card.subtitle
                    font.pixelSize: 12
                    color: Theme.textSecondary
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Row {
                    objectName: "unavailableRow"
                    visible: !card.runnable
                    spacing: 6
                    // "macOS only" for an action without a Linux equivalent; otherwise what
                    // its line needs here ("Requires NetworkManager").
                    Item {
                        id: markBadge
                        objectName: "unavailableBadge"
                        readonly property color tone: card.macOSOnly ? Theme.textSecondary : Theme.orange
                        visible: card.unavailableMark !== ""
                        width: markText.width + 14
                        height: markText.implicitHeight + 6
                        anchors.verticalCenter: parent.verticalCenter
                        GlassCapsuleBadge { anchors.fill: parent; cornerRadius: height / 2; hasTint: true; tint: Theme.withOpacity(markBadge.tone, 0.25) }
                        Text {
                            id: markText
                            objectName: "unavailableMark"
                            anchors.centerIn: parent
                            width: Math.min(implicitWidth, titleBlock.width * 0.6)
                            text: card.unavailableMark
                            elide: Text.ElideRight
                            font.pixelSize: 10; font.weight: Font.DemiBold
                            color: card.macOSOnly ? Theme.textSecondary : Theme.orange
                        }
                    }
                    Text {
                        objectName: "unavailableDetail"
                        visible: text !== ""
                        text: card.unavailableDetail
                        font.pixelSize: 11
                        color: card.macOSOnly ? Theme.orange : Theme.textSecondary
                        elide: Text.ElideRight
                        width: Math.min(implicitWidth, titleBlock.width - markBadge.width - 12)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
            Item {
                id: badgeArea
                anchors.right: parent.right
                anchors.rightMargin: 14
                y: 14
                width: Math.max(60, Math.max(riskBadge.width, outcomeBadge.visible ? outcomeBadge.width : 0))
                height: 28
                Item {
                    id: riskBadge
                    objectName: "riskBadge"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: riskRow.implicitWidth + 18
                    height: riskRow.implicitHeight + 10
                    opacity: card.finished ? 0 : 1
                    GlassCapsuleBadge { anchors.fill: parent; cornerRadius: height / 2; hasTint: true; tint: Theme.withOpacity(card.riskTint, 0.3) }
                    Row {
                        id: riskRow
                        anchors.centerIn: parent
                        spacing: 4
                        SymbolIcon { name: card.riskSymbol; fallback: "exclamationmark.circle"; size: 10; color: card.riskTint; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            objectName: "riskLabel"
                            text: card.riskLabel
                            font.pixelSize: 11; font.weight: Font.DemiBold
                            color: card.riskTint
                        }
                    }
                }
                Item {
                    id: outcomeBadge
                    objectName: "outcomeBadge"
                    visible: card.finished
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    readonly property color tint: card.stateKind === "success" ? Theme.green : Theme.red
                    width: outcomeRow.implicitWidth + 18
                    height: outcomeRow.implicitHeight + 10
                    GlassCapsuleBadge { anchors.fill: parent; cornerRadius: height / 2; hasTint: true; tint: Theme.withOpacity(outcomeBadge.tint, 0.3) }
                    Row {
                        id: outcomeRow
                        anchors.centerIn: parent
                        spacing: 5
                        Loader {
                            width: 14; height: 14
                            anchors.verticalCenter: parent.verticalCenter
                            sourceComponent: card.stateKind === "success" ? burst : (card.stateKind === "failure" ? mark : null)
                            Component { id: burst; SuccessBurst { width: 14; height: 14 } }
                            Component { id: mark; FailureMark { width: 14; height: 14 } }
                        }
                        Text {
                            objectName: "outcomeLabel"
                            text: card.stateKind === "success" ? (card.view.french ? "Succès" : "Success")
                                                               : (card.view.french ? "Échec" : "Failure")
                            font.pixelSize: 11; font.weight: Font.DemiBold
                            color: outcomeBadge.tint
                        }
                    }
                }
            }
        }

        // Progress while running.
        Item {
            visible: card.running
            width: parent.width
            height: visible ? 10 : 0
            ScanBar {
                objectName: "indeterminateBar"
                visible: card.stepCount < 2
                x: 14; width: parent.width - 28; height: 4
                color: card.accent
            }
            StepProgressBar {
                objectName: "stepBar"
                visible: card.stepCount >= 2
                x: 14; width: parent.width - 28; height: 4
                fraction: card.runningFraction
                color: card.accent
            }
        }
        Rectangle { x: 14; width: parent.width - 28; height: 1; color: Theme.withOpacity(Theme.white, 0.08) }

        // Steps, collapsed at first.
        Item {
            width: parent.width
            height: stepsColumn.implicitHeight
            Column {
                id: stepsColumn
                x: 14
                width: parent.width - 28
                MouseArea {
                    objectName: "stepsToggle"
                    width: parent.width
                    height: stepsLabel.implicitHeight + 16
                    cursorShape: Qt.PointingHandCursor
                    onClicked: card.stepsExpanded = !card.stepsExpanded
                    Row {
                        id: stepsLabel
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        SymbolIcon { name: "list.bullet.indent"; fallback: "doc.plaintext.fill"; size: 11; color: Theme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            objectName: "stepsCount"
                            text: card.stepsCountText
                            font.pixelSize: 12
                            color: Theme.textSecondary
                        }
                    }
                    Text {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: "›"
                        rotation: card.stepsExpanded ? 90 : 0
                        font.pixelSize: 14; font.bold: true
                        color: Theme.textSecondary
                    }
                }
                Column {
                    visible: card.stepsExpanded
                    width: parent.width
                    spacing: 6
                    topPadding: 8
                    bottomPadding: 4
                    Repeater {
                        model: card.stepsExpanded ? card.steps : []
                        delegate: Rectangle {
                            required property var modelData
                            required property int index
                            readonly property bool current: card.running && card.stepIndex === index
                            objectName: "stepRow_" + index
                            width: stepsColumn.width
                            height: stepTexts.implicitHeight + 2
                            radius: 5
                            color: current ? Theme.withOpacity(card.accent, 0.07) : "transparent"
                            SymbolIcon {
                                x: 4; y: 3
                                width: 12
                                name: modelData.admin ? "lock.fill" : "wrench.and.screwdriver.fill"
                                size: 9
                                color: parent.current ? card.accent : (modelData.admin ? Theme.orange : Theme.textSecondary)
                            }
                            Column {
                                id: stepTexts
                                x: 24; y: 1
                                width: parent.width - 28
                                spacing: 2
                                Text {
                                    width: parent.width
                                    text: modelData.title
                                    font.pixelSize: 12
                                    font.weight: parent.parent.current ? Font.DemiBold : Font.Medium
                                    color: parent.parent.current ? card.accent : Theme.textPrimary
                                    wrapMode: Text.WordWrap
                                }
                                TextEdit {
                                    width: parent.width
                                    text: modelData.command
                                    readOnly: true
                                    selectByMouse: true
                                    wrapMode: TextEdit.Wrap
                                    font.pixelSize: 10; font.family: Theme.monoFamily
                                    color: Theme.textSecondary
                                }
                            }
                        }
                    }
                }
            }
        }

        ActionResultSummary {
            visible: card.stateKind === "success" && card.hasSummary
            width: parent.width
            view: card.view
            accent: card.accent
            rows: card.summaryRows
            moreItemsText: card.moreItemsText
            onViewRequested: card.detailRequested()
        }

        Rectangle { x: 14; width: parent.width - 28; height: 1; color: Theme.withOpacity(Theme.white, 0.08) }

        // Footer: status pill and the command of the state.
        Item {
            width: parent.width
            height: Math.max(pill.height, controls.height) + 20
            Rectangle {
                id: pill
                objectName: "statusPill"
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                readonly property color tint: card.stateKind === "success" ? Theme.green
                                            : card.stateKind === "failure" ? Theme.red : card.accent
                width: Math.min(pillRow.implicitWidth + 16, parent.width - controls.width - 44)
                height: pillRow.implicitHeight + 8
                radius: height / 2
                color: Theme.withOpacity(tint, 0.1)
                Row {
                    id: pillRow
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: card.finished ? 5 : 4
                    SymbolIcon {
                        name: card.stateKind === "success" ? "checkmark.circle.fill"
                            : card.stateKind === "failure" ? "xmark.circle.fill" : card.categoryIcon
                        size: card.finished ? 11 : 10
                        color: pill.tint
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        objectName: "statusPillText"
                        text: card.statusPillText
                        font.pixelSize: 11
                        font.weight: card.finished ? Font.Medium : Font.Normal
                        color: pill.tint
                        elide: Text.ElideRight
                        width: Math.min(implicitWidth, pill.width - 30)
                    }
                }
            }
            Row {
                id: controls
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                // A switch action shows its switch whatever the run state.
                Row {
                    visible: card.isToggle
                    spacing: 8
                    BusyIndicator {
                        visible: !card.toggleKnown && !card.toggleUnknown
                        running: visible
                        width: 12; height: 12
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        objectName: "toggleUnknownIndicator"
                        visible: !card.toggleKnown && card.toggleUnknown
                        text: "?"
                        font.pixelSize: 10; font.bold: true
                        color: Theme.textSecondary
                        anchors.verticalCenter: parent.verticalCenter
                        HoverHandler { id: unknownHover }
                        VLToolTip {
                            visible: unknownHover.hovered
                            text: card.runnable ? (card.view.french ? "État inconnu" : "State unknown") : card.unavailableReason
                        }
                    }
                    Text {
                        objectName: "toggleIndicator"
                        visible: card.toggleKnown
                        text: card.toggleOn ? "ON" : "OFF"
                        font.pixelSize: 10; font.bold: true
                        color: card.toggleOn ? card.accent : Theme.textSecondary
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Rectangle {
                        id: toggleSwitch
                        objectName: "toggleSwitch"
                        readonly property bool interactive: card.runnable && card.toggleKnown && !card.busy
                        enabled: interactive
                        width: 26; height: 15; radius: height / 2
                        opacity: interactive ? 1 : 0.45
                        color: card.toggleOn ? card.accent : Theme.withOpacity(Theme.white, 0.18)
                        anchors.verticalCenter: parent.verticalCenter
                        Rectangle {
                            width: 11; height: 11; radius: 5.5
                            y: 2
                            x: card.toggleOn ? parent.width - width - 2 : 2
                            color: Theme.white
                            Behavior on x { NumberAnimation { duration: 120 } }
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: toggleSwitch.interactive
                            onClicked: card.toggleRequested(!card.toggleOn)
                        }
                    }
                }
                Row {
                    visible: !card.isToggle && card.finished
                    spacing: 8
                    ProminentButton {
                        objectName: "detailsButton"
                        bordered: true
                        small: true
                        tint: card.accent
                        iconName: "doc.plaintext.fill"
                        text: card.view.french ? "Détails" : "Details"
                        onClicked: card.detailRequested()
                        VLToolTip {
                            visible: parent.hovered
                            text: card.view.french ? "Afficher le détail des résultats" : "Show result details"
                        }
                    }
                    AbstractButton {
                        objectName: "closeResultButton"
                        hoverEnabled: true
                        width: 30; height: 24
                        contentItem: SymbolIcon { name: "xmark"; fallback: "xmark.circle.fill"; size: 11; color: Theme.textSecondary }
                        onClicked: card.closeRequested()
                        VLToolTip {
                            visible: parent.hovered
                            text: card.view.french ? "Fermer le résultat" : "Close result"
                        }
                    }
                }
                ProminentButton {
                    objectName: "runButton"
                    visible: !card.isToggle && !card.finished
                    enabled: card.runnable && !card.busy
                    // A disabled button still shows why it cannot run.
                    HoverHandler { id: runHover; enabled: !card.runnable }
                    VLToolTip {
                        objectName: "runButtonToolTip"
                        visible: !card.runnable && runHover.hovered
                        text: card.unavailableReason
                    }
                    tint: card.running ? Theme.textSecondary : (card.aggressive ? Theme.red : card.accent)
                    iconName: card.running ? "" : (card.analysisOnly ? "magnifyingglass" : "play.rectangle")
                    small: true
                    text: card.runLabel
                    onClicked: card.runRequested()
                }
            }
        }
    }
}
