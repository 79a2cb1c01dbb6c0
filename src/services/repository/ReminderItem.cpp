#include "services/repository/ReminderItem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <type_traits>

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

// value as an integer of type T. A number that T cannot hold exactly (out of range, or with a
// fractional part) or a value that is no number fails as a malformed text does; an integral
// number fits in any JSON spelling ("2", "2.0", "2e0").
template <typename T>
T ReadInteger(const platform::Json& value) {
    using Limits = std::numeric_limits<T>;
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(Limits::max())) return static_cast<T>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= Limits::min() && number <= Limits::max()) return static_cast<T>(number);
    } else if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::trunc(number) != number)
            throw platform::Json::type_error::create(302, "number must be an integer", &value);
        // Both bounds are powers of two, exact as doubles: [-2^(n-1), 2^(n-1)).
        const double lowest = static_cast<double>(Limits::min());
        if (number >= lowest && number < -lowest) return static_cast<T>(number);
    } else {
        throw platform::Json::type_error::create(302, std::string("type must be number, but is ") + value.type_name(),
                                                 &value);
    }
    throw platform::Json::out_of_range::create(406, "number out of range: " + value.dump(), &value);
}

template <typename T>
T ReadValue(const platform::Json& value) {
    if constexpr (std::is_integral_v<T>) {
        return ReadInteger<T>(value);
    } else {
        return value.get<T>();
    }
}

template <typename T>
std::vector<T> ReadArray(const platform::Json& value) {
    if (!value.is_array())
        throw platform::Json::type_error::create(302, std::string("type must be array, but is ") + value.type_name(),
                                                 &value);
    std::vector<T> items;
    items.reserve(value.size());
    for (const platform::Json& element : value) items.push_back(ReadValue<T>(element));
    return items;
}

// A member that is missing, or JSON null, keeps the default.
template <typename T>
void ReadMember(const platform::Json& json, const char* name, T& into) {
    const auto found = json.find(name);
    if (found == json.end() || found->is_null()) return;
    into = ReadValue<T>(*found);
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

template <typename T>
void ReadMember(const platform::Json& json, const char* name, std::optional<std::vector<T>>& into) {
    const auto found = json.find(name);
    if (found == json.end()) return;
    if (found->is_null())
        into.reset();
    else
        into = ReadArray<T>(*found);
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
