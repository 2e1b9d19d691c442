#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <memory>

namespace velmoras::test {

// Loads QML components the way the application does and fails the running test on any QML
// warning or error (load errors, binding errors, console.warn/error, type errors at run time).
//
//     QmlTestHelper qml;
//     qml.setContextObject("vm", &viewModel);
//     auto root = qml.createFromModule("Velmoras.Ui", "Sidebar");
//     EXPECT_EQ(root->findChild<QObject*>("title")->property("text"), "Velmoras");
class QmlTestHelper final {
public:
    QmlTestHelper();
    ~QmlTestHelper();  // fails the test when a warning arrived since the last check

    QQmlEngine& engine() { return *engine_; }

    // Context objects and values visible to every component loaded afterwards.
    void setContextObject(const QString& name, QObject* object);
    void setContextValue(const QString& name, const QVariant& value);

    // Each returns the created root object, or null (and a test failure) when loading failed.
    // `initialProperties` are set before the component completes.
    std::unique_ptr<QObject> create(const QUrl& url, const QVariantMap& initialProperties = {});
    std::unique_ptr<QObject> createFromModule(const QString& uri, const QString& typeName,
                                              const QVariantMap& initialProperties = {});
    std::unique_ptr<QObject> createFromSource(const QByteArray& qml, const QVariantMap& initialProperties = {});

    // Runs pending events (bindings, deferred calls) for `ms` milliseconds at most.
    static void processEvents(int ms = 0);

    // Warnings seen so far; takeWarnings() clears them so an expected warning is not a failure.
    QStringList warnings() const { return warnings_; }
    QStringList takeWarnings();
    // Fails the test when any warning arrived; clears them.
    void expectNoWarnings();

private:
    std::unique_ptr<QObject> finish(class QQmlComponent& component, const QVariantMap& initialProperties);
    void recordWarning(const QString& text);
    static void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

    std::unique_ptr<QQmlEngine> engine_;
    QStringList warnings_;
    QtMessageHandler previousHandler_ = nullptr;
};

// Finds a descendant object by object name, through visual children as well (QQuickItem).
QObject* findByObjectName(QObject* root, const QString& objectName);

// What the tests read of a named descendant; a missing object reads as "<missing name>", hidden and disabled.
QString textOfObject(QObject* root, const QString& objectName);
bool isObjectShown(QObject* root, const QString& objectName);
bool isObjectEnabled(QObject* root, const QString& objectName);

}  // namespace velmoras::test
