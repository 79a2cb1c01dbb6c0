#pragma once
// The app's own content schemes, "ms-appx-web" and "ms-appx", on a WebKit context: registered
// as secure (so their pages are secure contexts) and CORS-enabled, and served from files the
// caller's resolver names. The resolver receives the URI's path as it stands in the URI, still
// percent-encoded and starting with '/' (the host part, if any, is ignored), and answers the
// file to serve or nothing to refuse; it decodes the path once itself, through the package's
// safe join. A throw counts as a refusal. Refused and unreadable requests fail as not found.

#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace platform::linux_backend {

using PackageResolver = std::function<std::optional<std::filesystem::path>(std::string_view encodedPath)>;

inline constexpr const char* kAppContentSchemes[] = {"ms-appx-web", "ms-appx"};

// Called on the UI thread; the resolver is copied, and kept by the context for its lifetime.
void RegisterPackageSchemes(WebKitWebContext* context, const PackageResolver& resolver);

}  // namespace platform::linux_backend
