/*
 * Passes switch changes on: the menu-bar one to the settings store, the biometric one to the view
 * model.
 */
#include "Velmoras/app/MenuBarState.h"

#include "Velmoras/app/AppViewModel.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

namespace velmoras {

MenuBarState::MenuBarState(AppViewModel& viewModel) : ViewModelPart(viewModel) {
    // Assigned directly rather than through the setter, so nothing is forwarded to the view model
    // during construction.
    m_adminBiometricEnabled = true;
}

void MenuBarState::menuBarEnabledDidSet(const bool&) { persistMenuBarEnabled(); }

void MenuBarState::persistMenuBarEnabled() {
    SettingsStore::standard().setBool(menuBarEnabledDefaultsKey, m_menuBarEnabled);
}

void MenuBarState::adminBiometricEnabledDidSet(const bool&) { viewModel().forwardAdminBiometricEnabled(m_adminBiometricEnabled); }

}  // namespace velmoras
