import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// Said before the user acts: speech recognition needs the whisper-cli program, and this machine
// has none (Debian ships no package of it, and install-deps could not build one).
RowLayout {
    id: notice
    property bool fr: false
    spacing: 6
    // Beside the first line, however many lines the text takes.
    SymbolIcon { Layout.alignment: Qt.AlignTop; Layout.topMargin: 2; name: "exclamationmark.triangle.fill"; size: 11; color: Theme.orange }
    Text {
        objectName: notice.objectName + "Text"
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        wrapMode: Text.Wrap
        text: notice.fr ? "whisper-cli est introuvable sur cette machine : la reconnaissance de la parole a besoin de ce programme (dossier des outils ou PATH)."
                        : "whisper-cli was not found on this machine: speech recognition needs this program (tools folder or PATH)."
        color: Theme.orange
        font.pixelSize: 11
    }
}
