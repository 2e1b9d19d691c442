/*
 * Checks the reminder scheduler at two levels: the static date computation, as a table of cases
 * with a fixed "now", and scheduler objects whose requests land in a NotificationCenter built on a
 * fake desktop and a manual clock. The fixture tests change a scheduler through its setters, then
 * read the outcome from the centre's pending requests and from the standard settings store.
 * Switching reminders on is awaited with waitUntil; after that, the effect of further setters is
 * read back at once. The clock starts at 2026-03-10 09:30 UTC, and the expected dates of the
 * fixture tests follow from it.
 */
#include "Velmoras/core/services/CleaningScheduler.h"
#include "Velmoras/core/services/ServiceDefaultsKeys.h"
#include "Velmoras/platform/PreferredLanguages.h"
#include "Velmoras/platform/SettingsStore.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmoras;
using Frequency = CleaningScheduler::Frequency;

namespace {

// UTC has no daylight-saving change, so a batch that runs from March into April keeps its time of
// day, and the expected values do not depend on the machine's time zone.
QDateTime at(int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC); }

struct DatesCase {
    const char* name;
    Frequency frequency;
    int hour;
    int minute;
    // Matters only to the custom frequency; the other cases pass 7 as a filler.
    int customDays;
    QDateTime now;
    // The batch length goes with the frequency: 48 hourly, 30 daily, 12 weekly, 8 biweekly, 6
    // monthly, 20 custom.
    int count;
    QList<QDateTime> first;  // the first dates of the batch, in order
    // Checked apart from `first`, so a step that drifts late in the batch shows up without listing
    // every date.
    QDateTime last;
};

class ReminderDatesTest : public testing::TestWithParam<DatesCase> {};

}  // namespace

TEST_P(ReminderDatesTest, ComputesTheBatch) {
    const DatesCase& c = GetParam();
    const QList<QDateTime> dates = CleaningScheduler::reminderDates(c.frequency, c.hour, c.minute, c.customDays, c.now);
    // Must stop the test on a mismatch: the lines below index into the list and call constLast,
    // which needs at least one element.
    ASSERT_EQ(dates.size(), c.count);
    for (int i = 0; i < c.first.size(); ++i) EXPECT_EQ(dates[i], c.first[i]) << "index " << i;
    EXPECT_EQ(dates.constLast(), c.last);
}

// A time later today opens the batch, so daily at 10:00 seen from 09:30 starts on 10 March and its
// 30th date is 29 days on, 8 April. A time equal to now counts as passed. A weekly time that has
// passed moves a full week, not to the next day. Hourly uses the minute alone: 14:20 with minute
// 15 gives 15:15. Monthly dates are clamped to the month's length but keep counting from the
// starting day, so 31 January gives 28 February and then 31 March, not 28 March.
INSTANTIATE_TEST_SUITE_P(
    Frequencies, ReminderDatesTest,
    testing::Values(
        DatesCase{"DailyLaterToday", Frequency::daily, 10, 0, 7, at(2026, 3, 10, 9, 30), 30, {at(2026, 3, 10, 10, 0)},
                  at(2026, 4, 8, 10, 0)},
        DatesCase{"DailyPassedToday", Frequency::daily, 10, 0, 7, at(2026, 3, 10, 11, 0), 30,
                  {at(2026, 3, 11, 10, 0), at(2026, 3, 12, 10, 0)}, at(2026, 4, 9, 10, 0)},
        DatesCase{"DailyExactlyNowStartsTomorrow", Frequency::daily, 10, 0, 7, at(2026, 3, 10, 10, 0), 30,
                  {at(2026, 3, 11, 10, 0)}, at(2026, 4, 9, 10, 0)},
        DatesCase{"HourlyIgnoresTheHour", Frequency::hourly, 3, 15, 7, at(2026, 3, 10, 14, 20), 48,
                  {at(2026, 3, 10, 15, 15), at(2026, 3, 10, 16, 15)}, at(2026, 3, 12, 14, 15)},
        DatesCase{"HourlyMinuteStillToCome", Frequency::hourly, 10, 45, 7, at(2026, 3, 10, 23, 20), 48,
                  {at(2026, 3, 10, 23, 45), at(2026, 3, 11, 0, 45)}, at(2026, 3, 12, 22, 45)},
        DatesCase{"WeeklyWednesdayAfterTheTime", Frequency::weekly, 10, 0, 7, at(2026, 12, 16, 11, 0), 12,
                  {at(2026, 12, 23, 10, 0), at(2026, 12, 30, 10, 0), at(2027, 1, 6, 10, 0)}, at(2027, 3, 10, 10, 0)},
        DatesCase{"BiweeklyToday", Frequency::biweekly, 18, 30, 7, at(2026, 1, 1, 8, 0), 8,
                  {at(2026, 1, 1, 18, 30), at(2026, 1, 15, 18, 30)}, at(2026, 4, 9, 18, 30)},
        DatesCase{"MonthlyFromThe31st", Frequency::monthly, 10, 0, 7, at(2027, 1, 31, 9, 0), 6,
                  {at(2027, 1, 31, 10, 0), at(2027, 2, 28, 10, 0), at(2027, 3, 31, 10, 0), at(2027, 4, 30, 10, 0),
                   at(2027, 5, 31, 10, 0)},
                  at(2027, 6, 30, 10, 0)},
        DatesCase{"MonthlyLeapFebruary", Frequency::monthly, 10, 0, 7, at(2028, 1, 31, 11, 0), 6,
                  {at(2028, 2, 29, 10, 0), at(2028, 3, 31, 10, 0)}, at(2028, 7, 31, 10, 0)},
        DatesCase{"CustomThreeDays", Frequency::custom, 22, 0, 3, at(2026, 5, 1, 21, 0), 20,
                  {at(2026, 5, 1, 22, 0), at(2026, 5, 4, 22, 0), at(2026, 5, 7, 22, 0)}, at(2026, 6, 27, 22, 0)},
        DatesCase{"CustomZeroMeansOneDay", Frequency::custom, 22, 0, 0, at(2026, 5, 1, 23, 0), 20,
                  {at(2026, 5, 2, 22, 0)}, at(2026, 5, 21, 22, 0)}),
    [](const testing::TestParamInfo<DatesCase>& info) { return std::string(info.param.name); });

TEST(ReminderDatesLimits, HugeCustomIntervalDoesNotOverflow) {
    // Index 2 already lies 4,294,967,294 days ahead, more than an int holds. A wrapped product
    // would place a date before its predecessor, which the loop below would catch.
    const auto dates = CleaningScheduler::reminderDates(Frequency::custom, 10, 0, std::numeric_limits<int>::max(),
                                                        at(2026, 1, 1, 9, 0));
    // The batch keeps its full length; entries past the date range are present but may be invalid.
    ASSERT_EQ(dates.size(), 20);
    EXPECT_EQ(dates[0], at(2026, 1, 1, 10, 0));
    // 2^31 days is about 5.9 million years: beyond what a date holds, those indexes are skipped.
    for (int i = 1; i < dates.size(); ++i) EXPECT_TRUE(!dates[i].isValid() || dates[i] > dates[i - 1]);
}

namespace {

class CleaningSchedulerTest : public testing::Test {
protected:
    std::shared_ptr<FakeDesktopNotifications> desktop = std::make_shared<FakeDesktopNotifications>();
    ManualClock clock{at(2026, 3, 10, 9, 30)};
    // Declared after the desktop and the clock because members are initialised in declaration
    // order and the centre is built from both.
    NotificationCenter center{desktop, clock};

    QStringList pendingIds() const {
        QStringList ids;
        for (const auto& r : center.pendingRequests()) ids.append(r.identifier);
        ids.sort();
        return ids;
    }
    // Both this list and pendingIds are sorted as text, which puts "...10" before "...2". The
    // order is not numeric, but it is the same on both sides, so the lists compare equal whatever
    // order the centre keeps.
    static QStringList reminderIds(int count) {
        QStringList ids;
        for (int i = 0; i < count; ++i) ids.append(u"velmora.cleanreminder."_s + QString::number(i));
        ids.sort();
        return ids;
    }
};

}  // namespace

// Needs a settings store without the reminder keys; the values checked are the fallbacks.
// Rescheduling while the switch is off must leave the centre empty.
TEST_F(CleaningSchedulerTest, FirstLaunchDefaultsScheduleNothing) {
    CleaningScheduler scheduler(center, clock);
    EXPECT_FALSE(scheduler.isEnabled());
    EXPECT_EQ(scheduler.frequency(), Frequency::weekly);
    EXPECT_EQ(scheduler.hour(), 10);
    EXPECT_EQ(scheduler.minute(), 0);
    EXPECT_EQ(scheduler.customIntervalDays(), 7);
    EXPECT_TRUE(scheduler.customMessage().isEmpty());
    scheduler.reschedule();
    EXPECT_TRUE(center.pendingRequests().isEmpty());
}

TEST_F(CleaningSchedulerTest, StoredValues) {
    SettingsStore& d = SettingsStore::standard();
    // Zero is a real hour, midnight, and must not be mistaken for "not set". Zero custom days is
    // no usable interval and falls back to 7.
    d.setInteger(cleanReminderHourDefaultsKey, 0);
    d.setInteger(cleanReminderCustomDaysDefaultsKey, 0);
    // A frequency name that is not recognised falls back to weekly.
    d.setString(cleanReminderFrequencyDefaultsKey, u"fortnightly"_s);
    d.setInteger(cleanReminderMinuteDefaultsKey, 45);
    CleaningScheduler scheduler(center, clock);
    EXPECT_EQ(scheduler.hour(), 0);
    EXPECT_EQ(scheduler.customIntervalDays(), 7);
    EXPECT_EQ(scheduler.frequency(), Frequency::weekly);
    EXPECT_EQ(scheduler.minute(), 45);

    d.setString(cleanReminderFrequencyDefaultsKey, u"monthly"_s);
    // A newly built scheduler picks up the value written after the first one was made.
    EXPECT_EQ(CleaningScheduler(center, clock).frequency(), Frequency::monthly);
}

TEST_F(CleaningSchedulerTest, EnablingSchedulesABatchAndSettersRebuildIt) {
    CleaningScheduler scheduler(center, clock);
    // Set before enabling, so the first batch is already the hourly one and the wait can look for
    // exactly 48 requests.
    scheduler.setFrequency(Frequency::hourly);
    scheduler.setIsEnabled(true);
    ASSERT_TRUE(test::waitUntil([&] { return center.pendingRequests().size() == 48; }));
    EXPECT_EQ(pendingIds(), reminderIds(48));
    EXPECT_TRUE(SettingsStore::standard().boolValue(cleanReminderEnabledDefaultsKey));

    scheduler.setFrequency(Frequency::monthly);
    // The new batch replaces the old: ids 0 to 5 remain, and 6 to 47 of the hourly batch must be
    // gone.
    EXPECT_EQ(pendingIds(), reminderIds(6));
    EXPECT_EQ(SettingsStore::standard().stringValue(cleanReminderFrequencyDefaultsKey), std::optional<QString>(u"monthly"_s));

    scheduler.setHour(8);  // passed today: the first reminder moves a month on
    EXPECT_EQ(center.pendingRequests().size(), 6);
    // Takes the minimum over all requests, so the check does not rely on the order in which the
    // centre lists them.
    QDateTime earliest = *center.pendingRequests().constFirst().triggerDate;
    for (const auto& r : center.pendingRequests()) earliest = std::min(earliest, *r.triggerDate);
    EXPECT_EQ(earliest, at(2026, 4, 10, 8, 0));
    EXPECT_EQ(SettingsStore::standard().integerValue(cleanReminderHourDefaultsKey), 8);
}

TEST_F(CleaningSchedulerTest, MessageAndDelivery) {
    CleaningScheduler scheduler(center, clock);
    scheduler.setFrequency(Frequency::daily);
    scheduler.setIsEnabled(true);
    ASSERT_TRUE(test::waitUntil([&] { return center.pendingRequests().size() == 30; }));
    EXPECT_EQ(center.pendingRequests().constFirst().content.title, u"Velmoras"_s);
    EXPECT_EQ(center.pendingRequests().constFirst().content.body,
              u"It's time to clean your computer to free up space and optimize performance."_s);

    // Only an empty message selects the default text; one made of spaces is kept as typed.
    scheduler.setCustomMessage(u"   "_s);
    EXPECT_EQ(center.pendingRequests().constFirst().content.body, u"   "_s);
    {
        ScopedPreferredLanguages french({u"fr-FR"_s});
        // The setter rebuilds the batch while French is in force, so the default text is worded in
        // the language of that moment.
        scheduler.setCustomMessage(QString());
        EXPECT_EQ(center.pendingRequests().constFirst().content.body,
                  u"Il est temps de faire un nettoyage de votre ordinateur pour libérer de l'espace et optimiser les performances."_s);
    }
    // Exactly the trigger time of the first reminder: a request is due at its time, not only after
    // it.
    clock.setNow(at(2026, 3, 10, 10, 0));
    center.deliverDueRequests();
    ASSERT_EQ(desktop->shown().size(), 1);
    EXPECT_EQ(desktop->shown()[0].notification.title, u"Velmoras"_s);
    EXPECT_EQ(center.pendingRequests().size(), 29);
    EXPECT_EQ(center.deliveredIdentifiers(), QStringList{u"velmora.cleanreminder.0"_s});

    // After a long suspend only the latest overdue reminder shows.
    clock.setNow(at(2026, 3, 14, 12, 0));
    // By 14 March 12:00 reminders 1 to 4 are overdue. All four leave the pending list, 29 down to
    // 25, but just one more notification is shown.
    center.deliverDueRequests();
    EXPECT_EQ(desktop->shown().size(), 2);
    EXPECT_EQ(center.pendingRequests().size(), 25);
    EXPECT_TRUE(center.deliveredIdentifiers().contains(u"velmora.cleanreminder.4"_s));
}

TEST_F(CleaningSchedulerTest, DisablingLeavesOtherNotificationsAlone) {
    center.add(NotificationRequest{u"scan.completed"_s, {u"t"_s, u"b"_s}, at(2026, 3, 11, 0, 0)});
    CleaningScheduler scheduler(center, clock);
    scheduler.setIsEnabled(true);
    // The foreign request plus the 12 of the default weekly frequency.
    ASSERT_TRUE(test::waitUntil([&] { return center.pendingRequests().size() == 13; }));
    scheduler.setIsEnabled(false);
    EXPECT_EQ(pendingIds(), QStringList{u"scan.completed"_s});
    EXPECT_FALSE(SettingsStore::standard().boolValue(cleanReminderEnabledDefaultsKey));

    scheduler.setMinute(30);  // stored, nothing scheduled while off
    EXPECT_EQ(pendingIds(), QStringList{u"scan.completed"_s});
    EXPECT_EQ(SettingsStore::standard().integerValue(cleanReminderMinuteDefaultsKey), 30);
}

TEST_F(CleaningSchedulerTest, RefusedPermissionTurnsTheSwitchBackOff) {
    desktop->setAvailable(false);
    int settingsOpened = 0;
    CleaningScheduler scheduler(center, clock);
    scheduler.setOpenNotificationSettingsHandler([&] { ++settingsOpened; });
    scheduler.setIsEnabled(true);
    // The refusal need not have arrived when setIsEnabled returns, hence the poll.
    ASSERT_TRUE(test::waitUntil([&] { return !scheduler.isEnabled(); }));
    EXPECT_EQ(settingsOpened, 1);
    // The stored switch goes back too, so a scheduler built later would not start enabled.
    EXPECT_FALSE(SettingsStore::standard().boolValue(cleanReminderEnabledDefaultsKey));
    EXPECT_TRUE(center.pendingRequests().isEmpty());
}
