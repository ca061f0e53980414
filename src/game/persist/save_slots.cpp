#include "game/persist/save_slots.h"

#include "engine/graphics/blit.h"
#include "engine/graphics/gl/screen_draw.h"
#include "engine/graphics/text.h"
#include "game/assets/text.h"
#include "game/persist/pilot_files.h"
#include "game/persist/save_format.h"
#include "game/ports/demo.h"
#include "game/ports/flow.h"
#include "game/ports/hud.h"
#include "game/ports/multi.h"
#include "game/state/demo_state.h"
#include "game/ui/newmenu.h"
#include "game/ui/widget.h"

#include <algorithm>

namespace {

enum class Purpose { save, restore };

// The item before the slots leaves room for the thumbnail.
constexpr std::string_view THUMBNAIL_ROOM = "\n\n\n\n";
constexpr int FIRST_SLOT_ITEM = 1;

constexpr std::string_view NEWER_VERSION = "(newer version)";

// The thumbnail is enlarged to this before it goes to the screen, so that filtering blurs it less.
constexpr int ENLARGED_WIDTH = 200;
constexpr int ENLARGED_HEIGHT = 120;
constexpr int THUMBNAIL_RAISE = 3; // layout units

struct SlotContents {
    SaveDescription description;
    gr_bm thumbnail;
};
using Slots = std::array<std::optional<SlotContents>, NUM_SAVE_SLOTS>;

gr_bm enlarged_thumbnail(ByteView pixels)
{
    const gr_bm small = gr_create_bitmap(THUMBNAIL_WIDTH, THUMBNAIL_HEIGHT);
    std::ranges::copy(pixels, small.data);
    gr_canvas large = gr_create_canvas(ENLARGED_WIDTH, ENLARGED_HEIGHT);
    const CanvasScope scope(large);
    scale_bitmap(small, {0, 0}, {int_to_fix(ENLARGED_WIDTH), int_to_fix(ENLARGED_HEIGHT)});
    return large.bitmap;
}

std::optional<SlotContents> read_slot(ByteView file)
{
    ByteReader in(file);
    const std::optional<SaveHeader> header = read_save_header(in);
    if (!header)
        return std::nullopt;
    return SlotContents{header->description, enlarged_thumbnail(header->thumbnail)};
}

// What both menus show for a slot: its game, or why there is none to load. A game can be chosen to load, and so can a
// newer version's, which the reader then refuses by name. Saving over a slot without a game starts from a blank.
newmenu_item slot_item(const std::optional<SlotContents>& slot, std::string_view unreadable, Purpose purpose)
{
    const SaveDescription text =
        slot ? slot->description : SaveDescription(unreadable.empty() ? game_text(TXT_EMPTY) : unreadable);
    if (purpose == Purpose::save) {
        newmenu_item item = nm_item_input_menu(text, SaveDescription::capacity());
        item.label_only = !slot;
        return item;
    }
    return slot || unreadable == NEWER_VERSION ? nm_item_menu(text) : nm_item_text(text);
}

// Empty for a slot without a file.
std::string_view unreadable_label(int slot, const std::optional<Bytes>& file)
{
    if (file && made_by_newer_version(*file))
        return NEWER_VERSION;
    return file || PHYSFSX_exists(save_slot_file_name(slot)) ? "(damaged)" : "";
}

void draw_thumbnail(newmenu& menu, const gr_bm& thumbnail)
{
    const int x = to_pixels(grd_curcanv->bitmap.w / 2.0F - font_units_x(THUMBNAIL_WIDTH / 2.0F));
    const int y = to_pixels(newmenu_get_items(menu).front().y - font_units_y(THUMBNAIL_RAISE));
    ogl_ubitmapm_cs(x, y, to_pixels(font_units_x(THUMBNAIL_WIDTH)), to_pixels(font_units_y(THUMBNAIL_HEIGHT)),
                    thumbnail);
}

int state_callback(newmenu& menu, const d_event& event, const Slots& slots)
{
    const int slot = newmenu_get_citem(menu) - FIRST_SLOT_ITEM;
    if (event.type != EVENT_NEWMENU_DRAW || slot < 0)
        return MENU_UNHANDLED;
    if (slots[slot])
        draw_thumbnail(menu, slots[slot]->thumbnail);
    return MENU_HANDLED;
}

std::optional<SaveSlot> state_get_savegame_filename(Purpose purpose, std::string_view subtitle, bool quick)
{
    Slots slots;
    std::vector<newmenu_item> items = {nm_item_text(THUMBNAIL_ROOM)};
    bool shown_any = false;
    for (int slot = 0; slot < NUM_SAVE_SLOTS; ++slot) {
        const std::optional<Bytes> file = read_whole_file(save_slot_file_name(slot));
        slots[slot] = read_slot(file.value_or(Bytes{}));
        const std::string_view unreadable = slots[slot] ? "" : unreadable_label(slot, file);
        shown_any = shown_any || slots[slot] || !unreadable.empty();
        items.push_back(slot_item(slots[slot], unreadable, purpose));
    }
    // A slot that cannot be loaded is still shown, so that the player learns why.
    if (purpose == Purpose::restore && !shown_any) {
        nm_messagebox(NO_TITLE, {"Ok"}, "No saved games were found!");
        return std::nullopt;
    }

    // Odd, and kept: a quick save goes to the slot last chosen in either menu, even to restore from it.
    int choice = FIRST_SLOT_ITEM + state_default_item;
    if (!quick || state_quick_item < 0) {
        const auto callback = [&](newmenu& menu, const d_event& event) { return state_callback(menu, event, slots); };
        choice = newmenu_do1(NO_TITLE, subtitle, items, callback, choice);
    }
    if (choice < FIRST_SLOT_ITEM)
        return std::nullopt;

    const int slot = state_default_item = state_quick_item = choice - FIRST_SLOT_ITEM;
    return SaveSlot{slot, save_slot_file_name(slot), std::string_view(items[choice].text)};
}

std::optional<SaveSlot> choose_game_to_restore(bool confirm)
{
    const PausedGameClock paused;
    std::optional<SaveSlot> slot = state_get_restore_file();
    if (slot && confirm && nm_messagebox(NO_TITLE, {"Yes", "No"}, "Restore Game?") != 0)
        return std::nullopt;
    return slot;
}

} // namespace

std::string save_slot_file_name(int slot)
{
    return pilot_file_name(string_printf(".%sg%x", game_mode_has(GM_MULTI_COOP) ? "m" : "s", slot));
}

std::optional<SaveSlot> state_get_save_file(bool quick)
{
    return state_get_savegame_filename(Purpose::save, "Save Game", quick);
}

std::optional<SaveSlot> state_get_restore_file()
{
    return state_get_savegame_filename(Purpose::restore, "Select Game to Restore", false);
}

bool state_save_all(bool quick)
{
    if (is_multiplayer()) {
        if (game_mode_has(GM_MULTI_COOP))
            multi_initiate_save_game();
        return false;
    }

    const PausedGameClock paused;
    const std::optional<SaveSlot> slot = state_get_save_file(quick);
    if (!slot)
        return false;
    stop_time(); // the writer starts it again
    if (!state_save_all_sub(slot->filename, slot->description))
        return false;
    HUD_init_message_literal(HUD_MSG_DEFAULT, "Game saved");
    return true;
}

bool state_restore_all(bool in_game)
{
    if (Newdemo_state == ND_STATE_RECORDING)
        newdemo_stop_recording();
    if (Newdemo_state == ND_STATE_PLAYBACK)
        return false;
    if (is_multiplayer()) {
        if (game_mode_has(GM_MULTI_COOP))
            multi_initiate_restore_game();
        return false;
    }

    const std::optional<SaveSlot> slot = choose_game_to_restore(in_game);
    return slot && state_restore_all_sub(slot->filename);
}
