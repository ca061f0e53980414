// Records what is sent to OpenGL while it lives. Make one after a TestScreen.
#pragma once

#include "engine/graphics/gl/state.h"
#include "engine/util/byte_stream.h"

#include <map>
#include <string>
#include <vector>

// In screen pixels from the top left; right and bottom are just outside.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const ScreenRect&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ScreenRect& rect);

struct RecordedDraw {
    GLenum primitive = 0;
    std::vector<GlVertex> vertices;
    GLuint texture = 0; // 0 when untextured
    GLenum blend_source = GL_SRC_ALPHA;
    GLenum blend_destination = GL_ONE_MINUS_SRC_ALPHA;
    float alpha_threshold = 0;
    bool depth_test = false;
    bool in_3d = false;

    // Whether it is textured with this bitmap, or with the one that this is a part of.
    bool uses(const gr_bm& bm) const;
    // The box round a 2D draw.
    ScreenRect bounds() const;
};

struct RecordedUpload {
    GLuint texture = 0;
    int w = 0;
    int h = 0;
    GLenum format = 0;
    bool mipmapped = false;
    Bytes texels;
};

// Glyphs of one of the Gamefonts that were drawn one after the other along a line.
struct RecordedText {
    std::string text;
    int x = 0;
    int y = 0;
    GlColor color; // of the first glyph
};

class GlRecording {
public:
    GlRecording();
    ~GlRecording();
    GlRecording(const GlRecording&) = delete;
    GlRecording& operator=(const GlRecording&) = delete;

    void clear();
    std::vector<RecordedText> texts() const;
    // All of them, each followed by a line feed.
    std::string all_text() const;

    // What was drawn, once what the library keeps back to draw together has been drawn too. Each polygon is a draw
    // of its own, however the library sent it.
    const std::vector<RecordedDraw>& draws() const;
    // How often each entry point was called, as calls()["glBindTexture"].
    std::map<std::string, int, std::less<>> calls() const;

    std::vector<RecordedUpload> uploads;
    std::vector<ScreenRect> viewports;

private:
    friend struct GlRecordingEntries; // where the watched entry points write

    std::vector<RecordedDraw> draws_;
    std::map<std::string, int, std::less<>> calls_;
    std::vector<std::string> sent_before_waiting_draws_; // each would apply to triangles given before it
};
