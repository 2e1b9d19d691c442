/*
 * Saves the menu bar switch to the settings when it changes, and passes the biometric switch on to
 * the view model instead of storing it here.
 */
#include "Velmoras/core/viewmodel/MenuBarState.h"

#include "Velmoras/core/viewmodel/AppViewModel.h"
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"

namespace velmoras {

MenuBarState::MenuBarState(AppViewModel& viewModel) : FeatureState(viewModel) {
    // Written to the member directly, so construction forwards nothing to the view model.
    m_adminBiometricEnabled = true;
}

void MenuBarState::menuBarEnabledDidSet(const bool&) { persistMenuBarEnabled(); }

void MenuBarState::persistMenuBarEnabled() {
    SettingsStore::standard().setBool(menuBarEnabledDefaultsKey, m_menuBarEnabled);
}

void MenuBarState::adminBiometricEnabledDidSet(const bool&) { viewModel().forwardAdminBiometricEnabled(m_adminBiometricEnabled); }

}  // namespace velmoras
