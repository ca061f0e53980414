// Every test starts on the defaults of the options and settings, whatever the one before it set: a test changes those
// records freely, as the options screens and the command line do, and this puts them back after each test.
#pragma once

void reset_options_after_each_test();
