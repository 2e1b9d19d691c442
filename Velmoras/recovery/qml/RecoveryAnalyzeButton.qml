import QtQuick
import Velmoras.Kit

AnalyzeButton {
    tint: Theme.mint
}
