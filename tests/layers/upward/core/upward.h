// A core header that reaches up into the window: what the layering check must refuse.
#pragma once

#include "ui/main.h"
