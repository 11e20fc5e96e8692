// A GIF's frames as current browsers compose them: the canvas starts transparent, each image is
// drawn over what the ones before it left (its transparent pixels keep what lies beneath), and
// after it is shown its disposal keeps it, clears its area to transparent ("restore to
// background": browsers ignore the background colour) or restores its area as it was before it.
#pragma once

#include "core/imagematrix.h"
#include "picture/gifdecoder.h"

#include <span>
#include <vector>

namespace picture {

class GifCanvas {
public:
    GifCanvas(int width, int height);

    // Undoes what the previous image's disposal asks, then draws `image`, which lies within the
    // canvas (the decoder keeps only the part on the screen).
    void draw(const GifImage &image);

    // The frame as shown now: height rows of width pixels.
    std::span<const quillet::Rgba> pixels() const { return canvas; }

private:
    void dispose();

    int width;
    std::vector<quillet::Rgba> canvas;
    std::vector<quillet::Rgba> beforeLast; // the canvas before the last image, when it is restored
    // The last image's area and disposal, carried out before the next image is drawn.
    int lastLeft = 0, lastTop = 0, lastWidth = 0, lastHeight = 0;
    GifImage::Disposal lastDisposal = GifImage::Disposal::Keep;
};

} // namespace picture
