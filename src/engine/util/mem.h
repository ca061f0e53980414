// The memory report that "-showmeminfo" asks for at exit.
#pragma once

void mem_init();
