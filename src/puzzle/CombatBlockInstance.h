#pragma once

#include "engine/core/Object.h"
#include "puzzle/CombatInstanceBasic.h"
#include "puzzle/core/CombatCatData.h"
#include "puzzle/core/RectInt.h"
#include "puzzle/core/Vector2Int.h"

namespace meowt {

class ICombatBlockView;

// A tappable block of the guided first level; never an obstacle to cats.
class CombatBlockInstance : public CombatInstanceBasic {
public:
  using CombatInstanceBasic::CombatInstanceBasic;

  // Sets up from a fixed block and creates its view.
  void Init(const CombatCatData& data);
  // The view's tap handler: fades the block out.
  void OnClickCatCallBack();
  // End of the fade: the guide controller removes the block.
  void OnClearComplete();
  // Forgets the view's handler and destroys the view.
  void OnRecycle() override;

  CombatCatData m_CatData;
  engine::Ref<ICombatBlockView> m_BlockItem;
  RectInt m_Bounds;
  int m_Dir = 0;
  Vector2Int m_Pos;
  Vector2Int m_Area;
  bool m_IsFading = false;
};

}  // namespace meowt
