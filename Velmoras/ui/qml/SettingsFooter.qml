import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The fixed footer of the sidebar: settings button, interface language, update check with the
// version and status, and the bug report.
Rectangle {
    id: footer
    required property var view
    readonly property var vm: view.vm
    property string versionText: "1.0"

    function languageLabel(value) {
        if (value === "french") return view.french ? "Français" : "French";
        if (value === "english") return "English";
        return view.french ? "Système" : "System";
    }

    objectName: "settingsFooter"
    implicitHeight: content.implicitHeight + 1
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.settingsFooterTop }
        GradientStop { position: 1; color: Theme.settingsFooterBottom }
    }

    Rectangle { width: parent.width; height: 1; color: Theme.settingsFooterDivider }

    Column {
        id: content
        y: 1
        x: 12
        width: parent.width - 24
        topPadding: 8
        bottomPadding: 10
        spacing: 6

        Item {
            width: parent.width
            height: Math.max(settingsButton.implicitHeight, language.implicitHeight)
            AbstractButton {
                id: settingsButton
                objectName: "settingsButton"
                anchors.verticalCenter: parent.verticalCenter
                onClicked: footer.view.showAbout = true
                background: Item {}
                contentItem: Row {
                    spacing: 8
                    SymbolIcon { name: "gearshape.fill"; size: 13; color: Theme.settingsButtonIcon; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: footer.view.french ? "Réglages" : "Settings"
                        font.pixelSize: 12; font.weight: Font.DemiBold
                        color: Theme.settingsButtonLabel
                    }
                }
            }
            ComboBox {
                id: language
                objectName: "languageMenu"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 118
                implicitHeight: 24
                font.pixelSize: 11
                model: ["system", "french", "english"]
                currentIndex: {
                    const v = footer.vm ? footer.vm.language.appLanguageSetting : "system";
                    return v === "french" ? 1 : (v === "english" ? 2 : 0);
                }
                displayText: footer.languageLabel(model[currentIndex] || "system")
                onActivated: function(index) { if (footer.vm) footer.vm.language.appLanguageSetting = model[index] }
                delegate: ItemDelegate {
                    id: entry
                    required property string modelData
                    required property int index
                    objectName: "languageEntry_" + modelData
                    width: language.popup.availableWidth
                    implicitHeight: 26
                    text: footer.languageLabel(modelData)
                    font.pixelSize: 12
                    highlighted: language.highlightedIndex === index
                    contentItem: Text {
                        text: entry.text
                        font: entry.font
                        color: Theme.menuText
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                    background: Rectangle {
                        radius: 5
                        color: entry.highlighted || entry.hovered ? Theme.menuHighlight : Theme.clear
                    }
                }
                popup: Popup {
                    objectName: "languageMenuPopup"
                    y: language.height + 4
                    width: Math.max(language.width, 140)
                    padding: 4
                    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
                    contentItem: ListView {
                        clip: true
                        implicitHeight: contentHeight
                        model: language.popup.visible ? language.delegateModel : null
                        currentIndex: language.highlightedIndex
                        interactive: false
                    }
                    background: Rectangle {
                        radius: Theme.menuRadius
                        color: Theme.menuBackground
                        border.width: 1
                        border.color: Theme.menuOutline
                    }
                }
                background: Rectangle { radius: 6; color: Theme.languageMenuFill; border.width: 1; border.color: Theme.languageMenuStroke }
                contentItem: Text {
                    leftPadding: 8
                    text: language.displayText
                    font: language.font
                    color: Theme.languageMenuTint
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
        }

        Column {
            width: parent.width
            spacing: 7
            topPadding: 2
            bottomPadding: 2
            Item {
                width: parent.width
                height: checkNow.implicitHeight
                GlassButton {
                    id: checkNow
                    objectName: "checkNowButton"
                    anchors.verticalCenter: parent.verticalCenter
                    text: footer.view.french ? "Vérifier maintenant" : "Check now"
                    iconName: "arrow.triangle.2.circlepath"
                    // Without an update feed there is nothing to check.
                    enabled: !footer.vm || footer.vm.general.updateState !== "notConfigured"
                    onClicked: if (footer.vm) footer.vm.checkForUpdatesManually()
                }
                Text {
                    objectName: "versionText"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: "v" + footer.versionText
                    font.pixelSize: 10
                    font.family: Theme.monoFamily
                    color: Theme.updateInfoText
                }
            }
            Text {
                objectName: "updateStatusLine"
                width: parent.width
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: footer.vm && footer.vm.general.updateStatusText.length > 0
                      ? footer.vm.general.updateStatusText
                      : (footer.view.french ? "Prêt à vérifier les mises à jour" : "Ready to check for updates")
                font.pixelSize: 10
                color: Theme.updateInfoText
            }
        }

        AbstractButton {
            objectName: "bugReportButton"
            width: parent.width
            leftPadding: 2; rightPadding: 2
            onClicked: footer.view.openBugReportPage()
            background: Item {}
            contentItem: Item {
                implicitHeight: 18
                Row {
                    spacing: 7
                    anchors.verticalCenter: parent.verticalCenter
                    AppIconImage {
                        objectName: "appIdentityIcon"
                        size: 16
                        fallbackSize: 11
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text { text: "Velmoras"; font.pixelSize: 12; font.weight: Font.DemiBold; color: Theme.appIdentityName }
                }
                Row {
                    spacing: 6
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    SymbolIcon { name: "ladybug.fill"; size: 12; color: Theme.bugReportText; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: footer.view.french ? "Déclarer un bug" : "Report a bug"; font.pixelSize: 11; color: Theme.bugReportText }
                }
            }
        }
    }
}
