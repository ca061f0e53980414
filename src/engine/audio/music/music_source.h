// The bytes of a music file as its decoder sees them: a file on disk, read a large block at a time, or a file held in
// memory. Tags and pictures at the head of a file (an MP3's ID3v2 tag, a FLAC file's picture and padding blocks) are
// left out of the view, so that the decoder never reads them. Owned by the decoding thread, which alone reads it.
#pragma once

#include "engine/util/byte_stream.h"

#include <atomic>
#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

class MusicSource {
public:
    // Opens the file, which reads nothing of it; none when it cannot be opened.
    static std::optional<MusicSource> on_disk(const std::string& path);
    static MusicSource in_memory(Bytes bytes);

    // Looks at the head of the file for what the decoder need not see, reading the heads of those parts only.
    void leave_out_tags_and_pictures();

    // The view: its length, and a position in it that reads move on. Seeking outside it fails and returns -1.
    std::int64_t length() const;
    std::int64_t seek(std::int64_t offset, int whence);
    std::int64_t tell() const { return position_; }
    // Bytes read from the position, fewer than asked only at the end or where the disk gives no more.
    std::int64_t read(std::span<std::uint8_t> to);
    // Whether the position stands at the end of the view: a decoder that stops there short of the length its file
    // gives has a file that was cut short, and not one that it lost its way in.
    bool at_end() const { return position_ >= length(); }

    // Once the flag is set, reads give nothing: a song that is stopped lets go of its thread after the read under way.
    // The flag outlives the source.
    void stop_when(const std::atomic<bool>& stopping) { stopping_ = &stopping; }
    bool stopped() const { return stopping_ && stopping_->load(std::memory_order_relaxed); }

    // Bytes of the file itself that the view leaves out.
    std::int64_t left_out() const;

private:
    // A stretch of the view, taken from the file at `from`.
    struct Piece {
        std::int64_t from = 0;
        std::int64_t length = 0;
    };
    MusicSource() = default;
    std::int64_t file_length() const;
    ByteView file_bytes_at(std::int64_t offset);
    void ends_at(std::int64_t end);
    Bytes file_head(std::int64_t offset, std::size_t count);
    void leave_out_id3v2_tags();
    void leave_out_flac_pictures();
    std::int64_t read_piece(std::span<std::uint8_t> to);

    Bytes memory_;
    std::ifstream disk_;
    std::int64_t disk_size_ = 0;
    // Of a file on disk one block is held.
    Bytes block_;
    std::int64_t block_start_ = 0;

    std::vector<Piece> pieces_;
    // One byte of the view that differs from the file: the header of the last block kept, marked as the last.
    std::optional<std::pair<std::int64_t, std::uint8_t>> changed_byte_;
    std::int64_t position_ = 0;
    const std::atomic<bool>* stopping_ = nullptr;
};
