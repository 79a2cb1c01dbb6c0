// The page background: a web colour, or an image of the package.
#include "host/page/MainPage.h"

#include "host/page/WebColor.h"
#include "platform/web/PackageContent.h"
#include "platform/core/AsciiText.h"
#include "services/common/BlankText.h"
#include "services/common/Guarded.h"

namespace TessaryIPTV {

using JS::Common::Guarded;
using JS::Common::IsBlank;
using JS::Common::LogWhen;

void MainPage::setBackground(Text webColor, Text image) {
    if (!IsBlank(webColor))
        setBackgroundColor(webColor);
    else if (webColor || image)
        setBackgroundImageInternal(image);
}

void MainPage::setBackgroundColor(const Text& webColor) {
    Guarded(TAG, "Error in setBackgroundColor", [&] {
        if (IsBlank(webColor)) return;
        _ctlMainGrid->SetBackgroundColor(ParseWebColor(*webColor));
    }, LogWhen::Debug);
}

void MainPage::setBackgroundImageInternal(const Text& imageName) {
    Guarded(TAG, "Error in setBackgroundImage", [&] {
        if (!imageName) return;
        // Lower-cased without regard to the locale: a name beyond ASCII keeps its letters.
        const std::string name = platform::ToLowerAscii(JS::Common::TrimWhiteSpace(*imageName));
        // ms-appx:///Assets/Backgrounds/<name>.jpg, through the one safe package join: a name
        // that would lead out of the package (or is missing) changes nothing.
        const auto file = platform::PackageContent::Locate(std::string(BackgroundsFolder) + name + ".jpg");
        _ctlMainGrid->SetBackgroundImage(file);
    }, LogWhen::Debug);
}

}  // namespace TessaryIPTV
