/*
 * Allocates the zeroed pixel buffer of one frame, with row length and total size rounded up to
 * kAlignment.
 */
#include "platform/linux/ui/video/VideoFrame.h"

#include <cstring>
#include <new>

namespace platform::linux_backend {

namespace {

unsigned RoundUp(unsigned value, unsigned multiple) { return (value + multiple - 1) / multiple * multiple; }

}  // namespace

VideoFrame::VideoFrame(unsigned width, unsigned height, unsigned lines, std::uint64_t format, unsigned sourceWidth,
                       unsigned sourceHeight)
    : _width(width),
      _height(height),
      _stride(RoundUp(width * 4, kAlignment)),
      _lines(lines < height ? height : lines),
      _format(format),
      _sourceWidth(sourceWidth),
      _sourceHeight(sourceHeight) {
    // aligned_alloc takes a size that is a multiple of the alignment. 100 x 50 pixels with 66
    // lines give rows of 448 bytes (400 rounded up to 64) and 29568 bytes in all.
    const std::size_t size = RoundUp(_stride * _lines, kAlignment);
    _pixels.reset(static_cast<unsigned char*>(std::aligned_alloc(kAlignment, size == 0 ? kAlignment : size)));
    if (!_pixels) throw std::bad_alloc();
    // Black until libvlc writes the first picture, and no uninitialised bytes reach cairo.
    std::memset(_pixels.get(), 0, size == 0 ? kAlignment : size);
}

}  // namespace platform::linux_backend
