// Keeping the vault password for fingerprint unlocking: the offer after a typed password opened
// the vault, and its answers. Where no fingerprint check exists (this desktop) the offer is never
// made; the screens say before the user acts that the password is the only way in.
#include "Velmoras/vault/DocumentProtectionModel.h"
#include "Velmoras/vault/DocumentProtectionVaultOutcome.h"

#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/BiometricAuthenticator.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/vault/engine/DocumentProtectionBiometricAuth.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace velmoras {

void DocumentProtectionModel::setBiometricAuthenticator(std::shared_ptr<BiometricAuthenticator> authenticator) {
    biometrics_ = std::move(authenticator);
    setDocumentProtectionBiometryAvailable(biometrics_ && biometrics_->canEvaluateBiometrics());
}

void DocumentProtectionModel::offerDocumentProtectionTouchIDIfAllowed(const QString& password, bool touchIDEnabled) {
    if (!touchIDEnabled || !m_documentProtectionBiometryAvailable || password.trimmed().isEmpty()) return;
    if (SettingsStore::standard().boolValue(documentProtectionBiometricNeverAskDefaultsKey)) return;
    // Whether a copy is stored already is a keychain question: asked on the worker.
    const auto authenticator = biometrics_;
    runOnVault(
        [authenticator](DocumentProtectionVault& vault) {
            VaultOutcome outcome;
            outcome.quiet = true;
            DocumentProtectionBiometricAuth auth(authenticator, vault.keychainStore(), SettingsStore::standard());
            outcome.touchIDPasswordStored = auth.hasStoredPassword();
            return outcome;
        },
        [this, password](const VaultOutcome& outcome) {
            if (outcome.touchIDPasswordStored) return;
            offeredPassword_ = password.trimmed();
            setDocumentProtectionTouchIDOfferVisible(true);
        });
}

void DocumentProtectionModel::answerDocumentProtectionTouchIDOffer(int button) {
    if (!m_documentProtectionTouchIDOfferVisible) return;
    const QString password = std::exchange(offeredPassword_, QString());
    setDocumentProtectionTouchIDOfferVisible(false);
    if (button == 2) {
        SettingsStore::standard().setBool(documentProtectionBiometricNeverAskDefaultsKey, true);
        return;
    }
    if (button != 0) return;
    const auto authenticator = biometrics_;
    runOnVault(
        [authenticator, password](DocumentProtectionVault& vault) {
            VaultOutcome outcome;
            outcome.quiet = true;
            DocumentProtectionBiometricAuth auth(authenticator, vault.keychainStore(), SettingsStore::standard());
            if (const auto failure = auth.storePassword(password))
                outcome.error = pickLocalized(u"Touch ID non activé: impossible d'enregistrer le mot de passe sécurisé ("_s,
                                              u"Touch ID not enabled: unable to securely store password ("_s) +
                                failure->domain + u'#' + QString::number(failure->code) + u")."_s;
            return outcome;
        },
        [this](const VaultOutcome& outcome) {
            if (outcome.error)
                showDocumentProtectionAlert(localized(u"Touch ID indisponible"_s, u"Touch ID unavailable"_s), *outcome.error);
        });
}

}  // namespace velmoras
