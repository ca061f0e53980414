#include "engine/graphics/gl/state.h"

#include <algorithm>
#include <optional>
#include <vector>

bool gl_initialized = false;
int linedotscale = 1;
int last_width = -1;
int last_height = -1;
RenderCounts ogl_render_counts;

namespace {

constexpr std::size_t INITIAL_VERTICES = 256; // only a very large circle needs more

// An empty field is not known, so the next change is sent whatever it is.
struct KnownState {
    std::optional<bool> texturing;
    std::optional<bool> culling;
    std::optional<int> point_size;
    std::optional<canvas_blend> blend;
    std::optional<GLuint> texture;
};

KnownState known;
std::vector<GlVertex> vertex_buffer;

template <typename Value>
bool change(std::optional<Value>& state, Value value)
{
    if (state == value)
        return false;
    state = value;
    return true;
}

void set_capability(GLenum capability, bool enable)
{
    (enable ? dglEnable : dglDisable)(capability);
}

// The three arrays stay enabled and pointed here for good: changing them costs more than most draws.
void resize_vertex_buffer(std::size_t count)
{
    vertex_buffer.resize(count);
    const GlVertex& first = vertex_buffer.front();
    dglVertexPointer(3, GL_FLOAT, sizeof first, &first.position);
    dglColorPointer(4, GL_FLOAT, sizeof first, &first.color);
    dglTexCoordPointer(2, GL_FLOAT, sizeof first, &first.u);
}

} // namespace

void ogl_reset_state(int w, int h)
{
    known = {};
    last_width = last_height = -1;
    ogl_set_viewport(0, 0, w, h);
    dglClearColor(0, 0, 0, 0);
    ogl_set_2d_projection();
    dglEnable(GL_BLEND);
    ogl_set_blend_mode(CANVAS_BLEND_NORMAL);
    dglPixelStorei(GL_UNPACK_ALIGNMENT, 1); // the rows of a texture 2 wide are not a multiple of 4 bytes

    resize_vertex_buffer(INITIAL_VERTICES);
    for (const GLenum array : {GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_TEXTURE_COORD_ARRAY})
        dglEnableClientState(array);
}

void ogl_set_viewport(int x, int y, int w, int h)
{
    if (w == last_width && h == last_height)
        return;
    dglViewport(x, y, w, h);
    last_width = w;
    last_height = h;
}

void ogl_set_2d_projection()
{
    dglMatrixMode(GL_PROJECTION);
    dglLoadIdentity();
    dglOrtho(0, 1, 0, 1, -1, 1);
    dglMatrixMode(GL_MODELVIEW);
    dglLoadIdentity();
}

void ogl_set_texturing(bool enable)
{
    if (change(known.texturing, enable))
        set_capability(GL_TEXTURE_2D, enable);
}

void ogl_set_culling(bool enable)
{
    if (change(known.culling, enable))
        set_capability(GL_CULL_FACE, enable);
}

void ogl_set_point_size(int size)
{
    if (change(known.point_size, size))
        dglPointSize(static_cast<float>(size));
}

void ogl_set_blend_mode(canvas_blend blend)
{
    if (!change(known.blend, blend))
        return;
    if (blend == CANVAS_BLEND_ADD_ALPHA)
        dglBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else if (blend == CANVAS_BLEND_ADD)
        dglBlendFunc(GL_ONE, GL_ONE);
    else
        dglBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void ogl_set_blending()
{
    if (gl_initialized)
        ogl_set_blend_mode(grd_curcanv->blend);
}

void ogl_bind_texture(GLuint name)
{
    if (change(known.texture, name))
        dglBindTexture(GL_TEXTURE_2D, name);
}

void ogl_delete_texture(GLuint name)
{
    dglDeleteTextures(1, &name);
    if (known.texture == name) // the driver may hand the same name out again
        known.texture.reset();
}

std::span<GlVertex> ogl_vertices(std::size_t count)
{
    if (count > vertex_buffer.size())
        resize_vertex_buffer(count);
    return std::span(vertex_buffer).first(count);
}

void ogl_draw_vertices(GLenum primitive, std::size_t count)
{
    dglDrawArrays(primitive, 0, static_cast<GLsizei>(count));
}

void ogl_draw(GLenum primitive, std::initializer_list<GlVertex> vertices)
{
    std::ranges::copy(vertices, ogl_vertices(vertices.size()).begin());
    ogl_draw_vertices(primitive, vertices.size());
}
