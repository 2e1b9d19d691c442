import QtQuick
import Velmoras.Kit

// The file-recovery scan's emblem: a drive with a magnifier badge and a turning inner ring.
ScanningHeroView { kind: "recovery" }
