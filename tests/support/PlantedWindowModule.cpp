// SPDX-License-Identifier: GPL-3.0-or-later
// A module of the window module's name that a test plants in a working folder: loaded, it leaves
// a file there, so that a test sees whether the program took it.
#include <fcntl.h>
#include <unistd.h>

namespace {

__attribute__((constructor)) void SayLoaded() {
    const int fd = ::open("planted-module-ran", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
}

} // namespace
