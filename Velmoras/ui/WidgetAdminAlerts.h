#pragma once

#include "Velmoras/platform/AdminAlerts.h"

#include <QDialog>
#include <QPixmap>

class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;

namespace velmoras {

// The administrator password prompt: a warning alert with one secure field, which has the focus,
// and the buttons "Continue" (default) and "Cancel".
class AdminPasswordDialog final : public QDialog {
    Q_OBJECT
public:
    explicit AdminPasswordDialog(QWidget* parent = nullptr);
    ~AdminPasswordDialog() override;

    // The typed password when "Continue" ended the dialog with a non-empty field; else nothing.
    std::optional<QString> typedPassword() const;

    QLineEdit* passwordField() const { return field_; }
    QPushButton* continueButton() const { return continue_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QLineEdit* field_ = nullptr;
    QPushButton* continue_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool continued_ = false;
};

// The offer to keep the typed password for biometric unlock: "Enable Touch ID", "Later",
// "Don't ask again". The caller owns the box.
QMessageBox* makeAdminBiometricOptInBox(QWidget* parent = nullptr);
// Reads the answer of a finished box: the first button gives enable, the third neverAsk,
// anything else later.
AdminBiometricOptInChoice adminBiometricOptInChoice(const QMessageBox& box);

// The prompt's icon: the application icon in a rounded square (or a gear at 80 % opacity when
// there is none) with a caution badge at the lower right; 64 x 64.
QPixmap adminAlertIcon();
// The application icon, when one can be found.
QPixmap loadAppIconImage();

// The windowed alerts, shown modally over the application's active window.
class WidgetAdminAlerts final : public AdminAlerts {
public:
    std::optional<QString> promptForAdminPassword() override;
    AdminBiometricOptInChoice askBiometricOptIn() override;
};

// Registers the windowed alerts as the application's administrator alerts (start-up).
void installAdminAlerts();

}  // namespace velmoras
