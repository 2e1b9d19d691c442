#pragma once

namespace velmoras {

class AppViewModel;
class UpdateSystemController;

// Puts the view model on the update system and starts it (once per controller): every
// availability state reported by the update manager becomes the view model's update state and
// status (the footer and the toolbar follow it), the user's check and the automatic-check
// switch reach the controller. Main thread.
void startUpdateSystem(AppViewModel& viewModel, UpdateSystemController& controller);

}  // namespace velmoras
