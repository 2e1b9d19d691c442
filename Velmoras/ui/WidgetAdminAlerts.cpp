/*
 * Builds and runs two modal administrator prompts, one asking for the password and one offering to
 * keep it for Touch ID, and turns the button clicks into plain return values. installAdminAlerts
 * registers a WidgetAdminAlerts as the standard alerts; each of its two methods then makes a fresh
 * dialog over the active window, blocks in exec and reads the answer before the dialog is
 * destroyed. The opt-in box is built by one function and read by another, linked only by the
 * buttons' object names. The password dialog paints its icon from the application icon, with a
 * gear as fallback.
 */
#include "Velmoras/ui/WidgetAdminAlerts.h"

#include "Velmoras/model/Localized.h"
#include "Velmoras/platform/AppResources.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

constexpr int iconSize = 64;

// List order is priority: the first path that decodes to an image wins. When none does, the result
// is a null pixmap, which the callers test for.
QPixmap firstLoadable(const QStringList& paths) {
    for (const QString& path : paths) {
        QPixmap image(path);
        if (!image.isNull()) return image;
    }
    return {};
}

}  // namespace

// Image files come first, then the desktop's icon theme, then the window icon. A null pixmap at
// the end is a normal result and makes adminAlertIcon draw its gear.
QPixmap loadAppIconImage() {
    const QString resources = AppResources::resourcesDirectory();
    const QString current = QDir::currentPath();
    QPixmap image = firstLoadable({resources + u"/AppIcon.png"_s, resources + u"/AppIcon.svg"_s, u":/AppIcon.png"_s,
                                   current + u"/Resources/AppIcon.png"_s});
    if (!image.isNull()) return image;
    const QIcon themed = QIcon::fromTheme(u"velmoras"_s);
    if (!themed.isNull()) return themed.pixmap(512, 512);
    const QIcon window = QApplication::windowIcon();
    // An icon can be non-null and still list no sizes; it is then passed over.
    if (!window.isNull() && !window.availableSizes().isEmpty()) return window.pixmap(512, 512);
    return {};
}

QPixmap adminAlertIcon() {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // The canvas is sized in device pixels: a ratio of 2 gives 128 x 128. Setting the same ratio
    // on it lets all the painting below use 64 x 64 logical coordinates.
    QPixmap canvas(QSize(iconSize, iconSize) * ratio);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap appIcon = loadAppIconImage();
    if (!appIcon.isNull()) {
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(2, 2, 60, 60), 13, 13);
        // The save and restore pair confines the rounded clip to the icon; without it the clip
        // would also cut the badge drawn afterwards.
        painter.save();
        painter.setClipPath(rounded);
        painter.drawPixmap(QRectF(2, 2, 60, 60), appIcon, QRectF(appIcon.rect()));
        painter.restore();
    } else {
        const QIcon gear = QIcon::fromTheme(u"preferences-system"_s, QIcon::fromTheme(u"emblem-system"_s));
        if (!gear.isNull()) {
            painter.setOpacity(0.8);
            // An empty source rectangle stands for the whole pixmap. The opacity goes back to 1.0
            // afterwards so that the badge is drawn solid.
            painter.drawPixmap(QRectF(0, 0, 64, 64), gear.pixmap(QSize(64, 64) * ratio), QRectF());
            painter.setOpacity(1.0);
        }
    }
    // The caution badge at the lower right corner.
    const QIcon caution = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    painter.drawPixmap(QRectF(40, 40, 26, 26), caution.pixmap(QSize(26, 26) * ratio), QRectF());
    painter.end();
    return canvas;
}

AdminPasswordDialog::AdminPasswordDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(u"adminPasswordDialog"_s);
    setWindowTitle(u"Velmoras"_s);
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(u"adminPasswordIcon"_s);
    icon->setPixmap(adminAlertIcon());
    icon->setFixedSize(iconSize, iconSize);

    auto* message = new QLabel(pickLocalized(u"Velmoras requiert les privilèges administrateur"_s,
                                             u"Velmoras requires administrator privileges"_s),
                               this);
    message->setObjectName(u"adminPasswordMessage"_s);
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    message->setWordWrap(true);

    auto* informative = new QLabel(pickLocalized(u"Entrez le mot de passe de votre compte administrateur pour continuer."_s,
                                                 u"Enter your administrator account password to continue."_s),
                                   this);
    informative->setObjectName(u"adminPasswordInformative"_s);
    informative->setWordWrap(true);

    field_ = new QLineEdit(this);
    field_->setObjectName(u"adminPasswordField"_s);
    field_->setEchoMode(QLineEdit::Password);
    field_->setPlaceholderText(pickLocalized(u"Mot de passe"_s, u"Password"_s));
    field_->setFixedSize(260, 24);
    field_->setContextMenuPolicy(Qt::NoContextMenu);
    field_->setAttribute(Qt::WA_InputMethodEnabled, false);

    continue_ = new QPushButton(pickLocalized(u"Continuer"_s, u"Continue"_s), this);
    continue_->setObjectName(u"adminPasswordContinue"_s);
    // Return in the password field clicks the default button, so it takes the same path as a click
    // on Continue.
    continue_->setDefault(true);
    cancel_ = new QPushButton(pickLocalized(u"Annuler"_s, u"Cancel"_s), this);
    cancel_->setObjectName(u"adminPasswordCancel"_s);
    // The flag is set before accept closes the dialog. typedPassword wants both the flag and the
    // Accepted result, so accepting the dialog in some other way yields no password.
    connect(continue_, &QPushButton::clicked, this, [this] {
        continued_ = true;
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* text = new QVBoxLayout;
    text->addWidget(message);
    text->addWidget(informative);
    text->addSpacing(6);
    text->addWidget(field_);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text, 1);
    // The first button sits at the trailing edge, the others before it.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    buttons->addWidget(continue_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    // The keyboard order is field, Continue, Cancel, although the layout places Cancel before
    // Continue.
    setTabOrder(field_, continue_);
    setTabOrder(continue_, cancel_);
    field_->setFocus(Qt::OtherFocusReason);
}

// The field is still alive here, because child widgets are deleted later, in the base class
// destructor. A string already returned by typedPassword keeps its text.
AdminPasswordDialog::~AdminPasswordDialog() { field_->clear(); }

// Meant to be read after exec has returned. Cancel and Continue with an empty field both give
// nothing, so a caller can't tell them apart; the text is not trimmed, so a single space counts as
// a password.
std::optional<QString> AdminPasswordDialog::typedPassword() const {
    if (!continued_ || result() != QDialog::Accepted) return std::nullopt;
    const QString text = field_->text();
    if (text.isEmpty()) return std::nullopt;
    return text;
}

QMessageBox* makeAdminBiometricOptInBox(QWidget* parent) {
    auto* box = new QMessageBox(parent);
    box->setObjectName(u"adminBiometricOptIn"_s);
    box->setWindowTitle(u"Velmoras"_s);
    box->setIcon(QMessageBox::Information);
    box->setText(pickLocalized(u"Activer Touch ID pour les privilèges admin"_s, u"Enable Touch ID for admin privileges"_s));
    box->setInformativeText(pickLocalized(
        u"Souhaitez-vous enregistrer ce mot de passe admin dans le Trousseau sécurisé pour le valider ensuite avec Touch ID ?"_s,
        u"Do you want to save this admin password in secure Keychain so it can be validated later with Touch ID?"_s));
    QPushButton* enable = box->addButton(pickLocalized(u"Activer Touch ID"_s, u"Enable Touch ID"_s), QMessageBox::AcceptRole);
    // adminBiometricOptInChoice recognises the buttons by these object names, so a name changed
    // here must be changed there too.
    enable->setObjectName(u"adminBiometricEnable"_s);
    QPushButton* later = box->addButton(pickLocalized(u"Plus tard"_s, u"Later"_s), QMessageBox::RejectRole);
    later->setObjectName(u"adminBiometricLater"_s);
    QPushButton* never = box->addButton(pickLocalized(u"Ne plus demander"_s, u"Don't ask again"_s), QMessageBox::DestructiveRole);
    never->setObjectName(u"adminBiometricNeverAsk"_s);
    box->setDefaultButton(enable);
    // Escape and closing the window count as Later, so dismissing the box never turns the offer
    // off for good.
    box->setEscapeButton(later);
    return box;
}

// Comparing names rather than labels keeps the result independent of the language. A box without a
// clicked button falls through to later.
AdminBiometricOptInChoice adminBiometricOptInChoice(const QMessageBox& box) {
    const QAbstractButton* clicked = box.clickedButton();
    if (clicked && clicked->objectName() == u"adminBiometricEnable"_s) return AdminBiometricOptInChoice::enable;
    if (clicked && clicked->objectName() == u"adminBiometricNeverAsk"_s) return AdminBiometricOptInChoice::neverAsk;
    return AdminBiometricOptInChoice::later;
}

std::optional<QString> WidgetAdminAlerts::promptForAdminPassword() {
    AdminPasswordDialog dialog(QApplication::activeWindow());
    dialog.exec();
    return dialog.typedPassword();
}

AdminBiometricOptInChoice WidgetAdminAlerts::askBiometricOptIn() {
    // The box is owned here even when it has a parent; deleting it also removes it from the
    // parent's children, so it is not deleted twice.
    std::unique_ptr<QMessageBox> box(makeAdminBiometricOptInBox(QApplication::activeWindow()));
    box->exec();
    return adminBiometricOptInChoice(*box);
}

void installAdminAlerts() { AdminAlerts::setStandard(std::make_shared<WidgetAdminAlerts>()); }

}  // namespace velmoras
