/*
 * Checks SecretClipboard against the application's real QClipboard, so a QGuiApplication must
 * exist before these tests run. Each test hands it a scheduling callback that only records the
 * clean-up, copies some text, then runs the recorded work by hand. No test waits out the minute,
 * and the clipboard can change between copy and clean-up.
 */
#include "Velmoras/platform/SecretClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace velmoras;
using namespace Qt::StringLiterals;

namespace {

// Keeps the scheduled clean-ups so the test runs them when it wants.
struct ManualSchedule {
    std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> pending;
    SecretClipboard::Schedule schedule() {
        // The lambda captures this, so the ManualSchedule must stay in place and outlive its use;
        // the tests declare it before the SecretClipboard.
        return [this](std::chrono::milliseconds delay, std::function<void()> work) { pending.emplace_back(delay, std::move(work)); };
    }
};

}  // namespace

TEST(SecretClipboardTest, CopiesTheTrimmedKeyMarkedSecretAndClearsItAfterAMinute) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    ManualSchedule timer;
    SecretClipboard secret(timer.schedule());
    secret.copyTrimmedText(u"  AAAAA-BBBBB \n"_s);
    EXPECT_EQ(clipboard->text(), u"AAAAA-BBBBB"_s);
    const QMimeData* data = clipboard->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data(SecretClipboard::passwordManagerHintType), QByteArray("secret"));
    ASSERT_EQ(timer.pending.size(), 1u);
    EXPECT_EQ(timer.pending[0].first, std::chrono::milliseconds(60000));
    timer.pending[0].second();
    EXPECT_TRUE(clipboard->text().isEmpty());
}

TEST(SecretClipboardTest, LeavesWhatTheUserCopiedSinceAndIgnoresBlankText) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    ManualSchedule timer;
    SecretClipboard secret(timer.schedule());
    clipboard->setText(u"before"_s);
    secret.copyTrimmedText(u" \n\t"_s);
    EXPECT_EQ(clipboard->text(), u"before"_s);
    EXPECT_TRUE(timer.pending.empty());

    secret.copyTrimmedText(u"KEY"_s);
    clipboard->setText(u"the user's own text"_s);
    // The clipboard no longer holds KEY here, so running the clean-up must not clear it.
    timer.pending.back().second();
    EXPECT_EQ(clipboard->text(), u"the user's own text"_s);
}
