/*
 * A report cell that draws its text in a colour chosen by scheme index and reports clicks to the
 * view. SetColorAt fills the slot that Draw later reads, both through m_nSchemeIndex; a click
 * sends the cell's tooltip text as the symbol to the grid's grandparent window.
 */
#include "AuthMatchReportRecordItemText.h"

#include "OvkReportCtrl.h"

IMPLEMENT_DYNAMIC(CAuthMatchReportRecordItemText, CXTPReportRecordItemText)

CAuthMatchReportRecordItemText::CAuthMatchReportRecordItemText(LPCTSTR lpszText, int nColors)
    : CXTPReportRecordItemText(lpszText != NULL ? lpszText : ""), m_nSchemeIndex(0)
{
    m_arrColors.SetSize(nColors > 0 ? nColors : 0);
    for (INT_PTR i = 0; i < m_arrColors.GetSize(); ++i)
        m_arrColors[i] = 0;
}

int CAuthMatchReportRecordItemText::SetColorAt(COLORREF clr)
{
    // Grows the array up to the index: with one slot and index 2 it gets three, slot 1 stays 0
    // (black) and slot 2 takes the colour.
    if (m_arrColors.GetSize() < m_nSchemeIndex + 1)
    {
        const INT_PTR nOld = m_arrColors.GetSize();
        m_arrColors.SetSize(m_nSchemeIndex + 1);
        for (INT_PTR i = nOld; i < m_arrColors.GetSize(); ++i)
            m_arrColors[i] = 0;
    }
    m_arrColors[m_nSchemeIndex] = clr;
    return m_nSchemeIndex;
}

void CAuthMatchReportRecordItemText::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs)
{
    CDC* pDC = pDrawArgs != NULL ? pDrawArgs->pDC : NULL;
    if (pDC == NULL || pDrawArgs->pControl == NULL || pDrawArgs->pControl->GetPaintManager() == NULL)
        return;
    const CRect& rc = pDrawArgs->rcItem;
    pDC->IntersectClipRect(rc.left, rc.top - 1, rc.right, rc.bottom);
    XTP_REPORTRECORDITEM_METRICS metrics;
    GetItemMetrics(pDrawArgs, &metrics);
    // A colour array shorter than the scheme index: the metrics' colour.
    if (m_nSchemeIndex < m_arrColors.GetSize())
        metrics.clrForeground = m_arrColors[m_nSchemeIndex];
    // A copy takes the column's alignment, so the caller's arguments stay unchanged.
    XTP_REPORTRECORDITEM_DRAWARGS args = *pDrawArgs;
    args.nTextAlign = metrics.nColumnAlignment;
    pDrawArgs->pControl->GetPaintManager()->DrawItemCaption(&args, &metrics);
}

void CAuthMatchReportRecordItemText::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs)
{
    if (pClickArgs == NULL || pClickArgs->pControl == NULL)
        return;
    CXTPReportControl* pControl = pClickArgs->pControl;
    // Copied before anything else: the view's answer may refill the grid and delete this cell.
    const CString strSymbol = m_strTooltip;
    CXTPReportRecordItemText::OnClick(pClickArgs);
    if (strSymbol.IsEmpty())
        return;
    // The grid's parent lies between the grid and the view, hence two steps up.
    CWnd* pParent = pControl->GetParent();
    CWnd* pView = pParent != NULL ? pParent->GetParent() : NULL;
    // Sent, not posted, so the text lives as long as the receiver reads it.
    if (pView != NULL && pView->GetSafeHwnd() != NULL)
        pView->SendMessage(WM_REPORT_SYMBOL, (WPARAM)(LPCTSTR)strSymbol, 0);
}
