#include "services/repository/ReminderItem.h"

#include <algorithm>
#include <cstdio>

#include "services/common/JSHelper.h"

namespace TessaryIPTV::JS::Repository {

namespace {

// Member names of the JSON form, in the order they are written.
constexpr const char* AccIdMember = "accId";
constexpr const char* IdMember = "id";
constexpr const char* CatTypeMember = "catType";
constexpr const char* TitleMember = "title";
constexpr const char* StartTimeMember = "startTime";
constexpr const char* EndTimeMember = "endTime";
constexpr const char* UrlMember = "url";
constexpr const char* IconUrlMember = "iconUrl";
constexpr const char* EpgIdMember = "epgId";
constexpr const char* StatusMember = "status";
constexpr const char* SnoozeTimeMember = "snoozeTime";
constexpr const char* TypeMember = "type";
constexpr const char* DaysMember = "days";
constexpr const char* MinTimeMember = "minTime";
constexpr const char* RIdMember = "rId";

template <typename T>
platform::Json OrNull(const std::optional<T>& value) {
    return value ? platform::Json(*value) : platform::Json(nullptr);
}

// A member that is missing, or JSON null, keeps the default.
template <typename T>
void ReadMember(const platform::Json& json, const char* name, T& into) {
    const auto found = json.find(name);
    if (found == json.end() || found->is_null()) return;
    into = found->template get<T>();
}

template <typename T>
void ReadMember(const platform::Json& json, const char* name, std::optional<T>& into) {
    const auto found = json.find(name);
    if (found == json.end()) return;
    if (found->is_null())
        into.reset();
    else
        into = found->template get<T>();
}

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

bool ReminderItem::hasRecurringDay(std::int32_t day) const {
    if (!days || days->empty()) return false;
    return std::find(days->begin(), days->end(), day) != days->end();
}

std::string ReminderItem::getNotificationTitle() const {
    const platform::DateTime s = Common::JSHelper::ConvertFromUnixTimeMSToDateTime(startTime);
    const platform::DateTime e = Common::JSHelper::ConvertFromUnixTimeMSToDateTime(endTime);
    return "[" + TwoDigits(s.Hour()) + ":" + TwoDigits(s.Minute()) + " ~> " + TwoDigits(e.Hour()) + ":" +
           TwoDigits(e.Minute()) + "]" + " " + title.value_or(std::string());
}

void to_json(platform::Json& json, const ReminderItem& item) {
    json = platform::Json::object();
    json[AccIdMember] = item.accId;
    json[IdMember] = item.id;
    json[CatTypeMember] = item.catType;
    json[TitleMember] = OrNull(item.title);
    json[StartTimeMember] = item.startTime;
    json[EndTimeMember] = item.endTime;
    json[UrlMember] = OrNull(item.url);
    json[IconUrlMember] = OrNull(item.iconUrl);
    json[EpgIdMember] = OrNull(item.epgId);
    json[StatusMember] = item.status;
    json[SnoozeTimeMember] = item.snoozeTime;
    json[TypeMember] = item.type;
    json[DaysMember] = OrNull(item.days);
    json[MinTimeMember] = item.minTime;
    json[RIdMember] = OrNull(item.rId);
}

void from_json(const platform::Json& json, ReminderItem& item) {
    if (!json.is_object()) throw platform::Json::type_error::create(302, "a reminder must be a JSON object", &json);
    ReadMember(json, AccIdMember, item.accId);
    ReadMember(json, IdMember, item.id);
    ReadMember(json, CatTypeMember, item.catType);
    ReadMember(json, TitleMember, item.title);
    ReadMember(json, StartTimeMember, item.startTime);
    ReadMember(json, EndTimeMember, item.endTime);
    ReadMember(json, UrlMember, item.url);
    ReadMember(json, IconUrlMember, item.iconUrl);
    ReadMember(json, EpgIdMember, item.epgId);
    ReadMember(json, StatusMember, item.status);
    ReadMember(json, SnoozeTimeMember, item.snoozeTime);
    ReadMember(json, TypeMember, item.type);
    ReadMember(json, DaysMember, item.days);
    ReadMember(json, MinTimeMember, item.minTime);
    ReadMember(json, RIdMember, item.rId);
}

}  // namespace TessaryIPTV::JS::Repository
