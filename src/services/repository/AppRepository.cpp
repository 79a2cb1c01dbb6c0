#include "services/repository/AppRepository.h"

#include <stdexcept>

#include "platform/core/Error.h"
#include "platform/json/Json.h"
#include "platform/storage/LocalSettings.h"
#include "services/common/AppConfig.h"
#include "services/common/JSHelper.h"
#include "services/common/BlankText.h"
#include "services/common/Guarded.h"
#include "services/common/Logger.h"

namespace TessaryIPTV::JS::Repository {

namespace {

using Common::Guarded;
using Common::GuardedDebug;
using Common::JSHelper;
using Common::LogWhen;
using Common::Logger;
using platform::LocalSettings;
using platform::SettingValue;

constexpr std::string_view HomeMigrationStatusKey = "HomeMigrationStatus";
constexpr std::string_view ServicesEndPointKey = "servicesEndPoint";
constexpr std::string_view EpgEndPointKey = "epgEndPoint";
constexpr std::string_view JSTimeKey = "JSTime";
constexpr std::string_view NativeTimeKey = "NativeTime";
constexpr std::string_view RemindersKey = "Reminders";

constexpr std::int64_t SnoozeAfterDueTicks = 22 * platform::DateTime::TicksPerHour;

// The value under key unboxed as T; absent or of another type fails, as an unboxing does.
template <typename T>
T Unbox(std::string_view key) {
    const std::optional<SettingValue> value = LocalSettings::Lookup(key);
    if (!value) throw platform::Error(platform::ErrorKind::NotFound, "No value under \"" + std::string(key) + "\"");
    if (const T* typed = std::get_if<T>(&*value)) return *typed;
    throw platform::Error(platform::ErrorKind::InvalidName, "Another type under \"" + std::string(key) + "\"");
}

std::optional<SettingValue> Boxed(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return SettingValue(*text);
}

}  // namespace

AppRepository& AppRepository::Instance() {
    static AppRepository instance(std::make_shared<platform::SystemClock>());
    return instance;
}

AppRepository::AppRepository(std::shared_ptr<const platform::IClock> clock) : _clock(std::move(clock)) {}

std::int32_t AppRepository::getHomeMigrationStatus() {
    return GuardedDebug(TAG, "Error in getHomeMigrationStatus",
                        [] { return Unbox<std::int32_t>(HomeMigrationStatusKey); });
}

bool AppRepository::saveHomeMigrationStatus(std::int32_t migrationStatus) {
    return GuardedDebug(TAG, "Error in saveHomeMigrationStatus", [&] {
        LocalSettings::Insert(HomeMigrationStatusKey, SettingValue(migrationStatus));
        return true;
    });
}

bool AppRepository::saveEndPoints(std::optional<std::string> servicesEndPoint, std::optional<std::string> epgEndPoint) {
    return GuardedDebug(TAG, "Error in saveEndPoints", [&] {
        LocalSettings::Insert(ServicesEndPointKey, Boxed(servicesEndPoint));
        LocalSettings::Insert(EpgEndPointKey, Boxed(epgEndPoint));
        return true;
    });
}

std::optional<std::string> AppRepository::getEPGEndPoint() {
    return GuardedDebug(TAG, "Error in getEPGEndPoint", []() -> std::optional<std::string> {
        if (!LocalSettings::HasKey(EpgEndPointKey)) return std::nullopt;
        return Unbox<std::string>(EpgEndPointKey);
    });
}

bool AppRepository::saveSynchronizedDateTime(std::int64_t jsTime) {
    return GuardedDebug(TAG, "Error in saveSynchronizedDateTime", [&] {
        LocalSettings::Insert(JSTimeKey, SettingValue(jsTime));
        LocalSettings::Insert(NativeTimeKey, SettingValue(JSHelper::ConvertToUnixTimeMS(_clock->UtcNow())));
        return true;
    });
}

platform::DateTime AppRepository::getSynchronizedDateTime() {
    const platform::DateTime now = _clock->UtcNow();
    return Guarded(
        TAG, "Error in getSynchronizedDateTime",
        [&] {
            const std::int64_t js = Unbox<std::int64_t>(JSTimeKey);
            if (js <= 0) return now;
            const std::int64_t native = Unbox<std::int64_t>(NativeTimeKey);
            if (native <= 0) return now;
            return now.AddMilliseconds(static_cast<double>(js - native));
        },
        now, LogWhen::Debug);
}

bool AppRepository::saveRemindersFromJson(std::optional<std::string> remindersJson) {
    return GuardedDebug(TAG, "Error in saveRemindersFromJson", [&] {
        LocalSettings::Insert(RemindersKey, Boxed(remindersJson));
        return true;
    });
}

bool AppRepository::saveReminders() {
    return GuardedDebug(TAG, "Error in saveReminders", [&] {
        if (!_reminders) {
            saveRemindersFromJson(std::nullopt);
            return false;
        }
        platform::Json list = platform::Json::array();
        for (const std::optional<ReminderItem>& item : *_reminders)
            list.push_back(item ? platform::Json(*item) : platform::Json(nullptr));
        return saveRemindersFromJson(platform::WriteCompact(list));
    });
}

bool AppRepository::loadReminders() {
    return GuardedDebug(TAG, "Error in loadReminders", [&] {
        std::optional<std::string> text;
        if (const std::optional<SettingValue> value = LocalSettings::Lookup(RemindersKey)) {
            if (const auto* stored = std::get_if<std::string>(&*value)) text = *stored;
        }
        if (Common::IsBlank(text)) {
            _reminders.reset();
            return false;
        }
        const platform::Json json = platform::Json::parse(*text);
        std::vector<std::optional<ReminderItem>> list;
        if (!json.is_null()) {
            if (!json.is_array())
                throw platform::Json::type_error::create(302, "reminders must be a JSON array", &json);
            for (const platform::Json& element : json) {
                if (element.is_null())
                    list.emplace_back(std::nullopt);
                else
                    list.emplace_back(element.get<ReminderItem>());
            }
        }
        if (AppConfig::get_DEBUG())
            Logger::LogInfo(TAG, "loadReminders loaded " + std::to_string(list.size()) + " items");
        _reminders = std::move(list);
        return true;
    });
}

std::optional<std::size_t> AppRepository::FindNextActiveReminder(const platform::DateTime& t) const {
    const std::int64_t nowMS = JSHelper::ConvertToUnixTimeMS(t);
    if (!_reminders || _reminders->empty()) return std::nullopt;
    for (std::size_t index = 0; index < _reminders->size(); ++index) {
        const std::optional<ReminderItem>& entry = (*_reminders)[index];
        if (!entry) throw std::invalid_argument("The reminder list holds a null element");
        const ReminderItem& item = *entry;
        if (item.minTime > 0 && nowMS < item.minTime) continue;
        if (item.type == ReminderItemType_Once) {
            if (item.status == ReminderItemStatus_Scheduled) {
                if (nowMS + Reminder_RemindBeforeMS >= item.startTime && nowMS <= item.endTime) return index;
            } else if (item.status == ReminderItemStatus_Snoozed) {
                if (item.snoozeTime > 0 && nowMS >= item.snoozeTime && nowMS <= item.endTime) return index;
            }
            continue;
        }
        if (!item.days || item.days->empty()) continue;
        if (!item.hasRecurringDay(t.DayOfWeek())) continue;
        // Today's occurrence: the stored times of day placed on the date of t.
        const platform::DateTime s = ModifyDatePart(JSHelper::ConvertFromUnixTimeMSToDateTime(item.startTime), t);
        const platform::DateTime e = ModifyDatePart(JSHelper::ConvertFromUnixTimeMSToDateTime(item.endTime), t);
        if (item.status != ReminderItemStatus_Scheduled) continue;
        if (nowMS + Reminder_RemindBeforeMS >= JSHelper::ConvertToUnixTimeMS(s) && nowMS <= JSHelper::ConvertToUnixTimeMS(e))
            return index;
    }
    return std::nullopt;
}

std::optional<std::size_t> AppRepository::NextActiveReminderIndex(const platform::DateTime& t) const {
    return GuardedDebug(TAG, "Error in getNextActiveReminderItem", [&] { return FindNextActiveReminder(t); });
}

std::optional<ReminderItem> AppRepository::getNextActiveReminderItem(const platform::DateTime& synchronizedDateTime) {
    const auto index = NextActiveReminderIndex(synchronizedDateTime);
    if (!index) return std::nullopt;
    return (*_reminders)[*index];
}

std::optional<ReminderItem> AppRepository::getNextActiveReminder(const platform::DateTime& synchronizedDateTime) {
    const auto index = NextActiveReminderIndex(synchronizedDateTime);
    if (!index) return std::nullopt;
    ReminderItem& item = *(*_reminders)[*index];
    item.minTime = JSHelper::ConvertToUnixTimeMS(synchronizedDateTime.AddTicks(SnoozeAfterDueTicks));
    item.status = ReminderItemStatus_Scheduled;
    (void)saveReminders();
    return item;
}

platform::DateTime AppRepository::ModifyDatePart(const platform::DateTime& originalDateTime,
                                                 const platform::DateTime& datePart) {
    return platform::DateTime(datePart.Year(), datePart.Month(), datePart.Day(), originalDateTime.Hour(),
                              originalDateTime.Minute(), originalDateTime.Second());
}

}  // namespace TessaryIPTV::JS::Repository
