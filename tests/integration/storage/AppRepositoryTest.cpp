/*
 * Checks what AppRepository keeps in LocalSettings (migration status, end points, a clock pair,
 * reminders) and which reminder it finds due at a given time. The fixture builds repositories on a
 * fixed clock; those made within one test share the stored settings, so one can read what another
 * saved. Reminder text is stored unparsed by saveRemindersFromJson and becomes a list only through
 * loadReminders. getNextActiveReminderItem then just looks for a due item, while
 * getNextActiveReminder also postpones it and writes the list back. Several tests put values of
 * another type straight into the settings to pin down the fallbacks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/json/Json.h"
#include "platform/storage/LocalSettings.h"
#include "services/common/JSHelper.h"
#include "services/repository/AppRepository.h"
#include "services/repository/JSAppSettings.h"
#include "support/TestHome.h"

using platform::DateTime;
using platform::LocalSettings;
using platform::SettingValue;
using TessaryIPTV::JS::Common::JSHelper;
using TessaryIPTV::JS::Repository::AppRepository;
using TessaryIPTV::JS::Repository::JSAppSettings;
using TessaryIPTV::JS::Repository::ReminderItem;
using Text = std::optional<std::string>;

namespace {

// Time stands still and both readings are equal, so no time zone offset enters the results. A
// later moment is shown by building another repository with another clock.
class FixedClock final : public platform::IClock {
public:
    explicit FixedClock(DateTime utc) : _utc(utc) {}
    DateTime UtcNow() const override { return _utc; }
    DateTime Now() const override { return _utc; }

private:
    DateTime _utc;
};

// Monday 2027-01-04 10:00:00.
const DateTime Monday(2027, 1, 4, 10, 0, 0, 0, platform::DateTimeKind::Utc);

// Reminder times are Unix milliseconds, so three minutes is 180'000.
std::int64_t Ms(const DateTime& t) { return JSHelper::ConvertToUnixTimeMS(t); }

class AppRepositoryTest : public tests::HomeTest {
protected:
    // Each call gives a new repository with no reminders loaded, though it sees whatever is
    // already stored.
    AppRepository At(DateTime now) { return AppRepository(std::make_shared<FixedClock>(now)); }

    // A repository whose list is exactly items, loaded as a later run would load it.
    AppRepository With(const std::vector<ReminderItem>& items) {
        // The items pass through stored JSON, so they must survive writing and parsing before a
        // test sees them. The clock is fixed at Monday, but the due checks take their time as an
        // argument.
        AppRepository repository = At(Monday);
        repository.saveRemindersFromJson(platform::WriteCompact(platform::Json(items)));
        EXPECT_TRUE(repository.loadReminders());
        return repository;
    }

    // Leaves type, status, days, snoozeTime and minTime at their defaults, which make a one-time
    // reminder that is neither snoozed nor bound to a minimum time.
    static ReminderItem Once(std::int64_t start, std::int64_t end) {
        ReminderItem item;
        item.startTime = start;
        item.endTime = end;
        return item;
    }
    // Type 1 makes the reminder recur; days holds weekday numbers counted from Sunday as 0, so {1,
    // 3} is Monday and Wednesday.
    static ReminderItem Recurring(std::vector<std::int32_t> days, const DateTime& start, const DateTime& end) {
        ReminderItem item = Once(Ms(start), Ms(end));
        item.type = 1;
        item.days = std::move(days);
        return item;
    }
};

}  // namespace

TEST_F(AppRepositoryTest, MigrationStatus) {
    AppRepository repository = At(Monday);
    EXPECT_EQ(repository.getHomeMigrationStatus(), 0);
    EXPECT_TRUE(repository.saveHomeMigrationStatus(3));
    EXPECT_EQ(repository.getHomeMigrationStatus(), 3);
    // The same number in another integer type reads as 0, the value for nothing stored: the type
    // has to match, not only the value.
    LocalSettings::Insert("HomeMigrationStatus", SettingValue(std::int64_t{3}));
    EXPECT_EQ(repository.getHomeMigrationStatus(), 0);
}

TEST_F(AppRepositoryTest, EndPoints) {
    AppRepository repository = At(Monday);
    EXPECT_EQ(repository.getEPGEndPoint(), std::nullopt);
    EXPECT_TRUE(repository.saveEndPoints(Text("https://services"), Text("https://epg")));
    EXPECT_EQ(repository.getEPGEndPoint(), Text("https://epg"));
    EXPECT_EQ(LocalSettings::Lookup("servicesEndPoint"), SettingValue(std::string("https://services")));
    // An absent end point removes its key instead of storing empty text.
    EXPECT_TRUE(repository.saveEndPoints(std::nullopt, std::nullopt));
    EXPECT_EQ(repository.getEPGEndPoint(), std::nullopt);
    EXPECT_FALSE(LocalSettings::HasKey("servicesEndPoint"));
    // A number under the key reads the same as no end point at all.
    LocalSettings::Insert("epgEndPoint", SettingValue(std::int32_t{5}));
    EXPECT_EQ(repository.getEPGEndPoint(), std::nullopt);
}

TEST_F(AppRepositoryTest, ClockPair) {
    const DateTime native = JSHelper::ConvertFromUnixTimeMSToDateTime(400'000);
    AppRepository repository = At(native);
    EXPECT_EQ(repository.getSynchronizedDateTime(), native);  // nothing stored yet
    // Saves the given time together with the clock's own reading, 1'000'000 and 400'000; their
    // difference is what later readings are corrected by.
    EXPECT_TRUE(repository.saveSynchronizedDateTime(1'000'000));
    EXPECT_EQ(LocalSettings::Lookup("NativeTime"), SettingValue(std::int64_t{400'000}));

    const DateTime later(2027, 1, 1, 12, 0, 0, 0, platform::DateTimeKind::Utc);
    // 1'000'000 - 400'000 = 600'000, so the corrected time runs ten minutes ahead of the clock.
    EXPECT_EQ(At(later).getSynchronizedDateTime(), later.AddMilliseconds(600'000));
    // Zero counts as not set. Taken as a real time it would give 0 - 400'000 and put the result
    // 400 seconds behind the clock.
    LocalSettings::Insert("JSTime", SettingValue(std::int64_t{0}));
    EXPECT_EQ(At(later).getSynchronizedDateTime(), later);
    LocalSettings::Insert("JSTime", SettingValue(std::int32_t{1'000'000}));  // another type: not set
    EXPECT_EQ(At(later).getSynchronizedDateTime(), later);
}

TEST_F(AppRepositoryTest, RemindersTextIsStoredAsGiven) {
    AppRepository repository = At(Monday);
    EXPECT_FALSE(repository.saveReminders());  // nothing loaded: none is stored
    EXPECT_FALSE(LocalSettings::HasKey("Reminders"));
    // Saving doesn't parse: malformed text is accepted and stored unchanged, and an absent text
    // removes the key. The list stays unset throughout, since only loading fills it.
    for (const Text& text : {Text(""), Text("not json"), Text("[1,"), Text()}) {
        EXPECT_TRUE(repository.saveRemindersFromJson(text));
        EXPECT_EQ(LocalSettings::Lookup("Reminders"), text ? std::optional<SettingValue>(*text) : std::nullopt);
        EXPECT_EQ(repository.Reminders(), std::nullopt);
    }
}

TEST_F(AppRepositoryTest, LoadingReminders) {
    AppRepository repository = At(Monday);
    const auto loadAfterStoring = [&](const Text& text) {
        repository.saveRemindersFromJson(text);
        return repository.loadReminders();
    };
    // An empty array gives a loaded list of size 0, which differs from having no list.
    EXPECT_TRUE(loadAfterStoring(Text("[]")));
    EXPECT_EQ(repository.Reminders()->size(), 0u);
    EXPECT_TRUE(loadAfterStoring(Text(R"([{"id":1},{"id":2}])")));
    EXPECT_EQ(repository.Reminders()->size(), 2u);
    // Broken syntax, a non-array root and wrong value types all fail, and one bad element rejects
    // the whole text. 4294967296 and 4294967297 are 2^32 and 2^32 + 1: cut to 32 bits they would
    // become 0 and 1 and pass for a plausible status and weekday.
    for (const Text& malformed : {Text("[{"), Text("{}"), Text(R"([{"title":1}])"),
                                  Text(R"([{"id":3},{"status":4294967296}])"), Text(R"([{"days":[4294967297]}])"),
                                  Text(R"([{"startTime":1.5}])")}) {
        EXPECT_FALSE(loadAfterStoring(malformed)) << *malformed;
        EXPECT_EQ(repository.Reminders()->size(), 2u) << *malformed;  // the earlier list stays
    }
    // The JSON value null loads successfully as an empty list. Blank text, by contrast, fails and
    // also discards the list held so far, unlike the malformed texts above.
    EXPECT_TRUE(loadAfterStoring(Text("null")));
    EXPECT_EQ(repository.Reminders()->size(), 0u);
    EXPECT_FALSE(loadAfterStoring(Text("   ")));
    EXPECT_EQ(repository.Reminders(), std::nullopt);
    LocalSettings::Insert("Reminders", SettingValue(std::int32_t{1}));
    EXPECT_FALSE(repository.loadReminders());
}

TEST_F(AppRepositoryTest, OneTimeReminderWindow) {
    const std::int64_t now = Ms(Monday);
    struct Case {
        const char* what;
        ReminderItem item;
        bool due;
    };
    // Status 2 means snoozed. The window already contains now in all three snoozed items, so only
    // snoozeTime decides them.
    ReminderItem snoozedUnset = Once(now - 10, now + 10);
    snoozedUnset.status = 2;
    ReminderItem snoozedNow = snoozedUnset;
    snoozedNow.snoozeTime = now;
    ReminderItem snoozedLater = snoozedUnset;
    snoozedLater.snoozeTime = now + 1;
    ReminderItem otherStatus = Once(now, now + 10);
    otherStatus.status = 1;
    // minTime is the earliest moment the item may come due, and that moment itself counts.
    ReminderItem boundNext = Once(now, now + 10);
    boundNext.minTime = now + 1;
    ReminderItem boundNow = Once(now, now + 10);
    boundNow.minTime = now;
    // An item is due from three minutes before its start until its end, both limits included: a
    // start at now + 180'000 is due, one at now + 180'001 is not.
    const Case cases[] = {
        {"starts in exactly three minutes", Once(now + 180'000, now + 900'000), true},
        {"starts a millisecond later", Once(now + 180'001, now + 900'000), false},
        {"ends now", Once(now - 900'000, now), true},
        {"ended a millisecond ago", Once(now - 900'000, now - 1), false},
        {"snoozed, no snooze time", snoozedUnset, false},
        {"snoozed until now", snoozedNow, true},
        {"snoozed until later", snoozedLater, false},
        {"another status", otherStatus, false},
        {"bound a millisecond ahead", boundNext, false},
        {"bound now", boundNow, true},
    };
    for (const Case& c : cases) {
        AppRepository repository = With({c.item});
        EXPECT_EQ(repository.getNextActiveReminderItem(Monday).has_value(), c.due) << c.what;
    }
}

TEST_F(AppRepositoryTest, RecurringReminderUsesTheTimesOfDayOnTheDayOfT) {
    // Stored on an old date; only the times of day count.
    const DateTime start(2020, 3, 3, 10, 2, 0), end(2020, 3, 3, 11, 0, 0);
    struct Case {
        const char* what;
        std::vector<std::int32_t> days;
        DateTime t;
        bool due;
    };
    // With the start at 10:02:00 the window opens at 09:59:00 and closes at 11:00:00, inclusive.
    // The stored date, 2020-03-03, is a Tuesday, which must not make Tuesday a due day.
    const Case cases[] = {
        {"Monday, three minutes before", {1, 3}, DateTime(2027, 1, 4, 9, 59, 0), true},
        {"Monday, a second too early", {1, 3}, DateTime(2027, 1, 4, 9, 58, 59), false},
        {"Wednesday, at the end", {1, 3}, DateTime(2027, 1, 6, 11, 0, 0), true},
        {"Wednesday, past the end", {1, 3}, DateTime(2027, 1, 6, 11, 0, 1), false},
        {"Tuesday", {1, 3}, DateTime(2027, 1, 5, 10, 30, 0), false},
        {"Sunday is day 0", {0}, DateTime(2027, 1, 3, 10, 30, 0), true},
        {"no days", {}, DateTime(2027, 1, 4, 10, 30, 0), false},
    };
    for (const Case& c : cases) {
        AppRepository repository = With({Recurring(c.days, start, end)});
        EXPECT_EQ(repository.getNextActiveReminderItem(c.t).has_value(), c.due) << c.what;
    }

    // An end of day more than three minutes before the start never comes due.
    AppRepository overnight = With({Recurring({1}, DateTime(2020, 3, 3, 23, 0, 0), DateTime(2020, 3, 4, 1, 0, 0))});
    // Both times of day are placed on the date of t, so no moment fits: 23:30 is past the 01:00
    // end, and 00:30 comes before the window opens at 22:57.
    for (const DateTime& t : {DateTime(2027, 1, 4, 23, 30, 0), DateTime(2027, 1, 4, 0, 30, 0)})
        EXPECT_FALSE(overnight.getNextActiveReminderItem(t).has_value()) << t.ToString();

    // A snoozed recurring reminder is never due.
    ReminderItem snoozed = Recurring({1}, start, end);
    snoozed.status = 2;
    // A snooze time long past, with t inside the window, would make a one-time reminder due; here
    // the status alone rules it out.
    snoozed.snoozeTime = 1;
    EXPECT_FALSE(With({snoozed}).getNextActiveReminderItem(DateTime(2027, 1, 4, 10, 30, 0)).has_value());
}

TEST_F(AppRepositoryTest, FirstDueItemWinsAndIsThenSnoozedForTwentyTwoHours) {
    const std::int64_t now = Ms(Monday);
    // early and second share the same window and differ only in id, so their order in the list
    // decides. notDue stands first to show that the walk passes over items that aren't due.
    ReminderItem early = Once(now - 10, now + 10);
    early.id = 1;
    ReminderItem second = early;
    second.id = 2;
    ReminderItem notDue = Once(now + 999'999, now + 9'999'999);
    notDue.id = 3;
    AppRepository repository = With({notDue, early, second});
    EXPECT_EQ(repository.getNextActiveReminderItem(Monday)->id, 1);

    // Postpones the item by moving minTime 22 hours past t: 22 * 3'600'000 = 79'200'000. Status
    // stays 0, so this is separate from the snoozing that uses status 2 and snoozeTime.
    const auto due = repository.getNextActiveReminder(Monday);
    ASSERT_TRUE(due);
    EXPECT_EQ(due->id, 1);
    EXPECT_EQ(due->minTime, now + 79'200'000);
    EXPECT_EQ(due->status, 0);
    // The whole list was written back, the change included.
    AppRepository later = At(Monday);
    // A second repository loads from the settings, so the new minTime must have been stored and
    // not just changed in memory.
    ASSERT_TRUE(later.loadReminders());
    ASSERT_EQ(later.Reminders()->size(), 3u);
    EXPECT_EQ((*later.Reminders())[1]->minTime, now + 79'200'000);
    EXPECT_EQ(std::get<std::string>(*LocalSettings::Lookup("Reminders")),
              platform::WriteCompact(platform::Json(std::vector<ReminderItem>{notDue, *due, second})));
    // The next call at the same time passes over it.
    EXPECT_EQ(repository.getNextActiveReminder(Monday)->id, 2);
}

TEST_F(AppRepositoryTest, ANullElementEndsTheWalkWhereItStands) {
    const std::int64_t now = Ms(Monday);
    AppRepository repository = At(Monday);
    const std::string dueItem = platform::WriteCompact(platform::Json(Once(now - 10, now + 10)));
    // Loading accepts a null element, but the walk stops there and finds nothing, so the due item
    // behind it isn't reached.
    repository.saveRemindersFromJson("[null," + dueItem + "]");
    ASSERT_TRUE(repository.loadReminders());
    EXPECT_EQ(repository.getNextActiveReminderItem(Monday), std::nullopt);
    EXPECT_EQ(repository.getNextActiveReminder(Monday), std::nullopt);

    // With the order reversed the due item is found before the null. Writing the list back keeps
    // the null in its place.
    repository.saveRemindersFromJson("[" + dueItem + ",null]");
    ASSERT_TRUE(repository.loadReminders());
    EXPECT_TRUE(repository.getNextActiveReminder(Monday).has_value());
    EXPECT_TRUE(std::get<std::string>(*LocalSettings::Lookup("Reminders")).ends_with(",null]"));
}

// The user agent starts as empty text while the player type starts unset, two states these
// optional fields keep apart.
TEST(JSAppSettings, ConstructorValues) {
    const JSAppSettings fresh;
    EXPECT_EQ(fresh.userAgent, Text(""));
    EXPECT_TRUE(fresh.castKeepConnected);
    EXPECT_TRUE(fresh.enableHWAcc);
    EXPECT_EQ(fresh.playerType, std::nullopt);
}
