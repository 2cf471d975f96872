#include "puzzle_view/CatView.h"
