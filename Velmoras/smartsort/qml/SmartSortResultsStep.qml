import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoras.Kit

// The third step: how much was found, the search, All/None, the category chips, the group list
// and the footer with Back, the selection and Organise.
Item {
    id: step
    required property var wizard
    objectName: "smartSortResultsStep"
    function t(fr, en) { return step.wizard.french ? fr : en }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            objectName: "smartSortResultsHeader"
            Layout.fillWidth: true
            Layout.leftMargin: 18
            Layout.rightMargin: 18
            Layout.topMargin: 10
            Layout.bottomMargin: 10
            spacing: 10
            SymbolIcon { name: "checkmark.circle.fill"; size: 16; color: Theme.green }
            Text {
                objectName: "resultsTitle"
                text: step.wizard.resultsHeaderText
                color: Theme.textPrimary
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                objectName: "smartSortSearchField"
                Layout.maximumWidth: 180
                Layout.preferredWidth: 180
                implicitHeight: searchRow.implicitHeight + 12
                radius: 8
                color: Theme.withOpacity(Theme.white, 0.06)
                RowLayout {
                    id: searchRow
                    anchors.fill: parent
                    anchors.margins: 6
                    spacing: 6
                    SymbolIcon { name: "magnifyingglass"; size: 12; color: Theme.textSecondary }
                    TextField {
                        objectName: "searchInput"
                        Layout.fillWidth: true
                        background: null
                        padding: 0
                        color: Theme.textPrimary
                        font.pixelSize: 12
                        placeholderText: step.t("Rechercher…", "Search…")
                        text: step.wizard.smartSortSearchText
                        onTextEdited: step.wizard.smartSortSearchText = text
                    }
                }
            }
            ProminentButton {
                objectName: "selectAllButton"
                bordered: true
                small: true
                tint: Theme.textPrimary
                text: step.t("Tout", "All")
                onClicked: step.wizard.selectAll(true)
            }
            ProminentButton {
                objectName: "selectNoneButton"
                bordered: true
                small: true
                tint: Theme.textPrimary
                text: step.t("Aucun", "None")
                onClicked: step.wizard.selectAll(false)
            }
        }

        Flickable {
            objectName: "smartSortCategoryFilterBar"
            Layout.fillWidth: true
            implicitHeight: chips.implicitHeight + 8
            contentWidth: chips.implicitWidth + 36
            flickableDirection: Flickable.HorizontalFlick
            clip: true
            Row {
                id: chips
                x: 18
                y: 4
                spacing: 6
                Repeater {
                    model: step.wizard.categoryChips
                    delegate: SmartSortFilterChip {
                        required property var modelData
                        objectName: "smartSortFilterChip" + (modelData.category < 0 ? "All" : modelData.category)
                        title: modelData.title
                        count: modelData.count
                        selected: modelData.selected
                        accent: modelData.color
                        onClicked: step.wizard.chooseCategoryFilter(modelData.category)
                    }
                }
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.sheetDivider }

        SmartSortResultsGroupList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            wizard: step.wizard
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.sheetDivider }
        RowLayout {
            objectName: "smartSortResultsFooter"
            Layout.fillWidth: true
            Layout.leftMargin: 18
            Layout.rightMargin: 18
            Layout.topMargin: 10
            Layout.bottomMargin: 10
            ProminentButton {
                objectName: "resultsBackButton"
                bordered: true
                small: true
                tint: Theme.textPrimary
                iconName: "chevron.left"
                text: step.t("Retour", "Back")
                onClicked: step.wizard.resultsBack()
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "selectionSummary"
                text: step.wizard.selectionSummaryText
                color: Theme.textSecondary
                font.pixelSize: 12
                font.weight: Font.Medium
            }
            Item { Layout.fillWidth: true }
            ProminentButton {
                objectName: "resultsOrganiseButton"
                tint: Theme.smartSortTeal
                iconName: "chevron.right"
                enabled: step.wizard.organiseEnabled
                text: step.t("Organiser", "Organize")
                onClicked: step.wizard.resultsOrganise()
            }
        }
    }
}
