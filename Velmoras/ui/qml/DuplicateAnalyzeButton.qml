import QtQuick

AnalyzeButton {
    tint: ShellPalette.orange
}
