import QtQuick

AnalyzeButton {
    tint: Theme.orange
}
