/*
 * Passes the command line to run_program and returns its result.
 */
#include "game/flow/program.h"

int main(int argc, char** argv)
{
    return run_program({argv, static_cast<std::size_t>(argc)});
}
