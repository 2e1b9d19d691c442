import QtQuick

// The smart-sort scan's emblem, tinted teal.
ScanningHeroView { kind: "smartSort" }
