#pragma once
// Names the user or a page gives to a file of its own: one plain name, no folder and no
// extension. Big5 is read character by character, so a trail byte 0x5C or 0x7C is no "\" or "|".
#include <windows.h>

// 1 to 259 bytes; none of / \ < > : | " * ?, no control character and no ".".
BOOL IsPlainFileName(LPCSTR pszName);
