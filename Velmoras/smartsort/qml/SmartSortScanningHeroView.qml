import QtQuick
import Velmoras.Kit

// The smart-sort scan's emblem, tinted teal.
ScanningHeroView { kind: "smartSort" }
