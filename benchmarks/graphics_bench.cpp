// What the graphics library itself costs, with an OpenGL that does nothing.
#include "benchmarks/support/figures.h"
#include "engine/graphics/draw2d.h"
#include "engine/graphics/gl/primitives.h"
#include "engine/graphics/gl/screen_draw.h"
#include "engine/graphics/text.h"
#include "engine/graphics/video.h"
#include "support/test_screen.h"

namespace {

void draw_busy_frame(std::span<const gr_bm> textures)
{
    constexpr std::size_t FACES = 1000;
    constexpr int TEXT_LINES = 20;
    const g3_point corner{1_fix, 2_fix, 3_fix};
    // All four corners are the same point, so a face covers no area. What is left to measure is
    // the work of passing it through the library.
    const std::array points{&corner, &corner, &corner, &corner};
    const std::array<g3_uvl, 4> uvls{};
    const std::array<g3_lrgb, 4> light{};

    // Declared before the scope that refers to it, so it is destroyed after it.
    gr_canvas view = gr_create_sub_canvas(grd_curscreen->canvas, 0, 0, 640, 360);
    const CanvasScope scope(view);
    g3_start_frame();
    // Neighbouring faces differ in texture: with two, face 0 takes the first, face 1 the second
    // and face 2 the first again. An empty span would divide by zero here.
    for (std::size_t face = 0; face < FACES; ++face)
        g3_draw_tmap(points, uvls, light, textures[face % textures.size()]);
    g3_end_frame();
    for (int line = 0; line < TEXT_LINES; ++line)
        gr_printf(TEXT_CENTERED, 10 * line, "Line %d of what the pilot is being told", line);
    gr_ucircle(320_fix, 180_fix, 30_fix);
    ogl_draw_vertex_reticle(true, 2, 1, TEST_GREEN, 0, 0);
    gr_flip();
}

void draw_1000_faces_and_20_lines_of_text(benchmark::State& state)
{
    const TestScreen screen;
    const std::array textures{gr_create_bitmap(64, 64), gr_create_bitmap(64, 64)};
    // One frame ahead of the loop, so that what is set up on first use falls into neither the
    // timings nor the count below.
    draw_busy_frame(textures);
    for ([[maybe_unused]] auto _ : state)
        draw_busy_frame(textures);

    const std::uint64_t before = allocation_count();
    draw_busy_frame(textures);
    report_at_most("allocations while drawing a frame", static_cast<double>(allocation_count() - before), "", 0);
}
BENCHMARK(draw_1000_faces_and_20_lines_of_text);

} // namespace
