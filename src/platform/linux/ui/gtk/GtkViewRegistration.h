#pragma once
// Makes the window's view and display information (GtkApplicationView) the calling thread's for
// the life of the object. Apart from GtkApplicationView.h, so that code using the page's element
// geometry can hold one.

#include <memory>

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;

namespace platform::linux_backend {

class GtkApplicationView;

class GtkViewRegistration {
public:
    GtkViewRegistration(GtkWindow* window, GtkWidget* page);
    // Takes them off the thread, unless another view has been registered since.
    ~GtkViewRegistration();
    GtkViewRegistration(const GtkViewRegistration&) = delete;
    GtkViewRegistration& operator=(const GtkViewRegistration&) = delete;

private:
    std::shared_ptr<GtkApplicationView> _view;
};

}  // namespace platform::linux_backend
