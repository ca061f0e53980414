// The list of options that "-help" prints.
#pragma once

void print_commandline_help();
