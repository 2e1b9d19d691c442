#pragma once

#include "Velmoras/platform/Windows.h"

#include <QList>

namespace velmoras::test {

// A fixed list of windows; orderOut() hides one and is recorded, as is hiding the application.
class FakeWindows final : public Windows {
public:
    QList<Window> list;
    QList<quintptr> orderedOut;
    int applicationHidden = 0;

    QList<Window> windows() const override { return list; }
    void orderOut(quintptr id) override {
        orderedOut.append(id);
        for (Window& window : list)
            if (window.id == id) window.visible = false;
    }
    void hideApplication() override { ++applicationHidden; }

    static Window regular(quintptr id, bool visible = true) {
        Window window;
        window.id = id;
        window.typeName = QStringLiteral("QQuickWindowQmlImpl");
        window.visible = visible;
        return window;
    }
};

}  // namespace velmoras::test
