#pragma once
// Check of a name that came from the feed (news code, symbol id, exchange or date part)
// before it becomes part of a file path.
#include <afx.h>

// Longest name accepted as one path part.
#define RT_MAX_NAME_LENGTH 64

// 1 when the name can be one part of a file path: not empty, at most maxLength characters,
// no reserved device name (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, with or without an
// extension, any case), no separator, no "..", no control or invalid character, and no
// trailing dot or space.
BOOL RTIsSafeName(LPCTSTR name, int maxLength = RT_MAX_NAME_LENGTH);
