import QtQuick
import QtQuick.Controls.Basic
import Velmoras.Kit

// Shown while the sensor modules of the hardware monitor are checked: status, the two
// bundled modules, the outcome, the no-download note and Close (disabled while checking).
VLSheet {
    id: sheet
    required property var sensors
    property var settings: null
    property bool french: false

    readonly property bool wanted: sensors ? sensors.showIStatsInstallPopup : false
    readonly property bool inProgress: sensors ? sensors.iStatsInstallInProgress : false
    readonly property string status: sensors ? sensors.iStatsInstallStatus : ""
    readonly property string detail: sensors ? sensors.iStatsInstallDetail : ""
    readonly property bool failed: settings ? settings.sensorStatusIsFailure(status) : false
    function tr(fr, en) { return french ? fr : en }

    objectName: "sensorModulesSheet"
    width: 520
    height: column.implicitHeight + 44
    // Esc closes it once the check is over, as Close does.
    dismissable: !inProgress
    backgroundColor: Theme.sheetBackground
    onWantedChanged: wanted ? open() : close()
    onClosed: if (sensors && sensors.showIStatsInstallPopup && !inProgress) sensors.showIStatsInstallPopup = false
    Component.onCompleted: if (wanted) open()

    contentItem: Item {
        Column {
            id: column
            x: 22; y: 22
            width: sheet.width - 44
            spacing: 16
            // Header (the sheet's info row: icon, then the text block).
            Row {
                spacing: 12
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 42; height: 42
                    radius: 10
                    color: Theme.withOpacity(Theme.cyan, 0.16)
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "cpu.fill"
                        size: 18
                        color: Theme.cyan
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        objectName: "sensorTitle"
                        text: sheet.tr("Chargement des modules complémentaires", "Loading complementary modules")
                        font.pixelSize: 17
                        font.bold: true
                        color: Theme.textPrimary
                    }
                    Text {
                        objectName: "sensorStatus"
                        text: sheet.status.length > 0 ? sheet.status : sheet.tr("Initialisation…", "Initializing…")
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: Theme.textSecondary
                    }
                }
            }
            Column {
                topPadding: 2
                bottomPadding: 2
                spacing: 4
                Row {
                    spacing: 6
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "thermometer.medium"
                        size: 10
                        color: Theme.withOpacity(Theme.orange, 0.8)
                    }
                    Text {
                        objectName: "sensorTemperatureModule"
                        text: sheet.tr("Module Température: embarqué", "Temperature module: bundled")
                        font.pixelSize: 11
                        color: Theme.withOpacity(Theme.white, 0.65)
                    }
                }
                Row {
                    spacing: 6
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "fan.fill"
                        size: 10
                        color: Theme.withOpacity(Theme.cyan, 0.8)
                    }
                    Text {
                        objectName: "sensorFanModule"
                        text: sheet.tr("Module Ventilateur: embarqué", "Fan module: bundled")
                        font.pixelSize: 11
                        color: Theme.withOpacity(Theme.white, 0.65)
                    }
                }
            }
            Row {
                width: parent.width
                spacing: 8
                BusyIndicator {
                    objectName: "sensorProgress"
                    visible: sheet.inProgress
                    running: visible
                    width: 16; height: 16
                    anchors.verticalCenter: parent.verticalCenter
                }
                SymbolIcon {
                    objectName: "sensorOutcomeMark"
                    visible: !sheet.inProgress
                    anchors.verticalCenter: parent.verticalCenter
                    name: sheet.failed ? "xmark.circle.fill" : "checkmark.circle.fill"
                    size: 14
                    color: sheet.failed ? Theme.red : Theme.green
                }
                Text {
                    objectName: "sensorDetail"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 24
                    text: sheet.detail.length > 0 ? sheet.detail : sheet.tr("Chargement des modules embarqués…", "Loading bundled modules…")
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAnywhere
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.family: Theme.monoFamily
                    font.pixelSize: 11
                    color: Theme.textSecondary
                }
            }
            Text {
                objectName: "sensorNote"
                width: parent.width
                wrapMode: Text.WordWrap
                text: sheet.tr("Aucun téléchargement: les modules sont inclus dans l'app et chargés localement.",
                               "No download: modules are included in the app and loaded locally.")
                font.pixelSize: 11
                color: Theme.withOpacity(Theme.white, 0.65)
            }
            Item {
                width: parent.width
                height: closeButton.implicitHeight
                GlassButton {
                    id: closeButton
                    objectName: "sensorClose"
                    anchors.right: parent.right
                    enabled: !sheet.inProgress
                    text: sheet.tr("Fermer", "Close")
                    onClicked: sheet.sensors.showIStatsInstallPopup = false
                }
            }
        }
    }
}
