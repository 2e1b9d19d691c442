#pragma once

#include "Velmoras/app/ViewModelPart.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"

namespace velmoras {

// The menu-bar switch and the administrator biometrics.
class MenuBarState final : public ViewModelPart {
    Q_OBJECT
    VELMORAS_OBSERVED_PROPERTY(bool, menuBarEnabled, setMenuBarEnabled)
    VELMORAS_PROPERTY(bool, adminBiometricAvailable, setAdminBiometricAvailable)
    VELMORAS_OBSERVED_PROPERTY(bool, adminBiometricEnabled, setAdminBiometricEnabled)

public:
    explicit MenuBarState(AppViewModel& viewModel);
    // Set by the main window's URL hand-off.
    bool menuBarExtraPositionDirty = false;

    // Stores the menu-bar switch.
    void persistMenuBarEnabled();
};

}  // namespace velmoras
