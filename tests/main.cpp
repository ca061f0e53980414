#include "support/fatal_error.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    throw_on_fatal_error();
    return RUN_ALL_TESTS();
}
