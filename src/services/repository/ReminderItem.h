#pragma once
// One programme reminder as the web application sends it. JSON: the fifteen members below, in
// this order, compact; members that are none written as null. On reading, members are matched by
// name; a missing member (or a JSON null in a numeric one) keeps its default, unknown members are
// ignored. A number that its member's type cannot hold exactly (out of range, fractional) fails
// the read, as a malformed text does.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace TessaryIPTV::JS::Repository {

class ReminderItem {
public:
    std::int64_t accId = 0;
    std::int64_t id = 0;
    std::int32_t catType = 0;
    std::optional<std::string> title;
    std::int64_t startTime = 0;  // Unix milliseconds
    std::int64_t endTime = 0;    // Unix milliseconds
    std::optional<std::string> url;
    std::optional<std::string> iconUrl;
    std::optional<std::string> epgId;
    std::int32_t status = 0;      // 0 scheduled, 2 snoozed
    std::int64_t snoozeTime = 0;  // Unix milliseconds; 0 or less: not set
    std::int32_t type = 0;        // 0 one-time, else recurring on days
    std::optional<std::vector<std::int32_t>> days;  // Sunday 0 … Saturday 6
    std::int64_t minTime = 0;  // Unix milliseconds; 0 or less: no bound
    std::optional<std::string> rId;

    bool hasRecurringDay(std::int32_t day) const;
    // "[HH:mm ~> HH:mm] title"
    std::string getNotificationTitle() const;

    bool operator==(const ReminderItem&) const = default;
};

void to_json(platform::Json& json, const ReminderItem& item);
void from_json(const platform::Json& json, ReminderItem& item);

}  // namespace TessaryIPTV::JS::Repository
