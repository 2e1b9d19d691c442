import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// The settings and about sheet: the header band over the eleven sections, in the order of the
// settings model's table, in one scrolling column. Every control writes its owner's setting at
// once; the header's close button, the close row and Esc close it.
VLSheet {
    id: sheet
    required property var view
    readonly property var vm: view ? view.vm : null
    readonly property var settings: vm ? vm.settings : null
    readonly property bool french: vm ? vm.language.french : false
    readonly property bool biometryAvailable: vm ? vm.menuBar.adminBiometricAvailable : false
    readonly property bool termsAccepted: settings ? settings.eulaAccepted : false

    // The view of each section of the table.
    readonly property var sectionFiles: ({
        "menuBarIcon": "MenuBarIconSection.qml",
        "adminTouchID": "AdminTouchIDSection.qml",
        "about": "AboutSection.qml",
        "updates": "UpdatesSection.qml",
        "cleaningReminders": "CleaningRemindersSection.qml",
        "openSourceComponents": "OpenSourceComponentsSection.qml",
        "mitLicense": "MitLicenseSection.qml",
        "gplLicense": "GplLicenseSection.qml",
        "termsOfUse": "TermsOfUseSection.qml",
        "termsAcceptance": "TermsAcceptanceRow.qml",
        "closeRow": "SettingsCloseRow.qml"
    })

    function t(name) { return settings ? settings.text(name, french) : "" }
    // A section's tint in the current states (Touch ID available, terms accepted).
    function tintOf(key) {
        const name = settings ? settings.sectionTint(key, biometryAvailable, termsAccepted) : ""
        return name.length > 0 ? Theme[name] : Theme.white
    }
    function closeSheet() { if (view) view.showAbout = false }

    objectName: "aboutSheet"
    width: 560
    height: 620
    backgroundColor: Theme.sheetBackground

    contentItem: Flickable {
        id: scroll
        objectName: "settingsScroll"
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }

        Column {
            id: column
            width: scroll.width
            SettingsSheetHeader {
                objectName: "aboutSheetHeader"
                width: parent.width
                sheet: sheet
            }
            Column {
                objectName: "settingsSections"
                x: 28
                width: parent.width - 56
                topPadding: 28
                bottomPadding: 28
                spacing: 20
                Repeater {
                    model: sheet.settings ? sheet.settings.sections(sheet.french) : []
                    delegate: Loader {
                        required property var modelData
                        objectName: "section_" + modelData.key
                        width: parent ? parent.width : 0
                        Component.onCompleted: setSource(Qt.resolvedUrl(sheet.sectionFiles[modelData.key]),
                                                         { "sheet": sheet, "section": modelData })
                    }
                }
            }
        }
    }
}
