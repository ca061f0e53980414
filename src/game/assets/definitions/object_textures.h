// Hands out the entries of ObjBitmaps and ObjBitmapPtrs, which effects and models take in the order of their lines.
#pragma once

#include "game/assets/clips.h"
#include "game/assets/definitions/line.h"
#include "game/assets/textures.h"

struct ObjectTextures {
    int N_ObjBitmaps = 0;
    int N_ObjBitmapPtrs = 0;

    int take_entry(const DefinitionLine& line) { return line.check_index(N_ObjBitmaps++, MAX_OBJ_BITMAPS, "texture"); }

    // The entry that the effect writes, which it gets now if it has none.
    int entry_of(const DefinitionLine& line, eclip& effect)
    {
        if (effect.changing_object_texture == -1)
            effect.changing_object_texture = static_cast<std::int16_t>(take_entry(line));
        return effect.changing_object_texture;
    }

    void append_slot(const DefinitionLine& line, int entry)
    {
        const int slot = line.check_index(N_ObjBitmapPtrs++, MAX_OBJ_BITMAPS, "texture slot");
        ObjBitmapPtrs[slot] = static_cast<std::uint16_t>(entry);
    }
};
