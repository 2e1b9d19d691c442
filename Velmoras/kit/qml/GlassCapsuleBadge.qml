import QtQuick

// The background of a small badge: a glass tile of radius 14 outlined in the tint.
GlassPanelBackground {
    cornerRadius: 14
}
