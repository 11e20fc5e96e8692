// STUB
#include "urllink.h"
