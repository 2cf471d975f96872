// Mesa's GL driver keeps caches in its globals that it never frees. SDL unloads the driver when
// video shuts down, which would leave those blocks unreferenced and make LeakSanitizer report
// them against every test that drew something. Pinning the driver's libraries in memory keeps
// the blocks reachable, so leak checks judge only the engine's own allocations.
#include <dlfcn.h>

#include <initializer_list>

namespace {

const bool kDriverPinned = [] {
  for (const char* name : {"libEGL.so.1", "libEGL_mesa.so.0", "libGLX.so.0", "libGLX_mesa.so.0", "libGL.so.1", "libglapi.so.0",
                           "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
    dlopen(name, RTLD_LAZY | RTLD_GLOBAL | RTLD_NODELETE);
  return true;
}();

}  // namespace
