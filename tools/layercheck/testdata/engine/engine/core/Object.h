#pragma once
#include "engine/ui/Image.h"
