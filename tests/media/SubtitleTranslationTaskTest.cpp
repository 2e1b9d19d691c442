/*
 * Checks how a translation batch travels from the media model to a translation service and back.
 * Queuing a batch raises the model's trigger, the task answers with a configuration for the target
 * language, and the service runs once events are processed. Its outcome returns through the
 * callback given with the batch. The tests therefore queue, let the event loop turn, and then read
 * the collected results and the service's recorded calls.
 */
#include "tests/support/QmlTestHelper.h"

#include "Velmoras/media/MediaStudioModel.h"
#include "Velmoras/media/SubtitleTranslationTask.h"

#include <gtest/gtest.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

// Answers every batch with its texts upper-cased, or with a failure; records the calls.
class FakeTranslationService final : public TranslationService {
public:
    bool fail = false;
    QList<QPair<QStringList, QString>> calls;
    // The call is recorded before the outcome is chosen, so failed requests count too. The answer
    // comes back inside the call itself, which means the task must cope with a service that
    // finishes at once.
    void translate(const QStringList& sources, const QString& target, Done done) override {
        calls.append({sources, target});
        if (fail) {
            done(TranslationOutcome::failure(u"échec"_s, u"failed"_s));
            return;
        }
        QStringList out;
        for (const QString& s : sources) out.append(s.toUpper());
        done(TranslationOutcome::success(out));
    }
};

// The task is declared after the model and the service, so it is destroyed before them and the
// pointers SetUp gives it stay valid for its whole life.
class SubtitleTranslationTaskTest : public ::testing::Test {
protected:
    MediaStudioModel model{FeatureContext{}};
    FakeTranslationService service;
    SubtitleTranslationTask task;
    QList<MediaStudioModel::TranslationResult> results;

    void SetUp() override {
        task.setService(&service);
        task.setModel(&model);
    }
    // Each completion appends one result, so the size of results shows a batch that was finished
    // twice or not at all.
    void queue(const QStringList& texts, const QString& target) {
        model.queueTranslation(texts, target, [this](const MediaStudioModel::TranslationResult& r) { results.append(r); });
    }
};

TEST_F(SubtitleTranslationTaskTest, ARiseWithABatchCompletesOnceInOrder) {
    queue({u"bonjour"_s, u""_s, u"merci"_s}, u"en"_s);
    // The configuration is there right after queuing, before any event has run.
    EXPECT_EQ(task.configuration(), std::optional<QString>(u"en"_s));
    QmlTestHelper::processEvents(20);
    ASSERT_EQ(results.size(), 1);
    EXPECT_TRUE(results.first().ok);
    // One text per request, empty texts kept.
    EXPECT_EQ(results.first().texts, (QStringList{u"BONJOUR"_s, u""_s, u"MERCI"_s}));
    // Both must be cleared at the end; otherwise the next batch for "en" would look like no
    // change.
    EXPECT_FALSE(task.configuration().has_value());
    EXPECT_FALSE(model.mediaTranslationTrigger());
    ASSERT_EQ(service.calls.size(), 1);
    EXPECT_EQ(service.calls.first().second, u"en"_s);

    // A second run for the same language translates again.
    queue({u"oui"_s}, u"en"_s);
    QmlTestHelper::processEvents(20);
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results.last().texts, QStringList{u"OUI"_s});
}

TEST_F(SubtitleTranslationTaskTest, FailureResumesWithTheErrorAndTheSystemHasNoTranslation) {
    service.fail = true;
    queue({u"bonjour"_s}, u"de"_s);
    QmlTestHelper::processEvents(20);
    ASSERT_EQ(results.size(), 1);
    EXPECT_FALSE(results.first().ok);
    // The failure carries two texts, and the second is the one that reaches the result.
    EXPECT_EQ(results.first().error, u"failed"_s);

    // This system's own service always fails, so the subtitle job takes its fallback.
    task.setService(nullptr);
    // With no service set, the batch must still be completed, with an error, or the job waiting
    // for it would hang.
    queue({u"bonjour"_s}, u"de"_s);
    QmlTestHelper::processEvents(20);
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results.last().error, u"Translation is not available on this system."_s);
}

TEST_F(SubtitleTranslationTaskTest, AFallOrARiseWithoutABatchStartsNothing) {
    // Up and down again before the event loop turns, with nothing queued.
    model.setMediaTranslationTrigger(true);
    model.setMediaTranslationTrigger(false);
    QmlTestHelper::processEvents(20);
    EXPECT_TRUE(service.calls.isEmpty());
    EXPECT_FALSE(task.configuration().has_value());
    // The trigger rose with no batch queued: the run ends quietly and the trigger stays up.
    model.setMediaTranslationTrigger(true);
    QmlTestHelper::processEvents(20);
    EXPECT_TRUE(service.calls.isEmpty());
    // A completed batch lowers the trigger; here there was none to complete.
    EXPECT_TRUE(model.mediaTranslationTrigger());
    EXPECT_FALSE(task.configuration().has_value());
    // Nothing waits: completing does nothing.
    model.completeTranslation({u"x"_s});
    EXPECT_TRUE(results.isEmpty());
}

}  // namespace
