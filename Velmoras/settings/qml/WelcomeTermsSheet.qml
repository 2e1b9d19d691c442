import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The first-run welcome: header band, the warning, what accepting acknowledges, the bundled
// components, the menu-bar preference, then "Decline and quit" and "I accept the terms". It
// closes only by its two buttons.
VLSheet {
    id: sheet
    required property var view
    readonly property var vm: view ? view.vm : null
    readonly property var settings: vm ? vm.settings : null
    readonly property bool french: vm ? vm.language.french : false
    function t(name) { return settings ? settings.text(name, french) : "" }

    objectName: "termsSheet"
    width: 540
    height: 560
    dismissable: false
    backgroundColor: Theme.sheetBackground

    contentItem: Column {
        spacing: 0
        // 1. Header band.
        Item {
            width: sheet.width
            height: headerRow.implicitHeight + 48
            VLGradientRect {
                anchors.fill: parent
                GradientStop { position: 0; color: Theme.settingsHeaderTop }
                GradientStop { position: 1; color: Theme.settingsHeaderBottom }
            }
            Row {
                id: headerRow
                x: 24; y: 24
                width: parent.width - 48
                spacing: 16
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 56; height: 56
                    radius: 14
                    color: Theme.withOpacity(Theme.blue, 0.18)
                    AppIconImage {
                        objectName: "welcomeAppIcon"
                        anchors.centerIn: parent
                        size: 48
                        fallbackSymbol: "sparkles.rectangle.stack.fill"
                        fallbackSize: 26
                        fallbackColor: Theme.blue
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 72
                    spacing: 4
                    Text {
                        objectName: "termsTitle"
                        text: sheet.t("welcome.title")
                        font.pixelSize: 20
                        font.bold: true
                        color: Theme.white
                    }
                    Text {
                        objectName: "welcomeSubtitle"
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: sheet.t("welcome.subtitle")
                        font.pixelSize: 12
                        color: Theme.withOpacity(Theme.white, 0.6)
                    }
                }
            }
        }
        // 2. The scrolling body.
        Flickable {
            id: scroll
            objectName: "welcomeScroll"
            width: sheet.width
            height: sheet.height - y - divider.height - buttonRow.height
            clip: true
            contentWidth: width
            contentHeight: body.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
            Column {
                id: body
                x: 24
                width: scroll.width - 48
                topPadding: 24
                bottomPadding: 24
                spacing: 16
                // Warning block.
                Rectangle {
                    width: parent.width
                    height: warningColumn.implicitHeight + 28
                    radius: 10
                    color: Theme.withOpacity(Theme.orange, 0.08)
                    border.width: 1
                    border.color: Theme.withOpacity(Theme.orange, 0.25)
                    Column {
                        id: warningColumn
                        x: 14; y: 14
                        width: parent.width - 28
                        spacing: 10
                        Row {
                            spacing: 6
                            SymbolIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "exclamationmark.triangle.fill"
                                size: 13
                                color: Theme.orange
                            }
                            Text {
                                objectName: "welcomeWarningTitle"
                                text: sheet.t("welcome.warningTitle")
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                                color: Theme.orange
                            }
                        }
                        Text {
                            objectName: "welcomeWarning"
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: sheet.t("welcome.warning")
                            font.pixelSize: 12
                            color: Theme.withOpacity(Theme.white, 0.8)
                        }
                    }
                }
                // Acknowledgements.
                Column {
                    width: parent.width
                    spacing: 10
                    Text {
                        objectName: "welcomeAcknowledgements"
                        text: sheet.t("welcome.acknowledgements")
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: Theme.white
                    }
                    Repeater {
                        model: sheet.settings ? sheet.settings.welcomeStatements(sheet.french) : []
                        delegate: Row {
                            required property string modelData
                            required property int index
                            width: parent ? parent.width : 0
                            spacing: 8
                            SymbolIcon {
                                id: check
                                y: 1
                                name: "checkmark.circle"
                                size: 11
                                color: Theme.withOpacity(Theme.teal, 0.8)
                            }
                            Text {
                                objectName: "welcomeStatement_" + index
                                width: parent.width - check.width - 8
                                wrapMode: Text.WordWrap
                                text: modelData
                                font.pixelSize: 12
                                color: Theme.withOpacity(Theme.white, 0.75)
                            }
                        }
                    }
                }
                // Components line.
                Rectangle {
                    width: parent.width
                    height: componentsRow.implicitHeight + 20
                    radius: 8
                    color: Theme.withOpacity(Theme.green, 0.06)
                    Row {
                        id: componentsRow
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 20
                        spacing: 8
                        SymbolIcon {
                            id: badgeIcon
                            anchors.verticalCenter: parent.verticalCenter
                            name: "text.badge.checkmark"
                            fallback: "checkmark.seal"
                            size: 11
                            color: Theme.withOpacity(Theme.green, 0.8)
                        }
                        Text {
                            objectName: "welcomeComponents"
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - badgeIcon.width - 8
                            wrapMode: Text.WordWrap
                            text: sheet.t("welcome.components")
                            font.pixelSize: 11
                            color: Theme.withOpacity(Theme.white, 0.55)
                        }
                    }
                }
                // Interface preference.
                Rectangle {
                    width: parent.width
                    height: preferenceColumn.implicitHeight + 24
                    radius: 10
                    color: Theme.withOpacity(Theme.teal, 0.07)
                    border.width: 1
                    border.color: Theme.withOpacity(Theme.teal, 0.22)
                    Column {
                        id: preferenceColumn
                        x: 12; y: 12
                        width: parent.width - 24
                        spacing: 8
                        Row {
                            spacing: 6
                            SymbolIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "menubar.rectangle"
                                size: 12
                                color: Theme.withOpacity(Theme.teal, 0.95)
                            }
                            Text {
                                objectName: "welcomePreferenceTitle"
                                text: sheet.t("welcome.preferenceTitle")
                                font.pixelSize: 12
                                font.weight: Font.DemiBold
                                color: Theme.withOpacity(Theme.teal, 0.95)
                            }
                        }
                        SettingsSwitch {
                            objectName: "welcomeMenuBarSwitch"
                            width: parent.width
                            on: sheet.vm ? sheet.vm.menuBar.menuBarEnabled : false
                            title: sheet.t("welcome.menuBarToggle")
                            hint: sheet.t("welcome.menuBarHint")
                            hintColor: Theme.withOpacity(Theme.white, 0.6)
                            onToggledTo: function(value) { if (sheet.vm) sheet.vm.menuBar.menuBarEnabled = value }
                        }
                    }
                }
            }
        }
        // 3. Divider.
        Rectangle {
            id: divider
            width: sheet.width
            height: 1
            color: Theme.withOpacity(Theme.white, 0.1)
        }
        // 4. Buttons.
        Rectangle {
            id: buttonRow
            width: sheet.width
            height: Math.max(declineButton.implicitHeight, acceptButton.implicitHeight) + 32
            color: Theme.sheetBackground
            radius: Theme.sheetRadius
            ProminentButton {
                id: declineButton
                objectName: "declineTermsButton"
                x: 24
                anchors.verticalCenter: parent.verticalCenter
                bordered: true
                tint: Theme.secondaryButtonTint
                text: sheet.t("welcome.decline")
                onClicked: sheet.view.declineTerms()
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                Text {
                    objectName: "welcomeNote"
                    anchors.verticalCenter: parent.verticalCenter
                    // Between the two buttons; wraps rather than running under them.
                    width: Math.max(0, buttonRow.width - 48 - declineButton.width - acceptButton.width - 2 * 12)
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignRight
                    text: sheet.t("welcome.note")
                    font.pixelSize: 10
                    color: Theme.withOpacity(Theme.white, 0.35)
                }
                ProminentButton {
                    id: acceptButton
                    objectName: "acceptTermsButton"
                    tint: Theme.teal
                    text: sheet.t("welcome.accept")
                    onClicked: sheet.view.acceptTerms()
                }
            }
        }
    }
}
