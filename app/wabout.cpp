// STUB
#include "wabout.h"
