pragma Singleton
import QtQuick
import Velmoras.Kit

// The colours the troubleshooting screen model names: a palette colour as "#AARRGGBB", a text
// style, or the open category's own colour.
QtObject {
    function color(tone, categoryTint) {
        switch (tone) {
        case "primary": return Theme.textPrimary
        case "secondary": return Theme.textSecondary
        case "tertiary": return Theme.textTertiary
        case "category": return categoryTint
        case "": case undefined: return Theme.textSecondary
        default: return tone
        }
    }
    function weight(name) {
        return name === "semibold" ? Font.DemiBold : name === "medium" ? Font.Medium : Font.Normal
    }
}
