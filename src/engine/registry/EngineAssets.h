#pragma once

namespace engine {

// Registers the engine's asset loaders (sprites with their 9-slice borders, skeletons,
// audio clips) and the prefab readers of every engine component ("Image", "Label",
// "Button", "CanvasGroup", "InputField", "ScrollRect", the layout groups, "RectMask",
// "SkeletonGraphic", "AudioSource"). Safe to call more than once.
void RegisterEngineAssets();

}  // namespace engine
