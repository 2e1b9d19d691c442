#pragma once

// The vault tab drawn offscreen over a screen state, as the main window draws it, for the QML
// tests: load it, read what it shows, save a screenshot (with VELMORAS_SHOTS_DIR set).
#include "Velmoras/vault/screen/DocumentProtectionScreen.h"
#include "tests/support/QmlTestHelper.h"

#include <QDir>
#include <QQuickWindow>
#include <QString>

#include <memory>

namespace velmoras::vaulttest {

struct VaultTabView {
    // Draws the tab over `screen`; false when it did not load.
    bool load(DocumentProtectionScreen& screen) {
        qml.setContextObject(QStringLiteral("vaultScreen"), &screen);
        root = qml.createFromSource(R"(
import QtQuick
import Velmoras.Kit
import Velmoras.Vault
DarkWindow {
    width: 1100; height: 760
    visible: true
    color: Theme.rootBackgroundTop
    DocumentProtectionTab { anchors.fill: parent; screen: vaultScreen }
}
)");
        window = qobject_cast<QQuickWindow*>(root.get());
        return window != nullptr;
    }
    QString textOf(const QString& name) const { return test::textOfObject(root.get(), name); }
    // Saved as vault-<state>-fr.png or -en.png.
    void shot(const QString& state, bool french) const {
        const QString dir = qEnvironmentVariable("VELMORAS_SHOTS_DIR");
        if (dir.isEmpty() || !window) return;
        QDir().mkpath(dir);
        window->grabWindow().save(dir + QStringLiteral("/vault-") + state + (french ? QStringLiteral("-fr.png") : QStringLiteral("-en.png")));
    }

    test::QmlTestHelper qml;
    std::unique_ptr<QObject> root;
    QQuickWindow* window = nullptr;
};

}  // namespace velmoras::vaulttest
