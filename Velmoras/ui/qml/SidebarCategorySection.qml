import QtQuick
import Velmoras.Kit

// The action-category card's content: header, the "All" row and the 22 categories.
Column {
    id: section
    required property var view
    spacing: 6

    Text {
        leftPadding: 2
        text: section.view.french ? "Catégories" : "Categories"
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: Theme.sidebarSectionHeader
    }
    SidebarCategoryRow { view: section.view; categoryIndex: -1 }
    Repeater {
        model: section.view.categoryCount
        delegate: SidebarCategoryRow {
            required property int index
            view: section.view
            categoryIndex: index
        }
    }
}
