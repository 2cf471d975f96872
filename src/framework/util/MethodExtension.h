#pragma once

#include <cstdint>
#include <string>

#include <functional>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/DateTime.h"

namespace Framework {

// Small display and scene helpers.
class MethodExtension {
public:
  // Sets the object's own active flag only when it differs (null does nothing).
  static void SafeSetActive(engine::GameObject* gameObject, bool active);
  // Destroys the node's children from the last to the first; with `checkActive` only the active ones.
  static void ClearTransformChild(engine::GameObject* transform, bool checkActive);
  // Runs `action` at once when `delayTime` <= 0, else after `delayTime` s of game time as a
  // routine of `behaviour`.
  static void DelayInvoke(engine::Component* behaviour, std::function<void()> action, float delayTime);
  // Runs `action` after `time` s of game time, one frame later at the earliest.
  static void DelayToInvoke(engine::Component* behaviour, std::function<void()> action, float time);
  // Whether the RGBA distance of the two colours is below 0.0039.
  static bool IsSameColor(engine::Color color, engine::Color otherColor);
  // The summed heights of the active children, with the padding and spacing of a vertical
  // layout group on the node when `addSafeLayoutInfo`.
  static float GetSafeHeight(engine::GameObject* transform, bool addSafeLayoutInfo);
  // The active children, in order.
  static std::vector<engine::GameObject*> GetActiveShowChilds(engine::GameObject* transform);
  // Gives the node its own drawing layer: a sorting canvas with `sortingLayer` and
  // `sortingOrder` (engine::Canvas), taking touches when `touchable` (a GraphicRaycaster) and
  // none otherwise. A node that has one already is changed to these values. Null does nothing.
  static void AddCanvas(engine::GameObject* node, int sortingLayer, int sortingOrder, bool touchable = true);
  // Takes the node's own drawing layer away (its canvas and raycaster go at the end of the
  // frame); it draws and takes touches in its parent's layer again. Null does nothing.
  static void RemoveCanvas(engine::GameObject* node);
  // Moves the node's own drawing layer to `sortingLayer` and `sortingOrder`; false (logged)
  // when the node has none (AddCanvas makes one).
  static bool SetCanvasLayer(engine::GameObject* node, int sortingLayer, int sortingOrder);

  // The text before a positive number when a sign is asked for.
  static constexpr const char* PositiveSign = "+";

  // Whether 0 <= v.x <= range.x and 0 <= v.y <= range.y (any type with x and y members).
  template <class V>
  static bool IsInRange(const V& range, const V& v) {
    return v.x >= 0 && v.x <= range.x && v.y >= 0 && v.y <= range.y;
  }
  // Writes `num` with thousands grouping ("1,234"), after PositiveSign when `hasSymbol` and
  // `num` > 0.
  static void ShowCurrency(std::string& text, std::int64_t num, bool hasSymbol);
  // As above; with `hasK` and |num| >= 1000 writes the thousands followed by "K", with one
  // decimal when the hundreds digit is not 0 (1234 gives "1.2K", 12000 gives "12K").
  static void ShowCurrency(std::string& text, std::int64_t num, bool hasK, bool hasSymbol);
  // Writes `num` in plain decimal with the same sign rule.
  static void ShowNum(std::string& text, std::int64_t num, bool hasSymbol);
  // The English name of the value's month ("January" … "December"); its first three letters
  // when `isSample`.
  static std::string ToMonthString(engine::DateTime dateTime, bool isSample);
  // `num` with "," between groups of three digits.
  static std::string GroupThousands(std::int64_t num);
};

}  // namespace Framework
