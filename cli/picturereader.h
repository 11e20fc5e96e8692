// Pictures read with Qt's image readers (PNG, GIF and every format QImage reads), frame by frame,
// as plain pixels.
#pragma once

#include "cli/qtmodule.h"

namespace maskcli {

void readFrames(const PictureRequest &request, FrameSink &sink, std::string &error);

} // namespace maskcli
