#pragma once

#include "Velmoras/app/ViewModelPart.h"
#include "Velmoras/core/feature/ViewModelProperty.h"
#include "Velmoras/core/feature/ViewModelTypes.h"
#include "Velmoras/app/AppLanguage.h"

namespace velmoras {

// The UI language setting.
class LanguageState final : public ViewModelPart {
    Q_OBJECT
    VELMORAS_OBSERVED_PROPERTY(AppLanguage, appLanguage, setAppLanguage)

public:
    explicit LanguageState(AppViewModel& viewModel);
    // "fr" or "en", from the setting and, for `system`, the first preferred system language.
    Q_INVOKABLE QString currentLanguageCode() const;
    // The French or the English text by currentLanguageCode().
    Q_INVOKABLE QString text(const QString& french, const QString& english) const;
    Q_PROPERTY(QString languageCode READ currentLanguageCode NOTIFY appLanguageChanged)
    // Observer: stores the setting and rebuilds the texts built from it.
    void appLanguageDidChange();
};

}  // namespace velmoras
