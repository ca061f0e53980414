// Converts a demo that was recorded on a machine of the other byte order.
#include "game/assets/text.h"
#include "game/demo/demo_files.h"
#include "game/demo/events.h"
#include "game/demo/header.h"
#include "game/demo/playback.h"
#include "game/ui/newmenu.h"

namespace {

// Goes through every value. The lengths in the trailer come out right in one byte order only.
bool reads_as_whole_demo(DemoInput in)
{
    const DemoHeader header = read_demo_header(in);
    if (header.fault != HeaderFault::none)
        return false;

    std::optional<std::size_t> last_frame;
    for (nd_event code = ND_EVENT_START_DEMO; code != ND_EVENT_EOF;) {
        code = read_event(in).code;
        if (!in.ok())
            return false;
        if (code == ND_EVENT_START_FRAME)
            last_frame = in.position() - FRAME_START_SIZE;
    }
    const std::optional<DemoTrailer> trailer = read_demo_trailer(in, header.game_mode);
    in.u8(); // the spare byte
    return trailer && (!last_frame || *last_frame + trailer->last_frame_length == trailer->position);
}

// Returns what went wrong, and then the demo is as it was.
std::optional<std::string> convert(const std::string& path)
{
    const std::optional<Bytes> file = read_whole_file(path);
    if (!file)
        return last_file_error();
    if (reads_as_whole_demo(DemoInput(*file)))
        return "It needs no conversion.";
    ByteWriter converted;
    if (!reads_as_whole_demo(DemoInput(*file, converted)))
        return game_text(TXT_DEMO_DAMAGED);

    const std::string backup = change_filename_extension(path, DEMO_BACKUP_EXTENSION);
    if (!PHYSFSX_rename(path, backup))
        return "Cannot create " + backup;
    if (replace_file(path, converted.view()))
        return std::nullopt;
    const std::string cause = last_file_error();
    PHYSFSX_rename(backup, path);
    return cause;
}

} // namespace

void newdemo_swap_endian(std::string_view name)
{
    const std::string demo(name);
    const std::optional<std::string> problem = convert(demo_path(name));
    nm_messagebox(NO_TITLE, {game_text(TXT_OK)},
                  problem ? string_printf("Error converting demo\n%s\n%s", problem->c_str(), demo.c_str())
                          : string_printf("Demo %s converted", demo.c_str()));
}
