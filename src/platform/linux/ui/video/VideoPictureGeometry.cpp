/*
 * Computes where a picture lands in its view and the ratio it is shown at.
 */
#include "platform/linux/ui/video/VideoPictureGeometry.h"

#include <cmath>

namespace platform::linux_backend {

ElementRect PictureRect(double viewWidth, double viewHeight, std::optional<double> displayAspect) {
    // Written as negations so that a NaN side also counts as empty.
    if (!(viewWidth > 0) || !(viewHeight > 0)) return {};
    const ElementRect whole{0, 0, viewWidth, viewHeight};
    if (!displayAspect || !std::isfinite(*displayAspect) || !(*displayAspect > 0)) return whole;
    const double aspect = *displayAspect;
    // The view is wider than the picture: 400 x 200 at aspect 1.5 gives a width of 300, starting
    // at x = 50.
    if (viewWidth / viewHeight > aspect) {
        const double width = viewHeight * aspect;
        return {(viewWidth - width) / 2, 0, width, viewHeight};
    }
    const double height = viewWidth / aspect;
    return {0, (viewHeight - height) / 2, viewWidth, height};
}

std::optional<double> DisplayAspect(unsigned width, unsigned height, unsigned sarNum, unsigned sarDen) {
    if (width == 0 || height == 0) return std::nullopt;
    // 720 x 576 with samples of 16:15 is shown at 768 / 576, about 1.33.
    const double sar = sarNum == 0 || sarDen == 0 ? 1.0 : static_cast<double>(sarNum) / sarDen;
    return static_cast<double>(width) * sar / height;
}

}  // namespace platform::linux_backend
