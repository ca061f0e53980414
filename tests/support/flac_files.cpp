#include "support/flac_files.h"

namespace {

// Most significant bit first, starting from 0, as FLAC wants both of its checksums.
unsigned crc(ByteView bytes, int bits, unsigned polynomial)
{
    unsigned value = 0;
    for (const std::uint8_t byte : bytes) {
        value ^= unsigned{byte} << (bits - 8);
        for (int i = 0; i < 8; ++i)
            value = (value << 1 ^ (value >> (bits - 1) & 1 ? polynomial : 0)) & ((1U << bits) - 1);
    }
    return value;
}

} // namespace

Bytes flac_file(int left, int right, ByteView picture)
{
    constexpr std::uint32_t LAST_HEADER = 0x80000000;
    constexpr std::uint32_t PICTURE_HEADER = 0x06000000;
    constexpr std::uint32_t STREAM_INFORMATION_SIZE = 34;
    constexpr int BLOCK = 4096;
    constexpr int BLOCKS = 10;
    ByteWriter out(std::endian::big);
    out.bytes(bytes_of("fLaC"));
    out.u32((picture.empty() ? LAST_HEADER : 0) | STREAM_INFORMATION_SIZE);
    out.u16(BLOCK);
    out.u16(BLOCK);
    out.fill(6);
    out.i64(std::int64_t{44100} << 44 | std::int64_t{1} << 41 | std::int64_t{15} << 36 | BLOCK * BLOCKS);
    out.fill(16);
    if (!picture.empty()) {
        out.u32(LAST_HEADER | PICTURE_HEADER | picture.size());
        out.bytes(picture);
    }

    for (int number = 0; number < BLOCKS; ++number) {
        const std::size_t start = out.size();
        out.u32(0xFFF8C918); // 4096 frames at 44100 Hz, in stereo, of 16 bits
        out.u8(number);
        out.u8(crc(out.view().subspan(start), 8, 0x07));
        for (const int level : {left, right}) {
            out.u8(0); // constant
            out.i16(level);
        }
        out.u16(crc(out.view().subspan(start), 16, 0x8005));
    }
    return out.to_bytes();
}
