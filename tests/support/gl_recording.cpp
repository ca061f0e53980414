#include "support/gl_recording.h"

#include "engine/graphics/font.h"
#include "engine/graphics/gl/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string_view>

struct GlRecordingEntries {
    static std::vector<RecordedDraw>& draws(GlRecording& recording) { return recording.draws_; }
    static std::map<std::string, int, std::less<>>& calls(GlRecording& recording) { return recording.calls_; }
    static std::vector<std::string>& too_early(GlRecording& recording) { return recording.sent_before_waiting_draws_; }
};

namespace {

GlRecording* recording = nullptr;

// What the next draw will be made with.
RecordedDraw state;
bool texturing = false;
GLuint bound_texture = 0;

// Everything but the draw of what waits, and the questions that change nothing.
bool changes_what_waits(std::string_view entry_point)
{
    return entry_point != "glDrawElements" && !entry_point.starts_with("glGet") && !entry_point.starts_with("glIs");
}

// Stands in one slot of the table, counts the calls and passes them on.
template <auto& Slot>
struct Counter {
    static inline std::remove_reference_t<decltype(Slot)> next;
    static inline const char* name;

    static void install(const char* entry_point)
    {
        name = entry_point;
        next = Slot;
        Slot = [](auto... arguments) {
            if (ogl_drawing_waits() && changes_what_waits(name))
                GlRecordingEntries::too_early(*recording).emplace_back(name);
            ++GlRecordingEntries::calls(*recording)[name];
            return next(arguments...);
        };
    }

    static void remove() { Slot = Slot ? next : nullptr; }
};

void set_capability(GLenum capability, bool enabled)
{
    if (capability == GL_TEXTURE_2D)
        texturing = enabled;
    else if (capability == GL_DEPTH_TEST)
        state.depth_test = enabled;
}

void record_draw(GLenum primitive, std::span<const GlVertex> vertices)
{
    RecordedDraw& draw = GlRecordingEntries::draws(*recording).emplace_back(state);
    draw.primitive = primitive;
    draw.vertices.assign(vertices.begin(), vertices.end());
    draw.texture = texturing ? bound_texture : 0;
}

void record_arrays(GLenum primitive, GLint first, GLsizei count)
{
    if (recording)
        record_draw(primitive, ogl_drawn_vertices().subspan(first, count));
}

// Triangles that the library gathered are told apart again: those of one polygon share its first corner, and each
// begins where the last ended.
void record_triangles(GLenum, GLsizei count, GLenum, const void* indices)
{
    if (!recording)
        return;
    const std::span corners(static_cast<const GLuint*>(indices), count);
    const std::span<const GlVertex> drawn = ogl_drawn_vertices();
    std::vector<GlVertex> polygon;
    for (std::size_t i = 0; i < corners.size(); i += 3) {
        const bool goes_on = i > 0 && corners[i] == corners[i - 3] && corners[i + 1] == corners[i - 1];
        if (!goes_on) {
            if (!polygon.empty())
                record_draw(GL_TRIANGLE_FAN, polygon);
            polygon = {drawn[corners[i]], drawn[corners[i + 1]]};
        }
        polygon.push_back(drawn[corners[i + 2]]);
    }
    if (!polygon.empty())
        record_draw(GL_TRIANGLE_FAN, polygon);
}

void record_upload(int w, int h, GLenum format, bool mipmapped, const void* texels)
{
    if (!recording)
        return;
    const std::map<GLenum, int> sizes{{GL_LUMINANCE, 1}, {GL_LUMINANCE_ALPHA, 2}, {GL_RGB, 3}, {GL_RGBA, 4}};
    const auto* bytes = static_cast<const std::uint8_t*>(texels);
    RecordedUpload& upload =
        recording->uploads.emplace_back(RecordedUpload{bound_texture, w, h, format, mipmapped, {}});
    if (bytes)
        upload.texels.assign(bytes, bytes + w * h * sizes.at(format));
    else
        upload.texels.assign(w * h * sizes.at(format), 0);
}

// Into the picture that the last upload to the bound texture gave.
void record_upload_rows(GLint y, GLsizei w, GLsizei h, const void* texels)
{
    if (!recording)
        return;
    const auto upload = std::find_if(recording->uploads.rbegin(), recording->uploads.rend(),
                                     [](const RecordedUpload& earlier) { return earlier.texture == bound_texture; });
    if (upload == recording->uploads.rend() || w != upload->w || y + h > upload->h)
        return;
    const auto* bytes = static_cast<const std::uint8_t*>(texels);
    const auto row_bytes = std::ssize(upload->texels) / upload->h;
    std::copy_n(bytes, row_bytes * h, upload->texels.begin() + row_bytes * y);
}

void record_viewport(GLint x, GLint y, GLsizei w, GLsizei h)
{
    if (recording)
        recording->viewports.push_back({x, grd_curscreen->h - y - h, x + w, grd_curscreen->h - y});
}

void watch_state()
{
    dglEnable = [](GLenum capability) { set_capability(capability, true); };
    dglDisable = [](GLenum capability) { set_capability(capability, false); };
    dglBindTexture = [](GLenum, GLuint name) { bound_texture = name; };
    dglAlphaFunc = [](GLenum, GLclampf threshold) { state.alpha_threshold = threshold; };
    dglBlendFunc = [](GLenum source, GLenum destination) {
        state.blend_source = source;
        state.blend_destination = destination;
    };
    dgluPerspective = [](GLdouble, GLdouble, GLdouble, GLdouble) { state.in_3d = true; };
    dglOrtho = [](GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble) { state.in_3d = false; };

    // The library skips changes that change nothing, so it has to be made to say everything again.
    state = {};
    ogl_reset_state(grd_curscreen->w, grd_curscreen->h);
    ogl_set_blending();
}

void watch_output()
{
    dglDrawArrays = record_arrays;
    dglDrawElements = record_triangles;
    dglViewport = record_viewport;
    dglTexImage2D = [](GLenum, GLint, GLint, GLsizei w, GLsizei h, GLint, GLenum format, GLenum, const void* texels) {
        record_upload(w, h, format, false, texels);
    };
    dglTexSubImage2D = [](GLenum, GLint, GLint, GLint y, GLsizei w, GLsizei h, GLenum, GLenum, const void* texels) {
        record_upload_rows(y, w, h, texels);
    };
    dgluBuild2DMipmaps = [](GLenum, GLint, GLsizei w, GLsizei h, GLenum format, GLenum, const void* texels) {
        record_upload(w, h, format, true, texels);
        return 0;
    };
}

std::optional<char> drawn_character(const RecordedDraw& draw)
{
    for (const gr_font* font : Gamefonts) {
        if (!font || !draw.uses(font->atlas))
            continue;
        const auto glyph = std::ranges::find_if(font->char_bitmaps, [&](const gr_bm& bm) {
            return bm.w > 0 && bm.x == std::lround(draw.vertices[0].u * font->atlas.w) &&
                   bm.y == std::lround(draw.vertices[0].v * font->atlas.h);
        });
        if (glyph != font->char_bitmaps.end())
            return static_cast<char>(font->minchar + (glyph - font->char_bitmaps.begin()));
    }
    return std::nullopt;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const ScreenRect& rect)
{
    return out << '(' << rect.left << ", " << rect.top << ") to (" << rect.right << ", " << rect.bottom << ')';
}

bool RecordedDraw::uses(const gr_bm& bm) const
{
    if (bm.parent)
        return uses(*bm.parent);
    return texture != 0 && bm.texture && bm.texture->gl_name == texture;
}

ScreenRect RecordedDraw::bounds() const
{
    const auto [left, right] = std::ranges::minmax(vertices, {}, [](const GlVertex& v) { return v.position.x; });
    const auto [bottom, top] = std::ranges::minmax(vertices, {}, [](const GlVertex& v) { return v.position.y; });
    const auto column = [](const GlVertex& v) {
        return static_cast<int>(std::lround(v.position.x * grd_curscreen->w));
    };
    const auto row = [](const GlVertex& v) {
        return static_cast<int>(std::lround((1 - v.position.y) * grd_curscreen->h));
    };
    return {column(left), row(top), column(right), row(bottom)};
}

GlRecording::GlRecording()
{
    watch_state();
    watch_output();
    recording = this;
#define GL_ENTRY_POINT(name) Counter<d##name>::install(#name);
#include "engine/graphics/gl/entry_points.inc"
#undef GL_ENTRY_POINT
}

GlRecording::~GlRecording()
{
    if (!sent_before_waiting_draws_.empty())
        ADD_FAILURE() << "sent to OpenGL before the triangles that were waiting: "
                      << testing::PrintToString(sent_before_waiting_draws_);
#define GL_ENTRY_POINT(name) Counter<d##name>::remove();
#include "engine/graphics/gl/entry_points.inc"
#undef GL_ENTRY_POINT
    recording = nullptr;
}

const std::vector<RecordedDraw>& GlRecording::draws() const
{
    ogl_flush_drawing();
    return draws_;
}

std::map<std::string, int, std::less<>> GlRecording::calls() const
{
    ogl_flush_drawing();
    return calls_;
}

void GlRecording::clear()
{
    ogl_flush_drawing();
    draws_.clear();
    uploads.clear();
    viewports.clear();
    calls_.clear();
}

std::vector<RecordedText> GlRecording::texts() const
{
    std::vector<RecordedText> texts;
    std::optional<ScreenRect> previous;
    for (const RecordedDraw& draw : draws()) {
        const std::optional<char> character = drawn_character(draw);
        if (!character)
            continue;
        const ScreenRect box = draw.bounds();
        if (!previous || box.top != previous->top || box.left <= previous->left || box.left > previous->right + 1)
            texts.push_back({"", box.left, box.top, draw.vertices[0].color});
        texts.back().text += *character;
        previous = box;
    }
    return texts;
}

std::string GlRecording::all_text() const
{
    std::string all;
    for (const RecordedText& line : texts())
        all += line.text + '\n';
    return all;
}
