// A plain symbol edit field for the command bars: the symbol entry box's key and focus rules
// without a list. Made by class name when a saved bar layout holds one.
#pragma once

#include "XTPControls.h"

class CSymbolEditCtrl : public CXTPControlEditCtrl
{
    DECLARE_DYNAMIC(CSymbolEditCtrl)
public:
    BOOL IsComposing() const { return m_bComposing; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL m_bComposing = FALSE;
};

class CSymbolEditBox : public CXTPControlEdit
{
    DECLARE_DYNCREATE(CSymbolEditBox)
public:
    CSymbolEditBox();

    CXTPControlEditCtrl* CreateEditControl() override;
    // Esc, Insert, F7, F8, F9 give the focus to the main frame (Esc is handled there, the
    // others go on to the frame).
    BOOL OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    void OnSetFocus(HWND hWndOld) override;
    void OnKillFocus(HWND hWndNew) override;
};

// What the symbol edit windows share: the composition flag follows the input method's messages
// (cleared when the focus goes); the left margin of 6 pixels once the window is made.
void NoteSymbolComposition(UINT message, BOOL& bComposing);
void SetSymbolEditMargin(HWND hWnd);

// The command window bar, hidden when a box on it loses the focus.
enum { SYMBOL_COMMAND_WINDOW_BAR = 7000 };
// Hides the command window bar when pBar is it.
void HideCommandWindowBar(class CXTPCommandBar* pBar);
// Gives the focus to the bar's frame and repaints the bar.
void LeaveBarToFrame(class CXTPCommandBar* pBar, CWnd* pOwner);
