// AppHelper: a file the user picked, read as text through its remembered-file token.

#include "platform/storage/FileIO.h"
#include "services/app/AppHelper.h"
#include "services/common/BlankText.h"
#include "services/common/Guarded.h"
#include "services/storage/FutureItemsHelper.h"

namespace TessaryIPTV::JS::Common {

platform::Task<AppHelper::Text> AppHelper::ReadTextFile(Text filePathGuid) {
    if (IsBlank(filePathGuid)) co_return std::nullopt;
    try {
        const auto file = co_await FutureItemsHelper::GetCachedFile(filePathGuid);
        if (!file) co_return std::nullopt;
        co_return co_await platform::FileIO::ReadTextAsync(*file);
    } catch (...) {
        LogFailure(TAG, "Error in ReadTextFile", LogWhen::Debug);
    }
    co_return std::nullopt;
}

}  // namespace TessaryIPTV::JS::Common
