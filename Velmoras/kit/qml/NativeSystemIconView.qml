import QtQuick

// The icon of the file manager ("finder") or of the user's trash ("trash").
NativeFileIconView {
    property string kind: "finder"
    systemKind: kind
}
