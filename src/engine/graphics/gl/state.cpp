#include "engine/graphics/gl/state.h"

#include "engine/graphics/gl/primitives.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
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
// How many runs back a polygon may look for one under its texture. Each look is a comparison of two boxes.
constexpr std::size_t LOOK_BACK = 16;
// Rounding in the driver can move an edge by a fraction of a pixel; a whole one more keeps the boxes on the safe side.
constexpr float BOX_MARGIN = 2;
// A vertex this close to the eye's plane, or behind it, could land anywhere on the window.
constexpr float NEAREST_DEPTH = 1e-4F;
// With a coarser depth buffer, walls a little apart far off could round to one depth, where the later drawn wins.
constexpr int FINE_DEPTH_BITS = 24;

// An empty field is not known, so the next change is sent whatever it is.
struct KnownState {
    std::optional<bool> texturing;
    std::optional<bool> culling;
    std::optional<int> point_size;
    std::optional<canvas_blend> blend;
    std::optional<GLuint> texture;
    std::optional<float> alpha_threshold;
    std::optional<bool> depth_test;
};

// The texture, whether it is used, and the alpha threshold are what polygons most often change between them. As the
// callers asked for them, they are `known`; OpenGL has them as `sent`, which is the same whenever nothing waits.
KnownState known;
KnownState sent;
std::vector<GlVertex> vertex_buffer;
int depth_bits = 0; // of the context

// How positions become window pixels, up to an offset that is the same for all. Only the two projections of the
// library are used, each with no model transform.
struct Projection {
    bool perspective = false;
    float scale = 1; // of x and y before the division by depth
};

Projection projection;

// In window pixels, wide enough to hold every pixel that a polygon can touch.
struct Box {
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float bottom = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::lowest();

    static Box everywhere()
    {
        constexpr float ALL = std::numeric_limits<float>::max();
        return {-ALL, ALL, -ALL, ALL};
    }

    void add(const Box& other)
    {
        left = std::min(left, other.left);
        right = std::max(right, other.right);
        bottom = std::min(bottom, other.bottom);
        top = std::max(top, other.top);
    }

    bool overlaps(const Box& other) const
    {
        return left <= other.right && other.left <= right && bottom <= other.top && other.bottom <= top;
    }
};

Box box_of(std::span<const GlVertex> vertices)
{
    Box box;
    const auto w = static_cast<float>(last_width);
    const auto h = static_cast<float>(last_height);
    for (const GlVertex& vertex : vertices) {
        float x = vertex.position.x * w;
        float y = vertex.position.y * h;
        if (projection.perspective) {
            const float depth = -vertex.position.z;
            if (depth < NEAREST_DEPTH)
                return Box::everywhere();
            // After the division the window is 2 wide, from -1 to 1.
            const float to_pixels = projection.scale / (2 * depth);
            x *= to_pixels;
            y *= to_pixels;
        }
        box.add({x, x, y, y});
    }
    return {box.left - BOX_MARGIN, box.right + BOX_MARGIN, box.bottom - BOX_MARGIN, box.top + BOX_MARGIN};
}

// Triangles that wait to be drawn together: a polygon costs little, a draw much, and a change of texture more. So
// they wait in runs, one draw each, and a polygon joins the last run under its texture when each run after that one
// touches none of its pixels or is, as it is, sorted by depth alone. So polygons that can meet keep their order unless
// the order changes nothing, and every pixel comes out as if each had been drawn at once. All the state but the
// texture and whether it is used is the same for every run: any other change draws them first.
//
// A run's pieces are the polygons in it, each a span of corners, linked in the order they came.
struct Piece {
    std::size_t first_corner = 0;
    std::size_t corners = 0;
    std::size_t next = 0;
};

struct Run {
    std::optional<bool> texturing;
    std::optional<GLuint> texture; // when texturing
    bool by_depth = false;         // every polygon in it
    Box box;
    std::size_t first_piece = 0;
    std::size_t last_piece = 0;
};

constexpr std::size_t NO_PIECE = std::numeric_limits<std::size_t>::max();

// All of it is reserved with the vertex buffer, so that no frame allocates.
struct Waiting {
    std::size_t vertices = 0;    // taken from the start of the buffer
    std::vector<GLuint> corners; // as they came
    std::vector<Piece> pieces;
    std::vector<Run> runs;
    std::vector<GLuint> run_corners; // one run's, in order, as it is drawn
    bool sending = false;            // the runs are being drawn, so nothing waits any more
    // Of the last polygon: whether it went by depth, and the first run that a layer over it may join. Once it has
    // been drawn, that is any run.
    bool last_by_depth = false;
    std::size_t last_run = 0;
};

Waiting waiting;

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

void send_texturing(bool enable)
{
    if (change(sent.texturing, enable))
        (enable ? dglEnable : dglDisable)(GL_TEXTURE_2D);
}

void send_texture(GLuint name)
{
    if (change(sent.texture, name))
        dglBindTexture(GL_TEXTURE_2D, name);
}

void send_alpha_threshold(float threshold)
{
    if (change(sent.alpha_threshold, threshold))
        dglAlphaFunc(GL_GEQUAL, threshold);
}

// Once nothing waits, OpenGL has what the callers asked for.
void send_known_state()
{
    if (known.texturing)
        send_texturing(*known.texturing);
    if (known.texture)
        send_texture(*known.texture);
    if (known.alpha_threshold)
        send_alpha_threshold(*known.alpha_threshold);
}

// The three arrays stay enabled and pointed here for good: changing them costs more than most draws.
void resize_vertex_buffer(std::size_t count)
{
    vertex_buffer.resize(count);
    // A polygon has no more triangles than vertices, and at least three vertices.
    waiting.corners.reserve(count * CORNERS);
    waiting.run_corners.reserve(count * CORNERS);
    waiting.pieces.reserve(count / CORNERS);
    waiting.runs.reserve(count / CORNERS);
    const GlVertex& first = vertex_buffer.front();
    dglVertexPointer(3, GL_FLOAT, sizeof first, &first.position);
    dglColorPointer(4, GL_FLOAT, sizeof first, &first.color);
    dglTexCoordPointer(2, GL_FLOAT, sizeof first, &first.u);
}

// The runs before `first` are out of reach.
std::size_t run_for(const Box& box, bool by_depth, std::size_t first)
{
    const std::optional<GLuint> texture = known.texturing.value_or(false) ? known.texture : std::nullopt;
    std::vector<Run>& runs = waiting.runs;
    for (std::size_t i = runs.size(); i-- > first && runs.size() - i <= LOOK_BACK;) {
        if (runs[i].texturing == known.texturing && runs[i].texture == texture)
            return i;
        if (runs[i].box.overlaps(box) && !(by_depth && runs[i].by_depth))
            break;
    }
    runs.push_back({known.texturing, texture, by_depth, {}, NO_PIECE, NO_PIECE});
    return runs.size() - 1;
}

// What the caller cannot see of the conditions for sorting by depth.
bool sorted_by_depth(std::span<const GlVertex> vertices)
{
    return depth_bits >= FINE_DEPTH_BITS && known.depth_test.value_or(false) && known.blend == CANVAS_BLEND_NORMAL &&
           known.alpha_threshold.value_or(0) > 0 &&
           std::ranges::all_of(vertices, [](const GlVertex& vertex) { return vertex.color.a == 1; });
}

// A fan as OpenGL cuts it, each triangle from the first corner to the next edge, in that order: another order gives
// some pixels another texel.
void add_fan(std::size_t first, std::size_t count)
{
    const auto corner = static_cast<GLuint>(first);
    for (GLuint i = corner + 1; i + 1 < corner + count; ++i)
        waiting.corners.insert(waiting.corners.end(), {corner, i, i + 1});
}

void add_triangles(std::size_t first, std::size_t count)
{
    const auto corner = static_cast<GLuint>(first);
    for (GLuint i = corner; i < corner + count - count % CORNERS; ++i)
        waiting.corners.push_back(i);
}

void add_piece(std::size_t first_corner, std::span<const GlVertex> vertices, DrawOrder order)
{
    const Box box = box_of(vertices);
    const bool over = order == DrawOrder::over_last;
    const bool by_depth =
        (order == DrawOrder::by_depth || (over && waiting.last_by_depth)) && sorted_by_depth(vertices);
    // A layer over a polygon that keeps its place overlaps it, so it cannot pass it anyway.
    const std::size_t index = run_for(box, by_depth, over && by_depth ? waiting.last_run : 0);
    waiting.last_by_depth = by_depth;
    waiting.last_run = index;
    Run& run = waiting.runs[index];
    run.by_depth = run.by_depth && by_depth;
    const std::size_t piece = waiting.pieces.size();
    waiting.pieces.push_back({first_corner, waiting.corners.size() - first_corner, NO_PIECE});
    if (run.last_piece == NO_PIECE)
        run.first_piece = piece;
    else
        waiting.pieces[run.last_piece].next = piece;
    run.last_piece = piece;
    run.box.add(box);
}

void draw_run(const Run& run)
{
    waiting.run_corners.clear();
    for (std::size_t i = run.first_piece; i != NO_PIECE; i = waiting.pieces[i].next) {
        const Piece& piece = waiting.pieces[i];
        const auto corners = std::span(waiting.corners).subspan(piece.first_corner, piece.corners);
        waiting.run_corners.insert(waiting.run_corners.end(), corners.begin(), corners.end());
    }
    if (run.texturing)
        send_texturing(*run.texturing);
    if (run.texture)
        send_texture(*run.texture);
    dglDrawElements(GL_TRIANGLES, static_cast<GLsizei>(waiting.run_corners.size()), GL_UNSIGNED_INT,
                    waiting.run_corners.data());
}

} // namespace

void ogl_reset_state(int w, int h)
{
    known = {};
    sent = {};
    waiting = {}; // they were meant for another context
    last_width = last_height = -1;
    GLint bits = 0;
    dglGetIntegerv(GL_DEPTH_BITS, &bits);
    depth_bits = bits;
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
    projection = {};
}

void ogl_set_3d_projection(double field_of_view, double near_plane, double far_plane)
{
    ogl_flush_drawing();
    dglMatrixMode(GL_PROJECTION);
    dglLoadIdentity();
    dgluPerspective(field_of_view, 1, near_plane, far_plane);
    dglMatrixMode(GL_MODELVIEW);
    dglLoadIdentity();
    projection = {true, static_cast<float>(1 / std::tan(field_of_view / 2 * std::numbers::pi / 180))};
}

// While polygons wait, these three are sent when the polygons are drawn.
void ogl_set_texturing(bool enable)
{
    if (change(known.texturing, enable) && waiting.runs.empty())
        send_texturing(enable);
}

void ogl_set_culling(bool enable)
{
    if (change(known.culling, enable))
        set_capability(GL_CULL_FACE, enable);
}

void ogl_set_depth_test(bool enable)
{
    ogl_flush_drawing();
    known.depth_test = enable;
    (enable ? dglEnable : dglDisable)(GL_DEPTH_TEST);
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
    if (change(known.texture, name) && waiting.runs.empty())
        send_texture(name);
}

// Polygons under another threshold cannot join those that wait. A change that is taken back before the next polygon
// costs nothing.
void ogl_set_alpha_threshold(float threshold)
{
    if (change(known.alpha_threshold, threshold) && waiting.runs.empty())
        send_alpha_threshold(threshold);
}

void ogl_delete_texture(GLuint name)
{
    ogl_flush_drawing();
    dglDeleteTextures(1, &name);
    // The driver may hand the same name out again.
    if (known.texture == name)
        known.texture.reset();
    if (sent.texture == name)
        sent.texture.reset();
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

void ogl_draw_vertices(GLenum primitive, std::size_t count, DrawOrder order)
{
    const std::size_t first = waiting.vertices;
    const bool polygons = primitive == GL_TRIANGLE_FAN || primitive == GL_TRIANGLES;
    if (!polygons || known.alpha_threshold != sent.alpha_threshold) {
        ogl_flush_drawing();
        if (!polygons) {
            dglDrawArrays(primitive, static_cast<GLint>(first), static_cast<GLsizei>(count));
            return;
        }
        waiting.vertices = first; // the vertices stay where they were written
    }
    const std::size_t first_corner = waiting.corners.size();
    (primitive == GL_TRIANGLE_FAN ? add_fan : add_triangles)(first, count);
    waiting.vertices += count;
    if (waiting.corners.size() > first_corner)
        add_piece(first_corner, std::span(vertex_buffer).subspan(first, count), order);
    else
        waiting.last_by_depth = false; // a layer over nothing may lie on anything
}

void ogl_flush_drawing()
{
    if (!waiting.runs.empty()) {
        waiting.sending = true;
        for (const Run& run : waiting.runs)
            draw_run(run);
        waiting.sending = false;
        waiting.runs.clear();
        waiting.pieces.clear();
        waiting.corners.clear();
        waiting.last_run = 0;
    }
    waiting.vertices = 0;
    send_known_state();
}

bool ogl_drawing_waits()
{
    return !waiting.runs.empty() && !waiting.sending;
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
