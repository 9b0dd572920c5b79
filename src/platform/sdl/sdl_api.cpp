/*
 * Opens the SDL shared library at run time and fills a table of function pointers from it, which
 * sdl() hands out. Until loadSdl() has succeeded, every pointer in that table is null.
 */
#include "platform/sdl/sdl_api.h"
#include "runtime/program.h"

#include <dlfcn.h>

#include <string>

namespace chidon::platform::sdl {
namespace {

constexpr const char* kLibrary = "libSDL2-2.0.so.0";

SdlApi loaded;

runtime::Result<const SdlApi*> load() {
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    // Reading dlerror() clears it, so the one result is kept for both the test and the text.
    const char* why = dlerror();
    return runtime::fail(runtime::withProgramName(
        "the window needs SDL 2, which cannot be loaded (" + std::string(why != nullptr ? why : kLibrary) +
        "); use --headless to play scripted games without a window"));
  }
  // Filled apart from loaded, so a library that lacks a function leaves the shared table
  // untouched.
  SdlApi api;
  std::string missing;
#define CHIDON_SDL_LOOKUP(name)                                           \
  api.name = reinterpret_cast<decltype(api.name)>(dlsym(library, #name)); \
  if (api.name == nullptr) missing += (missing.empty() ? "" : ", ") + std::string(#name);
  CHIDON_SDL_FUNCTIONS(CHIDON_SDL_LOOKUP)
  CHIDON_SDL_LOOKUP(SDL_GetWindowWMInfo)
#undef CHIDON_SDL_LOOKUP
  if (!missing.empty()) {
    return runtime::fail(runtime::withProgramName("the SDL library " + std::string(kLibrary) + " lacks " +
                                                  missing + "; the window needs a newer SDL 2"));
  }
  loaded = api;
  return &loaded;
}

}  // namespace

runtime::Result<const SdlApi*> loadSdl() {
  // Runs load() once, even with several threads calling; a failure is kept too and returned again
  // without another try.
  static const runtime::Result<const SdlApi*> result = load();
  return result;
}

const SdlApi& sdl() {
  return loaded;
}

}  // namespace chidon::platform::sdl
