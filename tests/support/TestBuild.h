#pragma once

#include <gtest/gtest.h>

#include "engine/core/Application.h"

// Skips the running test in a release build: what it checks (logging, developer controls,
// local time, the editor) is built only into a test build. Put it first in the test body or in
// the fixture's SetUp.
#define MEOWT_REQUIRE_TEST_BUILD()                                                                             \
  do {                                                                                                         \
    if (!engine::Application::IsTestBuild())                                                                   \
      GTEST_SKIP() << "needs a test build (logging, developer controls, local time); this is a release build"; \
  } while (0)
