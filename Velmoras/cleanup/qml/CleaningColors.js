.pragma library
// The colour of a cleaning-screen rule name ("blue", "secondary", ...) in the given theme;
// "category" is the category's own colour.
function colorFor(theme, name, categoryColor) {
    switch (name) {
    case "blue": return Qt.rgba(0.2, 0.6, 1.0, 1)
    case "secondary": return theme.textSecondary
    case "orange": return theme.orange
    case "green": return theme.green
    case "red": return theme.red
    case "purple": return theme.purple
    case "primary": return theme.textPrimary
    case "category": return categoryColor
    }
    return theme.textSecondary
}
