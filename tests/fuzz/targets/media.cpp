// Pictures, palettes, fonts, songs, playlists and texts.
#include "datagen/formats/iff_writer.h"
#include "datagen/formats/pcx_writer.h"
#include "datagen/formats/song_writer.h"
#include "datagen/formats/text_writer.h"
#include "engine/audio/hmp_song.h"
#include "engine/audio/music/jukebox.h"
#include "engine/audio/music/midi_file_check.h"
#include "engine/audio/music/music_decoder.h"
#include "engine/audio/music/song_list.h"
#include "engine/graphics/blit.h"
#include "engine/graphics/iff.h"
#include "engine/graphics/palette.h"
#include "engine/graphics/pcx.h"
#include "engine/graphics/text.h"
#include "engine/os/midi_sequencer.h"
#include "engine/util/args.h"
#include "engine/util/game_config.h"
#include "fuzz/targets/targets.h"
#include "game/assets/text.h"
#include "game/scenes/briefing.h"
#include "game/scenes/credits.h"
#include "support/flac_files.h"
#include "support/midi_files.h"
#include "support/test_screen.h"

#include <numeric>
#include <thread>

namespace {

enum PictureKind { PLAIN_PCX, SCRAMBLED_PCX, IFF_PICTURE, IFF_ANIMATION, NUM_PICTURE_KINDS };

constexpr const char* PICTURE_FILE = "picture";
constexpr int MAX_ANIMATION_FRAMES = 30;

bool read_pictures(std::size_t kind, std::vector<gr_bm>& pictures, Palette& palette)
{
    if (kind == IFF_ANIMATION)
        return iff_read_animbrush(PICTURE_FILE, pictures, MAX_ANIMATION_FRAMES, &palette) == IFF_OK;
    gr_bm& picture = pictures.emplace_back();
    if (kind == IFF_PICTURE)
        return iff_read_bitmap(PICTURE_FILE, picture, &palette) == IFF_OK;
    return (kind == PLAIN_PCX ? pcx_read_bitmap : pcx_read_scrambled)(PICTURE_FILE, picture, &palette) == PCX_OK;
}

// Through the sequencer, as the MIDI device would take it. False at data that is no song's.
bool play_to_end(HmpSong& song)
{
    constexpr int RATE = 44100;
    os::MidiSequencer sequencer(song.ticks_per_second());
    os::MidiBuffer buffer;
    HmpSong::Step step;
    while ((step = song.next()).status == HmpSong::Status::event) {
        buffer.events[0] = step.event;
        buffer.count = 1;
        sequencer.queue(buffer);
        sequencer.advance(RATE, RATE);
        sequencer.take_due_message(RATE);
        sequencer.take_oldest_buffer();
    }
    return step.status == HmpSong::Status::end;
}

enum SongKind { HMP_SONG, SONG_LIST, PLAYLIST, MIDI_FILE, MUSIC_FILE, NUM_SONG_KINDS };

constexpr const char* PLAYLIST_FILE = "music.m3u";
constexpr int NUM_PLAY_ORDERS = MUSIC_ORDER_RANDOM + 1;

// The game's own songs, one a line, as a player would list them. After the kind comes the play order.
Bytes playlist_of_songs(music_play_order order)
{
    std::string list = "#EXTM3U\r\n";
    for (const SongName& song : read_song_list())
        list.append(song.view()).append("\n");
    return with_choice(PLAYLIST, with_choice(order, bytes_of(list)));
}

// A player's playlist names files anywhere, so the setting holds its whole path. Tracks are chosen for a few levels,
// stepped through both ways and played by the jukebox itself, since the game runs without music. False when the
// playlist has no tracks.
bool play_from_playlist(Arena& arena, ByteView input)
{
    constexpr int LEVELS = 3;
    const Choice order(input, NUM_PLAY_ORDERS);
    arena.write(PLAYLIST_FILE, order.rest);
    GameCfg.CMLevelMusicPath = (arena.game.files.path() / PLAYLIST_FILE).string();
    GameCfg.CMLevelMusicPlayOrder = static_cast<music_play_order>(order.number);
    jukebox_load();
    while (!jukebox_ready())
        std::this_thread::yield(); // the list is read on a thread of its own
    const bool listed = jukebox_choose_track(0, 0);
    for (int level = 0; level < LEVELS && listed; ++level) {
        for (const int offset : {0, 1, -1}) {
            jukebox_choose_track(level, offset);
            jukebox_play(nullptr);
        }
    }
    jukebox_choose_next_track(false);
    songs_close(); // before the file tree that a song's thread may still be reading goes
    jukebox_unload();
    return listed;
}

constexpr int MUSIC_RATE = 22050; // of the player's music file

// A player's music file, such as one in an add-on archive, which is decoded from memory: a second of it, at twice
// its rate, played on past its end. False when it cannot be decoded.
bool decode_music(ByteView file)
{
    constexpr int DEVICE_RATE = 2 * MUSIC_RATE;
    constexpr int STEREO = 2;
    constexpr std::size_t BLOCK_FRAMES = 4096;
    std::string error;
    const std::unique_ptr<MusicDecoder> decoder =
        MusicDecoder::open(MusicSource::in_memory(Bytes(file.begin(), file.end())), DEVICE_RATE, true, error);
    if (!decoder)
        return false;
    std::vector<float> block(BLOCK_FRAMES * STEREO);
    for (std::size_t made = 0; made < DEVICE_RATE && decoder->make(block) > 0; made += BLOCK_FRAMES) {
    }
    decoder->damaged_at();
    return decoder->problem().empty();
}

// Sixteenth-second of a rising tone in stereo: a WAVE file as a sound editor writes it.
Bytes music_file()
{
    constexpr int FRAMES = MUSIC_RATE / 16;
    constexpr int BYTES_PER_FRAME = 4;
    constexpr int FORMAT_SIZE = 16;
    constexpr int PCM = 1;
    ByteWriter out;
    out.text("RIFF", 4);
    out.u32(4 + 8 + FORMAT_SIZE + 8 + FRAMES * BYTES_PER_FRAME);
    out.text("WAVEfmt ", 8);
    out.u32(FORMAT_SIZE);
    for (const int field : {PCM, 2})
        out.u16(field);
    for (const int field : {MUSIC_RATE, MUSIC_RATE * BYTES_PER_FRAME})
        out.u32(field);
    for (const int field : {BYTES_PER_FRAME, 16})
        out.u16(field);
    out.text("data", 4);
    out.u32(FRAMES * BYTES_PER_FRAME);
    for (int frame = 0; frame < FRAMES; ++frame) {
        out.i16(frame * 64);
        out.i16(-frame * 64);
    }
    return out.to_bytes();
}

// The same behind the kind of tag that MP3 files carry: "ID3", version 4.0, no flags, and a size in 7-bit bytes.
Bytes tagged_music_file()
{
    constexpr int TAG_SIZE = 20;
    ByteWriter out;
    out.text("ID3", 3);
    out.bytes(Bytes{4, 0, 0, 0, 0, 0, TAG_SIZE});
    out.text("TIT2", 4);
    out.bytes(Bytes{0, 0, 0, 6, 0, 0, 3});
    out.text("Organ", TAG_SIZE - 10 - 1);
    out.bytes(music_file());
    return out.to_bytes();
}

enum TextKind { BRIEFING, CREDITS, TEXT_TABLE, SCRAMBLED_BRIEFING, SCRAMBLED_TEXT_TABLE, NUM_TEXT_KINDS };
constexpr std::array<const char*, NUM_TEXT_KINDS> TEXT_FILES = {"script.tex", "credits.tex", "keldran.tex",
                                                                "script.txb", "keldran.txb"};

constexpr std::string_view BRIEFING_OF_EVERY_CODE =
    "$S1\n$C2\n$F\n$T40\na\tb $$ $; joined\\\nline\n; note\n$R3\nrobot\n"
    "$P\n$Ndoor01\nnext\n$P\n$Odoor01\n$Bminer\nlast\n$S2\ntwo\n$S5\nend\n";

// Lets some time pass on each screen, and leaves after a few.
void page_through(Arena& arena, const std::function<void()>& show)
{
    constexpr int PAGES = 5;
    ScriptedInput& input = arena.game.input;
    for (int page = 0; page < PAGES; ++page)
        input.wait(1, 1000).press(KEY_SPC);
    show();
    // The main menu must not get what is left.
    input.clear();
}

} // namespace

Seeds prepare_pictures(Arena&)
{
    Bytes ramp(64);
    std::iota(ramp.begin(), ramp.end(), 0);
    const Bytes flat(ramp.size(), TRANSPARENT_COLOR);
    const Bytes palette(12, 63);
    const datagen::IndexedPicture frames[] = {{8, 8, ramp, palette}, {8, 8, flat, palette}};
    return {with_choice(PLAIN_PCX, write_pcx(frames[1])),
            with_choice(SCRAMBLED_PCX, datagen::scramble_pcx(write_pcx(frames[0]), 7)),
            with_choice(IFF_PICTURE, write_iff(frames[0], 3)),
            with_choice(IFF_ANIMATION, datagen::write_iff_animation(frames))};
}

bool use_pictures(Arena& arena, ByteView input)
{
    const Choice kind(input, NUM_PICTURE_KINDS);
    arena.write(PICTURE_FILE, kind.rest);
    std::vector<gr_bm> pictures;
    Palette palette{};
    if (!read_pictures(kind.number, pictures, palette))
        return false;
    gr_bm small = gr_create_bitmap(5, 3);
    for (gr_bm& picture : pictures) {
        gr_bitmap_scale_to(picture, small);
        show_fullscr(picture);
    }
    if (!pictures.empty())
        gr_remap_bitmap_good(pictures[0], palette, iff_transparent_color, -1);
    return true;
}

Seeds prepare_palettes(Arena&)
{
    return {Arena::read(GAME_PALETTE_FILE)};
}

// Every level reads the palette again, and draws through its fade table.
bool use_palettes(Arena& arena, ByteView input)
{
    arena.write(GAME_PALETTE_FILE, input);
    return arena.play_level();
}

Seeds prepare_fonts(Arena&)
{
    Seeds seeds;
    for (const bool colored : {false, true}) {
        datagen::FontFile font = test_font(1, colored);
        font.glyphs.resize(4);
        font.kerning = {{'!', '"', 2}};
        seeds.push_back(write_font(font));
        font.proportional = false;
        font.width = TEST_GLYPH_WIDTH;
        seeds.push_back(write_font(font));
    }
    return seeds;
}

bool use_fonts(Arena&, ByteView input)
{
    const std::unique_ptr<gr_font, decltype(&gr_close_font)> font(gr_init_font(input, "font"), gr_close_font);
    if (!font)
        return false;
    std::string text(UINT8_MAX, ' ');
    std::iota(text.begin(), text.end(), 1);
    gr_string(gr_get_string_size(text).average_width, 0, text);
    gr_string(TEXT_CENTERED, 0, text);
    return true;
}

// A standard MIDI file of one track: an instrument, and a note that is let go after 384 ticks.
Bytes midi_file_of_one_note()
{
    return midi_track_file(Bytes{0, 0xC0, 16, 0, 0x90, 60, 127, 0x83, 0, 0x80, 60, 0});
}

Seeds prepare_songs(Arena&)
{
    const datagen::SongTrack notes = {{0, os::midi_message(os::MIDI_PROGRAM_CHANGE, 5)},
                                      {1, os::midi_message(os::MIDI_NOTE_ON, 60, 90)},
                                      {300, os::midi_message(os::MIDI_NOTE_OFF, 60)}};
    const datagen::SongTrack loop = {{1, datagen::SONG_LOOP_START}, {200, datagen::SONG_LOOP_END}};
    return {with_choice(HMP_SONG, datagen::write_song(120, {notes})),
            with_choice(HMP_SONG, datagen::write_song(60, {loop, notes})),
            with_choice(SONG_LIST, Arena::read("keldran.sng")),
            playlist_of_songs(MUSIC_ORDER_CONTINUOUS),
            playlist_of_songs(MUSIC_ORDER_RANDOM),
            with_choice(MIDI_FILE, midi_file_of_one_note()),
            with_choice(MUSIC_FILE, music_file()),
            with_choice(MUSIC_FILE, tagged_music_file()),
            with_choice(MUSIC_FILE, flac_file(1000, -1000, Bytes(32, 7)))};
}

bool use_songs(Arena& arena, ByteView input)
{
    const Choice kind(input, NUM_SONG_KINDS);
    if (kind.number == PLAYLIST)
        return play_from_playlist(arena, kind.rest);
    if (kind.number == MIDI_FILE)
        return !midi_file_problem(kind.rest);
    if (kind.number == MUSIC_FILE)
        return decode_music(kind.rest);
    if (kind.number == SONG_LIST) {
        arena.write("keldran.sng", kind.rest);
        return !read_song_list().empty();
    }
    std::optional<HmpSong> song = HmpSong::parse(kind.rest);
    if (!song)
        return false;
    song->rewind();
    return play_to_end(*song) && song->repeat() && play_to_end(*song) && song->repeat() && play_to_end(*song);
}

Seeds prepare_texts(Arena&)
{
    const Bytes text_table = Arena::read(TEXT_FILES[TEXT_TABLE]);
    return {with_choice(BRIEFING, bytes_of(BRIEFING_OF_EVERY_CODE)),
            with_choice(CREDITS, bytes_of("$Title\n*Subtitle\n!same\nplain\n\tblank\n")),
            with_choice(TEXT_TABLE, text_table),
            with_choice(SCRAMBLED_BRIEFING, datagen::scramble_text(BRIEFING_OF_EVERY_CODE)),
            with_choice(SCRAMBLED_TEXT_TABLE, datagen::scramble_text(text_of(text_table)))};
}

// The scrambled table is read only where the plain one cannot be found.
bool use_texts(Arena& arena, ByteView input)
{
    const Choice kind(input, NUM_TEXT_KINDS);
    arena.write(TEXT_FILES[kind.number], kind.rest);
    if (kind.number == BRIEFING || kind.number == SCRAMBLED_BRIEFING) {
        page_through(arena, [&kind] { do_briefing_screens(TEXT_FILES[kind.number], 1); });
    } else if (kind.number == CREDITS) {
        page_through(arena, [] { credits_show(); });
    } else {
        const std::optional<std::string> usual = GameArg.text;
        if (kind.number == SCRAMBLED_TEXT_TABLE)
            GameArg.text = "absent.tex";
        load_text();
        GameArg.text = usual;
        return arena.play_level();
    }
    return true;
}
