/*
 * Opens a file chooser and hands its answer to a coroutine. PickSingleFileAsync builds the
 * chooser, stores the Pick in _current and makes the waiting task, then lets one of three sources
 * answer: the test hook, the answer file or the dialog's response signal. These end in
 * Pick::Complete, which stores the result and resumes the waiter. The Pick is shared by the picker
 * and the waiting coroutine, and its done flag decides whether the picker counts as open and
 * whether a later answer still has an effect.
 */
#include "platform/linux/ui/picker/GtkFileOpenPicker.h"

#include <gtk/gtk.h>

#include <coroutine>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "platform/linux/GLibHandles.h"
#include "platform/linux/ui/picker/FilePatterns.h"

namespace platform::linux_backend {

namespace {

GtkFileOpenPicker::ShowHook& ShowHookForTests() {
    static GtkFileOpenPicker::ShowHook hook;
    return hook;
}

// The answer a test process outside the app gives through the answer file: its whole content
// is the path; an empty or missing file cancels. None while the variable is not set.
std::optional<std::optional<std::filesystem::path>> AnswerFromOutside() {
    const char* answerFile = std::getenv("TESSARY_TEST_PICK_ANSWER_FILE");
    // The outer optional says whether the file decides at all, the inner one what was picked;
    // nullopt here leads on to the real dialog.
    if (!answerFile || !*answerFile) return std::nullopt;
    std::ifstream in(answerFile, std::ios::binary);
    const std::string path{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (path.empty()) return std::optional<std::filesystem::path>{};
    // The bytes are taken as they are, so a newline at the end of the file would become part of
    // the path.
    return std::optional<std::filesystem::path>{path};
}

// The XDG folder of a location; the home folder where there is none or it is not set.
std::string StartFolder(PickerLocationId location) {
    const char* folder = nullptr;
    switch (location) {
        case PickerLocationId::DocumentsLibrary: folder = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS); break;
        case PickerLocationId::Desktop: folder = g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP); break;
        case PickerLocationId::Downloads: folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD); break;
        case PickerLocationId::MusicLibrary: folder = g_get_user_special_dir(G_USER_DIRECTORY_MUSIC); break;
        case PickerLocationId::PicturesLibrary: folder = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES); break;
        case PickerLocationId::VideosLibrary: folder = g_get_user_special_dir(G_USER_DIRECTORY_VIDEOS); break;
        default: break;
    }
    return folder ? folder : g_get_home_dir();
}

// One filter offering every type of the request; none when the request names none.
void AddFilter(GtkFileChooser* chooser, const std::vector<std::string>& fileTypes) {
    if (fileTypes.empty()) return;
    GtkFileFilter* filter = gtk_file_filter_new();  // floating: the chooser sinks it
    std::string name;
    for (const auto& type : fileTypes) {
        const std::string pattern = CaseInsensitivePattern(type);
        if (pattern.empty()) continue;
        gtk_file_filter_add_pattern(filter, pattern.c_str());
        // The types also form the visible name: {".m3u", ".pls"} is shown as ".m3u .pls".
        name += (name.empty() ? "" : " ") + type;
    }
    gtk_file_filter_set_name(filter, name.c_str());
    gtk_file_chooser_add_filter(chooser, filter);
    gtk_file_chooser_set_filter(chooser, filter);
}

}  // namespace

struct GtkFileOpenPicker::Pick {
    GObjectPtr<GtkFileChooserNative> chooser;
    SignalConnection response;
    std::coroutine_handle<> waiter;
    std::optional<std::filesystem::path> result;
    bool done = false;

    // Ends the pick, once; resumes the waiting request.
    void Complete(std::optional<std::filesystem::path> picked) {
        if (done) return;
        done = true;
        result = std::move(picked);
        response.Disconnect();
        // The waiter is cleared before it is resumed, and the pick is not touched afterwards,
        // since the resumed code may run on to release it or start another pick.
        if (auto handle = std::exchange(waiter, nullptr)) handle.resume();
    }

    struct Awaiter {
        std::shared_ptr<Pick> pick;
        // A refused pick is done before it is awaited, so the wait does not suspend and yields the
        // empty result.
        bool await_ready() const noexcept { return pick->done; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { pick->waiter = handle; }
        std::optional<std::filesystem::path> await_resume() { return std::move(pick->result); }
    };

    static void OnResponse(GtkNativeDialog* dialog, gint responseId, gpointer data) {
        std::optional<std::filesystem::path> picked;
        if (responseId == GTK_RESPONSE_ACCEPT) {
            const GObjectPtr<GFile> file(gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog)));
            if (file) {
                // g_file_get_path gives null for a file without a local path; the pick then ends
                // with none, as on cancel.
                const GCharPtr path(g_file_get_path(file.get()));
                if (path) picked = std::filesystem::path(path.get());
            }
        }
        static_cast<Pick*>(data)->Complete(std::move(picked));
    }
};

namespace {

// Waits for the pick; holds it until it is answered.
Task<std::optional<std::filesystem::path>> AwaitPick(std::shared_ptr<GtkFileOpenPicker::Pick> pick) {
    GtkFileOpenPicker::Pick::Awaiter answer{std::move(pick)};
    co_return co_await answer;
}

}  // namespace

GtkFileOpenPicker::GtkFileOpenPicker(GtkWindow* parent) : _parent(parent) {}

GtkFileOpenPicker::~GtkFileOpenPicker() {
    if (!IsOpen()) return;
    // The signal is connected only where the dialog is shown, so a pick handed to a hook has
    // nothing to hide.
    if (_current->response.Connected()) gtk_native_dialog_hide(GTK_NATIVE_DIALOG(_current->chooser.get()));
    // This resumes the waiting coroutine from inside the destructor, before the members go.
    _current->Complete(std::nullopt);
}

bool GtkFileOpenPicker::IsOpen() const noexcept { return _current && !_current->done; }

void GtkFileOpenPicker::SetShowHookForTests(ShowHook hook) { ShowHookForTests() = std::move(hook); }

Task<std::optional<std::filesystem::path>> GtkFileOpenPicker::PickSingleFileAsync(FileOpenRequest request) {
    if (IsOpen()) {
        // Only one pick is open at a time: a second request gets a finished Pick with no result,
        // and _current still refers to the first.
        auto refused = std::make_shared<Pick>();
        refused->done = true;
        return AwaitPick(std::move(refused));
    }
    auto pick = std::make_shared<Pick>();
    pick->chooser = Wrap<GObjectPtr<GtkFileChooserNative>>(
        gtk_file_chooser_native_new(nullptr, _parent, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr),
        "gtk_file_chooser_native_new");
    auto* chooser = GTK_FILE_CHOOSER(pick->chooser.get());
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_file_chooser_set_select_multiple(chooser, FALSE);
    AddFilter(chooser, request.fileTypeFilter);
    gtk_file_chooser_set_current_folder(chooser, StartFolder(request.suggestedStartLocation).c_str());
    // Set before any source can answer, so that IsOpen holds during the hook and the pick outlives
    // this call until the answer comes.
    _current = pick;
    auto waiting = AwaitPick(pick);
    if (const auto& hook = ShowHookForTests()) {
        // The weak handle lets a hook keep its answer for as long as it likes: once the pick is
        // gone the call does nothing.
        std::weak_ptr<Pick> weak = pick;
        hook(chooser, [weak](std::optional<std::filesystem::path> picked) {
            if (const auto open = weak.lock()) open->Complete(std::move(picked));
        });
    } else if (auto answer = AnswerFromOutside()) {
        pick->Complete(std::move(*answer));
    } else {
        pick->response = SignalConnection(pick->chooser.get(), "response", G_CALLBACK(&Pick::OnResponse), pick.get());
        gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(pick->chooser.get()), TRUE);
        gtk_native_dialog_show(GTK_NATIVE_DIALOG(pick->chooser.get()));
    }
    return waiting;
}

}  // namespace platform::linux_backend
