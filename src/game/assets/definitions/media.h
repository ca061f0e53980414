// The definitions of textures, clips, effects, doors, gauges, cockpits and sounds. A keyword opens a section, settings
// stay in force until they are changed, and each bare file name defines something in the current section.
#pragma once

#include "game/assets/definitions/line.h"
#include "game/assets/definitions/object_textures.h"

#include <string>

class MediaReader {
public:
    MediaReader(ObjectTextures& object_textures, bool shareware)
        : object_textures_(object_textures), shareware_(shareware)
    {
    }

    // A keyword, whose values are then taken from the line, or a file name.
    void read_token(DefinitionLine& line, std::string_view token);

    // From now on file names mean nothing.
    void leave_section() { section_ = Section::none; }

    // At the end of the file.
    void verify_textures() const;

private:
    enum class Section { none, cockpit, textures, vclip, eclip, wclip, gauges };

    void open_section(DefinitionLine& line, std::string_view keyword);
    bool read_setting(DefinitionLine& line, std::string_view key);
    void bm_read_some_file(const DefinitionLine& line, std::string_view filename);
    void bm_read_vclip(const DefinitionLine& line, std::string_view filename);
    void bm_read_eclip(const DefinitionLine& line, std::string_view filename);
    void bm_read_wclip(const DefinitionLine& line, std::string_view filename);
    void bm_read_gauges(const DefinitionLine& line, std::string_view filename);
    void bm_read_sound(DefinitionLine& line) const;

    void read_frames(const DefinitionLine& line, std::string_view filename, bool animation, vclip& clip);
    void give_wall_texture(const DefinitionLine& line, std::string_view filename, eclip& effect);
    void read_destruction(const DefinitionLine& line, eclip& effect) const;
    int announced_frames(const DefinitionLine& line, int capacity) const;

    ObjectTextures& object_textures_;
    bool shareware_;
    Section section_ = Section::cockpit;
    int tmap_count_ = 0; // textures and effect textures; door frames and wrecks do not count
    int clip_count_ = 0; // frames or gauges collected so far

    // The settings, named as in the file.
    int clip_num_ = 0;
    int frames_ = 0;
    int abm_flag_ = 0; // the next file is a whole animation
    fix time_ = 0;
    fix vlighting_ = 0; // negative for frames at full brightness
    int sound_num_ = -1;
    int rod_flag_ = 0;
    int obj_eclip_ = 0;
    int crit_clip_ = -1;
    int crit_flag_ = 0;
    std::string dest_bm_;
    int dest_vclip_ = -1;
    int dest_eclip_ = -1;
    fix dest_size_ = -1;
    int explodes_ = 0;
    int blastable_ = 0;
    int hidden_ = 0;
    int tmap1_flag_ = 0;
    int open_sound_ = -1;
    int close_sound_ = -1;
};
