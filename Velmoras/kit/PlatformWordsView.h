#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velmoras {

// The platform words for the screens: whether texts name macOS things, and the shared labels
// that name the file manager.
class PlatformWordsView : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PlatformWords)
    QML_SINGLETON
    Q_PROPERTY(bool macOS READ macOS CONSTANT)

public:
    explicit PlatformWordsView(QObject* parent = nullptr) : QObject(parent) {}

    static bool macOS();
    // "Voir dans le Finder" / "Show in Finder" on macOS; the file manager elsewhere.
    Q_INVOKABLE static QString reveal(bool french);
    // The short label of the file manager's button: "Finder" on macOS.
    Q_INVOKABLE static QString fileManager(bool french);
    // The first text on macOS, the second elsewhere.
    Q_INVOKABLE static QString pick(const QString& macOS, const QString& here);
};

}  // namespace velmoras
