#pragma once
// The renderer discoverer service a player runs: the first that libvlc offers, or
// "microdns_renderer" where it offers none or the first has no name.

#include <optional>
#include <string>
#include <vector>

namespace TessaryIPTV::JS {

// offered: the names of libvlc's renderer discoverer services in its order (none for a null name).
std::string ChooseRendererService(const std::vector<std::optional<std::string>>& offered);

}  // namespace TessaryIPTV::JS
