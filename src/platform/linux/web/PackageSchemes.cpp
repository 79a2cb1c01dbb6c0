/*
 * Serves WebKit requests for the app's content schemes from local files. RegisterPackageSchemes
 * gives each scheme its own copy of the resolver; Serve then takes the path out of the URI, lets
 * the resolver name a file and answers with that file's stream, or with an error through Refuse.
 */
#include "platform/linux/web/PackageSchemes.h"

#include <exception>
#include <memory>
#include <string>

#include "platform/linux/GLibHandles.h"
#include "platform/web/PackageContent.h"

namespace platform::linux_backend {

namespace {

using GUriPtr = GOwned<GUri, g_uri_unref>;

struct Handler {
    PackageResolver resolver;
};

void Refuse(WebKitURISchemeRequest* request, const std::string& why) {
    const GErrorPtr error(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, why.c_str()));
    webkit_uri_scheme_request_finish_error(request, error.get());
}

std::optional<std::string> EncodedPath(const char* uri) {
    // The flag keeps percent-escapes as they are, so the resolver's own decoding is the first:
    // "%2541" reaches it unchanged, not as "%41".
    const GUriPtr parsed(g_uri_parse(uri, G_URI_FLAGS_ENCODED, nullptr));
    if (!parsed) return std::nullopt;
    return std::string(g_uri_get_path(parsed.get()));
}

// Called on the UI thread for every request of either scheme.
void Serve(WebKitURISchemeRequest* request, gpointer data) {
    const auto& handler = *static_cast<Handler*>(data);
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    std::optional<std::filesystem::path> file;
    // An exception must not unwind into WebKit's C code, which called this function.
    try {
        if (auto path = EncodedPath(uri)) file = handler.resolver(*path);
    } catch (const std::exception&) {
        file.reset();
    }
    if (!file) return Refuse(request, std::string("Not in the package: ") + uri);
    const GObjectPtr<GFile> gfile(g_file_new_for_path(file->c_str()));
    GError* raw = nullptr;
    const GObjectPtr<GFileInputStream> stream(g_file_read(gfile.get(), nullptr, &raw));
    // Taken over only after g_file_read has had its chance to set raw.
    const GErrorPtr error(raw);
    if (!stream) return Refuse(request, std::string("Not readable: ") + uri + ": " + Message(error));
    // WebKit reads -1 as an unknown length, so a failed size query does not stop the file from
    // being served.
    gint64 size = -1;
    if (const GObjectPtr<GFileInfo> info(g_file_input_stream_query_info(stream.get(), G_FILE_ATTRIBUTE_STANDARD_SIZE, nullptr, nullptr));
        info)
        size = g_file_info_get_size(info.get());
    const GObjectPtr<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(G_INPUT_STREAM(stream.get()), size));
    webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
    webkit_uri_scheme_response_set_content_type(response.get(), PackageContent::MimeTypeOf(*file).c_str());
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// The temporary unique_ptr deletes the handler at the end of the statement.
void DestroyHandler(gpointer data) { std::unique_ptr<Handler>(static_cast<Handler*>(data)); }

}  // namespace

void RegisterPackageSchemes(WebKitWebContext* context, const PackageResolver& resolver) {
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    for (const char* scheme : kAppContentSchemes) {
        // release passes ownership to the context, which frees the handler through DestroyHandler.
        // Each scheme gets its own handler, so none is freed twice.
        webkit_web_context_register_uri_scheme(context, scheme, &Serve, std::make_unique<Handler>(Handler{resolver}).release(),
                                               &DestroyHandler);
        webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
        webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
    }
}

}  // namespace platform::linux_backend
