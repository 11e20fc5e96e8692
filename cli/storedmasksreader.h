// The three masks in the editor's preferences file, read without ever writing to it.
#pragma once

#include "cli/qtmodule.h"

namespace maskcli {

void readStoredMasks(StoredMasks &stored);

} // namespace maskcli
