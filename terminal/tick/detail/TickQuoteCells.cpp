/*
 * Measures, shortens and draws single-line cell texts, and supplies a DC for measuring outside
 * painting. DrawCellText selects the font, lets FitCellText shorten its own copy of the text, then
 * draws it and restores the DC.
 */
#include "TickQuoteCells.h"

#include "FontEntry.h"
#include "Lookups.h"
#include "TickChildWnd.h"
#include "TickModeData.h"

int CellTextWidth(CDC* pDC, CFontEntry* pFont, LPCSTR pszText)
{
    return pFont != NULL && pszText != NULL && *pszText != '\0' ? pFont->MeasureText(pDC, pszText).cx : 0;
}

void FitCellText(CDC* pDC, CFontEntry* pFont, CString& strText, const CRect& rcCell, LPCSTR pszSample)
{
    if (pFont == NULL || pszSample == NULL)
        return;
    const int nWidth = rcCell.Width();
    // Both widths must exceed the cell: at 40 wide, a text of 60 with a sample of 30 stays whole
    // here and is left to DrawText's end ellipsis, while a sample of 50 sends it to GetEllipsis.
    if (nWidth < CellTextWidth(pDC, pFont, strText) && nWidth < CellTextWidth(pDC, pFont, pszSample))
        GetEllipsis(strText, pDC, pFont, rcCell.left, rcCell.top, rcCell.right, rcCell.bottom);
}

void DrawCellText(CDC* pDC, CFontEntry* pFont, const CRect& rcCell, CString strText, COLORREF crText,
                  COLORREF crBack, UINT nAlign, LPCSTR pszSample, BOOL bFill)
{
    if (pFont == NULL || rcCell.left >= rcCell.right || rcCell.top >= rcCell.bottom)
        return;
    if (bFill)
        pDC->FillSolidRect(rcCell, crBack);
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    const COLORREF crOldText = pDC->SetTextColor(crText);
    const COLORREF crOldBk = pDC->SetBkColor(crBack);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    FitCellText(pDC, pFont, strText, rcCell, pszSample);
    CRect rc(rcCell);
    pDC->DrawText(strText, rc, nAlign | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    // Receives the text after FitCellText, without any ellipsis DrawText added, since
    // DT_MODIFYSTRING is not set.
    CTickChildWnd::NotePaintedText(strText);
    pDC->SetBkMode(nOldMode);
    pDC->SetBkColor(crOldBk);
    pDC->SetTextColor(crOldText);
    pDC->SelectObject(pOld);
}

CString TickString(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

CFontEntry* GetTickModeFont(CTickModeData* pMode, int nKind)
{
    return pMode != NULL ? pMode->GetFont(nKind) : NULL;
}

CTickMeasureDC::CTickMeasureDC(CWnd* pWnd) : m_hWnd(pWnd != NULL ? pWnd->m_hWnd : NULL)
{
    m_dc.Attach(m_hWnd != NULL ? ::GetDC(m_hWnd) : ::CreateCompatibleDC(NULL));
}

CTickMeasureDC::~CTickMeasureDC()
{
    // Detaching first keeps the CDC destructor from deleting the handle; a window's DC must be
    // released, a created one deleted.
    const HDC hDC = m_dc.Detach();
    if (m_hWnd != NULL)
        ::ReleaseDC(m_hWnd, hDC);
    else
        ::DeleteDC(hDC);
}
