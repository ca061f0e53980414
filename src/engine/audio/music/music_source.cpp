#include "engine/audio/music/music_source.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace {

// A file on disk is read so much at a time, which lasts a second or more of any of these files: a slow disk is asked
// seldom.
constexpr std::size_t DISK_BLOCK = std::size_t{256} << 10;

// An ID3v2 tag: "ID3", two bytes of version, a byte of flags and a size of 28 bits in four bytes of 7 bits each,
// high first, that counts what follows these 10 bytes, and a footer of 10 bytes more when flag 0x10 is set.
constexpr std::size_t ID3V2_HEADER = 10;
constexpr std::string_view ID3V2_MARK = "ID3";
constexpr std::size_t ID3V2_VERSION = 2;
constexpr std::size_t ID3V2_SIZE = 4;
constexpr std::uint8_t ID3V2_FOOTER_FLAG = 0x10;
constexpr std::int64_t ID3V2_FOOTER = 10;
constexpr int SYNCSAFE_BITS = 7;
constexpr std::uint8_t SYNCSAFE_HIGH_BIT = 0x80;

// A FLAC file: "fLaC", then metadata blocks, each with a header of 4 bytes (a bit that marks the last block, the type
// in 7 bits and the length of what follows in 24 bits, high first), then the frames.
constexpr std::size_t FLAC_MARK = 4;
constexpr std::size_t FLAC_BLOCK_HEADER = 4;
constexpr std::uint8_t FLAC_LAST_BLOCK = 0x80;
constexpr std::uint8_t FLAC_TYPE_MASK = 0x7F;
constexpr std::uint8_t FLAC_PADDING = 1;
constexpr std::uint8_t FLAC_PICTURE = 6;

} // namespace

std::optional<MusicSource> MusicSource::on_disk(const std::string& path)
{
    MusicSource source;
    std::error_code failure;
    source.disk_size_ = static_cast<std::int64_t>(std::filesystem::file_size(path, failure));
    source.disk_.rdbuf()->pubsetbuf(nullptr, 0); // each block straight from the disk, in one read
    source.disk_.open(path, std::ios::binary);
    if (failure || !source.disk_)
        return std::nullopt;
    source.pieces_ = {{0, source.disk_size_}};
    return source;
}

MusicSource MusicSource::in_memory(Bytes bytes)
{
    MusicSource source;
    source.memory_ = std::move(bytes);
    source.pieces_ = {{0, source.file_length()}};
    return source;
}

std::int64_t MusicSource::file_length() const
{
    return disk_.is_open() ? disk_size_ : static_cast<std::int64_t>(memory_.size());
}

// The file's bytes from the offset to the end of the block that holds it; none past the end or where the disk fails.
ByteView MusicSource::file_bytes_at(std::int64_t offset)
{
    if (offset < 0 || offset >= file_length())
        return {};
    if (!disk_.is_open())
        return ByteView(memory_).subspan(static_cast<std::size_t>(offset));
    const auto holds = [this](std::int64_t at) { return at >= block_start_ && at < block_start_ + std::ssize(block_); };
    if (!holds(offset)) {
        block_.resize(DISK_BLOCK);
        disk_.clear();
        disk_.seekg(offset);
        disk_.read(reinterpret_cast<char*>(block_.data()), static_cast<std::streamsize>(DISK_BLOCK));
        block_.resize(static_cast<std::size_t>(std::max<std::streamsize>(disk_.gcount(), 0)));
        block_start_ = offset;
        if (std::ssize(block_) < std::min<std::int64_t>(DISK_BLOCK, disk_size_ - offset))
            ends_at(offset + std::ssize(block_));
    }
    if (!holds(offset))
        return {};
    return ByteView(block_).subspan(static_cast<std::size_t>(offset - block_start_));
}

// The disk gives no more bytes from here, before the size it gave when the file was opened: the file was cut short
// while it played, and ends here, for the view as well.
void MusicSource::ends_at(std::int64_t end)
{
    disk_size_ = end;
    for (Piece& piece : pieces_)
        piece.length = std::clamp<std::int64_t>(end - piece.from, 0, piece.length);
}

// So many bytes of the file from the offset, or fewer at its end.
Bytes MusicSource::file_head(std::int64_t offset, std::size_t count)
{
    Bytes head;
    while (head.size() < count) {
        const ByteView rest = file_bytes_at(offset + std::ssize(head));
        if (rest.empty())
            break;
        const ByteView part = rest.first(std::min(rest.size(), count - head.size()));
        head.insert(head.end(), part.begin(), part.end());
    }
    return head;
}

void MusicSource::leave_out_tags_and_pictures()
{
    leave_out_id3v2_tags();
    leave_out_flac_pictures();
}

// An MP3 may begin with several tags, one after the other, that hold its cover in megabytes.
void MusicSource::leave_out_id3v2_tags()
{
    std::int64_t start = 0;
    for (;;) {
        const Bytes header = file_head(start, ID3V2_HEADER);
        ByteReader in(header, std::endian::big);
        if (in.text(ID3V2_MARK.size()) != ID3V2_MARK)
            break;
        in.skip(ID3V2_VERSION);
        const std::uint8_t flags = in.u8();
        std::int64_t size = 0;
        for (const std::uint8_t part : in.bytes(ID3V2_SIZE)) {
            if (part & SYNCSAFE_HIGH_BIT)
                in.fail();
            size = size << SYNCSAFE_BITS | part;
        }
        const std::int64_t tag = std::ssize(header) + size + (flags & ID3V2_FOOTER_FLAG ? ID3V2_FOOTER : 0);
        if (!in.ok() || start + tag >= file_length())
            break;
        start += tag;
    }
    if (start > 0)
        pieces_ = {{start, file_length() - start}};
}

// The decoder reads every metadata block through, whether it wants it or not; a picture may be megabytes.
void MusicSource::leave_out_flac_pictures()
{
    if (text_of(file_head(0, FLAC_MARK)) != "fLaC")
        return;
    std::vector<Piece> kept = {{0, FLAC_MARK}};
    std::int64_t view_length = FLAC_MARK;
    std::optional<std::pair<std::int64_t, std::uint8_t>> last_kept_header;
    bool last_left_out = false;
    std::int64_t offset = FLAC_MARK;
    for (bool last = false; !last;) {
        const Bytes header = file_head(offset, FLAC_BLOCK_HEADER);
        ByteReader in(header, std::endian::big);
        const std::uint8_t kind = in.u8();
        const std::int64_t length = in.u8() << 16 | in.u16();
        const std::int64_t end = offset + std::ssize(header) + length;
        if (!in.ok() || end > file_length())
            return; // a damaged head: the decoder sees the file as it is
        last = kind & FLAC_LAST_BLOCK;
        const std::uint8_t type = kind & FLAC_TYPE_MASK;
        last_left_out = type == FLAC_PADDING || type == FLAC_PICTURE;
        if (!last_left_out) {
            last_kept_header = {view_length, kind};
            kept.push_back({offset, end - offset});
            view_length += end - offset;
        }
        offset = end;
    }
    if (view_length == offset)
        return; // nothing left out
    kept.push_back({offset, file_length() - offset});
    pieces_ = std::move(kept);
    if (last_left_out && last_kept_header)
        changed_byte_ = {last_kept_header->first,
                         static_cast<std::uint8_t>(last_kept_header->second | FLAC_LAST_BLOCK)};
}

std::int64_t MusicSource::length() const
{
    std::int64_t total = 0;
    for (const Piece& piece : pieces_)
        total += piece.length;
    return total;
}

std::int64_t MusicSource::left_out() const
{
    return file_length() - length();
}

std::int64_t MusicSource::seek(std::int64_t offset, int whence)
{
    const std::int64_t size = length();
    const std::int64_t base = whence == SEEK_CUR ? position_ : whence == SEEK_END ? size : 0;
    if (offset < -base || offset > size - base)
        return -1;
    position_ = base + offset;
    return position_;
}

// What one piece of the view gives from the position on.
std::int64_t MusicSource::read_piece(std::span<std::uint8_t> to)
{
    std::int64_t piece_start = 0;
    for (const Piece& piece : pieces_) {
        if (position_ < piece_start + piece.length) {
            const std::int64_t within = position_ - piece_start;
            const ByteView rest = file_bytes_at(piece.from + within);
            if (rest.empty())
                return 0;
            const auto count =
                static_cast<std::size_t>(std::min({std::ssize(to), std::ssize(rest), piece.length - within}));
            std::memcpy(to.data(), rest.data(), count);
            return static_cast<std::int64_t>(count);
        }
        piece_start += piece.length;
    }
    return 0;
}

std::int64_t MusicSource::read(std::span<std::uint8_t> to)
{
    if (stopped())
        return 0;
    const std::int64_t start = position_;
    std::size_t done = 0;
    while (done < to.size()) {
        const std::int64_t count = read_piece(to.subspan(done));
        if (count <= 0)
            break;
        done += static_cast<std::size_t>(count);
        position_ += count;
    }
    if (changed_byte_ && changed_byte_->first >= start && changed_byte_->first < position_)
        to[static_cast<std::size_t>(changed_byte_->first - start)] = changed_byte_->second;
    return static_cast<std::int64_t>(done);
}
