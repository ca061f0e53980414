#include "game/ui/typing.h"

#include "engine/graphics/font.h"
#include "engine/platform/key.h"

#include <algorithm>

namespace {

constexpr int DELETE_CHARACTER = 0x7F;

// Menus draw their fields in the first two, small menus and the chat line in the HUD's.
constexpr game_font TEXT_FIELD_FONTS[] = {GFONT_MENU, GFONT_MENU_CURRENT, GFONT_HUD};

// A font that is not loaded yet draws nothing, and refuses nothing.
bool can_show(int character)
{
    return character >= ' ' && character != DELETE_CHARACTER && character != NO_CHARACTER &&
           std::ranges::all_of(TEXT_FIELD_FONTS, [=](game_font font) {
               return Gamefonts[font] == nullptr || Gamefonts[font]->can_draw(character);
           });
}

} // namespace

int typed_character()
{
    const int character = key_ascii();
    return can_show(character) ? character : NO_CHARACTER;
}
