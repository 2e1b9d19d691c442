#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;

namespace velmoras {

class LanguageState;

// The tray icon's context menu: open the main window, quit. Its texts speak the application's
// language, as the main window and the tray panel do, and change with it at once.
class TrayMenu final : public QObject {
    Q_OBJECT

public:
    TrayMenu(LanguageState* language, std::function<void()> open, std::function<void()> quit, QObject* parent = nullptr);
    ~TrayMenu() override;

    QMenu* menu() const { return menu_; }
    QAction* openAction() const { return open_; }
    QAction* quitAction() const { return quit_; }

private:
    void retitle();

    QPointer<LanguageState> language_;
    QMenu* menu_;
    QAction* open_;
    QAction* quit_;
};

}  // namespace velmoras
