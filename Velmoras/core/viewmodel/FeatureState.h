#pragma once

#include <QObject>

namespace velmoras {

class AppViewModel;

// Base of the view model's per-feature state objects: each one is owned by the view model and
// reaches the shared services (log, language, settings) through it.
class FeatureState : public QObject {
    Q_OBJECT

public:
    explicit FeatureState(AppViewModel& viewModel);

protected:
    AppViewModel& viewModel() const { return viewModel_; }

private:
    AppViewModel& viewModel_;
};

}  // namespace velmoras
