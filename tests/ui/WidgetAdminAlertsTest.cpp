/*
 * Tests the administrator password prompt, the Touch ID opt-in question and the alert icon through
 * real Qt widgets. Texts and defaults are read from a dialog or box that is built without
 * blocking. Answers are tested through the blocking calls: a helper is armed first, the call then
 * opens its window and runs an event loop, and the helper, woken by that loop, presses a button or
 * closes the window so that the call returns a value to compare. The case tables pair a user's
 * action with the expected answer.
 */
#include "Velmoras/ui/WidgetAdminAlerts.h"

#include "Velmoras/platform/SettingsStore.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using velmoras::AdminBiometricOptInChoice;
using velmoras::AdminPasswordDialog;
using velmoras::WidgetAdminAlerts;

namespace {

// Acts on the modal window once it is up (the alerts block in their own event loop).
void whenModal(std::function<void(QWidget*)> act) {
    auto attempt = std::make_shared<std::function<void()>>();
    *attempt = [act, attempt] {
        // Null until the alert has opened its window; the try is then repeated 10 ms later.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            act(modal);
            return;
        }
        QTimer::singleShot(10, *attempt);
    };
    // A zero timer fires from an event loop, so nothing is acted on yet. Callers must arm this
    // before the blocking call, because that call does not return until something answers its
    // window.
    QTimer::singleShot(0, *attempt);
}

template <class T>
T* child(QWidget* parent, const char* name) {
    // Searches the whole tree below the parent and gives null when no T has that name. Callers
    // dereference the result at once, so an object renamed in the dialog must be renamed here too.
    return parent->findChild<T*>(QString::fromLatin1(name));
}

}  // namespace

TEST(AdminPasswordDialog, TextsSecureFieldAndFocus) {
    AdminPasswordDialog dialog;
    // Shown without exec() so the test keeps control; the events processed next settle layout and
    // focus before both are read.
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(child<QLabel>(&dialog, "adminPasswordMessage")->text(), u"Velmoras requires administrator privileges"_s);
    EXPECT_EQ(child<QLabel>(&dialog, "adminPasswordInformative")->text(), u"Enter your administrator account password to continue."_s);
    EXPECT_EQ(dialog.passwordField()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.passwordField()->placeholderText(), u"Password"_s);
    EXPECT_EQ(dialog.passwordField()->size(), QSize(260, 24));
    EXPECT_EQ(dialog.continueButton()->text(), u"Continue"_s);
    EXPECT_EQ(dialog.cancelButton()->text(), u"Cancel"_s);
    EXPECT_TRUE(dialog.continueButton()->isDefault());
    // focusWidget() names the focus child within this window, so the check does not depend on the
    // platform making the window active.
    EXPECT_EQ(dialog.focusWidget(), dialog.passwordField());
    EXPECT_FALSE(child<QLabel>(&dialog, "adminPasswordIcon")->pixmap().isNull());
}

TEST(AdminPasswordDialog, FrenchTexts) {
    // Stored before the dialog is constructed, since its texts are read right after construction.
    velmoras::SettingsStore::standard().setString(u"velmora.ui.language"_s, u"french"_s);
    AdminPasswordDialog dialog;
    EXPECT_EQ(child<QLabel>(&dialog, "adminPasswordMessage")->text(), u"Velmoras requiert les privilèges administrateur"_s);
    EXPECT_EQ(child<QLabel>(&dialog, "adminPasswordInformative")->text(),
              u"Entrez le mot de passe de votre compte administrateur pour continuer."_s);
    EXPECT_EQ(dialog.passwordField()->placeholderText(), u"Mot de passe"_s);
    EXPECT_EQ(dialog.continueButton()->text(), u"Continuer"_s);
    EXPECT_EQ(dialog.cancelButton()->text(), u"Annuler"_s);
}

struct PromptCase {
    const char* name;
    QString typed;
    bool pressContinue;
    std::optional<QString> expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of raw bytes.
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

class AdminPasswordPrompt : public testing::TestWithParam<PromptCase> {};

TEST_P(AdminPasswordPrompt, Answers) {
    const PromptCase c = GetParam();
    whenModal([c](QWidget* modal) {
        auto* dialog = qobject_cast<AdminPasswordDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->passwordField()->setText(c.typed);
        (c.pressContinue ? dialog->continueButton() : dialog->cancelButton())->click();
    });
    WidgetAdminAlerts alerts;
    EXPECT_EQ(alerts.promptForAdminPassword(), c.expected);
}

// A password with an inner space must come back unchanged. Continue on an empty field counts as no
// answer, and Cancel drops text already typed.
INSTANTIATE_TEST_SUITE_P(Cases, AdminPasswordPrompt,
                         testing::Values(PromptCase{"ContinueWithPassword", u"pa ss"_s, true, u"pa ss"_s},
                                         PromptCase{"ContinueWithEmptyField", QString(), true, std::nullopt},
                                         PromptCase{"CancelWithPassword", u"typed"_s, false, std::nullopt}),
                         [](const testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

// The cases above are registered under Cases/AdminPasswordPrompt, so this plain test can share the
// suite name.
TEST(AdminPasswordPrompt, ClosingTheWindowAnswersNothing) {
    whenModal([](QWidget* modal) { modal->close(); });
    WidgetAdminAlerts alerts;
    EXPECT_FALSE(alerts.promptForAdminPassword().has_value());
}

TEST(AdminBiometricOptIn, TextsAndButtonOrder) {
    // The caller owns the box, which is inspected without being run, so no modal loop starts.
    std::unique_ptr<QMessageBox> box(velmoras::makeAdminBiometricOptInBox());
    EXPECT_EQ(box->text(), u"Enable Touch ID for admin privileges"_s);
    EXPECT_EQ(box->informativeText(),
              u"Do you want to save this admin password in secure Keychain so it can be validated later with Touch ID?"_s);
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    QStringList labels;
    for (QAbstractButton* b : box->buttons()) labels << b->text();
    EXPECT_TRUE(labels.contains(u"Enable Touch ID"_s));
    EXPECT_TRUE(labels.contains(u"Later"_s));
    EXPECT_TRUE(labels.contains(u"Don't ask again"_s));
}

struct OptInCase {
    const char* name;
    const char* button;  // empty: closed with Escape
    AdminBiometricOptInChoice expected;
};

void PrintTo(const OptInCase& c, std::ostream* os) { *os << c.name; }

class AdminBiometricOptInAnswers : public testing::TestWithParam<OptInCase> {};

TEST_P(AdminBiometricOptInAnswers, MapButtonsToChoices) {
    const OptInCase c = GetParam();
    whenModal([c](QWidget* modal) {
        // An empty name starts with the terminating NUL, which selects the other branch. There the
        // box's escape button is clicked in place of sending a key event.
        if (*c.button) {
            modal->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        } else {
            auto* box = qobject_cast<QMessageBox*>(modal);
            box->escapeButton()->click();
        }
    });
    WidgetAdminAlerts alerts;
    EXPECT_EQ(alerts.askBiometricOptIn(), c.expected);
}

// Escape must give the same answer as Later, so dismissing the question is not taken as neverAsk.
INSTANTIATE_TEST_SUITE_P(Cases, AdminBiometricOptInAnswers,
                         testing::Values(OptInCase{"Enable", "adminBiometricEnable", AdminBiometricOptInChoice::enable},
                                         OptInCase{"Later", "adminBiometricLater", AdminBiometricOptInChoice::later},
                                         OptInCase{"NeverAsk", "adminBiometricNeverAsk", AdminBiometricOptInChoice::neverAsk},
                                         OptInCase{"Escape", "", AdminBiometricOptInChoice::later}),
                         [](const testing::TestParamInfo<OptInCase>& info) { return std::string(info.param.name); });

TEST(AdminAlertIcon, IsSixtyFourPointsWithABadge) {
    const QPixmap icon = velmoras::adminAlertIcon();
    // The device independent size leaves out the pixel ratio: at ratio 2 a pixmap 128 pixels wide
    // still counts as 64.
    EXPECT_EQ(icon.deviceIndependentSize().toSize(), QSize(64, 64));
    // The probed point scales with the image: 53/64 of the side is pixel 53 at 64 pixels and pixel
    // 106 at 128.
    const QImage image = icon.toImage();
    // The badge covers the lower right corner.
    EXPECT_GT(qAlpha(image.pixel(image.width() * 53 / 64, image.height() * 53 / 64)), 0);
}
