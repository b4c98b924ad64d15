/*
 * Puts the Win32 keyboard and cursor calls behind the IToolInput interface and hands out one
 * shared instance.
 */
#include "ToolInput.h"

namespace {
class CSystemToolInput : public IToolInput
{
public:
    // The high bit means down at this moment, whereas GetKeyState below follows the messages
    // already read from the queue.
    BOOL IsKeyDownNow(int nVirtKey) override { return (::GetAsyncKeyState(nVirtKey) & 0x8000) != 0; }
    BOOL IsKeyDown(int nVirtKey) override { return (::GetKeyState(nVirtKey) & 0x8000) != 0; }
    BOOL GetCursorPos(CPoint& pt) override { return ::GetCursorPos(&pt); }
    BOOL SetCursorPos(int x, int y) override { return ::SetCursorPos(x, y); }
    BOOL ClipCursor(const RECT* pRect) override { return ::ClipCursor(pRect); }
};
} // namespace

IToolInput& GetSystemToolInput()
{
    static CSystemToolInput input;
    return input;
}
