#include "sdk/tap/LocalGamePlatform.h"
