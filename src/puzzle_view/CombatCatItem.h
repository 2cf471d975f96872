#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/GuideTargetRegistry.h"
#include "puzzle/ICombatCatView.h"

namespace meowt {

class CombatSpineCatMono;

// The view of one cat: sits on the cat's anchor cell turned to its direction, carries the cat
// skeleton in the cat's skin and plays the slide, bump, half-turn and fades, reporting each
// end back to its cat. Until the skeleton asset exists a drawn stand-in is shown.
class CombatCatItem : public ICombatCatView {
public:
  // The start of the tutorial's name for a cat with a guide tag ("board.cat.first"): the cat
  // is pointed at by its inner node, and a press on it works as the cat's own tap.
  static constexpr const char* GuideTargetPrefix = "board.cat.";

  // Stores the cat and its tap handler, loads the skeleton of the skin, places the view.
  void Init(CombatCatInstance* catIns, const std::string& skinId, std::function<void()> callback) override;
  // Places and turns the view by the cat's position and direction.
  void RefreshView();
  // Slides to cell `pos` x 75 over `time` s (hit at once for a zero-length slide).
  void DoMove(engine::Vec2 pos, float time, bool isPlayHit) override;
  // Half-turn of the picture, then the view jumps to the new anchor and direction.
  void FlipCat() override;
  // Fades out, then reports the clear.
  void DoFadeClear() override;
  // Fades out, then reports the grab.
  void DoFadeGarb() override;
  // Plays the bump.
  void PlayHitAnimation() override;
  void OnClickBtn();
  // Releases the skeleton and forgets the cat and handler.
  void OnRecycle() override;
  // The cat shown, or null after recycling.
  CombatCatInstance* GetCatIns() const { return m_CatIns; }
  CombatSpineCatMono* GetSpine() const { return m_CombatSpineCatMono.Get(); }

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "CombatCatItem"; }

  engine::Ref<engine::GameObject> m_CtnSelfRect;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  engine::Ref<engine::GameObject> m_CtnCat;
  engine::Ref<engine::GameObject> m_CtnCatRotation;
  engine::Ref<engine::GameObject> m_CtnOffset;
  engine::Ref<engine::GameObject> m_CtnStandIn;
  engine::Ref<engine::Button> m_BtnClick;
  engine::Ref<CombatSpineCatMono> m_CombatSpineCatMono;

protected:
  void OnDestroy() override;

private:
  void Fade(bool isGrab);

  CombatCatInstance* m_CatIns = nullptr;
  std::function<void()> m_ClickCallBack;
  engine::SequenceHandle m_Sequence;
  engine::Vec2 m_MoveFrom{};  // the running slide's ends (anchored positions)
  engine::Vec2 m_MoveTo{};
  engine::TweenHandle m_FlipTween;
  engine::Ref<engine::GameObject> m_SpineInstance;
  // While the cat is on the board and not leaving.
  Framework::GuideTargetRegistration m_GuideTarget;
};

}  // namespace meowt
