/*
 * Pins how ReminderItem is written to and read from JSON, how it looks up recurring days and
 * builds its notification title, and how AppRepository::ModifyDatePart joins two DateTime values.
 * Example() and ExampleElement describe the same reminder, once as an object and once as text, so
 * a change to one needs the same change in the other. Writing is compared as exact text, which
 * makes member order and spelling part of the contract, while reading is checked member by member.
 * The number test runs one table of cases per integer width against the numeric members.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/json/Json.h"
#include "services/repository/AppRepository.h"
#include "services/repository/ReminderItem.h"

using platform::DateTime;
using platform::Json;
using TessaryIPTV::JS::Repository::AppRepository;
using TessaryIPTV::JS::Repository::ReminderItem;

namespace {

// Adjacent raw literals join with nothing between them, so this is one line of compact JSON.
// Members that Example() leaves unset show up as null (url, iconUrl, rId) or 0 (status,
// snoozeTime, minTime).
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
    // The round trip catches a member that is written but not read, though only where the
    // example's value differs from the default: a lost accId would come back as 0 instead of 7,
    // while a lost status would go unnoticed here.
    EXPECT_EQ(platform::WriteCompact(Json::parse(ExampleElement).get<ReminderItem>()), ExampleElement);
}

TEST(ReminderItem, DefaultsWriteEveryMemberWithNulls) {
    // Unset members are written out, not omitted, and a missing days list is null, not [].
    EXPECT_EQ(platform::WriteCompact(Json(ReminderItem())),
              R"({"accId":0,"id":0,"catType":0,"title":null,"startTime":0,"endTime":0,"url":null,"iconUrl":null,)"
              R"("epgId":null,"status":0,"snoozeTime":0,"type":0,"days":null,"minTime":0,"rId":null})");
}

TEST(ReminderItem, ReadingMatchesByNameAndKeepsDefaults) {
    // The keys are out of order and one of them is unknown. Null is accepted even for status, a
    // plain integer, which then keeps its 0.
    const auto item = Json::parse(R"({"rId":"r9","extra":{"a":1},"title":null,"days":[],"status":null,"id":5})")
                          .get<ReminderItem>();
    EXPECT_EQ(item.rId, "r9");
    EXPECT_EQ(item.id, 5);
    EXPECT_EQ(item.title, std::nullopt);
    // An empty array gives a list that is present but empty. A days without a value would not
    // compare equal here.
    EXPECT_EQ(item.days, std::vector<std::int32_t>{});
    EXPECT_EQ(item.status, 0);
    EXPECT_EQ(item.startTime, 0);
    // Member names match exactly, case included.
    EXPECT_EQ(Json::parse(R"({"Title":"x"})").get<ReminderItem>().title, std::nullopt);
    EXPECT_THROW((void)Json::parse(R"({"title":5})").get<ReminderItem>(), Json::exception);
    EXPECT_THROW((void)Json::parse("[1]").get<ReminderItem>(), Json::exception);
}

// Each number is read as its member's type: one that does not fit (out of range, fractional,
// not a number) fails the read instead of wrapping; an integral number in any JSON spelling fits.
TEST(ReminderItem, NumbersAreRangeCheckedAsTheirMembersType) {
    // read holds the value the member must end up with; when it is empty, the read must throw.
    struct Case { const char* json; std::optional<std::int64_t> read; };
    // 4294967296 and 4294967297 are 2^32 and 2^32 + 1. Cut to 32 bits they would turn into 0 and
    // 1, which look like good values, so they show up wrapping that a number just past the limit
    // might not. In the same way -0.5 would pass as 0 if it were truncated.
    const Case int32Cases[] = {
        {"2147483647", 2147483647}, {"-2147483648", -2147483648LL}, {"0", 0}, {"2.0", 2}, {"1e3", 1000},
        {"-0.0", 0}, {"2147483648", std::nullopt}, {"-2147483649", std::nullopt},
        {"4294967296", std::nullopt}, {"4294967297", std::nullopt}, {"1.5", std::nullopt},
        {"-0.5", std::nullopt}, {"1e10", std::nullopt}, {"true", std::nullopt}, {"\"3\"", std::nullopt},
    };
    // 18446744073709551615 is 2^64 - 1 and would become -1 if its bits were reinterpreted as
    // signed. 9.2233720368547758e18 parses to the double 2^63, one above the largest int64, so a
    // range check done in doubles has to exclude that bound itself.
    const Case int64Cases[] = {
        {"9223372036854775807", 9223372036854775807LL}, {"-9223372036854775808", INT64_MIN}, {"1e15", 1000000000000000},
        {"9223372036854775808", std::nullopt}, {"18446744073709551615", std::nullopt},
        {"18446744073709551616", std::nullopt}, {"9.2233720368547758e18", std::nullopt},
        {"-9.3e18", std::nullopt}, {"600.25", std::nullopt}, {"false", std::nullopt}, {"[]", std::nullopt},
    };
    using Field = std::int64_t (*)(const ReminderItem&);
    // field widens each member to int64, so one loop can compare both widths; isInt32 picks the
    // table whose limits apply.
    struct Member { const char* name; Field field; bool isInt32; };
    const Member members[] = {
        {"accId", [](const ReminderItem& r) { return r.accId; }, false},
        {"id", [](const ReminderItem& r) { return r.id; }, false},
        {"catType", [](const ReminderItem& r) { return std::int64_t{r.catType}; }, true},
        {"startTime", [](const ReminderItem& r) { return r.startTime; }, false},
        {"endTime", [](const ReminderItem& r) { return r.endTime; }, false},
        {"status", [](const ReminderItem& r) { return std::int64_t{r.status}; }, true},
        {"snoozeTime", [](const ReminderItem& r) { return r.snoozeTime; }, false},
        {"type", [](const ReminderItem& r) { return std::int64_t{r.type}; }, true},
        {"days", [](const ReminderItem& r) { return std::int64_t{r.days.value().at(1)}; }, true},
        {"minTime", [](const ReminderItem& r) { return r.minTime; }, false},
    };
    for (const Member& m : members) {
        // days is a list, so the value goes in as its second element: 2147483648 becomes
        // {"days":[1,2147483648]}. This shows that elements are checked too, and matches the at(1)
        // in the accessor.
        const bool inArray = std::string_view(m.name) == "days";
        // The two tables differ in length and so in type; the spans give both arms of the
        // conditional a common type.
        for (const Case& c : m.isInt32 ? std::span<const Case>(int32Cases) : std::span<const Case>(int64Cases)) {
            const std::string value = inArray ? std::string("[1,") + c.json + "]" : std::string(c.json);
            const Json json = Json::parse(std::string("{\"") + m.name + "\":" + value + "}");
            if (c.read) {
                EXPECT_EQ(m.field(json.get<ReminderItem>()), *c.read) << m.name << " " << c.json;
            } else {
                EXPECT_THROW((void)json.get<ReminderItem>(), Json::exception) << m.name << " " << c.json;
            }
        }
    }
}

TEST(ReminderItem, RecurringDays) {
    ReminderItem item = Example();
    EXPECT_TRUE(item.hasRecurringDay(1));
    EXPECT_TRUE(item.hasRecurringDay(3));
    EXPECT_FALSE(item.hasRecurringDay(2));
    item.days = std::vector<std::int32_t>{};
    EXPECT_FALSE(item.hasRecurringDay(1));
    item.days.reset();
    // With no list at all the lookup answers false instead of throwing.
    EXPECT_FALSE(item.hasRecurringDay(0));
}

TEST(ReminderItem, NotificationTitle) {
    ReminderItem item;
    // Times are in milliseconds: 3'600'000 is 01:00 and 5'400'000 is 01:30. The expected text
    // holds only if no time zone offset is added.
    item.startTime = 3'600'000;
    item.endTime = 5'400'000;
    item.title = "News";
    EXPECT_EQ(item.getNotificationTitle(), "[01:00 ~> 01:30] News");
    item.title.reset();
    // Without a title the space after the bracket stays.
    EXPECT_EQ(item.getNotificationTitle(), "[01:00 ~> 01:30] ");
    item.startTime = 23 * 3'600'000LL + 5 * 60'000;  // 23:05, whole days dropped
    // 259'740'000 ms less three days of 86'400'000 leaves 540'000, which is 00:09. An end that
    // reads earlier than the start is printed as it is.
    item.endTime = 86'400'000LL * 3 + 9 * 60'000;
    EXPECT_EQ(item.getNotificationTitle(), "[23:05 ~> 00:09] ");
}

TEST(AppRepositoryTest, ModifyDatePartTakesTheDateOfOneAndTheWholeSecondsOfTheOther) {
    const DateTime time(1999, 12, 31, 23, 59, 58, 750, platform::DateTimeKind::Utc);
    const DateTime date(2027, 1, 1, 8, 0, 0, 0, platform::DateTimeKind::Local);
    const DateTime combined = AppRepository::ModifyDatePart(time, date);
    // The 750 ms are cut off, not rounded up to 23:59:59, and the 08:00 of the date argument is
    // ignored.
    EXPECT_EQ(combined, DateTime(2027, 1, 1, 23, 59, 58));
    EXPECT_EQ(combined.Millisecond(), 0);
    // The inputs are Utc and Local, and the result takes over neither kind.
    EXPECT_EQ(combined.Kind(), platform::DateTimeKind::Unspecified);
}
