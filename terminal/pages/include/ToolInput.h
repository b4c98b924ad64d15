// IToolInput: what the drawing tools read of the keyboard and do with the mouse pointer: held keys,
// the pointer position, pointer moves and confining the pointer. The system input uses
// GetAsyncKeyState, GetKeyState, GetCursorPos, SetCursorPos and ClipCursor.
#pragma once

#include <afxwin.h>

class IToolInput
{
public:
    // The key is down now (GetAsyncKeyState's high bit).
    virtual BOOL IsKeyDownNow(int nVirtKey) = 0;
    // The key was down when the current message was sent (GetKeyState's high bit).
    virtual BOOL IsKeyDown(int nVirtKey) = 0;
    // The pointer in screen coordinates.
    virtual BOOL GetCursorPos(CPoint& pt) = 0;
    virtual BOOL SetCursorPos(int x, int y) = 0;
    // Confines the pointer to the screen rectangle; null lifts the confinement.
    virtual BOOL ClipCursor(const RECT* pRect) = 0;

protected:
    ~IToolInput() = default;
};

// The real keyboard and pointer.
IToolInput& GetSystemToolInput();
