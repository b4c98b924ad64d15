#pragma once
// Tool-tip operations shared by many windows: a whole window as a tool, a rectangle of a
// window as a tool, and removing a window's tool. The text may be a resource id
// (MAKEINTRESOURCE) of the program's module. TOOLINFO goes with the platform's size.
#include <windows.h>
#include <commctrl.h>

// TTF_IDISHWND | TTF_SUBCLASS; owner the window's parent, id the window.
BOOL AddWindowTool(HWND hToolTip, HWND hWnd, LPCSTR pszText);
// The text of a tool added by AddWindowTool.
void UpdateWindowToolText(HWND hToolTip, HWND hWnd, LPCSTR pszText);
// TTF_SUBCLASS; owner the window, the given id and rectangle.
BOOL AddRectTool(HWND hToolTip, HWND hWnd, LPCSTR pszText, const RECT& rc, UINT_PTR nId);
// Deletes the window's tool until the tool count stops falling (tools of other windows stay).
// Always 1.
BOOL RemoveTool(HWND hToolTip, HWND hWnd, UINT_PTR nId);

// Copies a tool-tip text into a buffer of cbDest bytes (at most cbDest − 1 bytes and the
// terminator), never cutting a Big5 character in two. Returns the bytes copied.
size_t CopyToolTipText(LPCSTR pszText, LPSTR pszDest, size_t cbDest);
// The same text converted from the ANSI code page into a buffer of cchDest wide characters
// (at most cchDest − 1 and the terminator). Returns the characters copied.
size_t CopyToolTipTextW(LPCSTR pszText, LPWSTR pszDest, size_t cchDest);
