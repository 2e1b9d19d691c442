/*
 * Makes the view model the parent, so it deletes the part.
 */
#include "Velmoras/app/ViewModelPart.h"

#include "Velmoras/app/AppViewModel.h"

namespace velmoras {

ViewModelPart::ViewModelPart(AppViewModel& viewModel) : QObject(&viewModel), viewModel_(viewModel) {}

}  // namespace velmoras
