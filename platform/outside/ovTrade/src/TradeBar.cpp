// CTradeBar: the order-entry strip of a trading service with its trade dialogs; the button
// painter and colours of the trading windows.
#include "ovTrade.h"

#include <stdio.h>
#include <string.h>

COLORREF GetColor(int nIndex)
{
    return CDealMgr::oColor.GetColor(nIndex, ::GetSysColor(COLOR_WINDOW));
}

namespace {

// The bar's own colours: 0 face, 1 text, 2 buy, 3 sell, 4 frame.
COLORREF BarColor(int nIndex)
{
    switch (nIndex)
    {
    case 0: return RGB(236, 240, 247);
    case 1: return RGB(0, 0, 0);
    case 2: return RGB(208, 32, 32);
    case 3: return RGB(0, 128, 48);
    case 4: return RGB(120, 136, 160);
    default: return ::GetSysColor(COLOR_BTNFACE);
    }
}

} // namespace

void COvtButtonTheme::DrawOvtButton(CDC* pDC, const CRect& rc, LPCSTR pszText, BOOL bPressed, COLORREF crFace)
{
    if (pDC == NULL)
        return;
    pDC->FillSolidRect(&rc, crFace);
    CRect rcEdge(rc);
    pDC->DrawEdge(&rcEdge, bPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    if (pszText != NULL && *pszText != 0)
    {
        CRect rcText(rc);
        if (bPressed)
            rcText.OffsetRect(1, 1);
        const int nMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF crOld = pDC->SetTextColor(RGB(255, 255, 255));
        pDC->DrawText(pszText, -1, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        pDC->SetTextColor(crOld);
        pDC->SetBkMode(nMode);
    }
}

CWnd* CTradeDlg::LoadOrder(const OvtOrderRecord& order, BOOL bMarketPrice)
{
    m_order = order;
    m_order.szSymbol[sizeof(m_order.szSymbol) - 1] = 0;
    m_order.szAccount[sizeof(m_order.szAccount) - 1] = 0;
    m_order.szMarket[sizeof(m_order.szMarket) - 1] = 0;
    m_order.szText[sizeof(m_order.szText) - 1] = 0;
    m_bMarketPrice = bMarketPrice;
    if (m_pWnd != NULL && m_pWnd->GetSafeHwnd() != NULL)
        m_pWnd->Invalidate();
    return m_pWnd;
}

void CTradeDlg::ResetDialog()
{
    m_accounts.RemoveAll();
    m_bAccountsComplete = FALSE;
    ++m_nResets;
}

void CTradeDlg::AddAccount(LPCSTR pszAccount, BOOL bLast)
{
    m_accounts.Add(pszAccount != NULL ? pszAccount : "");
    m_bAccountsComplete = bLast;
}

BEGIN_MESSAGE_MAP(CTradeBar, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CTradeBar::CTradeBar()
{
    for (int i = 0; i < 5; ++i)
        m_dialogs[i].m_nTradeKind = i;
}

CTradeBar::~CTradeBar()
{
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
}

BOOL CTradeBar::Create(CWnd* pParent, int nTradeKind, LPCSTR pszTSID)
{
    if (pParent == NULL || pParent->GetSafeHwnd() == NULL)
        return FALSE;
    m_strTSID = pszTSID != NULL ? pszTSID : "";
    if (!CreateEx(0, AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(NULL, IDC_ARROW)), "TradeBar",
                  WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, GetMaxSize().cx, GetMaxSize().cy), pParent, 0))
        return FALSE;
    for (CTradeDlg& dlg : m_dialogs)
        dlg.m_pWnd = this;
    SwitchTradeKind(nTradeKind);
    return TRUE;
}

void CTradeBar::SwitchTradeKind(int nKind)
{
    if (nKind < 0 || nKind >= 5)
        return;
    m_nTradeKind = nKind;
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

CTradeDlg* CTradeBar::GetActiveTradeDlg()
{
    return GetSafeHwnd() != NULL ? &m_dialogs[m_nTradeKind] : NULL;
}

BOOL CTradeBar::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CTradeBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, BarColor(0));
    CFont* pOldFont = dc.SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    dc.SetBkMode(TRANSPARENT);
    const CTradeDlg& dlg = m_dialogs[m_nTradeKind];
    const OvtOrderRecord& order = dlg.GetCurOrder();
    char szPrice[32] = "";
    if (order.dPrice != 0)
        snprintf(szPrice, sizeof(szPrice), "%.2f", order.dPrice);
    else if (order.szSymbol[0] != 0)
        strcpy(szPrice, "市價");
    char szVolume[16] = "";
    if (order.nVolume > 0)
        snprintf(szVolume, sizeof(szVolume), "%d", order.nVolume);
    struct Field
    {
        LPCSTR pszLabel;
        CString strValue;
        int cx;
    } fields[] = {
        {"帳號", dlg.GetAccounts().GetSize() > 0 ? dlg.GetAccounts()[0] : CString(), 110},
        {"商品", order.szSymbol, 100},
        {"價格", szPrice, 80},
        {"數量", szVolume, 60},
    };
    const int nTop = 10;
    const int nHeight = 22;
    int x = 8;
    for (const Field& f : fields)
    {
        CRect rcLabel(x, nTop, x + 34, nTop + nHeight);
        dc.SetTextColor(BarColor(1));
        dc.DrawText(f.pszLabel, -1, &rcLabel, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        CRect rcBox(rcLabel.right, nTop, rcLabel.right + f.cx, nTop + nHeight);
        dc.FillSolidRect(&rcBox, RGB(255, 255, 255));
        dc.Draw3dRect(&rcBox, BarColor(4), BarColor(4));
        CRect rcValue(rcBox);
        rcValue.DeflateRect(4, 0);
        dc.DrawText(f.strValue, -1, &rcValue, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        x = rcBox.right + 10;
    }
    const char cSide = dlg.GetSide();
    COvtButtonTheme::DrawOvtButton(&dc, CRect(x, nTop, x + 56, nTop + nHeight), "買進", cSide == 'B', BarColor(2));
    x += 60;
    COvtButtonTheme::DrawOvtButton(&dc, CRect(x, nTop, x + 56, nTop + nHeight), "賣出", cSide == 'S', BarColor(3));
    x += 70;
    COvtButtonTheme::DrawOvtButton(&dc, CRect(x, nTop, x + 64, nTop + nHeight), "送出", FALSE, BarColor(4));
    CRect rcState(8, nTop + nHeight + 8, rc.right - 8, nTop + 2 * nHeight + 8);
    dc.SetTextColor(dlg.IsConnected() ? BarColor(3) : BarColor(2));
    dc.DrawText(dlg.IsConnected() ? "已連線" : "未連線", -1, &rcState, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(pOldFont);
}
