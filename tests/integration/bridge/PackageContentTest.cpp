// The safe package join and the content resolver over a small fixture package:
//
//   package/
//     Web/index.html            "<html>"
//     Web/my file.js            "js"
//     Web/%2e%2e                "literal"   (a name that only looks encoded)
//     Web/sub/app.CSS           "css"
//     Web/out -> ../../outside  (a folder link leading out of the package)
//     Web/secret.txt -> ../../outside/secret.txt
//     Web/inside -> ../Assets   (a link that stays inside)
//     Assets/Backgrounds/sea.jpg
//   outside/secret.txt          "secret"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <string>
#include <vector>

#include "bridge/StreamUriResolver.h"
#include "platform/storage/DataReader.h"
#include "platform/web/PackageContent.h"
#include "support/PlatformError.h"
#include "support/StorageWait.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace tests {
namespace {

namespace fs = std::filesystem;
using platform::PackageContent;
using TessaryIPTV::JS::Common::StreamUriResolver;

// Builds a small package tree in a temporary folder, points the static package root at it, and
// checks how paths and addresses turn into file content. PackageContent::Open is tested first: one
// path in, bytes and a MIME type out, or an error kind. ReadResolved then drives StreamUriResolver
// end to end, from address to stream to bytes, over the same tree. The tests declared without the
// fixture work on strings alone and need no files. The root is shared static state, so it is set
// during construction and replaced during destruction.
class PackageFixture : public ::testing::Test {
protected:
    PackageFixture() : _root("bridge-package") {
        const fs::path web = Package() / "Web";
        fs::create_directories(web / "sub");
        fs::create_directories(Package() / "Assets" / "Backgrounds");
        fs::create_directories(Outside());
        WriteFile(web / "index.html", "<html>");
        WriteFile(web / "my file.js", "js");
        WriteFile(web / "%2e%2e", "literal");
        WriteFile(web / "sub" / "app.CSS", "css");
        WriteFile(Package() / "Assets" / "Backgrounds" / "sea.jpg", "jpg");
        WriteFile(Outside() / "secret.txt", "secret");
        // Relative link targets are resolved from the folder holding the link, not from the
        // working directory: Web/../../outside climbs through package to the temporary root, and
        // Web/../Assets below stays in package.
        fs::create_symlink("../../outside", web / "out");
        fs::create_symlink("../../outside/secret.txt", web / "secret.txt");
        fs::create_symlink("../Assets", web / "inside");
        PackageContent::SetPackageRoot(Package());
    }
    // A destructor body runs before the members are destroyed, so the static root stops naming
    // this package before _root goes away.
    ~PackageFixture() override { PackageContent::SetPackageRoot({}); }

    fs::path Package() const { return _root.Path() / "package"; }
    fs::path Outside() const { return _root.Path() / "outside"; }

private:
    TempFolder _root;
};

TEST_F(PackageFixture, JoinServesPackageFilesWithTheirTypes) {
    struct Case {
        const char* path;
        const char* bytes;
        const char* mimeType;
    };
    // The row with %252e%252e pins single decoding: %25 becomes a percent sign, which leaves the
    // name %2e%2e, a real file in the fixture. A second decoding would turn it into two dots. That
    // name has no dot, so it also gets the fallback type.
    const Case cases[] = {
        {"/Web/index.html", "<html>", "text/html"},
        {"/Web/my%20file.js", "js", "text/javascript"},
        {"/Web/sub/app.CSS", "css", "text/css"},
        {"/Web/sub%2fapp.CSS", "css", "text/css"},  // an encoded separator inside the package
        {"/Web/%252e%252e", "literal", "application/octet-stream"},  // decoded once only
        {"/Web/inside/Backgrounds/sea.jpg", "jpg", "image/jpeg"},
        {"/Assets/Backgrounds/sea.jpg", "jpg", "image/jpeg"},
    };
    for (const auto& c : cases) {
        const auto file = PackageContent::Open(c.path);
        EXPECT_EQ(file.bytes, c.bytes) << c.path;
        EXPECT_EQ(file.mimeType, c.mimeType) << c.path;
    }
}

TEST_F(PackageFixture, JoinRefusesTraversalEncodedOrNot) {
    struct Case {
        const char* path;
        platform::ErrorKind kind;
    };
    using K = platform::ErrorKind;
    // InvalidName covers malformed paths and those that would leave the package; NotFound covers
    // well-formed paths that name no file, folders included. Dot segments are refused even where
    // the result would stay inside, as in /Web/.%2e/index.html. The two link rows lead to a file
    // that does exist outside, so their refusal cannot come from a missing target.
    const Case cases[] = {
        {"/Web/../../outside/secret.txt", K::InvalidName},
        {"/Web/..%2f..%2foutside%2fsecret.txt", K::InvalidName},
        {"/Web/%2e%2e/%2e%2e/outside/secret.txt", K::InvalidName},
        {"/Web/%2E%2E%2F%2E%2E%2Foutside/secret.txt", K::InvalidName},
        {"/Web/.%2e/index.html", K::InvalidName},
        {"/Web/./index.html", K::InvalidName},
        {"/Web//index.html", K::InvalidName},
        {"/Web/..%5c..%5coutside%5csecret.txt", K::InvalidName},
        {"/Web/index.html%00.png", K::InvalidName},
        {"/Web/out/secret.txt", K::InvalidName},
        {"/Web/secret.txt", K::InvalidName},
        {"%2fetc%2fpasswd", K::NotFound},  // decoded to "/etc/passwd" below the package
        {"//etc/passwd", K::InvalidName},
        {"Web/index.html", K::InvalidName},
        {"/Web/%zz", K::InvalidName},
        {"/Web/%2", K::InvalidName},
        {"", K::InvalidName},
        {"/Web/missing.html", K::NotFound},
        {"/Web/sub", K::NotFound},
        {"/Web", K::NotFound},
    };
    for (const auto& c : cases) ExpectPlatformError(c.kind, [&] { PackageContent::Open(c.path); }, c.path);
}

TEST(PackageMimeTypes, ByExtensionIgnoringCase) {
    // The type depends on the name alone: none of these files exists.
    EXPECT_EQ(PackageContent::MimeTypeOf("a.JSON"), "application/json");
    EXPECT_EQ(PackageContent::MimeTypeOf("a.svg"), "image/svg+xml");
    EXPECT_EQ(PackageContent::MimeTypeOf("a.woff2"), "font/woff2");
    EXPECT_EQ(PackageContent::MimeTypeOf("noextension"), "application/octet-stream");
}

// The first bytes of the resolver's stream for uri.
std::string ReadResolved(const std::string& uri) {
    StreamUriResolver resolver;
    const platform::InputStream stream = Wait(resolver.UriToStreamAsync(uri));
    platform::DataReader reader(stream);
    // 64 is only an upper limit, well above the longest fixture file. The buffer takes the size
    // actually loaded, so ReadBytes asks for no more than the reader holds.
    const std::uint32_t loaded = Wait(reader.LoadAsync(64));
    std::vector<std::uint8_t> bytes(loaded);
    reader.ReadBytes(bytes);
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(PackageFixture, ResolverOpensTheWebFolderByTheAddressPath) {
    struct Case {
        const char* uri;
        const char* bytes;
    };
    // Addresses leave out the Web folder: /index.html is served from Web/index.html. Query and
    // fragment are cut off before the path is judged, so the encoded dots after the question mark
    // in the last row do no harm.
    const Case cases[] = {
        {"ms-local-stream://app_0123/index.html", "<html>"},
        {"ms-local-stream://app_0123/my%20file.js", "js"},
        {"ms-local-stream://app_0123/index.html?a=1", "<html>"},
        {"ms-local-stream://app_0123/index.html#top", "<html>"},
        {"ms-local-stream://app_0123/sub/app.CSS?x=%2e%2e", "css"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadResolved(c.uri), c.bytes) << c.uri;
}

TEST_F(PackageFixture, ResolverFailsWithInvalidPath) {
    // Different causes share one message. The sea.jpg row names a file that exists in the package
    // but lies outside Web, and the address without a path names the Web folder itself, which is
    // no file.
    const char* uris[] = {
        "ms-local-stream://app_0123/missing.html",
        "ms-local-stream://app_0123/../Assets/Backgrounds/sea.jpg",
        "ms-local-stream://app_0123/..%2f..%2foutside/secret.txt",
        "ms-local-stream://app_0123/out/secret.txt",
        "ms-local-stream://app_0123",
        "not an address",
    };
    for (const char* uri : uris) {
        try {
            (void)ReadResolved(uri);
            ADD_FAILURE() << uri << " was served";
        } catch (const std::runtime_error& failure) {
            EXPECT_STREQ(failure.what(), "Invalid path") << uri;
        }
    }
    // The returned operation is not waited for here, so the exception has to leave the call
    // itself.
    StreamUriResolver resolver;
    try {
        (void)resolver.UriToStreamAsync(std::nullopt);
        ADD_FAILURE() << "no address was accepted";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "") << "fails at once, without a message";
    }
}

TEST(StreamUriResolverPath, AbsolutePathAsTheAddressHoldsIt) {
    struct Case {
        const char* uri;
        const char* path;
    };
    // Escapes stay as written, so %20 is still %20 in the result. An address with a scheme but no
    // path gives a single slash, while a text without a scheme gives an empty path.
    const Case cases[] = {
        {"ms-local-stream://id/index.html", "/index.html"},
        {"ms-local-stream://id/a%20b/c?q=1#f", "/a%20b/c"},
        {"ms-local-stream://id", "/"},
        {"ms-local-stream://id?q", "/"},
        {"ms-appx:///Web/x.js", "/Web/x.js"},
        {"no scheme", ""},
        {"://id/x", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(StreamUriResolver::AbsolutePath(c.uri), c.path) << c.uri;
}

}  // namespace
}  // namespace tests
