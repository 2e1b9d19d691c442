import QtQuick
import QtQuick.Dialogs

// The toolkit's folder dialog, for the one folder of a custom destination.
FolderDialog {
    objectName: "smartSortFolderDialog"
}
