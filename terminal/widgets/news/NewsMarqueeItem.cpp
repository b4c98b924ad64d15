/*
 * One headline in the marquee: a time and a title side by side, plus the raw record for opening
 * the news. SetHeadline stores the texts and calls Measure, which lays out two rectangles relative
 * to the item's origin. Draw shifts these by the item's position, while HitTest and GetWidth use
 * them as they are, so texts must be measured before the item can be drawn or hit.
 */
#include "NewsMarqueeItem.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "Lookups.h"

#include <algorithm>

namespace {
const UINT kCellFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
// "無此 ToolTip"
const char* const kNoTip = "\xB5L\xA6\xB9 ToolTip";
} // namespace

CNewsMarqueeItem::CNewsMarqueeItem()
{
    memset(m_record, 0, sizeof(m_record));
    ::SetRectEmpty(&m_rcTime);
    ::SetRectEmpty(&m_rcTitle);
}

CNewsMarqueeItem::~CNewsMarqueeItem()
{
}

CString CNewsMarqueeItem::FormatTime(const CString& strTime)
{
    CString str("--:--");
    // The digits go around the colon at position 2. "0930" becomes 09:30, "093" is cut to 09:3 and
    // an empty time gives an empty text; characters after the fourth are ignored.
    const int kSlots[4] = {0, 1, 3, 4};
    for (int i = 0; i < 4; ++i) {
        if (i >= strTime.GetLength())
            return str.Left(i == 0 ? 0 : kSlots[i - 1] + 1);
        str.SetAt(kSlots[i], strTime[i]);
    }
    return str;
}

void CNewsMarqueeItem::SetHeadline(const CNewsHeadlineEntry& headline, CDC* pDC, CFontEntry* pEntry)
{
    m_strTime = FormatTime(headline.strTime);
    m_strTitle = headline.strText;
    m_strTitle.TrimRight();
    memcpy(m_record, &headline.record, sizeof(m_record));
    Measure(pDC, pEntry, pEntry);
}

void CNewsMarqueeItem::Draw(CDC* pDC, CColorSet* pColors, const RECT& clip, int x, int y, int nHotPart, CFont* pFont0,
                     CFont*)
{
    CRect rcTime(m_rcTime), rcTitle(m_rcTitle);
    rcTime.OffsetRect(x, y);
    rcTitle.OffsetRect(x, y);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crText = GetSchemeColor(pColors, 21);
    const COLORREF crOld = pDC->SetTextColor(crText);
    CFont* pOldFont = pFont0 != NULL ? pDC->SelectObject(pFont0) : NULL;
    RECT rcMeet;
    // Only a part that meets the clip rectangle is drawn.
    if (::IntersectRect(&rcMeet, &rcTime, &clip))
        pDC->DrawText(m_strTime, rcTime, kCellFormat);
    if (::IntersectRect(&rcMeet, &rcTitle, &clip))
        pDC->DrawText(m_strTitle, rcTitle, kCellFormat);
    // Either part under the pointer underlines both, from the start of the time to the end of the
    // title.
    if (nHotPart == 1 || nHotPart == 2)
        pDC->FillSolidRect(rcTime.left, rcTime.bottom, rcTitle.right - rcTime.left, 1, crText);
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
}

void CNewsMarqueeItem::Measure(CDC* pDC, CFontEntry* pEntry0, CFontEntry* pEntry1)
{
    // Without fonts the old rectangles stay as they were.
    if (pEntry0 == NULL || pEntry1 == NULL)
        return;
    const CSize szTime = pEntry0->MeasureText(pDC, m_strTime);
    ::SetRect(&m_rcTime, 20, 0, 20 + szTime.cx, szTime.cy);
    const CSize szTitle = pEntry0->MeasureText(pDC, m_strTitle);
    // The time starts at 20 and the title 10 after it: a time 30 wide ends at 50, so the title
    // starts at 60. An empty title adds no gap.
    const int nLeft = szTitle.cx > 0 ? m_rcTime.right + 10 : m_rcTime.right;
    ::SetRect(&m_rcTitle, nLeft, 0, nLeft + szTitle.cx, szTitle.cy);
}

// Returns 2 for the title, 1 for the time and 0 for neither; Draw takes the same numbers as
// nHotPart.
int CNewsMarqueeItem::HitTest(int x, int y)
{
    POINT pt = {x, y};
    if (::PtInRect(&m_rcTitle, pt))
        return 2;
    return ::PtInRect(&m_rcTime, pt) ? 1 : 0;
}

int CNewsMarqueeItem::GetWidth()
{
    if (m_rcTitle.right != 0)
        return m_rcTitle.right;
    const int nHeight = std::max(10, (int)std::max(m_rcTime.bottom - m_rcTime.top, m_rcTitle.bottom - m_rcTitle.top));
    return 20 * nHeight;
}

void CNewsMarqueeItem::GetRect(RECT* pRect, int nPart)
{
    if (pRect == NULL)
        return;
    if (nPart == 1)
        *pRect = m_rcTitle;
    else if (nPart == 2)
        *pRect = m_rcText;
    else
        ::SetRectEmpty(pRect);
}

int CNewsMarqueeItem::GetTextWidth()
{
    return std::max(0, (int)(m_rcTitle.right - m_rcTime.left));
}

BOOL CNewsMarqueeItem::OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (pNMHDR == NULL)
        return FALSE;
    // idFrom 2 is the title; any other part gets the fixed text.
    SetTipText(pNMHDR, pResult, pNMHDR->idFrom == 2 ? m_strTitle : CString(kNoTip));
    return TRUE;
}

void CNewsMarqueeItem::CopyFrom(const CMarqueeItem& other)
{
    // An item of another type leaves the headline fields alone, but the base part is still copied.
    const CNewsMarqueeItem* pOther = dynamic_cast<const CNewsMarqueeItem*>(&other);
    if (pOther != NULL) {
        m_strTime = pOther->m_strTime;
        m_strTitle = pOther->m_strTitle;
        m_rcTime = pOther->m_rcTime;
        m_rcTitle = pOther->m_rcTitle;
        memcpy(m_record, pOther->m_record, sizeof(m_record));
    }
    CMarqueeItem::CopyFrom(other);
}

void CNewsMarqueeItem::OnContextMenu(CRowListWnd*, int, int)
{
}
