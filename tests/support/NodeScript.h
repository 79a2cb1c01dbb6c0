#pragma once
// Runs script text in a real JavaScript engine (node, where installed), so a test reads a
// generated script call back exactly as the page's engine would.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace tests {

inline bool HasNode() { return std::system("node --version > /dev/null 2>&1") == 0; }

// Evaluates prelude, then statement (with eval, as the web view does); answers what the script
// wrote to its standard output, or none when node failed or threw.
inline std::optional<std::string> RunWithNode(const std::string& prelude, const std::string& statement) {
    TempFolder folder("node-script");
    const auto script = folder.Path() / "run.js";
    WriteFile(script, prelude + "\neval(require('fs').readFileSync(process.argv[2], 'utf8'));\n");
    const auto statementFile = folder.Path() / "statement.js";
    WriteFile(statementFile, statement);
    const std::string command = "node '" + script.string() + "' '" + statementFile.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    if (pclose(pipe) != 0) return std::nullopt;
    return output;
}

}  // namespace tests
