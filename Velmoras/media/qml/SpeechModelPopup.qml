import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The speech model prompt as a sheet over a panel; it closes on Cancel, Stop, Continue and when
// the model arrives.
Popup {
    id: popup
    objectName: "speechModelPopup"
    required property var whisper
    property bool fr: false
    modal: true
    anchors.centerIn: parent
    padding: 32
    // Padded 32 on all sides, at least 440 wide.
    width: Math.max(440, implicitWidth)
    closePolicy: Popup.CloseOnEscape
    background: Rectangle { radius: 14; color: Theme.rootBackgroundTop; border.color: Theme.mediaStripStroke }
    contentItem: SpeechModelPromptContent {
        whisper: popup.whisper
        fr: popup.fr
        onDismissed: popup.close()
        onContinued: popup.close()
    }
}
