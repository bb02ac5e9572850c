// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>

// The text of number nID, or an empty text when the table has none.
std::string LoadText(unsigned nID);

// The text of number nID with its "%s" replaced by strArg, taken as it stands.
std::string FormatText(unsigned nID, const std::string& strArg);

// The text of number nID with %1, %2, ... replaced by the arguments in order, each taken as it
// stands.
std::string FormatTextArgs(unsigned nID, std::initializer_list<std::string> args);
