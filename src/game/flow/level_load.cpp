/*
 * Replaces the mine in memory with another level of the current mission and sets up what depends
 * on it. LoadLevel runs the steps in order: mine, checksum, exit scene, custom data, sound
 * sources, music, textures. A failure in the mine or the exit scene is told to the player through
 * report_level_problem, which hides the game window first, and LoadLevel then returns false
 * without the later steps. After false the caller must not go on playing.
 */
#include "game/flow/level_load.h"

#include "engine/audio/songs.h"
#include "engine/graphics/palette.h"
#include "engine/platform/timer.h"
#include "engine/util/byte_stream.h"
#include "engine/util/log.h"
#include "engine/util/strutil.h"
#include "game/assets/clips.h"
#include "game/assets/custom.h"
#include "game/assets/mission.h"
#include "game/assets/text.h"
#include "game/assets/textures.h"
#include "game/ports/hud.h"
#include "game/ports/multi.h"
#include "game/render/paging.h"
#include "game/scenes/endlevel.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"
#include "game/ui/newmenu.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/level_file.h"
#include "game/world/objects/sound_objects.h"

namespace {

constexpr fix LOADING_BOX_TIME = 1_fix;
constexpr fix WALL_SOUND_VOLUME = 0.5_fix;

// Odd, and kept: pad bytes, normals and the first object count too, since other machines compare the sum.
void write_checksum_fields(const side& s, ByteWriter& out)
{
    // Order, width and padding of these fields are part of the result: change one, and this
    // machine no longer agrees with the others about the same mine.
    out.i8(s.type);
    out.fill(1);
    out.i16(s.wall_num);
    out.i16(s.tmap_num);
    out.i16(s.tmap_num2);
    for (const uvl& corner : s.uvls)
        out.vector({corner.u, corner.v, corner.l});
    for (const vms_vector& normal : s.normals)
        out.vector(normal);
}

void write_checksum_fields(const segment& seg, ByteWriter& out)
{
    for (const side& s : seg.sides)
        write_checksum_fields(s, out);
    for (const int child : seg.children)
        out.i16(child);
    for (const int vertex : seg.verts)
        out.u16(vertex);
    out.i16(seg.objects);
    out.u8(seg.special);
    out.i8(seg.matcen_num);
    out.i16(seg.value);
    out.i32(seg.static_light);
    out.fill(2);
}

// The sound of the effect that animates the side's overlay, or -1.
int overlay_sound(const side& s)
{
    // The mask leaves the bare texture number. A tmap_num2 of 0 means no overlay, and the range
    // test has to come before the lookup in TmapInfo.
    const int texture = s.tmap_num2 & OVERLAY_TEXTURE_MASK;
    if (s.tmap_num2 == 0 || texture >= MAX_TEXTURES || TmapInfo[texture].eclip_num == -1)
        return -1;
    return Effects[TmapInfo[texture].eclip_num].sound_num;
}

void set_sound_sources()
{
    digi_init_sounds();
    for (const segment& seg : level_segments()) {
        for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
            if (const int sound = overlay_sound(seg.sides[sidenum]); sound != -1)
                digi_link_sound_to_pos(sound, segment_number(seg), sidenum, compute_center_point_on_side(seg, sidenum),
                                       true, WALL_SOUND_VOLUME);
        }
    }
}

bool load_mine(int level)
{
    const std::string_view file = get_level_file(level);
    if (file.empty()) {
        report_level_problem(string_printf("The mission has no level %d.", level));
        return false;
    }
    // The local player must come through the load unchanged, so a copy is put back afterwards, on
    // failure too.
    const player saved = local_player();
    const LevelLoad result = load_level(file);
    local_player() = saved;
    if (!result.ok())
        report_level_problem(result.problem);
    return result.ok();
}

} // namespace

std::string_view get_level_file(int level)
{
    if (!Current_mission || !Current_mission->has_level(level))
        return {};
    return Current_mission->level_file(level);
}

void report_level_problem(std::string_view problem)
{
    // A string_view need not end in a zero byte, which %s relies on, hence the copy.
    con_printf(CON_URGENT, "%s\n", std::string(problem).c_str());
    window_set_visible(Game_wind, false); // it must not draw, let alone run, what has been half loaded
    nm_messagebox(game_text(TXT_ERROR), {game_text(TXT_OK)}, problem);
}

std::uint16_t netmisc_calc_checksum()
{
    constexpr std::uint32_t MODULUS = 255;
    std::uint32_t sum = 0;
    std::uint32_t sum_of_sums = 0;
    ByteWriter fields;
    for (const segment& seg : level_segments()) {
        fields.clear();
        write_checksum_fields(seg, fields);
        for (const std::uint8_t byte : fields.view()) {
            // For the bytes 1, 2, 3 the sum goes 1, 3, 6 and the sum of sums 1, 4, 10, which gives
            // 6 * 256 + 10 = 1546. The second sum makes the order of the bytes matter, not just
            // their values.
            sum = (sum + byte) % MODULUS;
            sum_of_sums += sum;
        }
    }
    return static_cast<std::uint16_t>(sum << 8 | sum_of_sums % MODULUS);
}

bool LoadLevel(int level, bool page_in_textures)
{
    if (!load_mine(level))
        return false;
    // Set as soon as the mine is in place, so it already names the new level if the exit scene
    // fails below.
    Current_level_num = level;

    gr_use_palette_table(GAME_PALETTE_FILE);
    show_boxed_message(game_text(TXT_LOADING), false);
    timer_delay(LOADING_BOX_TIME);

    my_segments_checksum = netmisc_calc_checksum();
    if (const std::optional<std::string> problem = load_endlevel_data(level)) {
        report_level_problem(*problem);
        return false;
    }
    load_custom_data(get_level_file(level));
    reset_network_objects();
    set_sound_sources();
    songs_play_level_song(level, 0);
    gr_palette_load(gr_palette);
    if (page_in_textures)
        piggy_load_level_data();
    return true;
}
