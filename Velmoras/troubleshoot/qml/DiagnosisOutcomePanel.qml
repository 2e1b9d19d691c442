import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The end of a run: whether everything works, what was fixed or how many problems remain, the
// restart advice after a reset, the forced resolution offer and the technical details.
Item {
    id: root
    required property var screen
    readonly property var v: screen.view
    readonly property bool french: screen.french
    readonly property color tint: v.tint || Theme.accent
    readonly property bool resolved: v.outcomeResolved === true
    readonly property color outcomeColor: v.outcomeNeutral === true ? Theme.textSecondary
                                          : resolved ? Theme.green : Theme.orange

    objectName: "diagnosisOutcomePanel"
    height: column.height + 20

    Column {
        id: column
        x: 20
        width: parent.width - 40
        spacing: 20

        Column {
            objectName: "diagnosisOutcomeSummary"
            width: parent.width
            topPadding: 24
            spacing: 10

            ShellTimelineStepRow {
                objectName: "outcomeStatusLine"
                visible: root.v.outcomeShowsStatusLine === true
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(560, parent.width)
                symbol: "checkmark.circle.fill"
                symbolColor: Theme.green
                title: root.french ? "Tout semble opérationnel" : "Everything seems operational"
                statusText: "OK"
                statusColor: Theme.green
            }
            SymbolIcon {
                objectName: "outcomeSymbol"
                anchors.horizontalCenter: parent.horizontalCenter
                name: root.v.outcomeSymbol || "checkmark.circle.fill"
                size: 44
                color: root.outcomeColor
            }
            Text {
                objectName: "outcomeTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.v.outcomeTitle || ""
                font.pixelSize: 16; font.bold: true
                color: root.outcomeColor
            }
            Text {
                objectName: "outcomeSentence"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(420, parent.width)
                text: root.v.outcomeSentence || ""
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 12
                color: Theme.textSecondary
            }
            Text {
                objectName: "restartAdvice"
                visible: root.v.needsRestart === true
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(420, parent.width)
                text: root.french ? "Un redémarrage est recommandé pour finaliser la réinitialisation."
                                  : "A restart is recommended to finalize the reset."
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 12
                color: Theme.textSecondary
            }
            ProminentButton {
                objectName: "restartNowButton"
                visible: root.v.needsRestart === true
                anchors.horizontalCenter: parent.horizontalCenter
                tint: Theme.orange
                iconName: "power"
                text: root.french ? "Redémarrer maintenant" : "Restart now"
                onClicked: root.screen.requestRestart()
            }
            ProminentButton {
                objectName: "forceResolutionButton"
                visible: root.v.offerForce === true
                anchors.horizontalCenter: parent.horizontalCenter
                tint: root.tint
                iconName: "wand.and.stars"
                text: root.french ? "Forcer une résolution" : "Force a resolution"
                onClicked: root.screen.forceCategoryResolution()
            }
        }

        Column {
            objectName: "technicalDetailsSection"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(500, parent.width)
            spacing: 6

            AbstractButton {
                objectName: "technicalDetailsToggle"
                leftPadding: 4
                onClicked: root.screen.toggleDiagnosticDetails()
                background: Item {}
                contentItem: Row {
                    spacing: 5
                    SymbolIcon {
                        name: root.v.detailsExpanded === true ? "chevron.down" : "chevron.right"
                        size: 10
                        color: Theme.textSecondary
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        text: root.french ? "Détails techniques" : "Technical details"
                        font.pixelSize: 12; font.weight: Font.Medium
                        color: Theme.textSecondary
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }

            Rectangle {
                objectName: "technicalDetailsList"
                visible: root.v.detailsExpanded === true
                width: parent.width
                height: rows.height + 24
                radius: 10
                color: Theme.ultraThinMaterial
                border.width: 1
                border.color: Theme.withOpacity(Theme.white, 0.06)
                opacity: visible ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }

                Column {
                    id: rows
                    x: 12; y: 12
                    width: parent.width - 24
                    spacing: 4
                    Repeater {
                        model: root.v.showsCommandRows === true ? root.screen.commandRows : null
                        delegate: Row {
                            required property string markSymbol
                            required property string markTone
                            required property string title
                            // Not "state": inside the badge that name is the item's own state.
                            required property string stateLabel
                            required property string stateTone
                            required property string command
                            required property string snippet
                            objectName: "commandRow"
                            width: rows.width
                            spacing: 8
                            topPadding: 2; bottomPadding: 2
                            Item {
                                width: 18; height: 16
                                SymbolIcon { anchors.centerIn: parent; name: markSymbol; size: 13; color: DiagnosticsTones.color(markTone, root.tint) }
                            }
                            Column {
                                width: parent.width - 26
                                spacing: 2
                                Row {
                                    spacing: 6
                                    Text {
                                        text: title
                                        textFormat: Text.PlainText
                                        font.pixelSize: 12; font.weight: Font.DemiBold
                                        color: Theme.textSecondary
                                        anchors.verticalCenter: parent.verticalCenter
                                    }
                                    Rectangle {
                                        objectName: "commandState"
                                        readonly property color stateColor: DiagnosticsTones.color(stateTone, root.tint)
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: stateText.implicitWidth + 12; height: stateText.implicitHeight + 4
                                        radius: height / 2
                                        color: Theme.withOpacity(stateColor, 0.15)
                                        Text {
                                            id: stateText
                                            anchors.centerIn: parent
                                            text: stateLabel
                                            textFormat: Text.PlainText
                                            font.pixelSize: 10; font.bold: true; font.family: "monospace"
                                            color: parent.stateColor
                                        }
                                    }
                                }
                                TextEdit {
                                    objectName: "commandText"
                                    width: parent.width
                                    readOnly: true
                                    selectByMouse: true
                                    textFormat: TextEdit.PlainText
                                    wrapMode: TextEdit.WrapAnywhere
                                    text: command
                                    font.pixelSize: 11; font.family: "monospace"
                                    color: Theme.textTertiary
                                }
                                Text {
                                    objectName: "commandSnippet"
                                    visible: snippet.length > 0
                                    width: parent.width
                                    text: snippet
                                    textFormat: Text.PlainText
                                    wrapMode: Text.WrapAnywhere
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    font.pixelSize: 10; font.family: "monospace"
                                    color: Theme.textSecondary
                                }
                            }
                        }
                    }
                    Repeater {
                        model: root.v.showsCommandRows === true ? null : root.screen.eventRows
                        delegate: Row {
                            required property string symbol
                            required property string tone
                            required property int symbolSize
                            required property string text
                            required property string weight
                            objectName: "eventRow"
                            width: rows.width
                            spacing: 8
                            topPadding: 2; bottomPadding: 2
                            readonly property color rowColor: DiagnosticsTones.color(tone, root.tint)
                            Item {
                                width: 18; height: 16
                                SymbolIcon { anchors.centerIn: parent; name: symbol; size: symbolSize; color: parent.parent.rowColor }
                            }
                            Text {
                                width: parent.width - 26
                                text: parent.text
                                textFormat: Text.PlainText
                                wrapMode: Text.WordWrap
                                font.pixelSize: 12
                                font.weight: DiagnosticsTones.weight(weight)
                                color: parent.rowColor
                            }
                        }
                    }
                }
            }
        }
    }
}
