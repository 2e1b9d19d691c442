pragma Singleton
import QtQuick
import Velmoras.Kit

// The colour names the System information rules decide, drawn with the theme.
QtObject {
    function of(name) {
        switch (name) {
        case "muted": return Theme.withOpacity(Theme.white, 0.55)
        case "faint": return Theme.withOpacity(Theme.white, 0.30)
        case "neutral": return Theme.withOpacity(Theme.white, 0.50)
        case "fadedOrange": return Theme.withOpacity(Theme.orange, 0.70)
        case "amber": return Qt.darker(Theme.orange, 1.12)
        case "green": return Theme.green
        case "orange": return Theme.orange
        case "red": return Theme.red
        case "yellow": return Theme.yellow
        case "mint": return Theme.mint
        case "cyan": return Theme.cyan
        case "blue": return Theme.blue
        case "purple": return Theme.purple
        case "indigo": return Theme.indigo
        default: return Theme.white
        }
    }
}
