#include "engine/core/Log.h"

int main() {
  engine::Log::Info("Meowt starting");
  return 0;
}
