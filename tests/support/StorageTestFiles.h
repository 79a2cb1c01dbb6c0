#pragma once
// Whole-file reads and writes for test set-up and checks, past the storage layer.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tests {

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace tests
