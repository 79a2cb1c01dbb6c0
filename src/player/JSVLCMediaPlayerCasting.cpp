// Casting to network renderers found by libvlc's renderer discovery.

#include <memory>
#include <vector>

#include "platform/core/Error.h"
#include "player/CastDevicesJson.h"
#include "player/JSVLCMediaPlayer.h"
#include "player/RendererServiceName.h"
#include "services/common/BlankText.h"
#include "services/common/Guarded.h"
#include "services/common/JSHelper.h"

namespace TessaryIPTV::JS {

using Common::Guarded;
using Common::LogWhen;

using Common::JSHelper;

namespace {

// Attached and detached in this order.
const std::vector<libvlc_event_type_t> kRendererEvents = {
    libvlc_RendererDiscovererItemAdded,
    libvlc_RendererDiscovererItemDeleted,
};

// libvlc's list of renderer discoverer services, released with its count.
class RendererServices {
public:
    // The call fills _services through its address and returns the count, so both members come
    // from one call.
    explicit RendererServices(libvlc_instance_t* instance)
        : _count(libvlc_renderer_discoverer_list_get(instance, &_services)) {}
    ~RendererServices() {
        // libvlc frees as many entries as it is told, so the count passed here must be the one
        // that came with the list.
        if (_services) libvlc_renderer_discoverer_list_release(_services, Count());
    }
    // A copy would hold the same pointer and release the list a second time.
    RendererServices(const RendererServices&) = delete;
    RendererServices& operator=(const RendererServices&) = delete;

    // A null list or a count of zero or less gives 0. Without the test, a count of -1 would turn
    // into the largest size_t and a loop over the list would run far past its end.
    std::size_t Count() const noexcept { return _services && _count > 0 ? static_cast<std::size_t>(_count) : 0; }
    // The index must be below Count(), as there is no range check here.
    const libvlc_rd_description_t* operator[](std::size_t index) const noexcept { return _services[index]; }

private:
    // Must stay declared before _count: members are initialised in declaration order, so with the
    // two swapped the nullptr here would overwrite the pointer that the list call had just stored.
    libvlc_rd_description_t** _services = nullptr;
    ssize_t _count = 0;
};

// Copies the text, so the result outlives the libvlc object that owns the characters. Null is
// tested first because building a std::string from a null pointer is undefined.
std::optional<std::string> Text(const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; }

std::optional<std::string> ItemName(libvlc_renderer_item_t* item) { return Text(libvlc_renderer_item_name(item)); }

// Throws instead of handing back a null, so the caller's remaining steps are skipped when there is
// no overlay. The reference is good for as long as the caller's shared pointer is.
platform::IElement& RequireOverlay(const std::shared_ptr<platform::IElement>& overlay) {
    if (!overlay) throw platform::Error(platform::ErrorKind::Unavailable, "the player has no overlay");
    return *overlay;
}

}  // namespace

// ---- discovery ------------------------------------------------------------------------------

// The discoverer's calls touch no media player, so they need not wait for the session's gate.
void JSVLCMediaPlayer::startDiscovererInternal() {
    Guarded(TAG, "Error in startDiscovererInternal", [&] {
        libvlc_instance_t* instance = _session.Instance();
        if (!instance) return;  // no libvlc: nothing to discover with
        std::vector<std::optional<std::string>> offered;
        {
            // The descriptions belong to this list and go with it at the end of the block, which
            // is why the names are copied into offered first.
            const RendererServices services(instance);
            for (std::size_t i = 0; i < services.Count(); ++i) offered.push_back(Text(services[i]->psz_name));
        }
        for (const auto& name : offered) LogDebugInfo("renderer discoverer service: " + name.value_or(""));
        const std::string service = ChooseRendererService(offered);
        LogDebugInfo("renderer discoverer: " + service);
        // Creating, subscribing and starting each have their own test, so a repeated call does
        // just the steps still open and keeps the existing discoverer.
        if (!_renderDiscoverer) {
            _renderDiscoverer = Wrap<VlcRendererDiscoverer>(libvlc_renderer_discoverer_new(instance, service.c_str()),
                                                            "libvlc_renderer_discoverer_new");
            _renderDiscovererStarted = false;
        }
        // Subscribed before the start below, so that devices found at once are reported too.
        if (!_renderDiscovererEvents) {
            // libvlc gets this target as a raw pointer, so _castEventTarget has to outlive the
            // subscription. It refers to the player weakly, so a subscription does not keep the
            // player alive.
            _castEventTarget = std::make_shared<const CastEventTarget>(CastEventTarget{&Dispatcher(), weak_from_this()});
            _renderDiscovererEvents = std::make_unique<VlcEventSubscription>(
                libvlc_renderer_discoverer_event_manager(_renderDiscoverer.get()), kRendererEvents, &OnRendererEvent,
                const_cast<CastEventTarget*>(_castEventTarget.get()));
        }
        // libvlc 3 starts a second discovery over a running one and leaks it: started once.
        if (_renderDiscovererStarted) return;
        // Zero means success. On any other result the flag stays false, and the next call tries to
        // start the same discoverer again.
        const int result = libvlc_renderer_discoverer_start(_renderDiscoverer.get());
        _renderDiscovererStarted = result == 0;
        LogDebugInfo("renderer discoverer start: " + std::to_string(result));
    }, LogWhen::Debug);
}

void JSVLCMediaPlayer::stopDiscovererInternal() {
    Guarded(TAG, "Error in stopDiscovererInternal", [&] {
        if (!_renderDiscoverer) return;
        // Once detached no handler runs or will run, so the target may go.
        _renderDiscovererEvents.reset();
        _castEventTarget.reset();
        // Releasing joins the discovery thread: on the worker pool, with its own reference to the
        // instance the discoverer was made from.
        struct Release {
            VlcRendererDiscoverer discoverer;
            VlcInstance instance;
        };
        libvlc_instance_t* instance = _session.Instance();
        // The handles sit behind a shared pointer, so the lambda and its copies refer to one
        // discoverer and one instance reference. With no instance in the session the second handle
        // is empty.
        auto release = std::make_shared<Release>(
            Release{std::move(_renderDiscoverer), instance ? RetainInstance(instance) : VlcInstance()});
        // The next startDiscovererInternal makes a new discoverer and has to start it.
        _renderDiscovererStarted = false;
        _session.ReleaseOffUiThread([release] {
            // The discoverer goes before the instance it was made from. Left to the destructor of
            // Release the order would be the opposite, since members are destroyed in reverse
            // order of declaration.
            release->discoverer.reset();
            release->instance.reset();
        });
    }, LogWhen::Debug);
}

void JSVLCMediaPlayer::refreshCastDevicesInternal() {
    Guarded(TAG, "Error in refreshCastDevicesInternal", [&] {
        // Stopping takes the old discoverer out of the member, so the start that follows builds a
        // new one without waiting for the release. The device list is not cleared: a device
        // announced again replaces its entry by name.
        stopDiscovererInternal();
        startDiscovererInternal();
    }, LogWhen::Debug);
}

// ---- the device list ------------------------------------------------------------------------

void JSVLCMediaPlayer::OnRendererEvent(const libvlc_event_t* event, void* data) {
    // Called by libvlc on a thread of its own, so it does no more than take a reference to the
    // item and post the work to the dispatcher. The data is the target that
    // startDiscovererInternal subscribed with.
    const auto* target = static_cast<const CastEventTarget*>(data);
    const bool added = event->type == libvlc_RendererDiscovererItemAdded;
    // The event data is a union, so the member read has to match the event type. With two types
    // subscribed, whatever is not an addition is a deletion.
    libvlc_renderer_item_t* raw =
        added ? event->u.renderer_discoverer_item_added.item : event->u.renderer_discoverer_item_deleted.item;
    if (!raw) return;
    // libvlc lets go of a deleted item once this returns: the work holds its own reference.
    const auto item = std::make_shared<VlcRendererItem>(HoldRendererItem(raw));
    // The player is locked when the work runs, not when it is posted. If it has gone by then, the
    // work ends and the item reference is dropped with the lambda. The item is moved out, so the
    // work is good for one run.
    target->dispatcher->Post([player = target->player, added, item] {
        const auto self = player.lock();
        if (!self) return;
        if (added)
            self->onCastDeviceAddedInternal(std::move(*item));
        else
            self->onCastDeviceRemovedInternal(std::move(*item));
    });
}

void JSVLCMediaPlayer::onCastDeviceAddedInternal(VlcRendererItem item) {
    // Read before the item is moved into the list. With A and B listed, a new announcement of A
    // erases index 0 and appends, leaving B, A.
    const std::optional<std::string> name = ItemName(item.get());
    {
        const std::lock_guard lock(_castLockObject);
        // A device announced again moves to the end, its newer item in place of the older.
        if (const std::int32_t index = getDeviceIndex(name); index >= 0) _castDevices.erase(_castDevices.begin() + index);
        _castDevices.push_back(std::move(item));
    }
    LogDebugInfo("cast device added: " + name.value_or(""));
}

void JSVLCMediaPlayer::onCastDeviceRemovedInternal(VlcRendererItem item) {
    // The entry is found by name, so the item in this event need not be the same object as the one
    // listed.
    const std::optional<std::string> name = ItemName(item.get());
    {
        const std::lock_guard lock(_castLockObject);
        // The active device stays active: the media player keeps its renderer.
        if (const std::int32_t index = getDeviceIndex(name); index >= 0) _castDevices.erase(_castDevices.begin() + index);
    }
    LogDebugInfo("cast device removed: " + name.value_or(""));
}

// Takes no lock itself: the callers hold _castLockObject, and must go on holding it while they use
// the index, because an erase shifts the entries behind it. Returns the first match, or -1.
std::int32_t JSVLCMediaPlayer::getDeviceIndex(const std::optional<std::string>& name) const {
    if (!name) return -1;  // a nameless item matches nothing
    for (std::size_t i = 0; i < _castDevices.size(); ++i)
        if (ItemName(_castDevices[i].get()) == name) return static_cast<std::int32_t>(i);
    return -1;
}

// Returns a reference of its own, so the item stays valid after the lock is released, even if a
// deletion then erases the list entry. An unknown or missing name gives an empty handle.
VlcRendererItem JSVLCMediaPlayer::getDeviceRenderer(const std::optional<std::string>& name) {
    const std::lock_guard lock(_castLockObject);
    const std::int32_t index = getDeviceIndex(name);
    return index >= 0 ? HoldRendererItem(_castDevices[static_cast<std::size_t>(index)].get()) : VlcRendererItem();
}

std::optional<std::string> JSVLCMediaPlayer::createCastDevicesJson(const std::vector<VlcRendererItem>& list,
                                                                   const std::optional<std::string>& selectedName) {
    std::vector<CastDeviceTexts> texts;
    texts.reserve(list.size());
    // Texts that libvlc does not supply stay nullopt, and the entries keep the order of the list.
    for (const auto& item : list)
        texts.push_back({ItemName(item.get()), Text(libvlc_renderer_item_type(item.get())),
                         Text(libvlc_renderer_item_icon_uri(item.get()))});
    return CastDevicesJson::Create(texts, selectedName);
}

std::string JSVLCMediaPlayer::getCastDevices() {
    const std::lock_guard lock(_castLockObject);
    // With no devices the result is an empty text, not an empty JSON list.
    if (_castDevices.empty()) return "";
    return createCastDevicesJson(_castDevices, _activeCastDeviceName).value_or("");
}

std::string JSVLCMediaPlayer::getCastDeviceName() { return JSHelper::FixOutputArgument(_activeCastDeviceName); }

// ---- casting --------------------------------------------------------------------------------

bool JSVLCMediaPlayer::setActiveCastDeviceInternal(std::optional<std::string> deviceName) {
    return Guarded(
        TAG, "Error in setActiveCastDeviceInternal",
        [&] {
            libvlc_media_player_t* player = _session.Player();
            if (!player) return false;
            // Choosing the current device again changes nothing and returns false, as does passing
            // nullopt while nothing is being cast. A blank text is not equal to nullopt, so it
            // goes on to the branch that ends casting.
            if (deviceName == _activeCastDeviceName) return false;
            if (!Common::IsBlank(deviceName)) {
                // Looked up before anything is changed, so a name that is not listed leaves
                // player, overlay and active name as they were. The handle keeps the item alive
                // through the renderer call.
                const VlcRendererItem item = getDeviceRenderer(deviceName);
                if (!item) return false;
                setPlayerSizeOutScreenInternal();
                // Without an overlay this throws before the renderer is set and before the name is
                // stored, so the device does not become the active one.
                RequireOverlay(_playerOverlay).SetVisible(true);
                (void)libvlc_media_player_set_renderer(player, item.get());
                // deviceName is moved from here on, so the log line reads the member.
                _activeCastDeviceName = std::move(deviceName);
                LogDebugInfo("cast device chosen: " + *_activeCastDeviceName);
                return true;
            }
            // A null renderer returns the media player to local output. The name is cleared first,
            // and the overlay comes last, so a missing overlay cannot keep the renderer in place.
            _activeCastDeviceName.reset();
            (void)libvlc_media_player_set_renderer(player, nullptr);
            restorePlayerSizeInternal();
            RequireOverlay(_playerOverlay).SetVisible(false);
            LogDebugInfo("cast device chosen: none");
            return true;
        },
        false, LogWhen::Debug);
}

bool JSVLCMediaPlayer::setActiveCastDevice(std::optional<std::string> deviceName) {
    return Guarded(
        TAG, "Error in setActiveCastDevice",
        [&] {
            auto name = JSHelper::FixInputArgument(deviceName);
            // While no offloaded libvlc call runs none can start before this returns, so the
            // switch runs at once; otherwise it waits behind them like queued libvlc work.
            if (_session.CallsDone()) {
                (void)setActiveCastDeviceInternal(std::move(name));
            } else {
                // The step gets the player as an argument and holds its own copy of the name, as
                // this call has returned by the time it runs.
                QueueVlcStep([name](JSVLCMediaPlayer& self) { (void)self.setActiveCastDeviceInternal(name); }, false);
            }
            // Tells the script that the request was taken, not that the device was found: the
            // result of the switch is dropped in both branches.
            return true;
        },
        false, LogWhen::Debug);
}

// The renderer is a setting of one media player, so a newly created one has to be given it again.
// It is set directly here because setActiveCastDeviceInternal returns early when the name equals
// the active one.
void JSVLCMediaPlayer::resumeCastingInternal() {
    Guarded(TAG, "Error in resumeCastingInternal", [&] {
        libvlc_media_player_t* player = _session.Player();
        if (!player || !IsCasting()) return;
        if (const VlcRendererItem item = getDeviceRenderer(_activeCastDeviceName)) {
            (void)libvlc_media_player_set_renderer(player, item.get());
            return;
        }
        (void)setActiveCastDeviceInternal(std::nullopt);  // no longer listed: casting ends
    }, LogWhen::Debug);
}

void JSVLCMediaPlayer::onPlayerInitializedInternal() {
    hookMediaButtonsInternal();
    // Needs the new media player to be in the session already, since the renderer is set on it.
    resumeCastingInternal();
}

}  // namespace TessaryIPTV::JS
