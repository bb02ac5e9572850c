// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into the program under test with LD_PRELOAD: once the program has done everything and
// is ending (after its own exit handlers), it says "[exiting]" on standard error and waits until
// its standard input ends, so that a test can signal a program whose run has finished.

#include <cstdlib>
#include <unistd.h>

namespace {

void PauseAtExit() {
    static const char szWord[] = "[exiting]\n";
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, szWord, sizeof szWord - 1);
    char c = 0;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
}

// Registered before the program's main: the handlers run in the reverse order, this one last.
[[gnu::constructor]] void RegisterPause() {
    std::atexit(PauseAtExit);
}

} // namespace
