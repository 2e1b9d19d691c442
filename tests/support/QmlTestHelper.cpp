/*
 * Runs a QML engine for a test and gathers what goes wrong in it. Warnings come in two ways, from
 * the engine's own signal and from a Qt message handler installed while the helper lives, and both
 * end in one list. The create functions all go through finish(), which loads, creates and lets
 * events run. What is still in the list when the helper is destroyed fails the test. The free
 * functions look up objects in the created tree by name.
 */
#include "tests/support/QmlTestHelper.h"

#include "Velmoras/kit/QmlEngineSetup.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlError>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace velmoras::test {

namespace {
// Qt takes a plain function as message handler, so the static handler finds its helper here. It
// holds one at a time, the last constructed.
QmlTestHelper* activeHelper = nullptr;
}

QmlTestHelper::QmlTestHelper() : engine_(std::make_unique<QQmlEngine>()) {
    configureQmlEngine(*engine_);
    // The warnings signal brings these to the list, so they need not be printed too.
    engine_->setOutputWarningsToStandardError(false);
    QObject::connect(engine_.get(), &QQmlEngine::warnings, [this](const QList<QQmlError>& list) {
        for (const QQmlError& e : list) recordWarning(e.toString());
    });
    activeHelper = this;
    previousHandler_ = qInstallMessageHandler(&QmlTestHelper::messageHandler);
}

QmlTestHelper::~QmlTestHelper() {
    // The engine goes first, while the handler is still installed, so warnings from its
    // destruction are recorded before the list is checked.
    engine_.reset();
    qInstallMessageHandler(previousHandler_);
    activeHelper = nullptr;
    if (!warnings_.isEmpty()) ADD_FAILURE() << "QML warnings:\n" << warnings_.join(u'\n').toStdString();
}

void QmlTestHelper::messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QByteArray category = context.category ? QByteArray(context.category) : QByteArray();
    const bool fromQml = category.startsWith("qml") || category.startsWith("js") ||
                         (context.file && QByteArray(context.file).contains(".qml")) || message.contains(u".qml:") ||
                         // A connection Qt could not make is a fault of the screen being tested.
                         category == "qt.core.qobject.connect";
    // Debug and info messages from QML are not faults and go on to the former handler, as do
    // messages from elsewhere.
    if (activeHelper && fromQml && type != QtDebugMsg && type != QtInfoMsg) {
        activeHelper->recordWarning(message);
        return;
    }
    if (activeHelper && activeHelper->previousHandler_) {
        activeHelper->previousHandler_(type, context, message);
        return;
    }
    qt_message_output(type, context, message);
}

void QmlTestHelper::recordWarning(const QString& text) { warnings_.append(text); }

QStringList QmlTestHelper::takeWarnings() {
    QStringList out;
    out.swap(warnings_);
    return out;
}

void QmlTestHelper::expectNoWarnings() {
    const QStringList list = takeWarnings();
    EXPECT_TRUE(list.isEmpty()) << "QML warnings:\n" << list.join(u'\n').toStdString();
}

void QmlTestHelper::setContextObject(const QString& name, QObject* object) {
    engine_->rootContext()->setContextProperty(name, object);
}

void QmlTestHelper::setContextValue(const QString& name, const QVariant& value) {
    engine_->rootContext()->setContextProperty(name, value);
}

std::unique_ptr<QObject> QmlTestHelper::finish(QQmlComponent& component, const QVariantMap& initialProperties) {
    // A component still loading after five seconds is not in error yet; creating it then gives
    // null and fails below.
    if (component.isLoading()) {
        QDeadlineTimer deadline(5000);
        while (component.isLoading() && !deadline.hasExpired()) processEvents(10);
    }
    if (component.isError()) {
        for (const QQmlError& e : component.errors()) recordWarning(e.toString());
        ADD_FAILURE() << "QML component failed to load:\n" << component.errorString().toStdString();
        return nullptr;
    }
    std::unique_ptr<QObject> object(component.createWithInitialProperties(initialProperties));
    if (!object) {
        for (const QQmlError& e : component.errors()) recordWarning(e.toString());
        ADD_FAILURE() << "QML component failed to create:\n" << component.errorString().toStdString();
        return nullptr;
    }
    processEvents();
    return object;
}

std::unique_ptr<QObject> QmlTestHelper::create(const QUrl& url, const QVariantMap& initialProperties) {
    QQmlComponent component(engine_.get(), url);
    return finish(component, initialProperties);
}

std::unique_ptr<QObject> QmlTestHelper::createFromModule(const QString& uri, const QString& typeName,
                                                         const QVariantMap& initialProperties) {
    const QByteArray source = "import " + uri.toUtf8() + "\n" + typeName.toUtf8() + " {}\n";
    return createFromSource(source, initialProperties);
}

std::unique_ptr<QObject> QmlTestHelper::createFromSource(const QByteArray& qml, const QVariantMap& initialProperties) {
    QQmlComponent component(engine_.get());
    // The URL ends in .qml and is the name under which errors in the inline text are reported.
    component.setData(qml, QUrl(QStringLiteral("qrc:/velmoras-test/Inline.qml")));
    return finish(component, initialProperties);
}

void QmlTestHelper::processEvents(int ms) {
    // processEvents() alone leaves objects waiting for deleteLater() when no event loop is
    // running, so their deletion is sent first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (ms <= 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    QDeadlineTimer deadline(ms);
    // Goes on until the time is up, even when no event is waiting.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (!deadline.hasExpired());
}

QObject* findByObjectName(QObject* root, const QString& objectName) {
    if (!root) return nullptr;
    if (root->objectName() == objectName) return root;
    if (QObject* found = root->findChild<QObject*>(objectName)) return found;
    // Visual children need not be QObject children of the item they are shown in, so findChild()
    // can miss them. The contentItem is searched first, then the visual children. The check
    // against root keeps the recursion from starting over on the same object.
    QList<QQuickItem*> items;
    if (auto* item = qobject_cast<QQuickItem*>(root)) items = item->childItems();
    if (QObject* content = root->property("contentItem").value<QObject*>(); content && content != root) {
        if (QObject* f = findByObjectName(content, objectName)) return f;
    }
    for (QQuickItem* child : items)
        if (QObject* f = findByObjectName(child, objectName)) return f;
    return nullptr;
}

QString textOfObject(QObject* root, const QString& objectName) {
    QObject* object = findByObjectName(root, objectName);
    return object ? object->property("text").toString() : QStringLiteral("<missing %1>").arg(objectName);
}

bool isObjectShown(QObject* root, const QString& objectName) {
    auto* item = qobject_cast<QQuickItem*>(findByObjectName(root, objectName));
    // isVisible() is false as well when a parent is hidden.
    return item && item->isVisible();
}

bool isObjectEnabled(QObject* root, const QString& objectName) {
    QObject* object = findByObjectName(root, objectName);
    return object && object->property("enabled").toBool();
}

}  // namespace velmoras::test
