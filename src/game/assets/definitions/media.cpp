/*
 * Fills the global tables of textures, clips, effects, doors, gauges, cockpits and sounds from the
 * words of a definition text. read_token tries a word as a section keyword, an ignored flag, a
 * texture property and a setting, in that order, and takes what is left as a file name. Settings
 * wait in the members until a file name arrives; bm_read_some_file then picks the reader for the
 * open section, which copies them into a table record. So a setting has to stand before the file
 * it is meant for, while a texture property comes after its texture.
 */
#include "game/assets/definitions/media.h"

#include "engine/util/error.h"
#include "engine/util/strutil.h"
#include "game/assets/definitions/pictures.h"
#include "game/assets/registry.h"
#include "game/assets/sound_files.h"
#include "game/assets/table_checks.h"

#include <utility>

namespace {

// Without a dot, find returns npos and the whole name is kept. With several dots the cut is at the
// first, so "a.b.c" gives "a".
std::string_view before_first_dot(std::string_view filename)
{
    return filename.substr(0, filename.find('.'));
}

std::int16_t add_texture(const DefinitionLine& line, bitmap_index bitmap, std::string_view name)
{
    const int texture = line.check_index(NumTextures, MAX_TEXTURES, "texture");
    Textures[texture] = bitmap;
    line.store_name(TmapInfo[texture].filename, name);
    ++NumTextures;
    return static_cast<std::int16_t>(texture);
}

// An effect read frame by frame names its destroyed picture again with each file, and other
// effects may share it. A texture whose name matches apart from case is therefore used again, and
// the picture is loaded only when there is none.
int find_or_add_texture(const DefinitionLine& line, std::string_view filename)
{
    const std::string_view name = removeext(filename);
    for (int texture = 0; texture < NumTextures; ++texture) {
        if (d_stricmp(TmapInfo[texture].filename, name) == 0)
            return texture;
    }
    return add_texture(line, bm_load_sub(line, filename), name);
}

bool read_texture_property(DefinitionLine& line, std::string_view key)
{
    // A property belongs to the texture added last, whichever section added it, door frames
    // included. The test for zero keeps the index from becoming -1.
    const auto last_texture = [&]() -> tmap_info& {
        if (NumTextures == 0)
            line.fail("\"%s\" comes before any texture", std::string(key).c_str());
        return TmapInfo[NumTextures - 1];
    };
    if (is_keyword(key, "lighting"))
        last_texture().lighting = line.get_fix();
    else if (is_keyword(key, "damage"))
        last_texture().damage = line.get_fix();
    else if (is_keyword(key, "volatile"))
        last_texture().flags |= TMI_VOLATILE;
    else
        return false;
    return true;
}

bool is_ignored_flag(std::string_view token)
{
    return is_keyword(token, "!METALS_FLAG") || is_keyword(token, "!LIGHTS_FLAG") || is_keyword(token, "!EFFECTS_FLAG");
}

} // namespace

// The && chain stops at the first reader that accepts the word, which by then has also taken its
// value from the line. A word that no reader knows, such as a misspelt setting, is treated as a
// file name.
void MediaReader::read_token(DefinitionLine& line, std::string_view token)
{
    if (token.starts_with('$'))
        open_section(line, token);
    else if (!is_ignored_flag(token) && !read_texture_property(line, token) && !read_setting(line, token))
        bm_read_some_file(line, token);
}

void MediaReader::open_section(DefinitionLine& line, std::string_view keyword)
{
    // $EFFECTS, $SOUND and unknown keywords leave the section at none, so file names after them
    // are ignored.
    section_ = Section::none;
    if (is_keyword(keyword, "$COCKPIT")) {
        section_ = Section::cockpit;
    } else if (is_keyword(keyword, "$TEXTURES")) {
        section_ = Section::textures;
    } else if (is_keyword(keyword, "$GAUGES")) {
        section_ = Section::gauges;
        clip_count_ = 0;
    } else if (is_keyword(keyword, "$EFFECTS")) {
        clip_num_ = 0;
    } else if (is_keyword(keyword, "$VCLIP")) {
        section_ = Section::vclip;
        // A count of 0 marks the start of a clip for the check in bm_read_vclip. The time, frames
        // and sound_num settings carry over from earlier lines.
        vlighting_ = clip_count_ = 0;
    } else if (is_keyword(keyword, "$ECLIP")) {
        section_ = Section::eclip;
        vlighting_ = clip_count_ = obj_eclip_ = crit_flag_ = 0;
        // -1 stands for "not given"; read_destruction needs it to notice a missing dest_vclip or
        // dest_size.
        dest_vclip_ = dest_eclip_ = dest_size_ = crit_clip_ = sound_num_ = -1;
        dest_bm_.clear();
    } else if (is_keyword(keyword, "$WCLIP")) {
        section_ = Section::wclip;
        vlighting_ = clip_count_ = explodes_ = blastable_ = hidden_ = tmap1_flag_ = 0;
        open_sound_ = close_sound_ = -1;
    } else if (is_keyword(keyword, "$SOUND")) {
        bm_read_sound(line);
    }
}

bool MediaReader::read_setting(DefinitionLine& line, std::string_view key)
{
    // Each pair refers to a member, so assigning to "setting" in the loop writes the member
    // itself. The const covers only the pair.
    const std::pair<const char*, int&> whole_numbers[] = {{"clip_num", clip_num_},       {"frames", frames_},
                                                          {"sound_num", sound_num_},     {"crit_clip", crit_clip_},
                                                          {"crit_flag", crit_flag_},     {"obj_eclip", obj_eclip_},
                                                          {"abm_flag", abm_flag_},       {"tmap1_flag", tmap1_flag_},
                                                          {"rod_flag", rod_flag_},       {"dest_vclip", dest_vclip_},
                                                          {"dest_eclip", dest_eclip_},   {"open_sound", open_sound_},
                                                          {"close_sound", close_sound_}, {"explodes", explodes_},
                                                          {"blastable", blastable_},     {"hidden", hidden_}};
    for (const auto& [name, setting] : whole_numbers) {
        if (is_keyword(key, name)) {
            setting = line.get_int();
            return true;
        }
    }

    if (is_keyword(key, "time"))
        time_ = line.get_fix();
    else if (is_keyword(key, "vlighting"))
        vlighting_ = line.get_fix();
    else if (is_keyword(key, "dest_size"))
        dest_size_ = line.get_fix();
    else if (is_keyword(key, "dest_bm"))
        dest_bm_ = line.get_word();
    else if (is_keyword(key, "Num_wall_anims"))
        Num_wall_anims = line.check_index(line.get_int(), MAX_WALL_ANIMS + 1, "door count");
    else if (is_keyword(key, "superx") || is_keyword(key, "hit_sound"))
        line.get_word(); // the line has taken the first already, and nothing uses the second
    else
        return false;
    return true;
}

void MediaReader::bm_read_some_file(const DefinitionLine& line, std::string_view filename)
{
    switch (section_) {
    case Section::cockpit:
        cockpit_bitmap[line.check_index(Num_cockpits, N_COCKPIT_BITMAPS, "cockpit")] = bm_load_sub(line, filename);
        ++Num_cockpits;
        break;
    case Section::textures:
        add_texture(line, bm_load_sub(line, filename), before_first_dot(filename));
        ++tmap_count_;
        break;
    case Section::vclip:
        bm_read_vclip(line, filename);
        break;
    case Section::eclip:
        bm_read_eclip(line, filename);
        break;
    case Section::wclip:
        bm_read_wclip(line, filename);
        break;
    case Section::gauges:
        bm_read_gauges(line, filename);
        break;
    case Section::none:
        break;
    }
}

// The lower limit matters too, since read_frames divides the play time by this number.
int MediaReader::announced_frames(const DefinitionLine& line, int capacity) const
{
    if (frames_ < 1 || frames_ > capacity)
        line.fail("\"frames\" must be from 1 to %d", capacity);
    return frames_;
}

// A whole animation, or one more frame.
void MediaReader::read_frames(const DefinitionLine& line, std::string_view filename, bool animation, vclip& clip)
{
    // Both branches leave clip_count_ at the number of frames loaded so far, so that clip_count_ -
    // 1 is the newest frame. bm_read_vclip relies on this.
    if (animation) {
        const std::vector<bitmap_index> frames = ab_load(line, filename);
        std::ranges::copy(frames, clip.frames.begin());
        clip.num_frames = clip_count_ = static_cast<int>(frames.size());
        for (const bitmap_index frame : frames)
            set_full_brightness(frame, vlighting_ < 0);
    } else {
        clip.num_frames = announced_frames(line, MAX_VCLIP_FRAMES);
        clip.frames[line.check_index(clip_count_, MAX_VCLIP_FRAMES, "frame")] = bm_load_sub(line, filename);
        ++clip_count_;
    }
    clip.play_time = time_;
    clip.frame_time = time_ / clip.num_frames;
}

void MediaReader::bm_read_vclip(const DefinitionLine& line, std::string_view filename)
{
    vclip& clip = Vclip[line.check_index(clip_num_, MAX_VCLIPS, "clip")];
    // The flag holds for one file only, so it is cleared as it is read.
    const bool animation = std::exchange(abm_flag_, 0) != 0;
    if (clip.num_frames > 0 && animation)
        Error("AB_Vclip %d is already used!", clip_num_);
    // num_frames has its full value from the first file on, so it cannot tell a second frame from
    // a second definition, but clip_count_ can. With "frames" at 3, the second file finds
    // num_frames 3 and clip_count_ 1, and goes on. The test must come before read_frames, which
    // changes both.
    if (clip.num_frames > 0 && clip_count_ == 0)
        Error("Vclip %d is already used!", clip_num_);

    read_frames(line, filename, animation, clip);
    set_full_brightness(clip.frames[clip_count_ - 1], vlighting_ < 0);
    clip.light_value = vlighting_;
    clip.sound_num = static_cast<std::int16_t>(sound_num_);
    if (std::exchange(rod_flag_, 0) != 0)
        clip.flags |= VF_ROD;
    // Clips may come with gaps or out of order, so the count is one past the highest number: clip
    // 7 followed by clip 2 still leaves it at 8 or more.
    Num_vclips = std::max(Num_vclips, clip_num_ + 1);
}

void MediaReader::give_wall_texture(const DefinitionLine& line, std::string_view filename, eclip& effect)
{
    effect.changing_wall_texture = add_texture(line, effect.vc.frames[0], before_first_dot(filename));
    TmapInfo[effect.changing_wall_texture].eclip_num = clip_num_;
    ++tmap_count_;
}

// What a shot makes of a monitor.
void MediaReader::read_destruction(const DefinitionLine& line, eclip& effect) const
{
    if (dest_bm_.empty()) {
        effect.dest_bm_num = effect.dest_eclip = -1;
        return;
    }
    effect.dest_bm_num = find_or_add_texture(line, dest_bm_);
    if (dest_vclip_ == -1 || dest_size_ == -1)
        Error("Desctuction vclip missing on line %d", line.number());
    effect.dest_vclip = dest_vclip_;
    effect.dest_size = dest_size_;
    effect.dest_eclip = dest_eclip_;
}

void MediaReader::bm_read_eclip(const DefinitionLine& line, std::string_view filename)
{
    eclip& effect = Effects[line.check_index(clip_num_, MAX_EFFECTS, "effect")];
    Num_effects = std::max(Num_effects, clip_num_ + 1);
    const bool animation = std::exchange(abm_flag_, 0) != 0;

    read_frames(line, filename, animation, effect.vc);
    // An animation goes to an object texture if obj_eclip is set, and otherwise to a new wall
    // texture unless crit_flag is set. Single files make the wall texture with the first frame
    // only, when read_frames has just raised clip_count_ to 1, so an effect of four files adds one
    // texture and not four. Both cases use frames[0], so read_frames has to run first.
    if (animation && obj_eclip_ != 0)
        ObjBitmaps[object_textures_.entry_of(line, effect)] = effect.vc.frames[0];
    else if (animation ? crit_flag_ == 0 : clip_count_ == 1)
        give_wall_texture(line, filename, effect);

    effect.flags = crit_flag_ != 0 ? EF_CRITICAL : 0;
    effect.crit_clip = crit_clip_;
    effect.sound_num = sound_num_;
    read_destruction(line, effect);
    line.fail_on(effect_fault(effect));
}

void MediaReader::bm_read_wclip(const DefinitionLine& line, std::string_view filename)
{
    wclip& door = WallAnims[line.check_index(clip_num_, MAX_WALL_ANIMS, "door")];
    Num_wall_anims = std::max(Num_wall_anims, clip_num_ + 1);
    // Door frames are textures in their own right, so the door stores texture numbers and not
    // bitmaps.
    const auto set_frame = [&](int frame, bitmap_index bitmap, std::string_view name) {
        door.frames[line.check_index(frame, MAX_WCLIP_FRAMES, "frame")] = add_texture(line, bitmap, name);
        set_full_brightness(bitmap, vlighting_ < 0);
    };

    if (std::exchange(abm_flag_, 0) != 0) {
        if (door.num_frames > 0)
            Error("AB_Wall clip %d is already used!", clip_num_);
        const std::vector<bitmap_index> frames = ab_load(line, filename);
        door.num_frames = static_cast<std::int16_t>(frames.size());
        line.store_name(door.filename, before_first_dot(filename));
        for (int i = 0; i < door.num_frames; ++i)
            set_frame(i, frames[i], frame_name(filename, i));
    } else {
        if (door.num_frames > 0 && clip_count_ == 0)
            Error("Wall Clip %d is already used!", clip_num_);
        door.num_frames = static_cast<std::int16_t>(announced_frames(line, MAX_WCLIP_FRAMES));
        set_frame(clip_count_++, bm_load_sub(line, filename), before_first_dot(filename));
    }

    // Built anew from the settings in force with each file, so a later file replaces the flags
    // instead of adding to them.
    door.flags = static_cast<std::int16_t>((explodes_ ? WCF_EXPLODES : 0) | (blastable_ ? WCF_BLASTABLE : 0) |
                                           (hidden_ ? WCF_HIDDEN : 0) | (tmap1_flag_ ? WCF_TMAP1 : 0));
    door.play_time = time_;
    door.open_sound = static_cast<std::int16_t>(open_sound_);
    door.close_sound = static_cast<std::int16_t>(close_sound_);
}

void MediaReader::bm_read_gauges(const DefinitionLine& line, std::string_view filename)
{
    const bool animation = std::exchange(abm_flag_, 0) != 0;
    // clip_count_ runs on across files until $GAUGES resets it: an animation of three pictures and
    // then a single file fill gauges 0 to 3.
    for (const bitmap_index picture : animation ? ab_load(line, filename) : std::vector{bm_load_sub(line, filename)})
        Gauges[line.check_index(clip_count_++, MAX_GAUGE_BMS, "gauge")] = picture;
}

void MediaReader::bm_read_sound(DefinitionLine& line) const
{
    const int number = line.get_int();
    const int substitute = shareware_ ? number : line.get_int();
    if (number >= MAX_GAME_SOUNDS)
        Error("Too many sound files.\n");
    line.check_index(number, MAX_GAME_SOUNDS, "sound");
    line.check_index(std::max(substitute, 0), MAX_GAME_SOUNDS, "sound");

    const std::string filename(line.get_word());
    // A sound already loaded under this name needs no new slot, so a full table does not stop it
    // unless the line is a skipped one.
    if (line.skip() || piggy_find_sound(removeext(filename)) == NO_SOUND_SAMPLE)
        line.check_index(Num_sound_files, MAX_SOUNDS, "sound file");
    Sounds[number] = static_cast<std::uint8_t>(ds_load(line.skip(), filename));
    if (Sounds[number] == NO_SOUND_SAMPLE)
        Error("Can't load soundfile <%s>", filename.c_str());
    // For sound 5, a substitute of -1 gives NO_SOUND_SAMPLE, 0 gives the sound itself, 5, and 3
    // gives sound 3.
    AltSounds[number] = substitute < 0 ? NO_SOUND_SAMPLE : substitute == 0 ? number : substitute;
}

void MediaReader::verify_textures() const
{
    for (const bitmap_index texture : std::span(Textures).first(tmap_count_)) {
        const gr_bm& bm = GameBitmaps[texture];
        if (bm.w != WALL_TEXTURE_SIZE || bm.h != WALL_TEXTURE_SIZE || bm.rowsize != WALL_TEXTURE_SIZE)
            Error("There are game textures that are not 64x64");
    }
}
