/*
 * Fills the game's tables from a text file. The tables are emptied first; then each line is read,
 * decoded or joined with its continuations, and split into tokens. A token is offered to the
 * object definitions first and, if they do not take it, to the media reader, which lives across
 * all lines. The checks of the whole come last, because they need the finished tables.
 */
#include "game/assets/definitions/definitions.h"

#include "engine/util/error.h"
#include "engine/util/files.h"
#include "game/assets/definitions/media.h"
#include "game/assets/definitions/objects.h"
#include "game/assets/table_checks.h"
#include "game/assets/text.h"

std::array<DefinitionName, MAX_ROBOT_TYPES> Robot_names;
std::array<DefinitionName, MAX_POWERUP_TYPES> Powerup_names;
std::vector<int> Hostage_vclip_num;

namespace {

constexpr const char* PLAIN_FILE = "BITMAPS.TBL";
constexpr const char* SCRAMBLED_FILE = "BITMAPS.BIN";
constexpr std::size_t MAX_LINE_LENGTH = 599;

class DefinitionsFile {
public:
    // file_ is declared before scrambled_ and so is set first; scrambled_ is true exactly when the
    // plain file could not be opened.
    DefinitionsFile() : file_(PHYSFSX_openReadBuffered(PLAIN_FILE)), scrambled_(!file_)
    {
        if (scrambled_)
            file_ = PHYSFSX_openReadBuffered(SCRAMBLED_FILE);
        if (!file_)
            Error("Missing BITMAPS.TBL and BITMAPS.BIN file\n");
    }

    int line_number() const { return line_number_; }

    // With its continuations and without its comment. Odd, and kept: a last line without a line end is lost.
    bool read_line(std::string& text)
    {
        if (!read_piece(text, MAX_LINE_LENGTH))
            return false;
        if (scrambled_)
            decode_text_line(text);
        else if (!join_continuations(text))
            return false;

        constexpr std::string_view LINE_ENDERS("\0\n;", 3);
        // The explicit length keeps the leading null in the set. If none of the three is found,
        // min turns npos into the text's size and nothing is erased.
        text.erase(std::min(text.find_first_of(LINE_ENDERS), text.size()));
        if (text.size() == MAX_LINE_LENGTH)
            Error("Possible line truncation in BITMAPS.TBL on line %d\n", line_number_);
        return true;
    }

private:
    bool read_piece(std::string& text, std::size_t max_length)
    {
        // Counts pieces, so an error in a continued line gives the number of its last piece.
        ++line_number_;
        return PHYSFSX_fgets(text, max_length + 1, file_);
    }

    bool join_continuations(std::string& text)
    {
        // The backslash becomes one blank unless a blank or tab already precedes it: "a\" followed
        // by "b" gives "a b".
        while (text.ends_with('\\') && text.size() < MAX_LINE_LENGTH) {
            text.pop_back();
            if (!text.ends_with(' ') && !text.ends_with('\t'))
                text += ' ';
            std::string more;
            if (!read_piece(more, MAX_LINE_LENGTH - text.size()))
                return false;
            text += more;
        }
        return true;
    }

    File file_;
    bool scrambled_;
    int line_number_ = 0;
};

void reset_tables()
{
    GameTables tables;
    tables.ObjType[0] = ROW_PLAYER;
    tables.Num_total_object_types = 1;
    // The -1 tells an entry that was left out from one that is defined; verify_effects relies on
    // it for effects.
    for (vclip& clip : tables.Vclip)
        clip.num_frames = -1;
    for (eclip& effect : tables.Effects)
        effect.vc.num_frames = -1;
    for (wclip& door : tables.WallAnims)
        door.num_frames = -1;
    install_tables(tables);
    Robot_names.fill({});
    Powerup_names.fill({});
    Hostage_vclip_num.clear();
}

void verify_effects()
{
    for (int i = 0; i < MAX_EFFECTS; ++i) {
        // A texture may have been tied to an effect number that no line defined.
        if (Effects[i].changes_a_texture() && Effects[i].vc.num_frames == -1)
            Error("EClip %d referenced (by polygon object?), but not defined", i);
    }
}

} // namespace

bool table_definitions_exist()
{
    return PHYSFSX_exists(PLAIN_FILE) || PHYSFSX_exists(SCRAMBLED_FILE);
}

void gamedata_read_tbl(bool shareware)
{
    reset_tables();
    DefinitionsFile file;
    ObjectTextures object_textures;
    MediaReader media(object_textures, shareware);

    for (std::string text; file.read_line(text);) {
        DefinitionLine line(text, file.line_number(), shareware);
        for (std::string_view token = line.next_word(); !token.empty(); token = line.next_key()) {
            if (read_object_definition(line, token, object_textures))
                media.leave_section();
            else
                media.read_token(line, token);
        }
    }

    media.verify_textures();
    verify_effects();
    if (const std::string fault = tables_fault(); !fault.empty())
        Error("%s: %s", PLAIN_FILE, fault.c_str());
}
