#pragma once
// Each test starts as a first run in the private test home: no app folders, no grants.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "platform/async/Task.h"
#include "services/app/AppHelper.h"
#include "services/common/AppConfig.h"
#include "services/common/AsyncHelpers.h"
#include "services/common/Logger.h"
#include "support/AppTestHome.h"

namespace tests {

class AppStorageTest : public testing::Test {
protected:
    using AppHelper = TessaryIPTV::JS::Common::AppHelper;
    using Text = AppHelper::Text;

    void SetUp() override { Home().Reset(); }
    void TearDown() override {
        TessaryIPTV::JS::Common::Logger::SetCaptureForTests(nullptr);
        TessaryIPTV::JS::AppConfig::put_DEBUG(false);
    }

    static const AppTestHome& Home() { return AppTestHome::Instance(); }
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

    static void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << path;
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

}  // namespace tests
