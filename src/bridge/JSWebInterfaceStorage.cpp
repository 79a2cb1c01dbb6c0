// JSWebInterface: storage requests, each run to completion on the calling thread. The helpers
// catch their own failures and answer none (or false); a failure that still leaves one comes
// out of RunSync wrapped and reaches the script as a failed call.

#include "bridge/JSWebInterface.h"
#include "services/app/AppHelper.h"
#include "services/common/AsyncHelpers.h"
#include "services/common/JSHelper.h"
#include "services/storage/FileHelper.h"

namespace TessaryIPTV::JS {

using Common::AppHelper;
using Common::AsyncHelpers;
using Common::JSHelper;

namespace {

std::string RunText(const std::function<platform::Task<AppHelper::Text>()>& operation) {
    return AsyncHelpers::RunSync<AppHelper::Text>(operation).value_or(std::string());
}

}  // namespace

std::string JSWebInterface::getBackupsFiles() {
    return RunText([] { return AppHelper::Instance().GetBackupFilesJosn(); });
}

std::string JSWebInterface::getRecordedFiles() {
    return RunText([] { return AppHelper::Instance().GetRecordedFilesJosn(); });
}

std::string JSWebInterface::readTextFile(Text filePath) {
    Text token = JSHelper::FixInputArgument(filePath);
    return RunText([&token] { return AppHelper::Instance().ReadTextFile(token); });
}

std::string JSWebInterface::readBackupFile(Text fileName) {
    Text name = JSHelper::FixInputArgument(fileName);
    return RunText([&name] { return AppHelper::Instance().ReadBackupFile(name); });
}

std::string JSWebInterface::writeBackupFile(Text fileName, Text data) {
    Text name = JSHelper::FixInputArgument(fileName);
    Text content = JSHelper::FixInputArgument(data);
    return RunText([&name, &content] { return AppHelper::Instance().WriteBackupFile(name, content); });
}

void JSWebInterface::removeFile(Text filePath) {
    // Full paths are confined by the storage layer: outside what the app may reach, the file
    // counts as missing and nothing is touched. The yes/no answer is dropped.
    Text path = JSHelper::FixInputArgument(filePath);
    (void)AsyncHelpers::RunSync<bool>([&path] { return Common::FileHelper::DeleteFile(path); });
}

}  // namespace TessaryIPTV::JS
