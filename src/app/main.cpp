#include <cstdio>

#include "app/DemoScene.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/AppOptions.h"

int main(int argc, char** argv) {
  engine::AppOptions options = engine::AppOptions::Parse(argc, argv);
  if (options.help) {
    std::fputs(engine::AppOptions::Usage().c_str(), stdout);
    return 0;
  }
  engine::Application::SetPersistentDataPath(options.dataDir.empty() ? engine::Application::DefaultDataPath() : options.dataDir);
  engine::Log::OpenFile(engine::Application::PersistentDataPath() + "/logs/meowt.log");
  engine::Log::Info("Meowt " + engine::Application::Version() + " starting" + (options.headless ? " (headless)" : ""));
  for (const std::string& warning : options.warnings) engine::Log::Warning(warning);
  if (!options.configFile.empty()) engine::Log::Info("Settings file: " + options.configFile);

  int code = 1;
  {
    engine::App app(options);
    if (app.Init()) {
      meowt::BuildDemoScene(app);
      code = app.Run();
    }
    // Components go while the renderer and fonts still exist.
    engine::World::Get().Reset();
  }
  engine::Log::Info("Meowt stopped");
  engine::Log::CloseFile();
  return code;
}
