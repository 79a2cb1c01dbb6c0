// The page background: web colours, and images of the package through the safe package join.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "integration/host/MainPageFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

using tests::FakePanel;
using tests::MainPageTest;
using Text = std::optional<std::string>;
namespace fs = std::filesystem;

namespace {

// Returns a copy, so a list taken before a call is unaffected by it. An applied background adds
// one entry at the end, which is how both tests tell a change from none.
std::vector<FakePanel::Background> Backgrounds(const tests::FakePageElements& elements) {
    return elements.Element<FakePanel>("CTLMainGrid")->backgrounds;
}

}  // namespace

TEST_F(MainPageTest, WebColoursSetTheMainGridOrChangeNothing) {
    using platform::Color;
    struct Case {
        Text webColor;
        std::optional<Color> expected;  // none: the background does not change
    };
    // Every '#' is dropped, wherever it stands: "12#34#56" becomes 123456. Six characters give an
    // opaque colour, eight start with alpha, and of ten only the first eight count, so FF00FF00AA
    // yields FF, 00, FF, 00. "# F0000" leaves six characters whose first pair " F" reads as 0x0F,
    // while the sign in "-1" is refused.
    const Case cases[] = {
        {"#FF0000", Color{0xFF, 0xFF, 0, 0}},
        {"#80FF0000", Color{0x80, 0xFF, 0, 0}},
        {"12#34#56", Color{0xFF, 0x12, 0x34, 0x56}},
        {"#ff00Aa", Color{0xFF, 0xFF, 0x00, 0xAA}},
        {"#FF00FF00AA", Color{0xFF, 0x00, 0xFF, 0x00}},
        {"# F0F0F0", std::nullopt},       // the blank stays: 7 characters
        {"# F0000", Color{0xFF, 0x0F, 0, 0}},  // a blank before a digit
        {"#FFF", std::nullopt},
        {"#ABCDEF1", std::nullopt},
        {"#GG0000", std::nullopt},
        {" #FF0000", std::nullopt},
        {"#-10000", std::nullopt},
    };
    MakePage();
    for (const auto& c : cases) {
        const auto before = Backgrounds(*elements).size();
        // An image name goes along each time; the entry added must nevertheless hold a Color, or
        // std::get throws.
        page->setBackground(c.webColor, std::string("sunset"));
        const auto after = Backgrounds(*elements);
        if (!c.expected) {
            EXPECT_EQ(after.size(), before) << *c.webColor;
            continue;
        }
        // Has to stop the test here, since back() on an empty list is undefined.
        ASSERT_EQ(after.size(), before + 1) << *c.webColor;
        EXPECT_EQ(std::get<Color>(after.back()), *c.expected) << *c.webColor;
    }
}

TEST_F(MainPageTest, BackgroundImagesComeFromThePackageOnly) {
    // <package>/Assets/Backgrounds/{sunset.jpg, out.jpg -> <outside>/secret.jpg}
    // <package>/Assets/top.jpg, <outside>/secret.jpg
    tests::TempFolder package("tessary-package");
    tests::TempFolder outside("tessary-outside");
    const fs::path backgrounds = package.Path() / "Assets" / "Backgrounds";
    fs::create_directories(backgrounds);
    tests::WriteFile(backgrounds / "sunset.jpg", "jpeg");
    tests::WriteFile(package.Path() / "Assets" / "top.jpg", "jpeg");
    tests::WriteFile(outside.Path() / "secret.jpg", "secret");
    // The link lies inside the backgrounds folder but its target does not, so a check of the
    // path's text alone would let "out" through.
    fs::create_symlink(outside.Path() / "secret.jpg", backgrounds / "out.jpg");
    // The root is process-wide; the fixture's destructor sets it back to empty.
    platform::PackageContent::SetPackageRoot(package.Path());

    struct Case {
        Text webColor;
        Text image;
        std::optional<fs::path> expected;  // none: the background does not change
    };
    // The name is trimmed, lower-cased and given ".jpg": " Sunset " finds sunset.jpg, and a blank
    // colour counts as none. top.jpg and secret.jpg do exist, so the names aimed at them are
    // refused for where they lead, not for a missing file. The explicit length 7 keeps the NUL
    // inside "sun\0set"; without it the string would end at "sun".
    const Case cases[] = {
        {std::nullopt, " Sunset ", backgrounds / "sunset.jpg"},
        {"  ", "SUNSET", backgrounds / "sunset.jpg"},
        {std::nullopt, "../top", std::nullopt},
        {std::nullopt, "..%2ftop", std::nullopt},
        {std::nullopt, "%2e%2e/top", std::nullopt},
        {std::nullopt, "..\\top", std::nullopt},
        {std::nullopt, "out", std::nullopt},
        {std::nullopt, "/../../" + outside.Path().string().substr(1) + "/secret", std::nullopt},
        {std::nullopt, std::string("sun\0set", 7), std::nullopt},
        {std::nullopt, "missing", std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
        {"   ", std::nullopt, std::nullopt},
    };
    MakePage();
    for (const auto& c : cases) {
        const auto label = c.image.value_or("<none>");
        // One page serves all cases and its list keeps growing, so each case is measured against
        // the size just before its own call.
        const auto before = Backgrounds(*elements).size();
        page->setBackground(c.webColor, c.image);
        const auto after = Backgrounds(*elements);
        if (!c.expected) {
            EXPECT_EQ(after.size(), before) << label;
            continue;
        }
        ASSERT_EQ(after.size(), before + 1) << label;
        // Both sides are resolved, so a symbolic link or a different spelling in the temporary
        // folder's path does not matter.
        EXPECT_EQ(fs::weakly_canonical(std::get<fs::path>(after.back())), fs::weakly_canonical(*c.expected)) << label;
    }
}
