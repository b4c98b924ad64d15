// Cells of the quote detail and the order book: texts drawn in a cell, fitted to it (an end
// ellipsis, or only dots when the cell is narrower than a short sample), and the quote items'
// captions.
#pragma once

#include <afxwin.h>

class CFontEntry;
class CTickModeData;

enum
{
    TICKCOLOR_BG = 20,
    TICKCOLOR_TEXT = 21,
    TICKCOLOR_NORMAL = 27,
    TICKCOLOR_UP = 28,
    TICKCOLOR_DOWN = 29,
    TICKCOLOR_UPLIMIT_BK = 31,
    TICKCOLOR_DOWNLIMIT_BK = 33,
    TICKCOLOR_TITLE = 95,
    TICKCOLOR_BA_TITLE = 120,
    TICKCOLOR_BROKER_BG1 = 124,
    TICKCOLOR_BROKER_BG2 = 125,
    TICKCOLOR_BROKER_FRAME1 = 126,
    TICKCOLOR_BROKER_FRAME2 = 127,
    TICKCOLOR_UPLIMIT = 347,
    TICKCOLOR_DOWNLIMIT = 348,
};

// Replaces a text wider than the cell and than the sample by as many dots as fit.
void FitCellText(CDC* pDC, CFontEntry* pFont, CString& strText, const CRect& rcCell, LPCSTR pszSample);
// Draws a text in a cell on one line, vertically centred, with an end ellipsis (nAlign DT_LEFT
// or DT_RIGHT); the cell is filled with crBack first when bFill. The DC's font and colours are
// put back.
void DrawCellText(CDC* pDC, CFontEntry* pFont, const CRect& rcCell, CString strText, COLORREF crText,
                  COLORREF crBack, UINT nAlign, LPCSTR pszSample, BOOL bFill = FALSE);
// Width of a text in a font; 0 without one.
int CellTextWidth(CDC* pDC, CFontEntry* pFont, LPCSTR pszText);
// A string of the program's table.
CString TickString(UINT nID);
// Font kind 0 (text) or 1 (digits) of the settings; null without them.
CFontEntry* GetTickModeFont(CTickModeData* pMode, int nKind);

// A DC to measure in outside painting: the window's, else one compatible with the screen.
class CTickMeasureDC
{
public:
    explicit CTickMeasureDC(CWnd* pWnd);
    ~CTickMeasureDC();
    CDC* operator&() { return &m_dc; }

private:
    HWND m_hWnd;
    CDC m_dc;
};
