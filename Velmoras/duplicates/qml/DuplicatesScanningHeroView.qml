import QtQuick
import Velmoras.Kit

// The duplicate finder's scan emblem: overlapping documents in orange with their satellites.
ScanningHeroView { kind: "duplicates" }
