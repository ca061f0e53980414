/*
 * Registers an exit handler that logs heap and image sizes when the option asks for them.
 */
#include "engine/util/mem.h"

#include "engine/os/memory_usage.h"
#include "engine/util/args.h"
#include "engine/util/log.h"

#include <cstdlib>

namespace {

unsigned kilobytes(std::size_t bytes)
{
    return static_cast<unsigned>((bytes + 512) / 1024);
}

void mem_display_blocks()
{
    if (!GameArg.showmeminfo)
        return;

    const os::MemoryUsage usage = os::memory_usage();
    con_printf(CON_CRITICAL, "\n\nMEMORY USAGE:\n");
    con_printf(CON_CRITICAL, "  %u Kbytes dynamic data\n", kilobytes(usage.heap_bytes));
    con_printf(CON_CRITICAL, "  %u Kbytes code/static data.\n", kilobytes(usage.image_bytes));
    con_printf(CON_CRITICAL, "  ---------------------------\n");
    con_printf(CON_CRITICAL, "  %u Kbytes required.\n", kilobytes(usage.heap_bytes + usage.image_bytes));
}

} // namespace

void mem_init()
{
    // Exit handlers run in reverse order, so the report reaches the log file only if this is
    // called after con_init, whose handler closes it.
    std::atexit(mem_display_blocks);
}
