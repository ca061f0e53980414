// Draws an object that is a polygon model: in its light, with its engine glow and its colours, or cloaked.
#pragma once

struct object;

void draw_polygon_object(const object& obj);
