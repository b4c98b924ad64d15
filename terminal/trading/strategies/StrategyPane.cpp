/*
 * Builds and paints one strategy card and looks after its two buttons and its rule object.
 * CreateButtons makes the buttons as children of another window, Place then stores the cell and
 * moves them into its corner, and Draw paints the rest of the card into that stored cell. Place
 * must therefore succeed before Draw has a cell to fill. Place and Draw share the same inner
 * margin and button sizes, so a change to one must be carried to the other.
 */
#include "StrategyPane.h"

#include "RuleBase.h"

#include <XTPDrawHelpers.h>
#include <XTPPaintManager.h>
#include <ovTrade.h>

CStrategyPaneButton::CStrategyPaneButton() : m_crBack(::GetSysColor(COLOR_BTNFACE))
{
}

LRESULT CStrategyPaneButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Claiming the background as erased stops a separate erase that would flicker before the
    // buffered paint.
    if (message == WM_ERASEBKGND)
        return 1;
    if (message == WM_PAINT && m_hWnd != NULL)
    {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        {
            // The buffer copies itself to the screen when it is destroyed at the end of this inner
            // block, while dc is still valid.
            CXTPBufferDC buffer(&dc, rc);
            buffer.FillSolidRect(&rc, m_crBack);
            // WM_PRINTCLIENT makes the base class draw the button into the given device context,
            // here the buffer, instead of the window.
            CXTButton::WindowProc(WM_PRINTCLIENT, (WPARAM)buffer.GetSafeHdc(), PRF_CLIENT);
        }
        return 0;
    }
    return CXTButton::WindowProc(message, wParam, lParam);
}

IMPLEMENT_DYNCREATE(CStrategyPane, CWnd)

CStrategyPane::CStrategyPane() : m_pRule(NULL), m_rcCell(0, 0, 0, 0), m_nIconIndex(-1)
{
}

CStrategyPane::~CStrategyPane()
{
    // The buttons are children of another window, so they are destroyed here explicitly if their
    // windows still exist.
    DeleteRule();
    if (m_btnOrder.GetSafeHwnd() != NULL)
        m_btnOrder.DestroyWindow();
    if (m_btnView.GetSafeHwnd() != NULL)
        m_btnView.DestroyWindow();
}

// The class check makes the cast below valid. A rejected class leaves the present rule in place,
// but once the check passes the old rule is gone, even if CreateObject then returns NULL.
BOOL CStrategyPane::SetRule(CRuntimeClass* pClass, LPCSTR pszSymbol)
{
    if (pClass == NULL || !pClass->IsDerivedFrom(RUNTIME_CLASS(CRuleBase)))
        return FALSE;
    DeleteRule();
    m_pRule = static_cast<CRuleBase*>(pClass->CreateObject());
    if (m_pRule != NULL)
        m_pRule->SetSymbol(pszSymbol);
    return m_pRule != NULL;
}

void CStrategyPane::DeleteRule()
{
    delete m_pRule;
    // Resetting the pointer lets this be called again, by SetRule or the destructor, without a
    // double delete.
    m_pRule = NULL;
}

BOOL CStrategyPane::CreateButtons(CWnd* pParent, UINT nOrderId, UINT nViewId)
{
    CXTPPaintManager* pPaint = XTPPaintManager();
    struct
    {
        CStrategyPaneButton* pButton;
        UINT nText;
        UINT nId;
    } buttons[] = {{&m_btnOrder, IDS_STRATEGY_ORDER, nOrderId}, {&m_btnView, IDS_STRATEGY_VIEW, nViewId}};
    for (auto& b : buttons)
    {
        CString strText;
        strText.LoadString(b.nText);
        // A button that already has a window is skipped, so a repeated call creates just what is
        // missing. The position is provisional until Place moves it; the size is the one Place
        // uses.
        if (b.pButton->GetSafeHwnd() == NULL &&
            b.pButton->Create(strText, WS_CHILD | WS_VISIBLE | BS_NOTIFY, CRect(0, 0, 46, 22), pParent, b.nId))
        {
            b.pButton->SetXButtonStyle(BS_XT_THEMED, FALSE);
            if (pPaint != NULL && pPaint->GetRegularFont()->GetSafeHandle() != NULL)
                b.pButton->SetFont(pPaint->GetRegularFont(), FALSE);
        }
    }
    return m_btnOrder.GetSafeHwnd() != NULL && m_btnView.GetSafeHwnd() != NULL;
}

BOOL CStrategyPane::Place(int nLeft, int nTop, int nRight, int nBottom)
{
    // Without both buttons nothing is stored, and the previous cell stays in force.
    if (m_btnOrder.GetSafeHwnd() == NULL || m_btnView.GetSafeHwnd() == NULL)
        return FALSE;
    CWnd* pParent = m_btnOrder.GetParent();
    CRect rcOrder, rcView;
    m_btnOrder.GetWindowRect(&rcOrder);
    m_btnView.GetWindowRect(&rcView);
    if (pParent != NULL)
    {
        // Window rectangles are in screen coordinates. They must be in the parent's client
        // coordinates to be compared with the new positions.
        pParent->ScreenToClient(&rcOrder);
        pParent->ScreenToClient(&rcView);
    }
    m_rcCell.SetRect(nLeft, nTop, nRight, nBottom);
    CRect rcInner = m_rcCell;
    rcInner.DeflateRect(8, 8);
    // A cell of (0, 0, 200, 150) has the inner area (8, 8, 192, 142). The order button takes x 146
    // to 192 and y 120 to 142; the view button takes x 96 to 142, leaving a gap of 4.
    const CRect rcNewOrder(rcInner.right - 46, rcInner.bottom - 22, rcInner.right, rcInner.bottom);
    CRect rcNewView = rcNewOrder;
    rcNewView.OffsetRect(-50, 0);
    BOOL bMoved = FALSE;
    // Moving only on a real change avoids needless repainting.
    if (rcNewOrder != rcOrder)
    {
        m_btnOrder.MoveWindow(&rcNewOrder, TRUE);
        bMoved = TRUE;
    }
    if (rcNewView != rcView)
    {
        m_btnView.MoveWindow(&rcNewView, TRUE);
        bMoved = TRUE;
    }
    return bMoved;
}

void CStrategyPane::Draw(CDC* pDC, CXTPImageManagerIcon* pPicture, int dx, int dy)
{
    if (pDC == NULL)
        return;
    CRect r = m_rcCell;
    r.OffsetRect(dx, dy);
    r.DeflateRect(2, 2);
    CXTPDrawHelpers::GradientFill(pDC, r, GetColor(6), GetColor(4), FALSE);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    r.DeflateRect(6, 6);

    CFont* pRegular = XTPPaintManager()->GetRegularFont();
    // The regular font is selected first so that the bold copy made below takes over its typeface.
    CFont* pOldFont = pRegular->GetSafeHandle() != NULL ? pDC->SelectObject(pRegular) : NULL;
    LOGFONT lf = {};
    CFont font;
    HGDIOBJ hCurrent = ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT);
    if (hCurrent != NULL && ::GetObject(hCurrent, sizeof(lf), &lf) != 0)
    {
        lf.lfHeight = 16;
        lf.lfWeight = 600;
        if (font.CreateFontIndirect(&lf))
        {
            CFont* pPrev = pDC->SelectObject(&font);
            // pOldFont must hold the font the caller had selected. This font is that one only if
            // the regular font was not selected above.
            if (pOldFont == NULL)
                pOldFont = pPrev;
        }
    }
    const COLORREF crOldText = pDC->SetTextColor(GetColor(19));
    const UINT nFormat = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_LEFT;
    CRect rcText = r;
    pDC->DrawText(m_strDescription, &rcText, nFormat | DT_TOP);
    // The name ends left of the buttons, so that its ellipsis shows.
    rcText = r;
    // The two buttons and their gap cover the last 96 pixels of this area, so 100 leaves 4 pixels
    // free.
    rcText.right -= 100;
    pDC->DrawText(m_strName, &rcText, nFormat | DT_BOTTOM);

    CRect rcFrame(r.left + 4, r.top + 22, r.right - 4, r.bottom - 26);
    const COLORREF crFrame = XTPPaintManager()->GetXtremeColor(54);
    pDC->Draw3dRect(&rcFrame, crFrame, crFrame);
    if (pPicture != NULL)
    {
        CRect rcPicture = rcFrame;
        rcPicture.DeflateRect(2, 2);
        pPicture->Draw(pDC, rcPicture.TopLeft(), rcPicture.Size());
    }

    // The local font must be out of the device context before it is destroyed at the end of the
    // method; the text colour and background mode go back to the caller's values as well.
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
    pDC->SetTextColor(crOldText);
    pDC->SetBkMode(nOldMode);
}
