import QtQuick
import QtQuick.Layouts
import Velmoras.Kit

// The copy of the selected files: a mint bar, the status and the percentage.
Column {
    id: copy
    required property var tabState
    objectName: "recoveryCopyProgress"
    spacing: 12
    width: Math.min(360, parent ? parent.width : 360)
    VLGradientLinearProgressStyle {
        width: parent.width
        accent: Theme.mint
        barHeight: 5
        from: 0; to: 1
        value: copy.tabState.copyProgress
    }
    RowLayout {
        width: parent.width
        Text {
            objectName: "copyStatus"
            Layout.fillWidth: true
            elide: Text.ElideMiddle
            text: copy.tabState.copyStatusText
            font.pixelSize: 12
            color: Theme.textSecondary
        }
        Text {
            objectName: "copyPercent"
            text: copy.tabState.copyPercentText
            font.pixelSize: 12
            font.weight: Font.DemiBold
            font.family: "monospace"
            color: Theme.mint
        }
    }
}
