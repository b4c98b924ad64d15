/*
 * Paints rows in the marked colours when the strategy pack stored as their item data has a
 * non-zero marker.
 */
#include "LookListCtrl.h"

#include <StrategyPack.h>

IMPLEMENT_DYNAMIC(CLookListCtrl, CXTListCtrl)

BEGIN_MESSAGE_MAP(CLookListCtrl, CXTListCtrl)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

void CLookListCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMLVCUSTOMDRAW* pDraw = (NMLVCUSTOMDRAW*)pNMHDR;
    *pResult = CDRF_DODEFAULT;
    switch (pDraw->nmcd.dwDrawStage)
    {
    // Each stage must ask for the next; without these two replies the subitem stage that sets the
    // colours would not arrive.
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; break;
    case CDDS_ITEMPREPAINT: *pResult = CDRF_NOTIFYSUBITEMDRAW; break;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
    {
        const CStrategyPack* pPack = (const CStrategyPack*)GetItemData((int)pDraw->nmcd.dwItemSpec);
        // Rows without a pack keep the default colours.
        if (pPack != NULL && pPack->m_nMarker != 0)
        {
            pDraw->clrText = kMarkedText;
            pDraw->clrTextBk = kMarkedBack;
        }
        break;
    }
    default: break;
    }
}
