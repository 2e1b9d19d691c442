import QtQuick
import Velmoras.Kit

// The colours the result cards name: the media accent, the audio-extraction orange and the
// system colours.
QtObject {
    function color(key) {
        switch (key) {
        case "accent": return Theme.mediaAccent
        case "audio": return Theme.mediaAudioOrange
        case "green": return Theme.green
        case "red": return Theme.red
        default: return Theme.textSecondary
        }
    }
}
