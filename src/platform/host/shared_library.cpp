// Opening shared libraries and finding their symbols, over the dynamic loader.
#include "platform/host/shared_library.hpp"

#include <dlfcn.h>

void* HostOpenLibrary(const char* name, std::string& error) {
  void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = dlerror();
    error = why != nullptr ? why : name;
  }
  return library;
}

void* HostLibrarySymbol(void* library, const char* symbol) {
  return dlsym(library, symbol);
}
