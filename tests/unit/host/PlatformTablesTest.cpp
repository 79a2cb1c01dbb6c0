/*
 * Pins down fixed answers of the platform layer with tables: which API names count as present,
 * where the memory levels begin, and which text belongs to an enumeration value. The functions
 * under test need no fakes, so a row is just an input and its expected answer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/linux/ui/FixedApiInformation.h"
#include "platform/linux/ui/PolledMemoryManager.h"
#include "platform/ui/IBackgroundExecution.h"
#include "platform/ui/IExtendedExecution.h"

using platform::AppMemoryUsageLevel;

TEST(FixedApiInformation, AnswersTheSystemsFeatureTests) {
    const platform::linux_backend::FixedApiInformation api;
    struct Case {
        char kind;  // T type, E event, M method, P property, V enumeration value
        const char* type;
        const char* member;
        bool present;
    };
    // Some rows differ from a present one in a single part. Application's EnteredBackground is
    // present as an event and absent as a method, and absent again when the type is written in
    // lower case.
    const Case cases[] = {
        {'T', "Windows.System.Profile.HardwareIdentification", "", true},
        {'E', "Windows.UI.Xaml.Application", "EnteredBackground", true},
        {'E', "Windows.UI.Xaml.Application", "LeavingBackground", true},
        {'V', "Windows.System.AppMemoryUsageLevel", "OverLimit", true},
        {'P', "Windows.UI.Xaml.UIElement", "XYFocusKeyboardNavigation", false},
        {'T', "Windows.UI.Xaml.ElementSoundPlayer", "", false},
        {'M', "Windows.UI.Xaml.ElementSoundPlayer", "Play", false},
        {'M', "Windows.ApplicationModel.Core.CoreApplication", "RequestRestartAsync", true},
        // Exact names only: the kind, the letter case and the member all count.
        {'M', "Windows.UI.Xaml.Application", "EnteredBackground", false},
        {'E', "windows.ui.xaml.application", "EnteredBackground", false},
        {'V', "Windows.System.AppMemoryUsageLevel", "High", false},
        {'T', "Windows.UI.Xaml.Application", "", false},
        {'E', "Windows.UI.Xaml.Application", "", false},
    };
    for (const auto& c : cases) {
        // A new row has to use one of the five letters: any other leaves this false, and a row
        // that expects absence would pass without asking anything.
        bool answer = false;
        switch (c.kind) {
            case 'T': answer = api.IsTypePresent(c.type); break;
            case 'E': answer = api.IsEventPresent(c.type, c.member); break;
            case 'M': answer = api.IsMethodPresent(c.type, c.member); break;
            case 'P': answer = api.IsPropertyPresent(c.type, c.member); break;
            case 'V': answer = api.IsEnumNamedValuePresent(c.type, c.member); break;
        }
        EXPECT_EQ(answer, c.present) << c.kind << ' ' << c.type << '/' << c.member;
    }
}

TEST(UsageLevel, ThresholdsAreHalfFourFifthsAndTheLimit) {
    // The largest 64-bit value, for which a percentage computed as usage * 100 would wrap around.
    constexpr auto Max = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        std::uint64_t usage, limit;
        AppMemoryUsageLevel level;
    };
    // Rows sit on both sides of each threshold, and the threshold itself belongs to the higher
    // level: 499 of 1000 is Low and 500 Medium, 799 Medium and 800 High, 999 High and 1000
    // OverLimit. Max is odd, so Max / 2 rounds down to just under half and stays Low. A usage of 0
    // is Low under a limit of 1 but OverLimit under a limit of 0, where a plain division would
    // fail.
    const Case cases[] = {
        {0, 1000, AppMemoryUsageLevel::Low},       {499, 1000, AppMemoryUsageLevel::Low},
        {500, 1000, AppMemoryUsageLevel::Medium},  {799, 1000, AppMemoryUsageLevel::Medium},
        {800, 1000, AppMemoryUsageLevel::High},    {999, 1000, AppMemoryUsageLevel::High},
        {1000, 1000, AppMemoryUsageLevel::OverLimit}, {5000, 1000, AppMemoryUsageLevel::OverLimit},
        {0, 1, AppMemoryUsageLevel::Low},          {1, 1, AppMemoryUsageLevel::OverLimit},
        {2, 3, AppMemoryUsageLevel::Medium},       // 67 %
        {Max - 1, Max, AppMemoryUsageLevel::High}, {Max / 2, Max, AppMemoryUsageLevel::Low},
        {0, 0, AppMemoryUsageLevel::OverLimit},    // a limit of 0 is never given; counted as over it
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::linux_backend::UsageLevelFor(c.usage, c.limit), c.level) << c.usage << " of " << c.limit;
}

TEST(PlatformValueNames, AreTheNamesTheValuesAreLoggedWith) {
    using platform::BackgroundAccessStatus;
    using platform::Name;
    // Listed in numeric order, because the loop below uses the index as the expected value.
    const std::pair<BackgroundAccessStatus, std::string_view> statuses[] = {
        {BackgroundAccessStatus::Unspecified, "Unspecified"},
        {BackgroundAccessStatus::AllowedWithAlwaysOnRealTimeConnectivity, "AllowedWithAlwaysOnRealTimeConnectivity"},
        {BackgroundAccessStatus::AllowedMayUseActiveRealTimeConnectivity, "AllowedMayUseActiveRealTimeConnectivity"},
        {BackgroundAccessStatus::Denied, "Denied"},
        {BackgroundAccessStatus::AlwaysAllowed, "AlwaysAllowed"},
        {BackgroundAccessStatus::AllowedSubjectToSystemPolicy, "AllowedSubjectToSystemPolicy"},
        {BackgroundAccessStatus::DeniedBySystemPolicy, "DeniedBySystemPolicy"},
        {BackgroundAccessStatus::DeniedByUser, "DeniedByUser"},
    };
    // The bound equals the number of rows and has to grow with the table; a larger one would read
    // past its end.
    for (std::int32_t value = 0; value < 8; ++value) {
        // Fixes the numbers as well as the names, so reordering the enumeration fails here even if
        // the texts still match.
        EXPECT_EQ(static_cast<std::int32_t>(statuses[value].first), value);
        EXPECT_EQ(Name(statuses[value].first), statuses[value].second);
    }
    EXPECT_EQ(Name(platform::ExtendedExecutionReason::Unspecified), "Unspecified");
    EXPECT_EQ(Name(platform::ExtendedExecutionReason::LocationTracking), "LocationTracking");
    EXPECT_EQ(Name(platform::ExtendedExecutionReason::SavingData), "SavingData");
    EXPECT_EQ(Name(platform::ExtendedExecutionResult::Allowed), "Allowed");
    EXPECT_EQ(Name(platform::ExtendedExecutionResult::Denied), "Denied");
    EXPECT_EQ(Name(platform::ExtendedExecutionRevokedReason::Resumed), "Resumed");
    EXPECT_EQ(Name(platform::ExtendedExecutionRevokedReason::SystemPolicy), "SystemPolicy");
    // Neither named result has the value 7. Name has to answer such a value with a text, so that
    // logging it still works.
    EXPECT_EQ(Name(static_cast<platform::ExtendedExecutionResult>(7)), "Unknown");
}
