// Linked into every program of a sanitizer build only. SDL unloads the graphics and driver
// libraries it loaded for a window (GL, the Mesa drivers, D-Bus) when the window closes; a leak of
// theirs then shows as an "<unknown module>" that no suppression can name. Here dlclose keeps every
// library loaded until exit, so the leak report names the library and tests/lsan.supp can suppress
// those libraries, and only those.
#include <dlfcn.h>

extern "C" int dlclose(void*) { return 0; }
