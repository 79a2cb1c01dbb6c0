#pragma once
// Maps the addresses a web view asks for, when it shows local content through a stream
// resolver, onto the package's "Web" folder: the address's path P opens "ms-appx:///Web" + P,
// through the one safe package join (platform/web/PackageContent.h). Nothing in the system
// uses it; the host page serves its own addresses. Activatable by class name. No state: requests
// are independent and may run on any thread.

#include <optional>
#include <string>
#include <string_view>

#include "platform/async/Task.h"
#include "platform/storage/RandomAccessStream.h"

namespace TessaryIPTV::JS::Common {

class StreamUriResolver {
public:
    static constexpr std::string_view RuntimeClassName = "TessaryIPTV.JS.Common.StreamUriResolver";
    static constexpr std::string_view InvalidPathMessage = "Invalid path";

    StreamUriResolver() = default;

    // An input stream at the start of the packaged file. Throws at once (a failure without message) for no
    // address; the operation fails with "Invalid path" for a path that names no packaged file
    // or that the join refuses.
    platform::Task<platform::InputStream> UriToStreamAsync(const std::optional<std::string>& uri);

    // The address's path as the address holds it: from the "/" after the authority up to the
    // query or fragment, escapes kept; "/" for an authority with no path; "" for a text that is
    // no absolute address.
    static std::string AbsolutePath(std::string_view uri);

private:
    static platform::Task<platform::InputStream> GetContent(std::string path);
};

}  // namespace TessaryIPTV::JS::Common
