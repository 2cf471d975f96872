#pragma once

#include "tables/Row.h"
