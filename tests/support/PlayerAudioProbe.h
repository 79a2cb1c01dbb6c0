#pragma once
// Listens to what libvlc plays on one media player through its memory audio output (16-bit
// stereo at 32 kHz): how many samples came, the tone's frequency by zero crossings of the left
// channel, and the last volume libvlc set. Callbacks come on libvlc's audio thread.

#include <atomic>
#include <cstdint>
#include <mutex>

#include <vlc/vlc.h>

namespace tests {

class PlayerAudioProbe {
public:
    static constexpr unsigned kRate = 32000;

    // The probe must outlive the media player.
    void Attach(libvlc_media_player_t* player) {
        libvlc_audio_set_callbacks(player, &Play, nullptr, nullptr, nullptr, nullptr, this);
        libvlc_audio_set_volume_callback(player, &Volume);
        libvlc_audio_set_format(player, "S16N", kRate, 2);
    }

    void Reset() {
        std::lock_guard lock(_mutex);
        _samples = 0;
        _crossings = 0;
    }
    std::uint64_t Samples() const {
        std::lock_guard lock(_mutex);
        return _samples;
    }
    // Hertz of the tone heard since the last Reset; 0 before any sample.
    double Frequency() const {
        std::lock_guard lock(_mutex);
        return _samples ? static_cast<double>(_crossings) / 2.0 * kRate / static_cast<double>(_samples) : 0.0;
    }
    // The last volume libvlc applied (1.0 is 100), negative before any.
    float LastVolume() const { return _volume.load(); }

private:
    static void Play(void* data, const void* samples, unsigned count, int64_t) {
        auto* self = static_cast<PlayerAudioProbe*>(data);
        const auto* frames = static_cast<const int16_t*>(samples);
        std::lock_guard lock(self->_mutex);
        for (unsigned i = 0; i < count; ++i) {
            const int16_t left = frames[2 * i];
            if ((left < 0) != (self->_last < 0)) ++self->_crossings;
            self->_last = left;
        }
        self->_samples += count;
    }
    static void Volume(void* data, float volume, bool) { static_cast<PlayerAudioProbe*>(data)->_volume = volume; }

    mutable std::mutex _mutex;
    std::uint64_t _samples = 0;
    std::uint64_t _crossings = 0;
    int16_t _last = 0;
    std::atomic<float> _volume{-1.0f};
};

}  // namespace tests
