/*
 * Fits the scrolling row to a pane: items come already filled from MakeFilledItems, and fonts,
 * cursors and background from the shared lookups and scheme.
 */
#include "PaneMarqueeWnd.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "Lookups.h"

void CPaneMarqueeWnd::MeasureAllLines()
{
    for (int i = 0; i < m_nSegmentCount && i < kSegments; ++i)
        MeasureLine(i);
}

void CPaneMarqueeWnd::RemeasureAll()
{
    MeasureAllLines();
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

CFont* CPaneMarqueeWnd::GetFont(int nKind)
{
    CFontEntry* pEntry = GetFontEntry(nKind);
    return pEntry != NULL ? pEntry->GetFont() : NULL;
}

HCURSOR CPaneMarqueeWnd::LoadItemCursor(UINT nID)
{
    return ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(nID));
}

void CPaneMarqueeWnd::EraseBackground(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, GetSchemeColor(GetColors(), 20));
}

void CPaneMarqueeWnd::AppendItems(CMarqueeItemArray& arr)
{
    CMarqueeItemArray added;
    if (!MakeFilledItems(added))
        return;
    // arr takes over the new items' pointers, so added must not delete them.
    arr.insert(arr.end(), added.begin(), added.end());
}

BOOL CPaneMarqueeWnd::ReplaceWithFilled(CMarqueeItemArray& arr)
{
    CMarqueeItemArray made;
    if (!MakeFilledItems(made)) {
        DeleteItems(made);
        return FALSE;
    }
    // The old items go only once the new set is complete, so a failure leaves arr as it was.
    DeleteItems(arr);
    arr.swap(made);
    return TRUE;
}

void CPaneMarqueeWnd::ApplySpeedSetting(int nSpeed)
{
    // Settings 1, 2 and 3 give levels 0, 3 and 6, whose base steps are 4, 2 and 1 pixels.
    static const int kLevels[] = {0, 3, 6};
    if (nSpeed >= 1 && nSpeed <= 3)
        m_speed.SetLevel(kLevels[nSpeed - 1]);
}

CMarqueeItem* CPaneMarqueeWnd::NameItemAt(CPoint point)
{
    const int nCode = HitTest(point.x, point.y);
    if (nCode == 0 || nCode % 10 != 1)
        return NULL;
    return GetItemByCode(nCode);
}
