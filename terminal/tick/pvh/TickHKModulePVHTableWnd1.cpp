/*
 * Adapts the table for use inside a tick pane by filtering data notices and keeping mouse input
 * from the base class. Button and cursor messages go to default processing, and the tool data
 * message is answered without any action. Data notices count only when something changed and both
 * a stock key and an enclosing tick pane exist.
 */
#include "TickHKModulePVHTableWnd1.h"

#include "HKPageFlags.h"
#include "QuoteNotice.h"
#include "TabContainerWnd.h"
#include "TickNoToolChildWnd.h"
#include "ToolPaneBase.h"
#include "ovStock.h"

IMPLEMENT_DYNCREATE(CTickHKModulePVHTableWnd1, CTickPVHTableWnd1)

BEGIN_MESSAGE_MAP(CTickHKModulePVHTableWnd1, CTickPVHTableWnd1)
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_LBUTTONDOWN, OnButton)
    ON_MESSAGE(WM_LBUTTONUP, OnButton)
    ON_MESSAGE(WM_LBUTTONDBLCLK, OnButton)
    ON_MESSAGE(WM_RBUTTONDOWN, OnButton)
    ON_MESSAGE(WM_RBUTTONUP, OnButton)
    ON_MESSAGE(WM_RBUTTONDBLCLK, OnButton)
    ON_MESSAGE(WM_OVK_TICKREPAINT, OnTickRepaint)
    ON_MESSAGE(WM_OVK_TOOLDATACHANGED, OnToolDataChanged)
END_MESSAGE_MAP()

namespace {
const int kBlockHistory = 1;
const int kBlockTenDays = 9;
} // namespace

CTickHKModulePVHTableWnd1::CTickHKModulePVHTableWnd1()
{
}

CTickHKModulePVHTableWnd1::~CTickHKModulePVHTableWnd1()
{
}

void CTickHKModulePVHTableWnd1::MarkPageModified()
{
}

void CTickHKModulePVHTableWnd1::OnDataNotify(const CQuoteNotice& notice, BOOL bChanged)
{
    CStockKey* pKey = GetStockKey();
    if (!bChanged || pKey == NULL || CTickNoToolChildWnd::FindTickPaneOf(this) == NULL)
        return;
    switch (notice.Kind()) {
    case KNN_EXCHANGECHANGE:
    case KNN_EXCHANGESYMBOLCHANGE:
        // Exchange changes refresh both database blocks directly and do not reach the base
        // handler; the repaint follows below.
        pKey->UpdateDBData(kBlockHistory);
        pKey->UpdateDBData(kBlockTenDays);
        break;
    case KNN_SUNRISE:
    case KNN_DBDATACHANGE:
        CTickPVHTableWnd1::OnDataNotify(notice, bChanged);
        break;
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
    case KNN_SYMBOLTICKLISTCHANGE: {
        const IHKPageFlags* pFlags = dynamic_cast<IHKPageFlags*>(CTickNoToolChildWnd::FindTickPaneOf(this));
        // Tick and symbol notices pass only while the pane reports its update flag. A pane without
        // IHKPageFlags gives NULL and is treated like an unset flag. Returning here also skips the
        // repaint.
        if (pFlags == NULL || !pFlags->IsTickUpdatedFlag())
            return;
        CTickPVHTableWnd1::OnDataNotify(notice, bChanged);
        break;
    }
    default:
        return;
    }
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

LRESULT CTickHKModulePVHTableWnd1::OnButton(WPARAM, LPARAM)
{
    // Default passes the current message on with its original parameters, so the base class's own
    // button handlers do not run.
    return Default();
}

BOOL CTickHKModulePVHTableWnd1::OnSetCursor(CWnd*, UINT, UINT)
{
    return (BOOL)Default();
}

void CTickHKModulePVHTableWnd1::OnMouseMove(UINT, CPoint)
{
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
}

LRESULT CTickHKModulePVHTableWnd1::OnTickRepaint(WPARAM, LPARAM)
{
    if (IsWindowVisible()) {
        Invalidate(FALSE);
        // Forces the paint now rather than at the next idle moment; a hidden window is skipped.
        UpdateWindow();
    }
    return 0;
}

LRESULT CTickHKModulePVHTableWnd1::OnToolDataChanged(WPARAM, LPARAM)
{
    return 0;
}
