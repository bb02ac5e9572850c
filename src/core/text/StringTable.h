#pragma once

#include <string>

// The text of number nID, or an empty text when the table has none.
std::string LoadText(unsigned nID);
