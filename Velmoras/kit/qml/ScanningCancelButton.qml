import QtQuick

// The destructive cancel button of the scanning steps; it only reports the press.
ProminentButton {
    objectName: "scanCancelButton"
    bordered: true
    small: true
    destructive: true
    iconName: "xmark.circle.fill"
}
