#pragma once

#include <string>

// atoi's reading of a text: leading white space, an optional sign, then the digits up to the
// first other character; no digits read as 0. Values beyond int saturate instead of
// overflowing. (Saved numbers and row ids are read this way.)
int leadingInt(const std::string& text);
