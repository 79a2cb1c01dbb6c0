#include <gtest/gtest.h>

#include <string>

#include "platform/json/Json.h"
#include "services/repository/AppRepository.h"
#include "services/repository/ReminderItem.h"

using platform::DateTime;
using platform::Json;
using TessaryIPTV::JS::Repository::AppRepository;
using TessaryIPTV::JS::Repository::ReminderItem;

namespace {

constexpr const char* ExampleElement =
    R"({"accId":7,"id":42,"catType":1,"title":"News","startTime":600,"endTime":900,"url":null,)"
    R"("iconUrl":null,"epgId":"e1","status":0,"snoozeTime":0,"type":1,"days":[1,3],"minTime":0,"rId":null})";

ReminderItem Example() {
    ReminderItem item;
    item.accId = 7;
    item.id = 42;
    item.catType = 1;
    item.title = "News";
    item.startTime = 600;
    item.endTime = 900;
    item.epgId = "e1";
    item.type = 1;
    item.days = std::vector<std::int32_t>{1, 3};
    return item;
}

}  // namespace

TEST(ReminderItem, WritesTheExampleByteForByte) {
    EXPECT_EQ(platform::WriteCompact(Json(Example())), ExampleElement);
    EXPECT_EQ(platform::WriteCompact(Json::parse(ExampleElement).get<ReminderItem>()), ExampleElement);
}

TEST(ReminderItem, DefaultsWriteEveryMemberWithNulls) {
    EXPECT_EQ(platform::WriteCompact(Json(ReminderItem())),
              R"({"accId":0,"id":0,"catType":0,"title":null,"startTime":0,"endTime":0,"url":null,"iconUrl":null,)"
              R"("epgId":null,"status":0,"snoozeTime":0,"type":0,"days":null,"minTime":0,"rId":null})");
}

TEST(ReminderItem, ReadingMatchesByNameAndKeepsDefaults) {
    const auto item = Json::parse(R"({"rId":"r9","extra":{"a":1},"title":null,"days":[],"status":null,"id":5})")
                          .get<ReminderItem>();
    EXPECT_EQ(item.rId, "r9");
    EXPECT_EQ(item.id, 5);
    EXPECT_EQ(item.title, std::nullopt);
    EXPECT_EQ(item.days, std::vector<std::int32_t>{});
    EXPECT_EQ(item.status, 0);
    EXPECT_EQ(item.startTime, 0);
    // Member names match exactly, case included.
    EXPECT_EQ(Json::parse(R"({"Title":"x"})").get<ReminderItem>().title, std::nullopt);
    EXPECT_THROW((void)Json::parse(R"({"title":5})").get<ReminderItem>(), Json::exception);
    EXPECT_THROW((void)Json::parse("[1]").get<ReminderItem>(), Json::exception);
}

TEST(ReminderItem, RecurringDays) {
    ReminderItem item = Example();
    EXPECT_TRUE(item.hasRecurringDay(1));
    EXPECT_TRUE(item.hasRecurringDay(3));
    EXPECT_FALSE(item.hasRecurringDay(2));
    item.days = std::vector<std::int32_t>{};
    EXPECT_FALSE(item.hasRecurringDay(1));
    item.days.reset();
    EXPECT_FALSE(item.hasRecurringDay(0));
}

TEST(ReminderItem, NotificationTitle) {
    ReminderItem item;
    item.startTime = 3'600'000;
    item.endTime = 5'400'000;
    item.title = "News";
    EXPECT_EQ(item.getNotificationTitle(), "[01:00 ~> 01:30] News");
    item.title.reset();
    EXPECT_EQ(item.getNotificationTitle(), "[01:00 ~> 01:30] ");
    item.startTime = 23 * 3'600'000LL + 5 * 60'000;  // 23:05, whole days dropped
    item.endTime = 86'400'000LL * 3 + 9 * 60'000;
    EXPECT_EQ(item.getNotificationTitle(), "[23:05 ~> 00:09] ");
}

TEST(AppRepositoryTest, ModifyDatePartTakesTheDateOfOneAndTheWholeSecondsOfTheOther) {
    const DateTime time(1999, 12, 31, 23, 59, 58, 750, platform::DateTimeKind::Utc);
    const DateTime date(2027, 1, 1, 8, 0, 0, 0, platform::DateTimeKind::Local);
    const DateTime combined = AppRepository::ModifyDatePart(time, date);
    EXPECT_EQ(combined, DateTime(2027, 1, 1, 23, 59, 58));
    EXPECT_EQ(combined.Millisecond(), 0);
    EXPECT_EQ(combined.Kind(), platform::DateTimeKind::Unspecified);
}
