// The table through which every OpenGL call goes: dglEnd for glEnd, and so on. It is filled from the system's
// libraries at start-up, unless it has been filled with something else before.
#pragma once

#include <SDL_opengl.h>

#define GL_ENTRY_POINT(name) extern decltype(&(name)) d##name;
#include "engine/graphics/gl/entry_points.inc"
#undef GL_ENTRY_POINT

extern bool ogl_rt_loaded; // the table is filled

// Does nothing when the table is filled. A missing library is fatal; a missing entry point stays null.
void ogl_init_load_library();
void ogl_unload_library();
