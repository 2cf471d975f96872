#include "sdk/tap/LocalGamePlatform.h"
#include <X11/Xlib.h>
