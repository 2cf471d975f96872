#pragma once

namespace meowt {

// Registers the collection atlas's prefab components (the atlas panel, its entries and its
// three small dialogs) with the prefab loader. Called once by the game's component
// registration, before any panel opens.
void RegisterAtlasComponents();

}  // namespace meowt
