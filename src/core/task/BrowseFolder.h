// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The folder the file dialogs start in the first time: the user's home folder.
std::string GetBrowseFolder();
