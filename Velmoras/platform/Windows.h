#pragma once

#include <QList>
#include <QString>

#include <memory>

class QWindow;

namespace velmoras {

// The application's top-level windows as the silent scans see them: which of them a user would
// take for a regular window, and hiding them without losing their stored frame.
class Windows {
public:
    // One top-level window. `id` names it for orderOut() while the list is in use.
    struct Window {
        quintptr id = 0;
        QString typeName;          // the window's class name
        int level = 0;             // 0 normal, 3 floating, 25 status bar, 101 pop-up menu
        bool nonActivatingPanel = false;
        bool visible = false;
        bool miniaturized = false;
        QString frameDefaultsKey;  // the settings key its frame is stored under; empty: none
    };

    // The level of the menu-bar extras and status items.
    static constexpr int statusBarLevel = 25;

    virtual ~Windows() = default;
    virtual QList<Window> windows() const = 0;
    virtual void orderOut(quintptr id) = 0;
    // Hides the application as a whole (its windows come back when it is brought forward).
    virtual void hideApplication() = 0;

    // The application's own windows (QGuiApplication's top-level windows).
    static std::shared_ptr<Windows> application();

    // Marks the tray pop-up (the menu-bar extra) by identity: its type name then reads as a
    // menu-bar extra's, so it is never counted nor hidden.
    static void markMenuBarExtra(QWindow* window);
    // The settings key a window's frame is stored under (the main window's frame keeper).
    static void setFrameDefaultsKey(QWindow* window, const QString& key);
};

}  // namespace velmoras
