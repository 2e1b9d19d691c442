#pragma once

#include <QString>

#include <deque>
#include <memory>
#include <optional>

namespace velmoras {

// The answer to the offer to keep the administrator password for biometric unlock.
enum class AdminBiometricOptInChoice { enable, later, neverAsk };

// The two modal alerts of the administrator session. Called on the main thread; each blocks
// until the user answers. The application registers the windowed implementation at start-up.
class AdminAlerts {
public:
    virtual ~AdminAlerts() = default;
    // "Velmoras requires administrator privileges": the typed password, or no value when the
    // user cancelled or confirmed an empty field.
    virtual std::optional<QString> promptForAdminPassword() = 0;
    // "Enable Touch ID for admin privileges": enable, later or never ask again.
    virtual AdminBiometricOptInChoice askBiometricOptIn() = 0;

    // The registered alerts; without a registration nothing can be asked: no password, later.
    static std::shared_ptr<AdminAlerts> standard();
    static void setStandard(std::shared_ptr<AdminAlerts> alerts);
};

// Answers from queues given in advance and counts the alerts shown (tests).
class FakeAdminAlerts final : public AdminAlerts {
public:
    std::optional<QString> promptForAdminPassword() override;
    AdminBiometricOptInChoice askBiometricOptIn() override;

    // The answers of the next prompts, in order; an empty text (or none left) is a cancel.
    std::deque<QString> passwords;
    AdminBiometricOptInChoice offerChoice = AdminBiometricOptInChoice::later;
    int promptCount = 0;
    int offerCount = 0;
};

}  // namespace velmoras
