// CViewBase: footer strip, layout rule and buffered paint of the trading views.
#include "ViewBase.h"

#include <ovTrade.h>

#include <algorithm>

#include "AppGlobals.h"
#include "HtmlMessageWnd.h"

// Base of the trading views: a scroll view with its scroll range held at zero, an HTML strip along
// the bottom edge and painting through a memory bitmap. LoadFooter fetches the strip's text and
// height and creates its window on demand; m_nFooterHeight then drives resizing, painting and
// docking alike. WM_PAINT is caught in WindowProc and goes to PaintView and PaintBackground, which
// derived views can override. RecalcLayout shares out an area from the bottom up. Free functions
// near the end fill the trade type list and give display texts and names.
IMPLEMENT_DYNCREATE(CViewBase, CScrollView)

BEGIN_MESSAGE_MAP(CViewBase, CScrollView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CViewBase::CViewBase() : m_nIDTemplate(IDD_VIEW_BASE) {}

CViewBase::CViewBase(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

CViewBase::~CViewBase()
{
    if (m_pFooter != nullptr && m_pFooter->GetSafeHwnd() != NULL)
        m_pFooter->DestroyWindow();
    delete m_pFooter;
}

void CViewBase::SetViewData(int nCode)
{
    m_nViewData = nCode;
}

void CViewBase::DoPropExchange(CXTPPropExchangeXMLNode* /*pPX*/) {}

void CViewBase::OnServiceChanged(LPCTSTR /*pszServiceId*/, BOOL /*bConnected*/) {}

void CViewBase::ClearRows() {}

BOOL CViewBase::PreCreateWindow(CREATESTRUCT& cs)
{
    // Clipping keeps the buffered blit off the child windows. The view is created hidden, so it
    // has to be shown explicitly.
    cs.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    cs.style &= ~WS_VISIBLE;
    return CScrollView::PreCreateWindow(cs);
}

LRESULT CViewBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Caught ahead of the message map, so CScrollView's own paint handler and OnDraw are not
    // reached for WM_PAINT.
    if (message == WM_PAINT)
    {
        // A device context in wParam: paint into it (printing into a buffer).
        if (wParam != 0)
            PaintBackground(CDC::FromHandle((HDC)wParam));
        else
            PaintView();
        return 0;
    }
    return CScrollView::WindowProc(message, wParam, lParam);
}

int CViewBase::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CScrollView::OnCreate(lpcs) == -1)
        return -1;
    if (m_nFooterId != 0)
        LoadFooter(m_nFooterId);
    return 0;
}

BOOL CViewBase::EnsureFooterWindow()
{
    if (m_pFooter != nullptr && m_pFooter->GetSafeHwnd() != NULL)
        return TRUE;
    if (m_pFooter == nullptr)
        m_pFooter = new CHtmlMessageWnd;
    return m_pFooter->Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, m_nFooterHeight), this,
                             IDC_VIEW_FOOTER);
}

int CViewBase::LoadFooter(UINT nId)
{
    const CString strText = DealMgr.GetFooterText(nId);
    if (strText.IsEmpty())
        return 1;
    // The height is stored first because EnsureFooterWindow creates the strip with it. Without
    // text the old height and strip stay; with a height of 0 or less no strip is made or
    // refreshed.
    m_nFooterHeight = DealMgr.GetFooterHeight(nId);
    if (m_nFooterHeight > 0 && EnsureFooterWindow())
        m_pFooter->SetHtml(strText);
    return 1;
}

int CViewBase::GetFooterHeight() const
{
    if (m_pFooter == nullptr || m_pFooter->GetSafeHwnd() == NULL)
        return 0;
    CRect rc;
    m_pFooter->GetWindowRect(&rc);
    return rc.Height();
}

void CViewBase::ExcludeFooter(CRect& rc) const
{
    if (rc.IsRectEmpty() || m_pFooter == nullptr || m_pFooter->GetSafeHwnd() == NULL)
        return;
    // A footer as tall as the area or taller leaves an empty rectangle, not one with its bottom
    // above its top.
    if (m_nFooterHeight >= rc.Height())
        rc.bottom = rc.top;
    else
        rc.bottom -= m_nFooterHeight;
}

void CViewBase::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    if (m_nFooterId != 0 && (m_pFooter == nullptr || m_pFooter->GetSafeHwnd() == NULL))
        LoadFooter(m_nFooterId);
    CRect rc;
    GetClientRect(&rc);
    if (m_pFooter != nullptr && m_pFooter->GetSafeHwnd() != NULL && !rc.IsRectEmpty())
        m_pFooter->MoveWindow(rc.left, rc.bottom - m_nFooterHeight, rc.Width(), m_nFooterHeight);
    const int nState = DealMgr.TradeConnState();
    OnServiceChanged(DealMgr.GetActServiceTSID(), nState == 2 || nState == 3);
}

void CViewBase::OnSize(UINT nType, int cx, int cy)
{
    // A form that never scrolls.
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    CScrollView::OnSize(nType, cx, cy);
    if (m_pFooter != nullptr && m_pFooter->GetSafeHwnd() != NULL)
    {
        // The strip keeps its left edge and follows the new bottom and width: with cy 400 and a
        // height of 20 it starts at 380.
        CRect rc;
        m_pFooter->GetWindowRect(&rc);
        ScreenToClient(&rc);
        m_pFooter->MoveWindow(rc.left, cy - m_nFooterHeight, cx, m_nFooterHeight);
    }
}

BOOL CViewBase::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Nothing is erased here: PaintBackground covers the area above the footer from its buffer,
    // and erasing first would flicker.
    return TRUE;
}

int CViewBase::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    // The click is still delivered, but the window is not activated, and the base handler, which
    // would make this the active view, is not called.
    return MA_NOACTIVATE;
}

// CView declares this pure virtual, so it needs a body although painting goes through PaintView.
void CViewBase::OnDraw(CDC* /*pDC*/) {}

void CViewBase::PaintView()
{
    PAINTSTRUCT ps;
    CDC* pDC = BeginPaint(&ps);
    PaintBackground(pDC);
    EndPaint(&ps);
}

void CViewBase::PaintBackground(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    ExcludeFooter(rc);
    if (!rc.IsRectEmpty())
    {
        CDC mem;
        CBitmap bmp;
        // The buffer spans from the client origin to rc.right and rc.bottom, so buffer and window
        // share coordinates. The form's painting goes straight to DefWindowProc, as WindowProc
        // would catch WM_PAINT again and recurse.
        if (mem.CreateCompatibleDC(pDC) && bmp.CreateCompatibleBitmap(pDC, rc.right, rc.bottom))
        {
            CBitmap* pOld = mem.SelectObject(&bmp);
            mem.FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
            // The form's own painting, into the buffer.
            DefWindowProc(WM_PAINT, (WPARAM)mem.GetSafeHdc(), 0);
            pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &mem, rc.left, rc.top, SRCCOPY);
            mem.SelectObject(pOld);
        }
        else
            pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
    }
}

static CRect Normalised(const CRect& rc)
{
    // Turns a rectangle without area into all zeros, so the next docking step gives its window no
    // size.
    return rc.IsRectEmpty() ? CRect(0, 0, 0, 0) : rc;
}

CRect CViewBase::DockBottom(CRect rcArea, CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == NULL)
        return rcArea;
    // The window gets the footer height, or the whole area when that is lower: an area from 0 to
    // 400 and a height of 20 give a top of 380, where the returned area ends.
    const int nTop = (std::max)((int)rcArea.top, (int)rcArea.bottom - m_nFooterHeight);
    pWnd->MoveWindow(rcArea.left, nTop, rcArea.Width(), rcArea.bottom - nTop);
    rcArea.bottom = nTop;
    return Normalised(rcArea);
}

CRect CViewBase::DockListBottom(CRect rcArea, CListCtrl* pList, int nListWidth)
{
    if (pList == nullptr || pList->GetSafeHwnd() == NULL)
        return rcArea;
    const int nItems = pList->GetItemCount();
    // Up to three rows are shown and a longer list scrolls. An empty list is hidden and takes no
    // space.
    const int nRows = (std::min)(nItems, 3);
    if (nRows <= 0)
    {
        pList->ShowWindow(SW_HIDE);
        return rcArea;
    }
    CRect rcItem;
    pList->GetItemRect(0, &rcItem, LVIR_BOUNDS);
    int nScroll = 0;
    // More than three items bring a vertical scroll bar, whose width then counts in deciding
    // whether a horizontal bar needs room.
    if (nItems > 3 ? nListWidth + ::GetSystemMetrics(SM_CXVSCROLL) > rcArea.Width() : nListWidth > rcArea.Width())
        nScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    // One pixel is added per row and one for the list: two rows 17 high without a bar take 18 * 2
    // + 1 = 37, so an area ending at 380 gives a top of 343.
    const int nTop = (std::max)((int)rcArea.top, (int)rcArea.bottom - (rcItem.Height() + 1) * nRows - nScroll - 1);
    pList->ShowWindow(SW_SHOW);
    pList->MoveWindow(rcArea.left, nTop, rcArea.Width(), rcArea.bottom - nTop);
    rcArea.bottom = nTop;
    return Normalised(rcArea);
}

CRect CViewBase::FillRest(CRect rcArea, CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == NULL)
        return rcArea;
    CRect rc;
    pWnd->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The window keeps its own top, not the area's, and is stretched or cut to end at
    // rcArea.bottom; a top below that gives height 0.
    pWnd->MoveWindow(rcArea.left, rc.top, rcArea.Width(), (std::max)((int)(rcArea.bottom - rc.top), 0));
    return CRect(0, 0, 0, 0);
}

void CViewBase::RecalcLayout(CRect rcArea, CWnd* pFill, CListCtrl* pList, int nListWidth, CWnd* pBottom)
{
    if (rcArea.IsRectEmpty())
        return;
    CRect rcWork = rcArea;
    if (pFill != nullptr && pFill->GetSafeHwnd() != NULL)
    {
        CRect rc;
        pFill->GetWindowRect(&rc);
        ScreenToClient(&rc);
        // The fill window's present top limits the area, so docked windows cannot climb over what
        // lies above it. Bottom window, list, then fill: each step takes what the one before left.
        rcWork.top = rc.top;
    }
    rcWork = DockBottom(rcWork, pBottom);
    rcWork = DockListBottom(rcWork, pList, nListWidth);
    FillRest(rcWork, pFill);
}

// Keeps 0 to 6, swaps 7 and 8, folds 100 into 199 and gives 99 for the rest.
int CViewBase::ConvertTradeType(int nCode)
{
    if (nCode >= 0 && nCode <= 6)
        return nCode;
    switch (nCode)
    {
    case 7: return 8;
    case 8: return 7;
    case 100:
    case 199: return 199;
    default: return 99;
    }
}

BOOL FillTradeTypeCombo(CComboBox* pCombo, BOOL bSecurities)
{
    if (pCombo == nullptr || pCombo->GetSafeHwnd() == NULL)
        return FALSE;
    static const struct
    {
        UINT nString;
        int nData;
    } securities[] = {{37293, 4}, {37287, 0}, {37289, 2}, {37288, 1}},
      futures[] = {{37293, 7}, {37290, 5}, {37291, 6}, {37292, 8}};
    pCombo->ResetContent();
    for (const auto& item : bSecurities ? securities : futures)
    {
        const int nIndex = pCombo->AddString(LoadAppString(item.nString));
        pCombo->SetItemData(nIndex, (DWORD_PTR)item.nData);
    }
    pCombo->SetCurSel(0);
    return TRUE;
}

void ViewFormatErrorText(CString& strText)
{
    const int nColon = strText.Find(':');
    if (nColon < 0)
        return;
    const CString strCode = strText.Left(nColon);
    // Splits at the first colon, so later ones stay in the message: "12:a:b" gives code 12 and
    // message "a:b". Text without a colon is left unchanged.
    const CString strMessage = strText.Mid(nColon + 1);
    strText = LoadAppString(37438) + ": " + strCode + "\n" + LoadAppString(37439) + ": " + strMessage;
}

CString ViewOffsetText(int nCode)
{
    switch (nCode)
    {
    case 0: return LoadAppString(37276);
    case 1: return LoadAppString(37277);
    case 2: return LoadAppString(37278);
    default: return CString();
    }
}

CString ViewTimeInForceText(char ch)
{
    switch (ch)
    {
    case 'R': return LoadAppString(37279);
    case 'I': return LoadAppString(37283);
    case 'F': return LoadAppString(37282);
    default: return CString();
    }
}

CString ViewListingText(char ch)
{
    switch (ch)
    {
    case 'T': return LoadAppString(37294);
    case 'O': return LoadAppString(37295);
    case 'U': return LoadAppString(37296);
    default: return CString();
    }
}

CString ViewSymbolDisplayText(LPCTSTR pszSymbol, LPCTSTR pszName)
{
    CString strSymbol = pszSymbol != NULL ? pszSymbol : "";
    const int nDot = strSymbol.Find('.');
    if (nDot >= 0)
        strSymbol = strSymbol.Left(nDot);
    // "ABC.X" with the name "Demo" gives "Demo(ABC)"; without a name just "ABC".
    if (pszName != NULL && *pszName != 0)
        return CString(pszName) + "(" + strSymbol + ")";
    return strSymbol;
}

BOOL ViewLookupMarketName(CString& strName, LPCTSTR pszText, BOOL bBySuffix,
                          const CArray<CMarketInfo*, CMarketInfo*>& markets)
{
    strName.Empty();
    CString strKey = pszText != NULL ? pszText : "";
    if (bBySuffix)
    {
        const int nDot = strKey.Find('.');
        if (nDot < 0)
            return FALSE;
        // The flag changes both sides of the comparison: the part after the first dot against
        // m_strCode, or the whole text against m_strId. Case is ignored, the first match wins, and
        // strName stays empty without one.
        strKey = strKey.Mid(nDot + 1);
    }
    for (INT_PTR i = 0; i < markets.GetSize(); ++i)
    {
        const CMarketInfo* pMarket = markets[i];
        if (pMarket != nullptr && strKey.CompareNoCase(bBySuffix ? pMarket->m_strCode : pMarket->m_strId) == 0)
        {
            strName = pMarket->m_strName;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL ViewLookupExchangeName(CString& strName, LPCTSTR pszText, const CArray<CExchangeInfo*, CExchangeInfo*>& exchanges)
{
    strName.Empty();
    CString strKey = pszText != NULL ? pszText : "";
    const int nDot = strKey.Find('.');
    if (nDot < 0)
        return FALSE;
    strKey = strKey.Mid(nDot + 1);
    for (INT_PTR i = 0; i < exchanges.GetSize(); ++i)
    {
        if (exchanges[i] != nullptr && strKey.CompareNoCase(exchanges[i]->m_strCode) == 0)
        {
            strName = exchanges[i]->m_strName;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL IsFolderPath(LPCTSTR pszPath)
{
    const DWORD dw = ::GetFileAttributesA(pszPath != NULL ? pszPath : "");
    // INVALID_FILE_ATTRIBUTES has all bits set, so it must be ruled out before the directory bit
    // means anything.
    return dw != INVALID_FILE_ATTRIBUTES && (dw & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
