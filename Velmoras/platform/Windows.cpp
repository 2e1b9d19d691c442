/*
 * Lists the application's top-level windows as plain records and hides one of them by id. A
 * listing turns each QWindow into a record with a level worked out from its flags, and orderOut()
 * later finds the window again by the pointer value kept as id. The two static setters leave
 * dynamic properties on a window, and the next listing reads them back, so no separate registry is
 * kept.
 */
#include "Velmoras/platform/Windows.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QVariant>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace velmoras {

namespace {

const char* const menuBarExtraProperty = "velmorasMenuBarExtra";
const char* const frameKeyProperty = "velmorasFrameDefaultsKey";

class ApplicationWindows final : public Windows {
public:
    QList<Window> windows() const override {
        QList<Window> list;
        // The cast also fails when no application object exists, so a console run gets an empty
        // list.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return list;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            Window entry;
            entry.id = reinterpret_cast<quintptr>(window);
            // A window that was never marked has no such property; it reads as false and the class
            // name is used.
            entry.typeName = window->property(menuBarExtraProperty).toBool()
                                 ? u"MenuBarExtraWindow"_s
                                 : QString::fromLatin1(window->metaObject()->className());
            const Qt::WindowFlags flags = window->flags();
            const Qt::WindowType type = window->type();
            // Pop-ups and tooltips are tested first: a tooltip that also stays on top gets 101,
            // not 3.
            if (type == Qt::Popup || type == Qt::ToolTip)
                entry.level = 101;
            else if (flags.testFlag(Qt::WindowStaysOnTopHint))
                entry.level = 3;
            entry.nonActivatingPanel = flags.testFlag(Qt::WindowDoesNotAcceptFocus);
            entry.visible = window->isVisible();
            entry.miniaturized = window->windowStates().testFlag(Qt::WindowMinimized);
            entry.frameDefaultsKey = window->property(frameKeyProperty).toString();
            list.append(entry);
        }
        return list;
    }

    void orderOut(quintptr id) override {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
        // The id is only compared with the windows that exist now and never turned back into a
        // pointer.
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (reinterpret_cast<quintptr>(window) == id) window->hide();
    }

    // The windows are already ordered out; nothing else shows the application here.
    void hideApplication() override {}
};

}  // namespace

std::shared_ptr<Windows> Windows::application() { return std::make_shared<ApplicationWindows>(); }

void Windows::markMenuBarExtra(QWindow* window) {
    if (window) window->setProperty(menuBarExtraProperty, true);
}

void Windows::setFrameDefaultsKey(QWindow* window, const QString& key) {
    if (window) window->setProperty(frameKeyProperty, key);
}

}  // namespace velmoras
