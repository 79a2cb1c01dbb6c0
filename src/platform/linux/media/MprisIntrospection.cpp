/*
 * Holds the MPRIS interfaces as XML text and parses it into the node info from which the objects
 * are registered. GDBus checks incoming calls against this description before it runs a callback,
 * so a method or property that a handler knows but the text lacks cannot be reached. The names in
 * the text must match the interface names in the header, because the parsed data is looked up by
 * them.
 */
#include "platform/linux/media/MprisIntrospection.h"

#include "platform/core/Error.h"

namespace platform::linux_backend::mpris {

namespace {

// Rate and Volume are read-only here: the controls can change neither, so a client is told so
// instead of having its write ignored. No track list, no fullscreen, no loop or shuffle.
constexpr const char* kIntrospectionXml = R"(
<node>
  <interface name="org.mpris.MediaPlayer2">
    <method name="Raise"/>
    <method name="Quit"/>
    <property name="CanQuit" type="b" access="read"/>
    <property name="CanRaise" type="b" access="read"/>
    <property name="HasTrackList" type="b" access="read"/>
    <property name="Identity" type="s" access="read"/>
    <property name="DesktopEntry" type="s" access="read"/>
    <property name="SupportedUriSchemes" type="as" access="read"/>
    <property name="SupportedMimeTypes" type="as" access="read"/>
  </interface>
  <interface name="org.mpris.MediaPlayer2.Player">
    <method name="Next"/>
    <method name="Previous"/>
    <method name="Pause"/>
    <method name="PlayPause"/>
    <method name="Stop"/>
    <method name="Play"/>
    <method name="Seek">
      <arg name="Offset" type="x" direction="in"/>
    </method>
    <method name="SetPosition">
      <arg name="TrackId" type="o" direction="in"/>
      <arg name="Position" type="x" direction="in"/>
    </method>
    <method name="OpenUri">
      <arg name="Uri" type="s" direction="in"/>
    </method>
    <signal name="Seeked">
      <arg name="Position" type="x"/>
    </signal>
    <property name="PlaybackStatus" type="s" access="read"/>
    <property name="Rate" type="d" access="read"/>
    <property name="Metadata" type="a{sv}" access="read"/>
    <property name="Volume" type="d" access="read"/>
    <property name="Position" type="x" access="read"/>
    <property name="MinimumRate" type="d" access="read"/>
    <property name="MaximumRate" type="d" access="read"/>
    <property name="CanGoNext" type="b" access="read"/>
    <property name="CanGoPrevious" type="b" access="read"/>
    <property name="CanPlay" type="b" access="read"/>
    <property name="CanPause" type="b" access="read"/>
    <property name="CanSeek" type="b" access="read"/>
    <property name="CanControl" type="b" access="read"/>
  </interface>
</node>
)";

}  // namespace

// Parses afresh on each call and gives the caller its own reference. An interface looked up in the
// result belongs to it, so the owner must outlive such pointers.
GDBusNodeInfoPtr ParseIntrospection() {
    ErrorSlot error;
    GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kIntrospectionXml, error.Out());
    // GLib returns NULL and fills the slot when the XML is malformed; the message is copied before
    // the slot frees it.
    if (!info) throw Error(ErrorKind::Io, "MPRIS introspection: " + error.Message());
    // The parser returns a full reference, so it is taken over without another ref.
    return GDBusNodeInfoPtr(info);
}

}  // namespace platform::linux_backend::mpris
