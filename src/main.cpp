// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminal/StartUp.h"
#include "terminal/WindowModule.h"

int main(int argc, char** argv) {
    // The windows come from their module, loaded only when a window is to open.
    return RunQuarvel(argc, argv, &RunWindowModule);
}
