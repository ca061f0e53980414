// Counts, thread by thread, the calls into the C library that a thread which must keep time may not make: reading or
// moving through a file, and asking for memory. The functions of this test program stand in for the library's own
// and pass each call on.
#pragma once

#include <cstdint>
#include <filesystem>

// Calls of read, pread, readv, fread and lseek by this thread so far.
std::uint64_t file_read_count();

// Calls of malloc, calloc and realloc by this thread so far. A sanitizer keeps these to itself, and there the count
// is of what it reports: every heap allocation, by operator new as well.
std::uint64_t memory_request_count();

// While it lives, reads of the files under the folder wait, as on a disk that has gone to sleep and does not wake.
class HeldReads {
public:
    explicit HeldReads(const std::filesystem::path& folder);
    ~HeldReads();
    HeldReads(const HeldReads&) = delete;
    HeldReads& operator=(const HeldReads&) = delete;
};

// Reads that wait on a HeldReads at this moment, on any thread.
int waiting_read_count();
