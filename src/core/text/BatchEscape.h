// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// How text stands on a line of a Windows batch file. The interpreter expands % everywhere,
// also between double quotes, and outside them & | < > ^ end or change the command.

// Text between double quotes: % doubled.
std::string EscapeQuotedForBatch(const std::string& strText);

// Text after echo: ^ before & | < > ^ outside double quotes, % doubled, and no control
// character (a line end would start another command).
std::string EscapeEchoForBatch(const std::string& strText);
