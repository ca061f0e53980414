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

// Enough for the polygons of a long run under one texture; only a very large circle needs more.
constexpr std::size_t INITIAL_VERTICES = 1024;
constexpr std::size_t CORNERS = 3;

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

// Triangles that wait to be drawn together: a run of polygons under the same state costs one draw, which is most of
// what a polygon costs. Their vertices are the first of the buffer. They are drawn before anything else is asked of
// OpenGL, so each is drawn under the state that it was given in.
struct WaitingTriangles {
    std::size_t vertices = 0;
    std::vector<GLuint> corners;
};

WaitingTriangles waiting;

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
    ogl_flush_drawing();
    (enable ? dglEnable : dglDisable)(capability);
}

// The three arrays stay enabled and pointed here for good: changing them costs more than most draws.
void resize_vertex_buffer(std::size_t count)
{
    vertex_buffer.resize(count);
    waiting.corners.reserve(count * CORNERS); // a polygon has no more triangles than vertices
    const GlVertex& first = vertex_buffer.front();
    dglVertexPointer(3, GL_FLOAT, sizeof first, &first.position);
    dglColorPointer(4, GL_FLOAT, sizeof first, &first.color);
    dglTexCoordPointer(2, GL_FLOAT, sizeof first, &first.u);
}

// A fan as OpenGL cuts it, each triangle from the first corner to the next edge, in that order: another order gives
// some pixels another texel.
void add_fan(std::size_t count)
{
    const auto first = static_cast<GLuint>(waiting.vertices);
    for (GLuint i = first + 1; i + 1 < first + count; ++i)
        waiting.corners.insert(waiting.corners.end(), {first, i, i + 1});
}

void add_triangles(std::size_t count)
{
    const auto first = static_cast<GLuint>(waiting.vertices);
    for (GLuint i = first; i < first + count; ++i)
        waiting.corners.push_back(i);
}

} // namespace

void ogl_reset_state(int w, int h)
{
    known = {};
    waiting = {}; // they were meant for another context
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
    ogl_flush_drawing();
    dglViewport(x, y, w, h);
    last_width = w;
    last_height = h;
}

void ogl_set_2d_projection()
{
    ogl_flush_drawing();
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
    if (change(known.point_size, size)) {
        ogl_flush_drawing();
        dglPointSize(static_cast<float>(size));
    }
}

void ogl_set_blend_mode(canvas_blend blend)
{
    if (!change(known.blend, blend))
        return;
    ogl_flush_drawing();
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
    if (change(known.texture, name)) {
        ogl_flush_drawing();
        dglBindTexture(GL_TEXTURE_2D, name);
    }
}

void ogl_delete_texture(GLuint name)
{
    ogl_flush_drawing();
    dglDeleteTextures(1, &name);
    if (known.texture == name) // the driver may hand the same name out again
        known.texture.reset();
}

std::span<GlVertex> ogl_vertices(std::size_t count)
{
    if (waiting.vertices + count > vertex_buffer.size()) {
        ogl_flush_drawing();
        if (count > vertex_buffer.size())
            resize_vertex_buffer(count);
    }
    return std::span(vertex_buffer).subspan(waiting.vertices, count);
}

void ogl_draw_vertices(GLenum primitive, std::size_t count)
{
    if (primitive == GL_TRIANGLE_FAN) {
        add_fan(count);
    } else if (primitive == GL_TRIANGLES) {
        add_triangles(count);
    } else {
        const std::size_t first = waiting.vertices;
        ogl_flush_drawing();
        dglDrawArrays(primitive, static_cast<GLint>(first), static_cast<GLsizei>(count));
        return;
    }
    waiting.vertices += count;
}

void ogl_flush_drawing()
{
    if (!waiting.corners.empty()) {
        dglDrawElements(GL_TRIANGLES, static_cast<GLsizei>(waiting.corners.size()), GL_UNSIGNED_INT,
                        waiting.corners.data());
        waiting.corners.clear();
    }
    waiting.vertices = 0;
}

bool ogl_drawing_waits()
{
    return !waiting.corners.empty();
}

std::span<const GlVertex> ogl_drawn_vertices()
{
    return vertex_buffer;
}

void ogl_draw(GLenum primitive, std::initializer_list<GlVertex> vertices)
{
    std::ranges::copy(vertices, ogl_vertices(vertices.size()).begin());
    ogl_draw_vertices(primitive, vertices.size());
}
