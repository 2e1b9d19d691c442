/*
 * Drives a feature model through a context the test builds itself: lambdas supply the journal and
 * the language, and a local pool runs the jobs. A semaphore keeps the first job busy so that a
 * second start is refused while the slot is taken. Deferred work is told apart by when the event
 * loop runs: after the model is gone, or while it still lives.
 */
#include "Velmoras/core/feature/FeatureModel.h"
#include "Velmoras/core/jobs/Job.h"

#include <QCoreApplication>
#include <QSemaphore>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velmoras {
namespace {

class SampleModel final : public FeatureModel {
public:
    using FeatureModel::FeatureModel;
    using FeatureModel::jobSlot;
    using FeatureModel::localized;
    using FeatureModel::spawnMainActorTask;
};

// The context is what a feature sees of the application: its journal, its language and its pool.
TEST(FeatureModelTest, ReadsTheInjectedLanguageAndJournalAndLogsARefusedSecondStart) {
    QStringList journal;
    QString language = u"fr"_s;
    JobPool pool(2);
    FeatureContext context;
    context.appendLog = [&journal](const QString& line, bool isError) { journal.append((isError ? u"! "_s : u""_s) + line); };
    context.languageCode = [&language] { return language; };
    context.jobPool = &pool;
    SampleModel model(context);

    EXPECT_EQ(model.localized(u"Bonjour"_s, u"Hello"_s), u"Bonjour"_s);
    // The context's lambda reads this variable by reference, so the same model answers in the new
    // language.
    language = u"en"_s;
    EXPECT_EQ(model.localized(u"Bonjour"_s, u"Hello"_s), u"Hello"_s);

    QSemaphore release;
    bool finished = false;
    ASSERT_TRUE(model.jobSlot().start([&release](JobContext&) -> JobResult<int> {
        release.acquire();
        return JobResult<int>::success(1);
    }, {.onFinished = [&finished](JobResult<int>) { finished = true; }}));
    EXPECT_FALSE(model.jobSlot().start([](JobContext&) -> JobResult<int> { return JobResult<int>::success(2); }));
    ASSERT_EQ(journal.size(), 1);
    EXPECT_TRUE(journal.constFirst().startsWith(u"! "_s));
    release.release();
    // The job and its callback hold references to these locals, so the slot must be idle before
    // they go out of scope.
    ASSERT_TRUE(model.jobSlot().waitForIdle(5000));
    EXPECT_TRUE(finished);
}

TEST(FeatureModelTest, DeferredWorkDoesNotRunAfterTheModelIsGone) {
    bool ran = false;
    {
        SampleModel model(FeatureContext{});
        model.spawnMainActorTask([&ran] { ran = true; });
    }
    // Work still queued for the dead model would run here.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
    SampleModel model(FeatureContext{});
    model.spawnMainActorTask([&ran] { ran = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace velmoras
