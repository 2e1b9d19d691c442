import QtQuick
import Velmoras.Kit

// Section 5: the cleaning-reminder form, edited in place.
SettingsSectionBox {
    id: box
    required property var sheet
    required property var section

    symbol: section.symbol
    tint: sheet.tintOf(section.key)
    title: section.title
    Column {
        x: 4
        width: parent.width - 4
        spacing: 10
        CleaningReminderForm {
            width: parent.width
            settingsLayout: true
            form: box.sheet.vm && box.sheet.vm.cleaningReminderForm ? box.sheet.vm.cleaningReminderForm : null
        }
    }
}
