#pragma once

#include <QString>

// User-defaults keys of the main window's own state (window frame, pane widths, terms
// acceptance, vault unlock switch). Every reader and writer takes its key from here.

namespace velmoras {

inline const QString mainWindowFrameDefaultsKey = QStringLiteral("velmora.mainWindow.frame.v2");
inline const QString eulaAcceptedDefaultsKey = QStringLiteral("eulaAccepted");
inline const QString actionsConsolePaneWidthDefaultsKey = QStringLiteral("actionsConsolePaneWidth");
inline const QString uninstallListPaneWidthDefaultsKey = QStringLiteral("uninstallListPaneWidth");
inline const QString documentProtectionTouchIDEnabledDefaultsKey = QStringLiteral("documentProtectionTouchIDEnabled");

}  // namespace velmoras
