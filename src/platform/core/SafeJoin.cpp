/*
 * Joins a checked name or relative path onto a folder, throwing when the text is refused or when a
 * join that resolves links ends outside the folder. Each join canonicalises the root first, then
 * checks the text by component. SafeJoinName and SafeJoinRelative go on to resolve links and only
 * then compare with the root, because a link inside the folder can point anywhere. SafeJoinEntry
 * stops after the text check and leaves the last component unresolved.
 */
#include "platform/core/SafeJoin.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/core/Error.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Dangling links are followed by hand; past this many the path counts as a loop.
constexpr int MaxLinkHops = 40;

// The input as it can be shown in a message: control characters as \xHH.
std::string Printable(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            shown += hex;
        } else {
            shown.push_back(c);
        }
    }
    return shown;
}

[[noreturn]] void Refuse(std::string_view input, const fs::path& root, const char* why) {
    throw Error(ErrorKind::InvalidName,
                "Refused path \"" + Printable(input) + "\" under \"" + root.string() + "\": " + why);
}

// Why segment cannot be one path component, or nullptr when it can.
const char* ComponentFault(std::string_view segment) {
    if (segment.empty()) return "empty component";
    if (segment == "." || segment == "..") return "dot component";
    if (segment.find('\\') != std::string_view::npos) return "backslash";
    if (segment.find('\0') != std::string_view::npos) return "NUL character";
    return nullptr;
}

// A failed resolution is an Io error, which keeps it apart from refused input, reported as
// InvalidName.
fs::path WeaklyCanonical(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(path, error);
    if (error) throw Error(ErrorKind::Io, "Cannot resolve \"" + path.string() + "\": " + error.message());
    return resolved;
}

// weakly_canonical resolves the links of the existing prefix only; a dangling link right after
// it would be taken as a plain name, so such links are followed here until nothing dangles.
fs::path Resolve(const fs::path& path, std::string_view input, const fs::path& root) {
    fs::path current = WeaklyCanonical(path);
    // Each pass either returns or follows one dangling link, so a chain of 40 still resolves and a
    // 41st link ends in refusal.
    for (int hop = 0; hop <= MaxLinkHops; ++hop) {
        fs::path prefix = current.root_path();
        fs::path rest;
        bool dangling = false;
        for (const fs::path& component : current.relative_path()) {
            if (dangling) {
                // Components behind the dangling link are kept aside, to be appended to its target
                // below.
                rest /= component;
                continue;
            }
            prefix /= component;
            std::error_code error;
            const fs::file_status status = fs::symlink_status(prefix, error);
            if (error || !fs::exists(status)) break;  // nothing below a missing component exists
            // symlink_status looks at the link itself while exists follows it, so an entry present
            // to the first and absent to the second is a dangling link.
            if (fs::is_symlink(status) && !fs::exists(prefix, error)) dangling = true;
        }
        if (!dangling) return current;
        std::error_code error;
        const fs::path target = fs::read_symlink(prefix, error);
        if (error) throw Error(ErrorKind::Io, "Cannot read link \"" + prefix.string() + "\": " + error.message());
        // A relative target counts from the folder holding the link. With root /r, a link /r/a to
        // ../x and the rest c give /r/../x/c, which resolves to /x/c and then fails the caller's
        // IsWithin check.
        current = WeaklyCanonical((target.is_absolute() ? target : prefix.parent_path() / target) / rest);
    }
    Refuse(input, root, "too many symbolic links");
}

fs::path CanonicalRoot(const fs::path& root) {
    if (root.empty()) throw Error(ErrorKind::InvalidName, "Refused an empty folder path");
    std::error_code error;
    const fs::path absolute = fs::absolute(root, error);
    if (error) throw Error(ErrorKind::Io, "Cannot resolve \"" + root.string() + "\": " + error.message());
    fs::path canonical = WeaklyCanonical(absolute);
    // A trailing slash leaves an empty last component, which IsWithin would fail to match against
    // a real name. The file system root has no relative path and stays as it is.
    if (!canonical.has_filename() && canonical.has_relative_path()) canonical = canonical.parent_path();
    return canonical;
}

// Compares whole components, so /data/ab is not within /data/a although the string begins the
// same. Both paths must already be canonical. Equal paths count as within.
bool IsWithin(const fs::path& root, const fs::path& path) {
    auto rootIt = root.begin();
    auto pathIt = path.begin();
    for (; rootIt != root.end(); ++rootIt, ++pathIt) {
        if (pathIt == path.end() || *rootIt != *pathIt) return false;
    }
    return true;
}

// The slash has its own test here because ComponentFault does not look for it; SafeJoinRelative
// splits on slashes before calling that.
void RefuseUnlessOneComponent(std::string_view name, const fs::path& canonicalRoot) {
    if (const char* fault = ComponentFault(name)) Refuse(name, canonicalRoot, fault);
    if (name.find('/') != std::string_view::npos) Refuse(name, canonicalRoot, "more than one component");
}

}  // namespace

fs::path SafeJoinName(const fs::path& root, std::string_view name) {
    const fs::path canonicalRoot = CanonicalRoot(root);
    RefuseUnlessOneComponent(name, canonicalRoot);

    const fs::path resolved = Resolve(canonicalRoot / fs::path(name), name, canonicalRoot);
    if (!IsWithin(canonicalRoot, resolved)) Refuse(name, canonicalRoot, "leads outside the folder");
    // IsWithin accepts the root itself, which a link pointing back to the folder would yield.
    if (resolved == canonicalRoot) Refuse(name, canonicalRoot, "names the folder itself");
    return resolved;
}

fs::path SafeJoinEntry(const fs::path& root, std::string_view name) {
    const fs::path canonicalRoot = CanonicalRoot(root);
    RefuseUnlessOneComponent(name, canonicalRoot);
    return canonicalRoot / fs::path(name);
}

fs::path SafeJoinRelative(const fs::path& root, std::string_view relative) {
    const fs::path canonicalRoot = CanonicalRoot(root);
    fs::path joined = canonicalRoot;
    std::string_view remaining = relative;
    while (true) {
        const std::size_t slash = remaining.find('/');
        const std::string_view segment = remaining.substr(0, slash);
        // An empty input, a leading or trailing slash and a doubled one each produce an empty
        // segment, refused here. This also keeps absolute paths out: appending one with /= would
        // replace the root instead of extending it.
        if (const char* fault = ComponentFault(segment)) Refuse(relative, canonicalRoot, fault);
        joined /= fs::path(segment);
        if (slash == std::string_view::npos) break;
        remaining.remove_prefix(slash + 1);
    }

    const fs::path resolved = Resolve(joined, relative, canonicalRoot);
    if (!IsWithin(canonicalRoot, resolved)) Refuse(relative, canonicalRoot, "leads outside the folder");
    return resolved;
}

}  // namespace platform
