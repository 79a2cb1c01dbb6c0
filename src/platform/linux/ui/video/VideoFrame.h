#pragma once
// One decoded video frame as libvlc writes it and cairo reads it: 32-bit pixels, x-R-G-B in
// native byte order (libvlc's "RV32", cairo's RGB24), rows `stride` bytes apart.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace platform::linux_backend {

class VideoFrame {
public:
    // Pixels for a width x height frame with room for `lines` rows; `format` names the
    // negotiation it belongs to, `sourceWidth` x `sourceHeight` the size libvlc proposed there.
    VideoFrame(unsigned width, unsigned height, unsigned lines, std::uint64_t format, unsigned sourceWidth,
               unsigned sourceHeight);

    unsigned Width() const noexcept { return _width; }
    unsigned Height() const noexcept { return _height; }
    unsigned Stride() const noexcept { return _stride; }
    unsigned Lines() const noexcept { return _lines; }
    std::uint64_t Format() const noexcept { return _format; }
    unsigned SourceWidth() const noexcept { return _sourceWidth; }
    unsigned SourceHeight() const noexcept { return _sourceHeight; }
    unsigned char* Pixels() const noexcept { return _pixels.get(); }

    // Rows start on this boundary: the converters libvlc runs write whole vector registers.
    static constexpr unsigned kAlignment = 64;

private:
    struct AlignedFree {
        void operator()(unsigned char* memory) const noexcept { std::free(memory); }
    };

    unsigned _width;
    unsigned _height;
    unsigned _stride;
    unsigned _lines;
    std::uint64_t _format;
    unsigned _sourceWidth;
    unsigned _sourceHeight;
    std::unique_ptr<unsigned char, AlignedFree> _pixels;
};

}  // namespace platform::linux_backend
