#include "engine/os/dynamic_library.h"

#include <dlfcn.h>

namespace os {

const char* const OPENGL_LIBRARY = "libGL.so.1";
const char* const OPENGL_UTILITY_LIBRARY = "libGLU.so.1";

// The code stays mapped after unloading, because OpenGL drivers leave threads and exit handlers behind.
DynamicLibrary::DynamicLibrary(const char* filename) : handle_(dlopen(filename, RTLD_LAZY | RTLD_NODELETE)) {}

void* DynamicLibrary::find(const char* symbol) const
{
    return loaded() ? dlsym(handle_.get(), symbol) : nullptr;
}

void DynamicLibrary::Unload::operator()(void* handle) const
{
    dlclose(handle);
}

} // namespace os
