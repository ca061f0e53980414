#include "support/fatal_error.h"

#include <gmock/gmock.h>

// Read by the leak sanitizer. SDL 1.2 keeps a few blocks of Xlib's for good once it has opened a window.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libX11.so\n";
}

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    throw_on_fatal_error();
    return RUN_ALL_TESTS();
}
