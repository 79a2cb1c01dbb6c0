#pragma once
// Each test starts as a first run in the private test home: no app folders, no grants.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>

#include "platform/async/Task.h"
#include "services/app/AppHelper.h"
#include "services/common/AsyncHelpers.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

namespace tests {

class AppStorageTest : public HomeTest {
protected:
    using AppHelper = TessaryIPTV::JS::Common::AppHelper;
    using Text = AppHelper::Text;

    static std::filesystem::path PublicDir() { return Home().DownloadDir() / "TessaryPlay"; }
    static std::filesystem::path PublicRecordingsDir() { return PublicDir() / "Recordings"; }
    static std::filesystem::path BackupsDir() { return PublicDir() / "Backups"; }
    static std::filesystem::path TempRecordingsDir() { return Home().LocalStateDir() / "Recordings"; }

    // Runs an operation to completion on this thread, as the web-interface object does.
    template <typename T>
    static T Run(std::function<platform::Task<T>()> operation) {
        return TessaryIPTV::JS::Common::AsyncHelpers::RunSync<T>(std::move(operation));
    }

    // The start-up ensure chain on a fresh helper, as a new process would run it.
    static bool InitializeFresh() {
        AppHelper app;
        return Run<bool>([&] { return app.Initialize(); });
    }
};

}  // namespace tests
