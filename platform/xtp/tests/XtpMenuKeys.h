#pragma once
// Types into a menu that is tracked (its window given by WM_ENTERIDLE): key presses, then
// characters.
#include <windows.h>

#include <vector>

inline void TypeIntoMenu(HWND hMenuWnd, const std::vector<UINT>& keys, const std::vector<char>& chars = {})
{
    for (UINT vk : keys)
    {
        ::PostMessage(hMenuWnd, WM_KEYDOWN, vk, 0);
        ::PostMessage(hMenuWnd, WM_KEYUP, vk, 0xC0000000);
    }
    for (char ch : chars)
        ::PostMessage(hMenuWnd, WM_CHAR, (WPARAM)(unsigned char)ch, 0);
}
