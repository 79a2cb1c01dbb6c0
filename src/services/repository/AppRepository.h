#pragma once
// The values the web application pushes that must outlive the process: the reminder list, two
// service end points, a clock pair and a migration status, in the app's local settings. The
// reminder list is kept in memory as well; the repository evaluates which reminder is due.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"
#include "services/repository/ReminderItem.h"

namespace TessaryIPTV::JS::Repository {

class AppRepository {
public:
    static constexpr std::string_view TAG = "AppRepository";
    static constexpr std::string_view SharedFileName = "TessaryIPTVFile";
    static constexpr std::int32_t ReminderItemType_Once = 0;
    static constexpr std::int32_t ReminderItemStatus_Scheduled = 0;
    static constexpr std::int32_t ReminderItemStatus_Snoozed = 2;
    static constexpr std::int32_t Reminder_RemindBeforeMS = 180000;

    // The shared instance, on the system clock.
    static AppRepository& Instance();

    // clock: where "now" is read (tests install a fixed one).
    explicit AppRepository(std::shared_ptr<const platform::IClock> clock);

    std::int32_t getHomeMigrationStatus();
    bool saveHomeMigrationStatus(std::int32_t migrationStatus);
    bool saveEndPoints(std::optional<std::string> servicesEndPoint, std::optional<std::string> epgEndPoint);
    std::optional<std::string> getEPGEndPoint();
    bool saveSynchronizedDateTime(std::int64_t jsTime);
    // The current time on the script's clock.
    platform::DateTime getSynchronizedDateTime();
    // Stores the text exactly as given, none included; the in-memory list is not touched.
    bool saveRemindersFromJson(std::optional<std::string> remindersJson);
    bool saveReminders();
    bool loadReminders();
    std::optional<ReminderItem> getNextActiveReminderItem(const platform::DateTime& synchronizedDateTime);
    // The due item, marked so that it is not evaluated again for 22 hours; the list is saved.
    std::optional<ReminderItem> getNextActiveReminder(const platform::DateTime& synchronizedDateTime);

    // The date of datePart with the time of day (whole seconds) of originalDateTime, unspecified.
    static platform::DateTime ModifyDatePart(const platform::DateTime& originalDateTime,
                                             const platform::DateTime& datePart);

    // The in-memory list; none until loadReminders succeeds. An element is none where the stored
    // array held a JSON null.
    const std::optional<std::vector<std::optional<ReminderItem>>>& Reminders() const noexcept { return _reminders; }

private:
    // Index of the first due item; throws where an element is none.
    std::optional<std::size_t> FindNextActiveReminder(const platform::DateTime& t) const;
    // The same, with getNextActiveReminderItem's failure rule.
    std::optional<std::size_t> NextActiveReminderIndex(const platform::DateTime& t) const;

    std::shared_ptr<const platform::IClock> _clock;
    std::optional<std::vector<std::optional<ReminderItem>>> _reminders;
};

}  // namespace TessaryIPTV::JS::Repository
