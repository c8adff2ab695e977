/*
 * Ends the whole host process through std::exit, bypassing the kernel.
 */
#include <cstdlib>

extern "C" void leave_through_the_host(int code) {
    std::exit(code);
}
