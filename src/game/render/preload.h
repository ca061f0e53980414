// Uploads the textures that the current level can show before it starts, so that play never waits for one.
#pragma once

// Once the level's bitmaps are paged in and its objects are in place.
void ogl_cache_level_textures();
