import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import QtQuick.Layouts
import QtQuick.Templates as T
import Velmoras.Kit

// The burn-in style sheet: every control writes one field of the studio's style as soon as it
// changes (the model bounds, stores and previews it); the sheet only closes.
Popup {
    id: sheet
    objectName: "subtitleStyleSheet"
    required property var studio
    property bool fr: false
    readonly property bool busy: studio.queue.mediaQueueBusy
    readonly property var style: studio.subtitleStyle
    signal closeRequested()

    // Over the whole window, centred: 1040 x 620 at least, never wider or taller than the window.
    parent: T.Overlay.overlay
    modal: true
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 24, Math.max(1040, parent.width * 0.8)) : 1040
    height: parent ? Math.min(parent.height - 24, Math.max(620, parent.height * 0.75)) : 620
    padding: 0
    closePolicy: Popup.NoAutoClose
    background: Rectangle { radius: 14; color: Theme.rootBackgroundTop; border.color: Theme.mediaStripStroke }

    function t(french, english) { return fr ? french : english }
    function whole(v) { return String(Math.trunc(v)) }
    function write(field, value) { studio.setSubtitleStyleValue(field, value) }
    function pickColour(field) {
        colourDialog.field = field
        colourDialog.selectedColor = studio.subtitleStyleColor(field)
        colourDialog.open()
    }

    contentItem: ColumnLayout {
        spacing: 0
        // Header.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 14; Layout.rightMargin: 14; Layout.topMargin: 10; Layout.bottomMargin: 10
            spacing: 8
            SymbolIcon { name: "slider.horizontal.3"; size: 14; color: Theme.mediaAccent }
            Text {
                objectName: "styleSheetTitle"
                text: sheet.t("Réglages sous-titres burn-in", "Burn-in subtitle settings")
                color: Theme.textPrimary; font.pixelSize: 13; font.weight: Font.DemiBold
            }
            Item { Layout.fillWidth: true }
            ProminentButton {
                objectName: "styleSheetClose"
                bordered: true; small: true
                tint: Theme.textPrimary
                text: sheet.t("Fermer", "Close")
                onClicked: sheet.closeRequested()
            }
        }
        MediaDivider { Layout.fillWidth: true }
        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn
            Item {
              implicitWidth: scroller.availableWidth
              implicitHeight: card.implicitHeight + 48
              Rectangle {
                // The settings card.
                x: 14; y: 14
                width: parent.width - 28
                height: card.implicitHeight + 20
                radius: 10
                color: Theme.withOpacity(Theme.white, 0.04)
                border.color: Theme.withOpacity(Theme.white, 0.08)
                GridLayout {
                    id: card
                    objectName: "styleSheetCard"
                    // Side by side when the controls and the 300-point preview fit, else stacked.
                    readonly property bool sideBySide: width >= controls.implicitWidth + 14 + 300
                    x: 10; y: 10
                    width: parent.width - 20
                    columns: sideBySide ? 2 : 1
                    columnSpacing: 14
                    rowSpacing: 10
                    ColumnLayout {
                        id: controls
                        objectName: "styleControls"
                        Layout.fillWidth: card.sideBySide
                        // A column of rows that do not fill would cap itself at its natural width.
                        Layout.maximumWidth: card.sideBySide ? Number.POSITIVE_INFINITY : implicitWidth
                        Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                        spacing: 9
                        enabled: !sheet.busy
                        // Font.
                        RowLayout {
                            spacing: 8
                            StyleRowLabel { text: sheet.t("Police", "Font") }
                            ComboBox {
                                objectName: "styleFontMenu"
                                Layout.minimumWidth: 210; Layout.maximumWidth: 280; Layout.preferredWidth: 240
                                font.pixelSize: 11
                                // A small menu.
                                implicitHeight: 26
                                model: sheet.studio.mediaSubtitleSystemFonts
                                currentIndex: model.indexOf(sheet.style.fontName)
                                displayText: currentIndex >= 0 ? currentText : sheet.style.fontName
                                onActivated: (index) => sheet.write("fontName", sheet.studio.mediaSubtitleSystemFonts[index])
                            }
                            StyleCaption { text: sheet.t("Taille", "Size") }
                            MediaStepper {
                                objectName: "styleFontSize"
                                from: 2; to: 12; stepSize: 1; valueWidth: 30
                                value: sheet.style.fontSizePercent
                                valueText: sheet.whole(value) + "%"
                                onStepped: (v) => sheet.write("fontSizePercent", v)
                            }
                        }
                        // Text.
                        RowLayout {
                            spacing: 8
                            StyleRowLabel { text: sheet.t("Texte", "Text") }
                            MediaColorWell {
                                objectName: "styleTextColor"
                                value: sheet.style.textColor
                                onClicked: sheet.pickColour("textColor")
                            }
                            StyleOpacity { objectName: "styleTextOpacity"; value: sheet.style.textOpacity; onMoved: sheet.write("textOpacity", value) }
                        }
                        // Background.
                        RowLayout {
                            spacing: 8
                            StyleRowLabel { text: sheet.t("Fond", "Background") }
                            MediaToggleSwitch {
                                objectName: "styleNoBackground"
                                title: sheet.t("Sans fond", "No background")
                                titleSize: 10
                                titleWeight: Font.Normal
                                checked: sheet.style.noBackground
                                onToggled: sheet.studio.setSubtitleNoBackground(checked)
                            }
                            MediaColorWell {
                                objectName: "styleBackgroundColor"
                                enabled: !sheet.style.noBackground
                                value: sheet.style.backgroundColor
                                onClicked: sheet.pickColour("backgroundColor")
                            }
                            StyleOpacity {
                                objectName: "styleBackgroundOpacity"
                                enabled: !sheet.style.noBackground
                                value: sheet.style.backgroundOpacity
                                onMoved: sheet.write("backgroundOpacity", value)
                            }
                            StyleCaption { text: sheet.t("Rayon", "Radius") }
                            MediaStepper {
                                objectName: "styleRadius"
                                from: 0; to: 24; stepSize: 1; valueWidth: 24
                                value: sheet.style.cornerRadius
                                valueText: sheet.whole(value)
                                onStepped: (v) => sheet.write("cornerRadius", v)
                            }
                        }
                        // Outline.
                        RowLayout {
                            spacing: 8
                            StyleRowLabel { text: sheet.t("Contour", "Stroke") }
                            MediaColorWell {
                                objectName: "styleStrokeColor"
                                value: sheet.style.strokeColor
                                onClicked: sheet.pickColour("strokeColor")
                            }
                            StyleOpacity { objectName: "styleStrokeOpacity"; value: sheet.style.strokeOpacity; onMoved: sheet.write("strokeOpacity", value) }
                            StyleCaption { text: sheet.t("Épaisseur", "Width") }
                            MediaStepper {
                                objectName: "styleStrokeWidth"
                                from: 0; to: 6; stepSize: 0.5; valueWidth: 30
                                value: sheet.style.strokeWidth
                                valueText: Number(value).toFixed(1)
                                onStepped: (v) => sheet.write("strokeWidth", v)
                            }
                        }
                        // Shadow.
                        RowLayout {
                            spacing: 8
                            StyleRowLabel { text: sheet.t("Ombre", "Shadow") }
                            MediaColorWell {
                                objectName: "styleShadowColor"
                                value: sheet.style.shadowColor
                                onClicked: sheet.pickColour("shadowColor")
                            }
                            StyleOpacity { objectName: "styleShadowOpacity"; value: sheet.style.shadowOpacity; onMoved: sheet.write("shadowOpacity", value) }
                            StyleCaption { text: "R" }
                            MediaStepper {
                                objectName: "styleShadowRadius"
                                from: 0; to: 10; stepSize: 0.5; valueWidth: 30
                                value: sheet.style.shadowRadius
                                valueText: Number(value).toFixed(1)
                                onStepped: (v) => sheet.write("shadowRadius", v)
                            }
                            StyleCaption { text: "Y" }
                            MediaStepper {
                                objectName: "styleShadowOffset"
                                from: -10; to: 10; stepSize: 1; valueWidth: 24
                                value: sheet.style.shadowOffsetY
                                valueText: sheet.whole(value)
                                onStepped: (v) => sheet.write("shadowOffsetY", v)
                            }
                        }
                        // Position.
                        RowLayout {
                            spacing: 8
                            StyleRowLabel { text: "Position" }
                            StyleMenu {
                                objectName: "styleVerticalMenu"
                                options: [{ raw: "top", label: sheet.t("Haut", "Top") }, { raw: "center", label: sheet.t("Centre", "Center") },
                                          { raw: "bottom", label: sheet.t("Bas", "Bottom") }]
                                current: sheet.style.verticalPosition
                                onPicked: (raw) => sheet.write("verticalPosition", raw)
                            }
                            StyleMenu {
                                objectName: "styleAlignmentMenu"
                                options: [{ raw: "leading", label: sheet.t("Gauche", "Left") }, { raw: "center", label: sheet.t("Centre", "Center") },
                                          { raw: "trailing", label: sheet.t("Droite", "Right") }]
                                current: sheet.style.horizontalAlignment
                                onPicked: (raw) => sheet.write("horizontalAlignment", raw)
                            }
                            StyleCaption { text: sheet.t("Lignes", "Lines") }
                            MediaStepper {
                                objectName: "styleLines"
                                from: 1; to: 4; stepSize: 1; valueWidth: 16
                                value: sheet.style.maxLines
                                valueText: sheet.whole(value)
                                onStepped: (v) => sheet.write("maxLines", v)
                            }
                        }
                        // Margins.
                        RowLayout {
                            spacing: 8
                            StyleRowLabel { text: sheet.t("Marges", "Margins") }
                            StyleCaption { text: "X" }
                            StyleSlider {
                                objectName: "styleMarginX"
                                Layout.preferredWidth: 150
                                from: 0; to: 20
                                value: sheet.style.horizontalMarginPercent
                                onMoved: sheet.write("horizontalMarginPercent", value)
                            }
                            StyleCaption { text: "Y" }
                            StyleSlider {
                                objectName: "styleMarginY"
                                Layout.preferredWidth: 150
                                from: 0; to: 30
                                value: sheet.style.verticalMarginPercent
                                onMoved: sheet.write("verticalMarginPercent", value)
                            }
                        }
                    }
                    // Preview.
                    ColumnLayout {
                        objectName: "stylePreviewColumn"
                        Layout.preferredWidth: card.sideBySide ? 300 : -1
                        Layout.fillWidth: !card.sideBySide
                        Layout.alignment: Qt.AlignTop
                        spacing: 6
                        Text {
                            text: sheet.t("Aperçu", "Preview")
                            color: Theme.textSecondary; font.pixelSize: 10; font.weight: Font.DemiBold
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 214
                            radius: 8
                            color: Theme.withOpacity(Theme.white, 0.05)
                            border.color: Theme.withOpacity(Theme.white, 0.1)
                            // The model publishes a file URL, or nothing.
                            readonly property url frame: sheet.studio.mediaSubtitlePreviewImage || ""
                            readonly property bool hasImage: frame.toString().length > 0
                            Image {
                                objectName: "stylePreviewImage"
                                visible: parent.hasImage
                                anchors.fill: parent; anchors.margins: 4
                                fillMode: Image.PreserveAspectFit
                                asynchronous: true
                                cache: false
                                source: parent.frame
                            }
                            Column {
                                objectName: "stylePreviewPlaceholder"
                                visible: !parent.hasImage
                                anchors.centerIn: parent
                                spacing: 4
                                SymbolIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "film.stack"; size: 22; color: Theme.textSecondary }
                                Text {
                                    text: sheet.t("Aperçu indisponible", "Preview unavailable")
                                    color: Theme.textSecondary; font.pixelSize: 10
                                }
                            }
                            Rectangle {
                                objectName: "stylePreviewBusy"
                                visible: sheet.studio.mediaSubtitlePreviewBusy
                                anchors.centerIn: parent
                                // The small spinner padded 6 on a capsule.
                                width: 30; height: 30; radius: 15
                                color: Theme.withOpacity(Theme.black, 0.4)
                                BusyIndicator { anchors.centerIn: parent; implicitWidth: 18; implicitHeight: 18; padding: 0; running: parent.visible }
                            }
                        }
                        Text {
                            objectName: "stylePreviewStatus"
                            Layout.fillWidth: true
                            text: sheet.studio.mediaSubtitlePreviewStatusText
                            color: Theme.textSecondary; font.pixelSize: 10
                            wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                        }
                    }
                }
              }
            }
        }
    }

    ColorDialog {
        id: colourDialog
        property string field: ""
        title: sheet.t("Couleur", "Colour")
        onAccepted: sheet.studio.setSubtitleStyleColor(field, selectedColor)
    }

    component StyleRowLabel: Text {
        Layout.preferredWidth: 76
        color: Theme.textSecondary; font.pixelSize: 10
        elide: Text.ElideRight
    }
    component StyleCaption: Text {
        color: Theme.textSecondary; font.pixelSize: 10
    }
    component StyleOpacity: StyleSlider {
        Layout.preferredWidth: 120
        from: 0; to: 1
    }
    // A small slider: a thin track in the accent up to the value and a 14-point knob.
    component StyleSlider: Slider {
        id: slider
        padding: 0
        implicitHeight: 18
        opacity: enabled ? 1 : 0.45
        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: slider.availableWidth
            height: 4
            radius: 2
            color: Theme.withOpacity(Theme.white, 0.15)
            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: 2
                color: Theme.mediaAccent
            }
        }
        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: 14; height: 14; radius: 7
            color: slider.pressed ? Theme.withOpacity(Theme.white, 0.8) : Theme.white
            border.color: Theme.withOpacity(Theme.black, 0.25)
        }
    }
    component StyleMenu: ComboBox {
        id: menu
        property var options: []
        property string current: ""
        signal picked(string raw)
        Layout.preferredWidth: 92
        font.pixelSize: 11
        implicitHeight: 26
        model: options
        textRole: "label"
        currentIndex: options.findIndex(o => o.raw === current)
        onActivated: (index) => picked(options[index].raw)
    }
}
