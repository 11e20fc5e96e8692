// Pictures read with Qt's image readers (PNG and every format QImage reads) as plain pixels.
#pragma once

#include "cli/qtmodule.h"

namespace maskcli {

void readPicture(const PictureRequest &request, Picture &picture);

} // namespace maskcli
