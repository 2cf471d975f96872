#pragma once
#include "widgets/Knob.h"
