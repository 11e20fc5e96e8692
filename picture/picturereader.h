// Pictures read with Qt's image readers (PNG, GIF and every format QImage reads), frame by frame,
// as plain pixels.
#pragma once

#include "picture/framesink.h"

namespace picture {

void readFrames(const PictureRequest &request, FrameSink &sink, std::string &error);

} // namespace picture
