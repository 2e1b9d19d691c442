import QtQuick

// The cleaning-reminder form over its rules object `form`.
Item {
    objectName: "cleaningReminderForm"
    property QtObject form: null
}
