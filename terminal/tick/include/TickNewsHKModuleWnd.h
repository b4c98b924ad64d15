// CTickNewsHKModuleWnd: sub-window 10 of the Hong Kong page, the symbol's headlines as the
// symbol-detail pane's news window lists them, in the page's look: a flat background, a border
// in the scheme's border colour and the headline grid inset by one pixel within it; the drawn-tool
// broadcast is ignored.
#pragma once

#include "TickNewsWnd.h"

class CTickNewsHKModuleWnd : public CTickNewsWnd
{
    DECLARE_DYNCREATE(CTickNewsHKModuleWnd)
public:
    CTickNewsHKModuleWnd();
    ~CTickNewsHKModuleWnd() override;

    void Draw(CDC* pDC) override;
    void PrintDraw(CDC* pDC, int nScale) override;
    // The base's placing, then the grid one pixel in from the left, top and bottom.
    void PlaceChildren(int cx, int cy) override;

protected:
    afx_msg LRESULT OnToolDataChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
