/*
 * Hit-tests by the whole rectangle, so transparent areas count too.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"

namespace engine {

bool Graphic::RaycastHit(Vec2 worldPoint) const { return GetRect().ContainsWorldPoint(worldPoint); }

}  // namespace engine
