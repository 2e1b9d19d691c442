import QtQuick

AnalyzeButton {
    tint: Theme.mint
}
