/*
 * Checks the owning wrappers for GLib handles by watching the real library: signal counters, a
 * weak pointer and a private main context show when a connection, object or source is really gone.
 * The fixture makes GLib warnings and criticals fatal, so misuse that GLib merely reports stops
 * the run.
 */
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <utility>

#include "platform/linux/GLibHandles.h"

namespace {

using platform::ErrorKind;
using namespace platform::linux_backend;

// A GLib critical or warning (a disconnect of a gone handler, an unref too many) fails the test.
class GLibHandles : public ::testing::Test {
protected:
    // The mask holds for the whole process, and a fatal message aborts it, so such a failure shows
    // as a crash rather than a failed expectation.
    void SetUp() override { g_log_set_always_fatal(GLogLevelFlags(G_LOG_FATAL_MASK | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)); }
    void TearDown() override { g_log_set_always_fatal(GLogLevelFlags(G_LOG_FATAL_MASK)); }
};

// Has the parameters that GLib passes for "activate": the instance, the activation parameter and
// the user data. The counter is used through a bare pointer and has to outlive the connection.
void CountActivation(GSimpleAction*, GVariant*, gpointer counter) { ++*static_cast<int*>(counter); }

GObjectPtr<GSimpleAction> NewAction() { return Wrap<GObjectPtr<GSimpleAction>>(g_simple_action_new("go", nullptr), "g_simple_action_new"); }

SignalConnection ConnectCounter(GSimpleAction* action, int& counter) {
    return SignalConnection(action, "activate", G_CALLBACK(CountActivation), &counter);
}

// The parameter is null because NewAction creates actions without a parameter type. Handlers have
// run by the time this returns.
void Activate(GSimpleAction* action) { g_action_activate(G_ACTION(action), nullptr); }

TEST_F(GLibHandles, ASignalConnectionEndsWithItsOwner) {
    const auto action = NewAction();
    int calls = 0;
    {
        const SignalConnection connection = ConnectCounter(action.get(), calls);
        Activate(action.get());
        EXPECT_EQ(calls, 1);
    }
    // The action is still alive, so the unchanged count is due to the connection's end alone.
    Activate(action.get());
    EXPECT_EQ(calls, 1);
}

TEST_F(GLibHandles, AMovedConnectionStaysConnectedOnceAndTheOldOwnerHoldsNothing) {
    const auto action = NewAction();
    int first = 0;
    int second = 0;
    SignalConnection kept;
    {
        SignalConnection made = ConnectCounter(action.get(), first);
        kept = std::move(made);
        EXPECT_FALSE(made.Connected());
    }  // the emptied owner goes without touching the connection
    Activate(action.get());
    EXPECT_EQ(first, 1);

    // Assigning over a live connection ends the one it held.
    kept = ConnectCounter(action.get(), second);
    // The first counter stays at 1, so the assignment has disconnected the old handler instead of
    // leaving both active.
    Activate(action.get());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    kept.Disconnect();
    Activate(action.get());
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(kept.Connected());
}

TEST_F(GLibHandles, AConnectionOutlivingItsInstanceEndsQuietly) {
    auto action = NewAction();
    int calls = 0;
    SignalConnection connection = ConnectCounter(action.get(), calls);
    action.reset();  // finalised with the handler still connected
    // Finalising the object already removed its handlers. A second removal on the dead instance
    // would draw a critical and abort, so the connection has to notice that it is gone.
    connection.Disconnect();
    EXPECT_FALSE(connection.Connected());
}

TEST_F(GLibHandles, AnObjectOwnerDropsItsReference) {
    auto action = NewAction();
    gpointer watched = action.get();
    // GLib sets the variable to null when the object is finalised, which shows its end without
    // holding a reference.
    g_object_add_weak_pointer(G_OBJECT(action.get()), &watched);
    GObjectPtr<GSimpleAction> moved = std::move(action);
    // Still set after the move, so the reference was handed over and not dropped.
    EXPECT_NE(watched, nullptr);
    moved.reset();
    EXPECT_EQ(watched, nullptr);
}

gboolean CountDispatch(gpointer counter) {
    ++*static_cast<int*>(counter);
    // Keeps the source attached after a dispatch, so that its later silence comes from the owner
    // and not from the callback.
    return G_SOURCE_CONTINUE;
}

TEST_F(GLibHandles, ASourceOwnerDetachesItsSourceFromTheContext) {
    // A context of its own, so that sources in the default one can neither run here nor count as
    // pending.
    const GMainContextPtr context = Wrap<GMainContextPtr>(g_main_context_new(), "g_main_context_new");
    int calls = 0;
    GSourcePtr source = Wrap<GSourcePtr>(g_idle_source_new(), "g_idle_source_new");
    g_source_set_callback(source.get(), CountDispatch, &calls, nullptr);
    // The context now holds its own reference to the source. Dropping the owner's reference alone
    // would leave it running, so the owner has to destroy the source as well.
    g_source_attach(source.get(), context.get());
    g_main_context_iteration(context.get(), false);
    EXPECT_EQ(calls, 1);

    GSourcePtr moved = std::move(source);
    g_main_context_iteration(context.get(), false);
    EXPECT_EQ(calls, 2);
    moved.reset();
    EXPECT_FALSE(g_main_context_pending(context.get()));
    // Passing false matters here: with no source left, a blocking iteration would never return.
    g_main_context_iteration(context.get(), false);
    EXPECT_EQ(calls, 2);
}

// Under LeakSanitizer, a variant referenced once too often leaks and fails the run.
TEST_F(GLibHandles, VariantsAreOwnedOnceWhetherFloatingOrNot) {
    // A new variant starts with a floating reference, which TakeVariant has to claim. The next one
    // is already sunk, so claiming it must not add a second reference.
    const GVariantPtr floating = TakeVariant(g_variant_new_int32(7), "g_variant_new_int32");
    EXPECT_FALSE(g_variant_is_floating(floating.get()));
    const GVariantPtr full = TakeVariant(g_variant_ref_sink(g_variant_new_string("text")), "g_variant_new_string");
    EXPECT_STREQ(g_variant_get_string(full.get(), nullptr), "text");
    const GCharPtr copy(g_variant_dup_string(full.get(), nullptr));
    EXPECT_STREQ(copy.get(), "text");
}

TEST_F(GLibHandles, WrapRefusesNullNamingTheStep) {
    try {
        (void)Wrap<GObjectPtr<GSimpleAction>>(nullptr, "g_simple_action_new");
        FAIL() << "no throw";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.Kind(), ErrorKind::Unavailable);
        EXPECT_NE(std::string(error.what()).find("g_simple_action_new"), std::string::npos);
    }
    EXPECT_THROW((void)TakeVariant(nullptr, "g_variant_new"), platform::Error);
}

TEST_F(GLibHandles, AnErrorOwnerCarriesTheMessage) {
    GError* raw = nullptr;
    // The array is never closed, so parsing returns null and fills in the error. GLib expects the
    // pointer to be null beforehand.
    EXPECT_EQ(g_variant_parse(nullptr, "[1,", nullptr, nullptr, &raw), nullptr);
    const GErrorPtr error(raw);
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(Message(error).empty());
    // An owner without an error gives a fixed text instead of reading through null.
    EXPECT_EQ(Message(GErrorPtr()), "unknown error");
}

}  // namespace
