#pragma once
// The file open picker on GTK: a GtkFileChooserNative (the desktop portal's chooser where there
// is one, GTK's own dialog otherwise) for one local file, its types offered as one filter whose
// patterns match without regard to case, starting in the XDG folder of the request's location.
// UI thread only.

#include <functional>
#include <memory>

#include "platform/ui/IFileOpenPicker.h"

typedef struct _GtkWindow GtkWindow;
typedef struct _GtkFileChooser GtkFileChooser;

namespace platform::linux_backend {

class GtkFileOpenPicker final : public IFileOpenPicker {
public:
    // parent: the window the chooser belongs to; may be null.
    explicit GtkFileOpenPicker(GtkWindow* parent = nullptr);
    // A pick still open completes with none.
    ~GtkFileOpenPicker() override;
    GtkFileOpenPicker(const GtkFileOpenPicker&) = delete;
    GtkFileOpenPicker& operator=(const GtkFileOpenPicker&) = delete;

    Task<std::optional<std::filesystem::path>> PickSingleFileAsync(FileOpenRequest request) override;
    bool IsOpen() const noexcept;

    // Test seam. While a hook is set, a pick shows nothing: the hook gets the chooser as it was
    // built (its filter and current folder set) and an answer that completes the pick, to be
    // called then or later, once; an empty hook shows the chooser again.
    using Answer = std::function<void(std::optional<std::filesystem::path> picked)>;
    using ShowHook = std::function<void(GtkFileChooser* chooser, Answer answer)>;
    static void SetShowHookForTests(ShowHook hook);
    // Test seam for a test outside the app's process: while no hook is set and the environment
    // variable TESSARY_TEST_PICK_ANSWER_FILE names a file, a pick shows nothing and is answered
    // with that file's whole content as the path; an empty or missing file cancels it.

    struct Pick;  // one open pick; defined with the GTK code

private:
    GtkWindow* _parent;
    std::shared_ptr<Pick> _current;
};

}  // namespace platform::linux_backend
