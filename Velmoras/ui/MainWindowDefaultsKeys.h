#pragma once

#include "Velmoras/settings/SettingsDefaultsKeys.h"

#include <QString>

// User-defaults keys of the main window's own state (window frame, pane widths, vault unlock
// switch; the terms acceptance key belongs to the settings). Every reader and writer takes its
// key from here.

namespace velmoras {

inline const QString mainWindowFrameDefaultsKey = QStringLiteral("velmora.mainWindow.frame.v2");
inline const QString actionsConsolePaneWidthDefaultsKey = QStringLiteral("actionsConsolePaneWidth");
inline const QString uninstallListPaneWidthDefaultsKey = QStringLiteral("uninstallListPaneWidth");
inline const QString documentProtectionTouchIDEnabledDefaultsKey = QStringLiteral("documentProtectionTouchIDEnabled");

}  // namespace velmoras
