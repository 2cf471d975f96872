#pragma once

namespace engine {
class App;
}

namespace meowt {

// Builds the engine demo: cream background, sliced buttons with outlined labels, Chinese
// title and body text, a wrapped paragraph on a card, progress fills and a clipped turned board.
void BuildDemoScene(engine::App& app);

}  // namespace meowt
