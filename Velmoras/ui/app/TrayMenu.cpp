/*
 * Builds the tray icon's two-entry menu, forwards its clicks to the callbacks given at
 * construction and rewrites both labels whenever the application language changes.
 */
#include "Velmoras/ui/app/TrayMenu.h"

#include "Velmoras/app/LanguageState.h"
#include "Velmoras/model/Localized.h"

#include <QMenu>

using namespace Qt::StringLiterals;

namespace velmoras {

TrayMenu::TrayMenu(LanguageState* language, std::function<void()> open, std::function<void()> quit, QObject* parent)
    : QObject(parent), language_(language), menu_(new QMenu()) {
    // The actions start without text; both must exist before retitle runs, because it writes to
    // them unchecked. An empty callback makes the entry do nothing.
    open_ = menu_->addAction(QString(), this, [open = std::move(open)] { if (open) open(); });
    menu_->addSeparator();
    quit_ = menu_->addAction(QString(), this, [quit = std::move(quit)] { if (quit) quit(); });
    retitle();
    if (language_) connect(language_, &LanguageState::appLanguageChanged, this, &TrayMenu::retitle);
}

// The menu has no parent widget: it goes with this object.
TrayMenu::~TrayMenu() { delete menu_; }

void TrayMenu::retitle() {
    // Without a language state, pickLocalized chooses between the two texts.
    const auto text = [this](const QString& french, const QString& english) {
        return language_ ? language_->text(french, english) : pickLocalized(french, english);
    };
    open_->setText(text(u"Ouvrir Velmoras"_s, u"Open Velmoras"_s));
    quit_->setText(text(u"Quitter Velmoras"_s, u"Quit Velmoras"_s));
}

}  // namespace velmoras
