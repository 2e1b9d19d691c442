import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// Which whisper-cli the speech tools run: the application's tools folder's (the one install-deps
// builds) or one found on the PATH, with its path.
RowLayout {
    id: origin
    property bool fr: false
    property string path: ""
    property bool inToolsFolder: false
    spacing: 6
    SymbolIcon { name: "info.circle"; size: 11; color: Theme.textSecondary }
    Text {
        objectName: origin.objectName + "Text"
        Layout.fillWidth: true
        elide: Text.ElideMiddle
        text: (origin.inToolsFolder ? (origin.fr ? "whisper-cli du dossier des outils : " : "whisper-cli from the tools folder: ")
                                    : (origin.fr ? "whisper-cli du PATH : " : "whisper-cli from the PATH: ")) + origin.path
        color: Theme.textSecondary
        font.pixelSize: 11
    }
}
