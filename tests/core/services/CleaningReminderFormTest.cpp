/*
 * Checks the form that sits between the cleaning reminder controls and CleaningScheduler. The
 * static helpers for texts and limits are tested directly. The other tests drive a form on a real
 * scheduler with a fake desktop and a manual clock, then read the result from the scheduler, from
 * SettingsStore::standard() or from the form. An edit passes through the form's limits to the
 * scheduler and is stored, and the form derives its rows, chips and texts from the current state.
 */
#include "Velmoras/core/services/CleaningReminderForm.h"
#include "Velmoras/core/services/ServiceDefaultsKeys.h"
#include "Velmoras/platform/DesktopNotifications.h"
#include "Velmoras/platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
using namespace velmoras;
using Frequency = CleaningScheduler::Frequency;

namespace {

// The status texts are those for enabled reminders. The disabled ones do not vary with the
// frequency, so the test body holds them as literals.
struct FrequencyTextCase {
    const char* name;
    Frequency frequency;
    QString chipFr, chipEn, statusFr, statusEn;
};

class ReminderFrequencyTextTest : public testing::TestWithParam<FrequencyTextCase> {};

// The last argument selects French when true, and the first argument of statusText says whether
// reminders are on. When they are off, the frequency has no effect on the text.
TEST_P(ReminderFrequencyTextTest, ChipAndStatusTextsInBothLanguages) {
    const auto& c = GetParam();
    EXPECT_EQ(CleaningReminderForm::chipText(c.frequency, true), c.chipFr);
    EXPECT_EQ(CleaningReminderForm::chipText(c.frequency, false), c.chipEn);
    EXPECT_EQ(CleaningReminderForm::statusText(true, c.frequency, true), c.statusFr);
    EXPECT_EQ(CleaningReminderForm::statusText(true, c.frequency, false), c.statusEn);
    EXPECT_EQ(CleaningReminderForm::statusText(false, c.frequency, true), u"Activer les rappels"_s);
    EXPECT_EQ(CleaningReminderForm::statusText(false, c.frequency, false), u"Enable reminders"_s);
}

// These functions receive the frequency but no interval, so the custom status shows an ellipsis in
// place of a number of days.
INSTANTIATE_TEST_SUITE_P(
    Frequencies, ReminderFrequencyTextTest,
    testing::Values(
        FrequencyTextCase{"hourly", Frequency::hourly, u"Toutes les heures"_s, u"Every hour"_s, u"Rappels 1h activés"_s, u"Reminders on (1h)"_s},
        FrequencyTextCase{"daily", Frequency::daily, u"Quotidien"_s, u"Daily"_s, u"Rappels 1j activés"_s, u"Reminders on (1d)"_s},
        // Fifteen days in French, fourteen in English.
        FrequencyTextCase{"biweekly", Frequency::biweekly, u"Tous les 15 jours"_s, u"Every 2 weeks"_s, u"Rappels 15j activés"_s, u"Reminders on (14d)"_s},
        FrequencyTextCase{"weekly", Frequency::weekly, u"Hebdomadaire"_s, u"Weekly"_s, u"Rappels 7j activés"_s, u"Reminders on (7d)"_s},
        FrequencyTextCase{"monthly", Frequency::monthly, u"Mensuel"_s, u"Monthly"_s, u"Rappels 1m activés"_s, u"Reminders on (1m)"_s},
        FrequencyTextCase{"custom", Frequency::custom, u"Personnalisé"_s, u"Custom"_s, u"Rappels … activés"_s, u"Reminders on (…)"_s}),
    [](const auto& info) { return std::string(info.param.name); });

// The bounds are inclusive: 1 to 365 days, 0 to 23 hours and 0 to 59 minutes. Values outside move
// to the nearest bound and do not wrap, so hour 24 becomes 23 and not 0.
TEST(ReminderFormRules, ClampsAndTimeText) {
    EXPECT_EQ(CleaningReminderForm::clampIntervalDays(0), 1);
    EXPECT_EQ(CleaningReminderForm::clampIntervalDays(366), 365);
    // Even the lowest 64-bit value must come out as 1.
    EXPECT_EQ(CleaningReminderForm::clampIntervalDays(std::numeric_limits<qint64>::min()), 1);
    EXPECT_EQ(CleaningReminderForm::clampHour(-1), 0);
    EXPECT_EQ(CleaningReminderForm::clampHour(24), 23);
    EXPECT_EQ(CleaningReminderForm::clampMinute(60), 59);
    EXPECT_EQ(CleaningReminderForm::clampMinute(-5), 0);
    // Hour and minute are both padded to two digits, so 9 and 5 give "09:05".
    EXPECT_EQ(CleaningReminderForm::timeText(9, 5), u"09:05"_s);
    EXPECT_EQ(CleaningReminderForm::timeText(23, 59), u"23:59"_s);
    EXPECT_EQ(CleaningReminderForm::intervalText(7, true), u"7 jour(s)"_s);
    EXPECT_EQ(CleaningReminderForm::intervalText(365, false), u"365 day(s)"_s);
}

// Members are built in declaration order and destroyed in reverse. The center needs the desktop
// and the clock, the scheduler needs the center, and the form needs the scheduler, so reordering
// these lines would use objects before they exist.
class CleaningReminderFormTest : public testing::Test {
protected:
    std::shared_ptr<FakeDesktopNotifications> desktop = std::make_shared<FakeDesktopNotifications>();
    ManualClock clock{QDateTime(QDate(2026, 3, 10), QTime(9, 30), Qt::UTC)};
    NotificationCenter center{desktop, clock};
    CleaningScheduler scheduler{center, clock};
    CleaningReminderForm form{scheduler};
};

TEST_F(CleaningReminderFormTest, OutOfRangeValuesReachTheSchedulerAsTheNearestBound) {
    form.setIntervalDays(400);
    EXPECT_EQ(scheduler.customIntervalDays(), 365);
    // The store holds the limited 365 and not the requested 400, so an invalid interval is not
    // what a later read finds.
    EXPECT_EQ(SettingsStore::standard().integerValue(cleanReminderCustomDaysDefaultsKey), 365);
    form.setIntervalDays(-3);
    EXPECT_EQ(scheduler.customIntervalDays(), 1);
    form.setHourValue(30);
    EXPECT_EQ(scheduler.hour(), 23);
    form.setMinuteValue(75);
    EXPECT_EQ(scheduler.minute(), 59);
    form.setMinuteValue(-1);
    EXPECT_EQ(scheduler.minute(), 0);
}

// A step argument is a direction for minutes, worth five each, whereas for days it moves by one.
TEST_F(CleaningReminderFormTest, SteppersStopAtTheirBoundsAndMinutesMoveByFive) {
    form.setIntervalDays(365);
    EXPECT_FALSE(form.canIncreaseInterval());
    form.stepIntervalDays(1);
    EXPECT_EQ(scheduler.customIntervalDays(), 365);
    form.stepIntervalDays(-1);
    EXPECT_EQ(scheduler.customIntervalDays(), 364);

    form.setMinuteValue(50);
    form.stepMinute(1);
    EXPECT_EQ(scheduler.minute(), 55);
    // 55 + 5 would be 60, so the step ends at the upper bound 59 instead of being refused or
    // wrapping to the next hour.
    form.stepMinute(1);
    EXPECT_EQ(scheduler.minute(), 59);
    EXPECT_FALSE(form.canIncreaseMinute());
    // Stepping back subtracts five from 59 and gives 54. The value does not return to 55, because
    // steps are not aligned to multiples of five.
    form.stepMinute(-1);
    EXPECT_EQ(scheduler.minute(), 54);

    form.setHourValue(9);
    form.setMinuteValue(5);
    EXPECT_EQ(form.timeText(), u"09:05"_s);
    form.setHourValue(0);
    EXPECT_FALSE(form.canDecreaseHour());
    // Hour 0 is a stop, and stepping down does not wrap to 23.
    form.stepHour(-1);
    EXPECT_EQ(scheduler.hour(), 0);
}

TEST_F(CleaningReminderFormTest, RowsFollowTheFrequencyAndChipsMarkTheCurrentOne) {
    // An hourly reminder needs neither a time of day nor an interval, while a custom one needs
    // both.
    form.selectFrequency(u"hourly"_s);
    EXPECT_FALSE(form.showsTimeRow());
    EXPECT_FALSE(form.showsIntervalRow());
    form.selectFrequency(u"custom"_s);
    EXPECT_TRUE(form.showsTimeRow());
    EXPECT_TRUE(form.showsIntervalRow());
    form.selectFrequency(u"fortnightly"_s);  // unknown: nothing changes
    EXPECT_EQ(scheduler.frequency(), Frequency::custom);

    // Chips come as two rows of three maps, each with a frequency name and a selected flag.
    // Flattening them row by row checks the display order, which puts weekly before biweekly.
    const QVariantList rows = form.chipRows();
    ASSERT_EQ(rows.size(), 2);
    QStringList order;
    QString selected;
    for (const QVariant& row : rows) {
        const QVariantList chips = row.toList();
        EXPECT_EQ(chips.size(), 3);
        for (const QVariant& chip : chips) {
            const QVariantMap map = chip.toMap();
            order.append(map.value(u"frequency"_s).toString());
            if (map.value(u"selected"_s).toBool()) selected = map.value(u"frequency"_s).toString();
        }
    }
    EXPECT_EQ(order, (QStringList{u"hourly"_s, u"daily"_s, u"weekly"_s, u"biweekly"_s, u"monthly"_s, u"custom"_s}));
    EXPECT_EQ(selected, u"custom"_s);
}

TEST_F(CleaningReminderFormTest, ChoosingTheCurrentChipStoresItAgain) {
    form.selectFrequency(u"weekly"_s);
    int frequencyChanges = 0;
    // The connection is made after the first selection, so the counter sees just the repeated one.
    QObject::connect(&scheduler, &CleaningScheduler::frequencyChanged, [&] { ++frequencyChanges; });
    // Removing the key first proves that the second selection writes it. Otherwise the value left
    // by the first would satisfy the last check.
    SettingsStore::standard().remove(cleanReminderFrequencyDefaultsKey);
    form.selectFrequency(u"weekly"_s);
    // The signal is sent although the frequency is the same, so an early return on equal values
    // would break this test.
    EXPECT_EQ(frequencyChanges, 1);
    EXPECT_EQ(SettingsStore::standard().stringValue(cleanReminderFrequencyDefaultsKey).value_or(QString()), u"weekly"_s);
}

TEST_F(CleaningReminderFormTest, EveryEditOfTheMessageIsStoredAndTheLanguageSwitchesTexts) {
    // Two edits in a row imitate typing, and the store must end with the later text.
    form.setMessage(u"N"_s);
    form.setMessage(u"No"_s);
    EXPECT_EQ(SettingsStore::standard().stringValue(cleanReminderMessageDefaultsKey).value_or(QString()), u"No"_s);
    // An empty message is accepted and clears the custom text in the scheduler.
    form.setMessage(QString());
    EXPECT_TRUE(scheduler.customMessage().isEmpty());

    form.setReminderEnabled(true);
    // Biweekly is chosen because its number differs between languages, 15 days in French and 14 in
    // English, so a text left in the old language would show.
    form.selectFrequency(u"biweekly"_s);
    int formChanges = 0;
    // Connecting after the reminder is enabled and the frequency chosen leaves the language switch
    // as the one change counted.
    QObject::connect(&form, &CleaningReminderForm::formChanged, [&] { ++formChanges; });
    form.setFrench(true);
    EXPECT_EQ(formChanges, 1);
    EXPECT_EQ(form.statusText(), u"Rappels 15j activés"_s);
    EXPECT_EQ(form.title(), u"Rappels de nettoyage"_s);
    form.setFrench(false);
    EXPECT_EQ(form.statusText(), u"Reminders on (14d)"_s);
    EXPECT_EQ(form.disabledHint(), u"Enable the toggle to configure reminders."_s);
}

}  // namespace
