.pragma library
// The colour of a cleaning-screen rule name ("blue", "secondary", ...) in the given theme;
// "category" is the category's own colour.
function colorFor(theme, name, categoryColor) {
    switch (name) {
    case "blue": return theme.cleaningBlue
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
