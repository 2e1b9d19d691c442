import QtQuick
import Velmoras.Kit

// Section 10: whether the terms are accepted (green) or not yet (orange, with the accept
// button). Accepting keeps the sheet open.
SettingsRowBox {
    id: box
    required property var sheet
    required property var section
    readonly property bool accepted: sheet.settings ? sheet.settings.eulaAccepted : false

    tint: sheet.tintOf(section.key)
    SymbolIcon {
        objectName: "termsStateSymbol"
        anchors.verticalCenter: parent.verticalCenter
        name: box.accepted ? "checkmark.circle.fill" : "clock.fill"
        color: box.accepted ? Theme.green : Theme.orange
    }
    Text {
        objectName: "termsState"
        anchors.verticalCenter: parent.verticalCenter
        width: box.width - 24 - 26 - (acceptButton.visible ? acceptButton.width + 10 : 0) - 10
        text: box.accepted ? box.sheet.t("terms.accepted") : box.sheet.t("terms.notAccepted")
        font.pixelSize: 12
        font.weight: Font.Medium
        color: box.accepted ? Theme.green : Theme.orange
    }
    ProminentButton {
        id: acceptButton
        objectName: "settingsAcceptTerms"
        anchors.verticalCenter: parent.verticalCenter
        visible: !box.accepted
        small: true
        tint: Theme.teal
        text: box.sheet.t("terms.accept")
        onClicked: if (box.sheet.settings) box.sheet.settings.acceptTermsFromSettings()
    }
}
