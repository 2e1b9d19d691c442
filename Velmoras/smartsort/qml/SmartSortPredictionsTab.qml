import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The settings sheet's predictions tab: its header with Add, then the cards of the custom
// predictions (or the empty state).
ColumnLayout {
    id: tab
    required property var wizard
    readonly property var settings: tab.wizard.settings
    function t(fr, en) { return tab.wizard.french ? fr : en }
    objectName: "smartSortPredictionsTab"
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        Layout.topMargin: 10
        Layout.bottomMargin: 10
        Text {
            objectName: "predictionsTitle"
            text: tab.t("Prédictions personnalisées", "Custom Predictions")
            color: Theme.textPrimary
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
        Item { Layout.fillWidth: true }
        ProminentButton {
            objectName: "addPredictionButton"
            small: true
            tint: Theme.smartSortTeal
            iconName: "plus.circle.fill"
            text: tab.t("Ajouter", "Add")
            onClicked: tab.settings.addPrediction()
        }
    }
    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.sheetDivider }
    ColumnLayout {
        objectName: "predictionsEmptyState"
        visible: tab.settings.predictions.count === 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        spacing: 10
        Item { Layout.fillHeight: true }
        SymbolIcon { Layout.alignment: Qt.AlignHCenter; name: "sparkles"; size: 36; color: Theme.withOpacity(Theme.smartSortTeal, 0.4) }
        Text {
            objectName: "predictionsEmptyText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: tab.t("Aucune prédiction personnalisée.\nAjoutez-en une pour classer vos fichiers selon vos propres règles.",
                        "No custom predictions yet.\nAdd one to classify files by your own rules.")
            color: Theme.textSecondary
            font.pixelSize: 12
        }
        Item { Layout.fillHeight: true }
    }
    ListView {
        objectName: "predictionCards"
        visible: tab.settings.predictions.count > 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        spacing: 8
        topMargin: 16
        bottomMargin: 16
        leftMargin: 16
        rightMargin: 16
        model: tab.settings.predictions
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        delegate: SmartSortPredictionCard {
            required property var model
            width: ListView.view.width - 32
            wizard: tab.wizard
            card: model
        }
    }
}
