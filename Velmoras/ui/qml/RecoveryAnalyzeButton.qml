import QtQuick

AnalyzeButton {
    tint: ShellPalette.mint
}
