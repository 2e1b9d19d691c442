// The security confirmation alert as the user sees it: the model's texts, the phrase field and
// the two answers.
#include "tests/actions/CatalogRunnerTestSupport.h"
#include "tests/support/QmlTestHelper.h"

#include <QQuickItem>

using namespace Qt::StringLiterals;

namespace velmoras::test {
namespace {

class SecurityConfirmationAlertTest : public CatalogRunnerFixture {
protected:
    // The model must be set as context object before the source is created, because the alert's
    // catalog property reads catalogModel while loading. The caller owns the returned root, and
    // every item found in it dies with it.
    std::unique_ptr<QObject> load() {
        qml.setContextObject(u"catalogModel"_s, model.get());
        return qml.createFromSource(
            "import QtQuick\nimport Velmoras.Actions\n"
            "Window { width: 640; height: 480; visible: true\n"
            "  SecurityConfirmationAlert { objectName: \"alert\"; catalog: catalogModel } }\n");
    }
    // Reports a missing item but still returns null, as a fatal assertion cannot be used in a
    // function that returns a value. Callers that go on using the result assert it themselves.
    template <typename T = QObject>
    T* find(QObject* root, const char* name) {
        T* found = root->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QmlTestHelper qml;
};

TEST_F(SecurityConfirmationAlertTest, ShowsTheRequestAndHandsBackTheTypedPhrase) {
    auto root = load();
    ASSERT_TRUE(root);
    QObject* alert = find(root.get(), "alert");
    ASSERT_TRUE(alert);
    EXPECT_FALSE(alert->property("visible").toBool());

    // Optional, so that "no answer yet" can be told apart from the answer no. The callback writes
    // to it by reference, so it must outlive the request.
    std::optional<bool> answer;
    model->requestSecurityConfirmation(u"SIP"_s, u"csrutil disable"_s, [&answer](bool confirmed) { answer = confirmed; });
    // The checks of the field, its focus among them, make sense only once the alert reports itself
    // opened.
    ASSERT_TRUE(waitFor([alert] { return alert->property("opened").toBool(); }));
    QObject* field = find(root.get(), "securityAlertPhraseField");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->property("placeholderText").toString(), u"I CONFIRM"_s);
    EXPECT_EQ(field->property("width").toDouble(), 330);
    EXPECT_EQ(field->property("height").toDouble(), 24);
    EXPECT_TRUE(field->property("activeFocus").toBool());
    EXPECT_EQ(find(root.get(), "securityAlertContinue")->property("text").toString(), u"Continue"_s);
    EXPECT_TRUE(find(root.get(), "securityAlertInformativeText")->property("text").toString().contains(u"Command: csrutil disable"_s));

    // Return in the field is the default button.
    field->setProperty("text", u" i confirm "_s);
    // Emits the field's signal by name, as Return would; the answer is expected by the time the
    // call returns.
    QMetaObject::invokeMethod(field, "accepted");
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(*answer);
    EXPECT_FALSE(model->securityAlertVisible());

    // Cancel answers no, whatever the field holds.
    answer.reset();
    model->requestSecurityConfirmation(u"SIP"_s, u"csrutil disable"_s, [&answer](bool confirmed) { answer = confirmed; });
    ASSERT_TRUE(waitFor([alert] { return alert->property("opened").toBool(); }));
    // The text typed for the first request must not be carried over, or the second would open
    // already confirmed.
    EXPECT_TRUE(field->property("text").toString().isEmpty());
    field->setProperty("text", u"I CONFIRM"_s);
    QMetaObject::invokeMethod(find(root.get(), "securityAlertCancel"), "clicked");
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
}

}  // namespace
}  // namespace velmoras::test
