/*
 * Expands one list of entry points twice, first to define a null pointer for each name and then to
 * fill the pointers from the system's libraries. Unloading runs the same fill again after both
 * libraries have been let go.
 */
#include "engine/graphics/gl/dgl.h"

#include <string_view>

#include "engine/os/dynamic_library.h"
#include "engine/util/error.h"

#define GL_ENTRY_POINT(name) decltype(&(name)) d##name = nullptr;
#include "engine/graphics/gl/entry_points.inc"
#undef GL_ENTRY_POINT

bool ogl_rt_loaded = false;

namespace {

os::DynamicLibrary gl_library;
os::DynamicLibrary glu_library;

os::DynamicLibrary load(const char* filename)
{
    os::DynamicLibrary library(filename);
    if (!library.loaded())
        Error("Opengl: error loading %s\n", filename);
    return library;
}

// Names that start with glu are looked up in the utility library and the rest in the OpenGL one,
// so both must be loaded before fill_table runs.
void* find_entry_point(const char* name)
{
    return (std::string_view(name).starts_with("glu") ? glu_library : gl_library).find(name);
}

void fill_table()
{
#define GL_ENTRY_POINT(name) d##name = reinterpret_cast<decltype(&(name))>(find_entry_point(#name));
#include "engine/graphics/gl/entry_points.inc"
#undef GL_ENTRY_POINT
}

} // namespace

void ogl_init_load_library()
{
    if (ogl_rt_loaded)
        return;
    gl_library = load(os::OPENGL_LIBRARY);
    glu_library = load(os::OPENGL_UTILITY_LIBRARY);
    fill_table();
    if (!dglEnd)
        Error("Opengl: Functions not imported\n");
    ogl_rt_loaded = true;
}

void ogl_unload_library()
{
    glu_library = {};
    gl_library = {};
    fill_table(); // with nothing loaded, every entry becomes null
    ogl_rt_loaded = false;
}
