#pragma once

#include <QObject>

namespace velmoras {

class AppViewModel;

// Base of the view model's own application-level parts (journal and run switches, language,
// administrator session, menu-bar settings): they live beside the view model in the application
// layer and reach it directly. Feature models derive from FeatureModel instead.
class ViewModelPart : public QObject {
    Q_OBJECT

public:
    explicit ViewModelPart(AppViewModel& viewModel);

protected:
    AppViewModel& viewModel() const { return viewModel_; }

private:
    AppViewModel& viewModel_;
};

}  // namespace velmoras
