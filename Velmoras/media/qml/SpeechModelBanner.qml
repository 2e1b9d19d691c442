import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// The orange notice of a missing speech model, with its download button (never disabled).
Rectangle {
    id: banner
    objectName: "speechModelBanner"
    property bool fr: false
    signal downloadClicked()
    implicitHeight: row.implicitHeight + 16
    color: Theme.withOpacity(Theme.orange, 0.08)
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16; anchors.rightMargin: 16; anchors.topMargin: 8; anchors.bottomMargin: 8
        spacing: 8
        SymbolIcon { name: "exclamationmark.triangle.fill"; size: 12; color: Theme.orange }
        Text {
            objectName: "speechModelBannerText"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: banner.fr ? "Le modèle de transcription n'est pas installé. Cliquez pour le télécharger (142 Mo)."
                            : "The transcription model is not installed. Click to download it (142 MB)."
            color: Theme.textPrimary
            font.pixelSize: 11
        }
        ProminentButton {
            objectName: "speechModelBannerDownload"
            bordered: true
            small: true
            tint: Theme.textPrimary
            text: banner.fr ? "Télécharger" : "Download"
            onClicked: banner.downloadClicked()
        }
    }
}
