/*
 * Shows the analysis page of one symbol below a header that holds the symbol's name and two small
 * quote windows. OnCreate makes these windows, but they get their places only in OnInitView, and
 * OnSize does nothing until that has run. A symbol that is chosen or stepped to is written into
 * the document's link and then given to the page. IsAnalysisOffered decides whether the page is
 * shown or a notice is painted in its place. Printing uses the same drawing methods, with the
 * viewport moved for each part.
 */
#include "HKModuleViewWnd.h"

#include "BaseAttrViewWnd.h"
#include "ColorSet.h"
#include "PaneHost.h"
#include "QuoteDataMgr.h"
#include "StockList.h"
#include "SymbolListRef.h"
#include "FontEntry.h"
#include "FontMgr.h"
#include "Lookups.h"
#include "AppGlobals.h"
#include "TickIndustryWnd.h"
#include "TickStockIndexWnd.h"
#include "XTPCommandBars.h"
#include "ovDoc.h"
#include "ovStock.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CHKModuleViewWnd, CChildViewWnd)

BEGIN_MESSAGE_MAP(CHKModuleViewWnd, CChildViewWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_MESSAGE(0x605, OnReload)
    ON_MESSAGE(0x601, OnSymbolChosen)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_COMMAND_RANGE(6204, 6205, OnStepSymbol)
    ON_UPDATE_COMMAND_UI_RANGE(6204, 6205, OnUpdateStepSymbol)
    ON_COMMAND_RANGE(6105, 6107, OnFontSize)
    ON_UPDATE_COMMAND_UI_RANGE(6105, 6107, OnUpdateFontSize)
    ON_UPDATE_COMMAND_UI(6203, OnUpdateRefresh)
    ON_COMMAND(ID_PANE_ADDTOLIST, OnAddToList)
    ON_UPDATE_COMMAND_UI(ID_PANE_ADDTOLIST, OnUpdateRefresh)
END_MESSAGE_MAP()

namespace {

enum
{
    kColorBG = 20,
    kColorText = 21,
    kColorBorder = 70,
};
const UINT kNotOffered = 35082; // "本商品不提供dov分析！"
const UINT kPageOfText = 47021;  // "第%d頁,共%d頁"
const int kColorPrintingText = 46;

int FontHeight(CDC* pDC, CFontEntry* pFont, LPCSTR pszSample)
{
    // A missing font counts as height 0, so GetHeaderRect can compare both fonts without testing
    // them.
    return pFont != NULL ? (int)pFont->GetTextExtent(pDC, pszSample).cy : 0;
}

} // namespace

CHKModuleViewWnd::CHKModuleViewWnd()
    : m_pStock(NULL), m_nInits(0), m_nFontSize(0), m_bEmbedded(FALSE), m_bInitialised(FALSE), m_nHover(0), m_nHasNext(0), m_nHasPrevious(0)
{
    m_pHeaders[0] = m_pHeaders[1] = NULL;
}

// OnDestroy deletes the same objects and clears the pointers, so this loop finds work only if the
// window was never created or destroyed in the normal way.
CHKModuleViewWnd::~CHKModuleViewWnd()
{
    for (CTickNoToolChildWnd*& p : m_pHeaders)
    {
        delete p;
        p = NULL;
    }
}

IHKModuleHost* CHKModuleViewWnd::GetHolder() const
{
    return dynamic_cast<IHKModuleHost*>(GetParent());
}

void CHKModuleViewWnd::PostNcDestroy()
{
    // MFC windows that own themselves are deleted in this call. An embedded one leaves the base
    // call out, so its object outlives the window.
    if (!m_bEmbedded)
        CChildViewWnd::PostNcDestroy();
}

CRuntimeClass* CHKModuleViewWnd::GetHeaderWindowClass(int nIndex) const
{
    return nIndex == 0 ? RUNTIME_CLASS(CTickIndustryWnd) : nIndex == 1 ? RUNTIME_CLASS(CTickStockIndexWnd) : NULL;
}

CTickNoToolChildWnd* CHKModuleViewWnd::GetHeaderWindow(int nIndex) const
{
    return nIndex >= 0 && nIndex < 2 ? m_pHeaders[nIndex] : NULL;
}

int CHKModuleViewWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // Returning -1 makes the window creation fail, so the view never exists without a colour set
    // or, below, without its page.
    if (GetFrameColorSet(this) == NULL || CChildViewWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!m_page.Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, CHKPageWnd::kWndId))
    {
        if (m_page.m_hWnd != NULL)
            m_page.DestroyWindow();
        return -1;
    }
    for (int i = 0; i < 2; ++i)
    {
        delete m_pHeaders[i];
        m_pHeaders[i] = NULL;
        CRuntimeClass* pClass = GetHeaderWindowClass(i);
        CObject* pObject = pClass != NULL ? pClass->CreateObject() : NULL;
        // If the created object is not of the expected base class, the cast gives NULL. The object
        // is then deleted through the original pointer and the slot stays NULL, which is why the
        // other methods test each header window.
        m_pHeaders[i] = dynamic_cast<CTickNoToolChildWnd*>(pObject);
        if (m_pHeaders[i] == NULL)
        {
            delete pObject;
            continue;
        }
        // The owner pane is set before the window is created, so it is known while the creation
        // messages are handled.
        m_pHeaders[i]->SetOwnerPane(&m_page);
        if (m_pHeaders[i]->CreateInPane(this, i))
            m_pHeaders[i]->ShowWindow(SW_SHOW);
    }
    UpdateNavigation();
    return 0;
}

void CHKModuleViewWnd::OnDestroy()
{
    // Child windows still exist when the parent gets WM_DESTROY. They are destroyed here first,
    // and only then are the header objects deleted.
    if (m_page.m_hWnd != NULL)
        m_page.DestroyWindow();
    for (CTickNoToolChildWnd* p : m_pHeaders)
        if (p != NULL && p->m_hWnd != NULL)
            p->DestroyWindow();
    m_pStock = NULL;
    for (CTickNoToolChildWnd*& p : m_pHeaders)
    {
        delete p;
        p = NULL;
    }
    // A view that is created again must pass through OnInitView before OnSize places anything.
    m_bInitialised = FALSE;
    CChildViewWnd::OnDestroy();
}

CFontEntry* CHKModuleViewWnd::HeaderFont(int nKind)
{
    // With m_pStock set, the fonts come from the settings of the tick pane around this view, so
    // both follow one font size. Otherwise the view's own font setting is used. NULL is possible
    // in the first case when no pane or settings are found.
    if (m_pStock != NULL)
    {
        ITickPane* pPane = CTickNoToolChildWnd::FindTickPaneOf(this);
        CTickModeData* pMode = pPane != NULL ? pPane->GetTickModeData() : NULL;
        return pMode != NULL ? pMode->GetLargerFont(nKind) : NULL;
    }
    return m_fontSetting.GetFont(nKind);
}

CRect CHKModuleViewWnd::GetHeaderRect()
{
    if (m_hWnd == NULL)
        return CRect(0, 0, 0, 0);
    CRect rc;
    GetClientRect(&rc);
    CClientDC dc(this);
    // The header has room for two lines of the taller font: heights of 14 and 16 give 32. Page
    // position, header windows and hit tests all derive from this, so a font change must be
    // followed by a new layout.
    const int nHeight = std::max(FontHeight(&dc, HeaderFont(0), "\xb0\xea"), FontHeight(&dc, HeaderFont(1), "0000000000"));
    return CRect(0, 0, rc.right, 2 * nHeight);
}

CString CHKModuleViewWnd::GetDisplayText() const
{
    CString strText;
    CStockKey* pKey = m_page.GetStockKey();
    // Without a bound key the symbol in the page settings is shown as it stands, with no name
    // lookup.
    if (pKey != NULL)
    {
        char szID[OVSTOCK_MAXID + 1] = {0};
        pKey->GetID(szID);
        GetSymbolDisplayName(strText, szID, TRUE);
    }
    else
        const_cast<CHKModuleViewWnd*>(this)->m_page.GetPageSettings().GetActiveSymbol(strText);
    return strText;
}

CRect CHKModuleViewWnd::GetSymbolRect()
{
    const CRect rcHeader = GetHeaderRect();
    CFontEntry* pFont = m_page.m_hWnd != NULL ? m_page.GetPageSettings().GetLargerFont(0) : NULL;
    if (pFont == NULL)
        return rcHeader;
    CRect rcClient;
    GetClientRect(&rcClient);
    CClientDC dc(this);
    const int nWidth = pFont->GetTextExtent(&dc, GetDisplayText()).cx;
    const int nLeft = rcHeader.left + 3;
    // The name gets its own width but at most a quarter of the client area. At 800 wide, a text of
    // 260 runs from 3 to 203 and DrawHeader ends it with an ellipsis. Clicks, hover and the
    // context menu use this same rectangle.
    return CRect(nLeft, rcHeader.top, std::min(nLeft + nWidth, nLeft + rcClient.Width() / 4), rcHeader.bottom);
}

void CHKModuleViewWnd::DrawHeader(CDC* pDC)
{
    CFontEntry* pFont = m_page.m_hWnd != NULL ? m_page.GetPageSettings().GetLargerFont(0) : NULL;
    if (pDC == NULL || pFont == NULL)
        return;
    CColorSet* pColors = GetFrameColorSet(this);
    const CRect rcHeader = GetHeaderRect();
    const CRect rcSymbol = GetSymbolRect();
    pDC->FillSolidRect(rcHeader, GetSchemeColor(pColors, kColorBG));
    CString strID;
    if (CStockKey* pKey = m_page.GetStockKey())
    {
        char szID[OVSTOCK_MAXID + 1] = {0};
        pKey->GetID(szID);
        strID = szID;
    }
    else
        m_page.GetPageSettings().GetActiveSymbol(strID);
    const COLORREF crSymbol = pColors != NULL ? GetSymbolColor(strID, pColors) : 0;
    // The font belongs to the font entry, so the device context must get its old font back before
    // the method ends.
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->SetTextColor(crSymbol);
    CRect rcText(rcSymbol);
    pDC->DrawText(GetDisplayText(), rcText, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOld);
    const COLORREF crBorder = GetSchemeColor(pColors, kColorBorder);
    pDC->Draw3dRect(rcHeader, crBorder, crBorder);
    // The hover line is drawn in the symbol's colour at three quarters of the header's height, at
    // 24 for a header of 32.
    if (m_nHover)
        pDC->FillSolidRect(rcSymbol.left, rcHeader.top + rcHeader.Height() * 3 / 4, rcSymbol.Width(), 1, crSymbol);
}

void CHKModuleViewWnd::DrawNotOffered(CDC* pDC)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    // Filling starts below the header, which the callers have already drawn.
    rc.top = GetHeaderRect().bottom;
    CColorSet* pColors = GetFrameColorSet(this);
    pDC->FillSolidRect(rc, GetSchemeColor(pColors, kColorBG));
    CFontEntry* pFont = m_page.GetPageSettings().GetFont(0);
    if (pFont == NULL)
        return;
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->SetTextColor(GetSchemeColor(pColors, kColorText));
    pDC->DrawText(LoadAppString(kNotOffered), rc, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOld);
}

void CHKModuleViewWnd::TrackHover(CPoint point)
{
    // A leave request is used up once WM_MOUSELEAVE has been sent, so it is made again on each
    // call. Without it the hover line would stay when the pointer leaves the window.
    TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 1};
    ::TrackMouseEvent(&track);
    const CRect rcSymbol = GetSymbolRect();
    const int nHover = m_page.GetStockKey() != NULL && rcSymbol.PtInRect(point) ? 1 : 0;
    // This runs on mouse moves and cursor messages, so it repaints only when the state really
    // changes.
    if (nHover == m_nHover)
        return;
    m_nHover = nHover;
    InvalidateRect(rcSymbol, FALSE);
    UpdateWindow();
}

void CHKModuleViewWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    TrackHover(point);
    CChildViewWnd::OnMouseMove(nFlags, point);
}

void CHKModuleViewWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The click opens the symbol only when a key is bound, the same condition under which
    // TrackHover shows the line. The base class gets the message in both cases.
    if (m_page.GetStockKey() != NULL && GetSymbolRect().PtInRect(point))
    {
        CString strSymbol;
        m_page.GetPageSettings().GetActiveSymbol(strSymbol);
        m_page.OpenSymbol(strSymbol, FALSE);
    }
    CChildViewWnd::OnLButtonDown(nFlags, point);
}

void CHKModuleViewWnd::OnContextMenu(CWnd*, CPoint point)
{
    CPoint ptClient = point;
    ScreenToClient(&ptClient);
    const CRect rcSymbol = GetSymbolRect();
    CMenu menu;
    CPoint ptMenu = point;
    if (rcSymbol.PtInRect(ptClient))
    {
        CStockKey* pKey = m_page.GetStockKey();
        IPaneHost* pHost = GetPaneHostOf(this);
        if (m_page.m_hWnd == NULL || pKey == NULL || pHost == NULL)
            return;
        char szID[OVSTOCK_MAXID + 1] = {0};
        pKey->GetID(szID);
        CMenu* pSymbolMenu = pHost->CreateSymbolMenu(pKey->GetSymbolType(), pKey->GetSubType(), szID);
        if (pSymbolMenu == NULL)
            return;
        // The list is loaded on demand, as publishing the symbol context needs one. If there is
        // still none, the menu already made must be destroyed along with its wrapper.
        if (m_page.GetSymbolList() == NULL)
            m_page.LoadWatchList();
        CStockList* pList = m_page.GetSymbolList();
        if (pList == NULL)
        {
            pSymbolMenu->DestroyMenu();
            delete pSymbolMenu;
            return;
        }
        m_page.PublishSymbolContext(pKey, pList);
        m_page.SetMenuSymbol(CString());
        pSymbolMenu->AppendMenu(MF_STRING, ID_PANE_ADDTOLIST, LoadAppString(40031));
        // The handle is detached before the wrapper is deleted and is destroyed at the end of this
        // method.
        menu.Attach(pSymbolMenu->Detach());
        delete pSymbolMenu;
        ptMenu = CPoint(rcSymbol.left, rcSymbol.bottom);
        ClientToScreen(&ptMenu);
    }
    else
    {
        if (m_pStock == NULL)
            return;
        CWnd* pParent = GetParent();
        // The pane's own menu exists only when this view sits two levels below a CTickPaneWnd;
        // elsewhere a click outside the name opens nothing. The popup it builds is owned by this
        // method from then on.
        CTickPaneWnd* pPane = dynamic_cast<CTickPaneWnd*>(pParent != NULL ? pParent->GetParent() : NULL);
        if (pPane == NULL || pPane->m_hWnd == NULL || pPane->GetTickModeData() == NULL)
            return;
        HMENU hPopup = pPane->BuildPaneMenu();
        if (hPopup == NULL)
            return;
        menu.Attach(hPopup);
    }
    CXTPCommandBars::TrackPopupMenu(&menu, TPM_RIGHTBUTTON, ptMenu.x, ptMenu.y, GetPaneHostWnd(this));
    menu.DestroyMenu();
}

LRESULT CHKModuleViewWnd::OnMouseLeave(WPARAM, LPARAM)
{
    if (m_nHover)
    {
        m_nHover = 0;
        InvalidateRect(GetSymbolRect(), FALSE);
        UpdateWindow();
    }
    return 1;
}

CString CHKModuleViewWnd::GetAddressSymbol() const
{
    CovDoc* pDoc = GetPageDocument();
    if (pDoc == NULL)
        return CString();
    CString strQuery = pDoc->GetLinkQuery();
    const int nMarker = strQuery.Find(";PG,");
    // The 4 skips the marker itself. A query of "x;PG,ABC|3" gives "ABC|3" here and "ABC" after
    // the cut at the bar; without a bar the whole rest is the symbol.
    if (nMarker >= 0)
        strQuery = strQuery.Mid(nMarker + 4);
    const int nBar = strQuery.Find('|');
    return nBar >= 0 ? strQuery.Left(nBar) : strQuery;
}

void CHKModuleViewWnd::SwitchToSymbol(LPCTSTR pszSymbol)
{
    const CString strSymbol = pszSymbol != NULL ? pszSymbol : "";
    if (strSymbol.IsEmpty())
        return;
    CovDoc* pDoc = GetPageDocument();
    const CString strCurrent = GetAddressSymbol();
    if (pDoc != NULL && !strCurrent.IsEmpty())
    {
        CString strAddress = pDoc->GetLink().GetText();
        strAddress.Replace(strCurrent, strSymbol);
        CPageLink link;
        // The document takes the new address only if it parses. Otherwise it keeps its old link,
        // and the page still switches to the symbol.
        if (link.Parse(strAddress))
        {
            pDoc->SetPageLink(link);
            pDoc->UpdateHistoryEntry();
        }
    }
    m_page.SwitchSymbol(strSymbol, FALSE);
    // The new symbol may be of a type without this analysis, so the windows are shown or hidden
    // anew after the page has switched.
    ShowByAvailability();
}

BOOL CHKModuleViewWnd::GetAddressListRef(CSymbolListRef& ref) const
{
    CovDoc* pDoc = GetPageDocument();
    if (pDoc == NULL)
        return FALSE;
    CString strAddress = pDoc->GetLink().GetText();
    const int nMarker = strAddress.Find(";PG,");
    // The text before the marker is dropped so that a bar in front of it is not mistaken for the
    // separator. From "x;PG,ABC|3" the list reference parsed is "3"; with no bar, or nothing after
    // it, the result is FALSE.
    if (nMarker >= 0)
        strAddress = strAddress.Mid(nMarker);
    const int nBar = strAddress.Find('|');
    if (nBar < 0 || nBar + 1 >= strAddress.GetLength())
        return FALSE;
    return ref.Parse(strAddress.Mid(nBar + 1));
}

namespace {

// The list the address names, made by the quote-data manager (the caller releases it).
CStockList* CreateAddressList(const CHKModuleViewWnd& view)
{
    CSymbolListRef ref;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    CStockList* pList = NULL;
    // A reference that cannot be read, a missing manager and a failed creation all give NULL, and
    // in that case there is nothing to release.
    if (!view.GetAddressListRef(ref) || pMgr == NULL || !pMgr->CreateSymbolList(&ref, &pList))
        return NULL;
    return pList;
}

// The symbol's position in the list, -1 when it is not listed.
int FindListSymbol(CStockList* pList, const CString& strSymbol)
{
    for (int i = 0; i < pList->GetCount(); ++i)
    {
        CString strID;
        pList->GetSymbolIDString(i, strID);
        if (strID.CompareNoCase(strSymbol) == 0)
            return i;
    }
    return -1;
}

} // namespace

void CHKModuleViewWnd::UpdateNavigation()
{
    const CString strSymbol = GetAddressSymbol();
    CStockList* pList = strSymbol.IsEmpty() ? NULL : CreateAddressList(*this);
    if (pList == NULL)
        return;
    // A symbol that is not in the list is treated as the first entry, which turns "previous" off.
    // In a list of 5, position 4 has a previous entry but no next one.
    const int nPos = std::max(0, FindListSymbol(pList, strSymbol));
    m_nHasNext = nPos != pList->GetCount() - 1 ? 1 : 0;
    m_nHasPrevious = nPos != 0 ? 1 : 0;
    pList->Release();
}

BOOL CHKModuleViewWnd::StepSymbol(BOOL bForward)
{
    CStockList* pList = CreateAddressList(*this);
    if (pList == NULL)
        return FALSE;
    const int nFound = FindListSymbol(pList, GetAddressSymbol());
    // An unlisted symbol leads to the first entry in both directions. There is no wrap-around:
    // stepping back from 0 gives -1, the symbol stays empty and the method returns FALSE.
    const int nPos = nFound < 0 ? 0 : nFound + (bForward ? 1 : -1);
    CString strSymbol;
    if (nPos >= 0 && nPos < pList->GetCount())
        pList->GetSymbolIDString(nPos, strSymbol);
    // The symbol's text has been copied out, so the list can be released before the early return.
    pList->Release();
    if (strSymbol.IsEmpty())
        return FALSE;
    CovDoc* pDoc = GetPageDocument();
    const CString strStart = m_page.GetLinkSymbol();
    if (pDoc != NULL && !strStart.IsEmpty())
    {
        CString strAddress = pDoc->GetLink().GetText();
        strAddress.Replace(strStart, strSymbol);
        CPageLink link;
        if (link.Parse(strAddress))
        {
            pDoc->SetPageLink(link);
            pDoc->UpdateHistoryEntry();
        }
    }
    // The document's link was changed above because UpdateNavigation reads the current symbol from
    // that address. In the other order the arrows would still reflect the old position.
    m_page.BindSymbol(strSymbol);
    UpdateNavigation();
    // The page receives a pointer to a local string, which holds only because the message is sent
    // and not posted.
    if (m_page.m_hWnd != NULL)
        m_page.SendMessage(0x601, (WPARAM)(LPCTSTR)strSymbol, 0);
    return TRUE;
}

BOOL CHKModuleViewWnd::ChangeFontSize(UINT nCmd)
{
    CTickModeData& settings = m_page.GetPageSettings();
    const BOOL bChanged = nCmd == 6105 ? settings.IncreaseFontSize()
                          : nCmd == 6106 ? settings.DecreaseFontSize()
                                         : settings.ResetFontSize();
    if (!bChanged || m_page.m_hWnd == NULL)
        return bChanged;
    ITickPane* pPane = m_pStock != NULL ? CTickNoToolChildWnd::FindTickPaneOf(this) : NULL;
    CTickModeData* pPaneMode = pPane != NULL ? pPane->GetTickModeData() : NULL;
    // Inside a tick pane the pane's font size overrides the one just stepped to, and it is written
    // back to the page settings to keep the two equal.
    const int nSize = pPaneMode != NULL ? pPaneMode->GetFontSize() : settings.GetFontSize();
    m_fontSetting.SetSize(nSize);
    if (pPaneMode != NULL)
        settings.SetFontSize(nSize);
    // The font size is set before this point because the header height comes from the fonts, and
    // the page's top edge comes from the header height.
    LayoutHeaderWindows();
    CRect rc;
    GetClientRect(&rc);
    const CRect rcHeader = GetHeaderRect();
    m_page.MoveWindow(0, rcHeader.Height(), rc.Width(), std::max(0, rc.Height() - (int)rcHeader.Height()));
    for (CTickNoToolChildWnd* pWnd : m_pHeaders)
        if (pWnd != NULL && pWnd->m_hWnd != NULL)
            pWnd->OnLayoutChange();
    InvalidateRect(rcHeader, FALSE);
    m_page.RelayoutAfterFontChange();
    return TRUE;
}

void CHKModuleViewWnd::OnFontSize(UINT nID)
{
    ChangeFontSize(nID);
}

void CHKModuleViewWnd::OnUpdateFontSize(CCmdUI* pCmdUI)
{
    // The reset command stays enabled at every size, while the settings decide about larger and
    // smaller.
    if (pCmdUI->m_nID == 6107)
        pCmdUI->Enable(TRUE);
    else
        m_page.GetPageSettings().OnUpdateFontSize(pCmdUI);
}

// 6203 and 6118: always offered here.
void CHKModuleViewWnd::OnUpdateRefresh(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CHKModuleViewWnd::OnAddToList()
{
    if (m_page.m_hWnd != NULL)
        m_page.AddToWatchList();
}

void CHKModuleViewWnd::OnStepSymbol(UINT nID)
{
    StepSymbol(nID == 6205);
}

void CHKModuleViewWnd::OnUpdateStepSymbol(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(pCmdUI->m_nID == 6205 ? m_nHasNext : m_nHasPrevious);
}

LRESULT CHKModuleViewWnd::OnSymbolChosen(WPARAM wParam, LPARAM)
{
    // wParam is a pointer to the symbol's text, so the sender must use SendMessage and keep the
    // text alive during the call.
    LPCTSTR pszSymbol = reinterpret_cast<LPCTSTR>(wParam);
    if (pszSymbol != NULL && pszSymbol[0] != '\0')
    {
        SwitchToSymbol(pszSymbol);
        Invalidate(FALSE);
    }
    return 0;
}

void CHKModuleViewWnd::LayoutHeaderWindows()
{
    const CRect rcHeader = GetHeaderRect();
    const int W = rcHeader.Width();
    // The left quarter stays free for the symbol name. At a width of 800 the windows take 200-500
    // and 500-800. The second one ends at W itself, so it absorbs what the integer divisions drop.
    const CRect rects[2] = {CRect(W / 4, 0, W / 4 + 3 * W / 8, rcHeader.bottom),
                            CRect(W / 4 + 3 * W / 8, 0, W, rcHeader.bottom)};
    for (int i = 0; i < 2; ++i)
    {
        CTickNoToolChildWnd* pWnd = m_pHeaders[i];
        if (pWnd == NULL || pWnd->m_hWnd == NULL)
            continue;
        pWnd->MoveWindow(rects[i], TRUE);
        pWnd->UpdateWindow();
        pWnd->OnShow(TRUE);
    }
}

BOOL CHKModuleViewWnd::IsAnalysisOffered() const
{
    if (m_page.m_hWnd == NULL)
        return FALSE;
    CStockKey* pKey = m_page.GetStockKey();
    // Only type 16 with the four subtypes below has this analysis. A missing page window or key
    // also counts as not offered, so the notice is shown then too.
    if (pKey == NULL || pKey->GetSymbolType() != 16)
        return FALSE;
    const int nSub = pKey->GetSubType();
    return nSub == 2 || nSub == 201 || nSub == 203 || nSub == 204;
}

void CHKModuleViewWnd::ShowByAvailability()
{
    const BOOL bOffered = IsAnalysisOffered();
    if (m_page.m_hWnd != NULL)
    {
        m_page.ShowWindow(bOffered ? SW_SHOW : SW_HIDE);
        // The page is disabled as well as hidden, so it takes no keyboard or mouse input while the
        // notice stands in its place.
        m_page.EnableWindow(bOffered);
    }
    for (CTickNoToolChildWnd* p : m_pHeaders)
        if (p != NULL && p->m_hWnd != NULL)
            p->ShowWindow(bOffered ? SW_SHOW : SW_HIDE);
}

void CHKModuleViewWnd::OnInitView()
{
    ++m_nInits;
    RefreshFont();
    if (m_page.m_hWnd == NULL)
        return;
    // The host's size counts only when m_pStock is set and the host gave one above 0; otherwise
    // the setting goes back to its own size. This must precede GetHeaderRect, which measures with
    // these fonts.
    if (m_pStock != NULL && m_nFontSize > 0)
        m_fontSetting.SetSize(m_nFontSize);
    else
        m_fontSetting.ResetSize();
    m_page.GetPageSettings().SetFontSize(m_fontSetting.GetSize() > 0 ? m_fontSetting.GetSize() : CFontMgr::GetDefaultSize());
    CRect rc;
    GetClientRect(&rc);
    const int nHeader = GetHeaderRect().Height();
    m_page.MoveWindow(0, nHeader, rc.Width(), std::max(0, rc.Height() - nHeader));
    m_page.InitialUpdate();
    m_page.SetModuleView(this);
    LayoutHeaderWindows();
    ShowByAvailability();
    // Set last, because from here on OnSize moves the windows, and that needs the font sizes
    // chosen above.
    m_bInitialised = TRUE;
}

void CHKModuleViewWnd::OnSize(UINT nType, int cx, int cy)
{
    CChildViewWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0 || !m_bInitialised)
        return;
    LayoutHeaderWindows();
    // If the window is lower than the header, the page gets height 0 and never a negative one: 20
    // less 32 becomes 0.
    const int nHeader = GetHeaderRect().Height();
    if (m_page.m_hWnd != NULL)
        m_page.MoveWindow(0, nHeader, cx, std::max(0, cy - nHeader));
    Invalidate(FALSE);
}

void CHKModuleViewWnd::RefreshFont()
{
    IHKModuleHost* pHolder = GetHolder();
    // Without a host the size is 0, which OnInitView reads as "no size given". The new value takes
    // effect there, not in this method.
    m_nFontSize = pHolder != NULL ? pHolder->GetHostFontSize() : 0;
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

CWnd* CHKModuleViewWnd::GetHostWnd() const
{
    IHKModuleHost* pHolder = GetHolder();
    if (pHolder != NULL)
        return pHolder->GetHostView();
    return GetParent();
}

CovDoc* CHKModuleViewWnd::GetPageDocument() const
{
    // If the host window is not a view, there is no document. The address methods then return
    // nothing, and a symbol can still be switched without a link to update.
    CView* pView = dynamic_cast<CView*>(GetHostWnd());
    return pView != NULL ? dynamic_cast<CovDoc*>(pView->GetDocument()) : NULL;
}

void CHKModuleViewWnd::PrintDraw(CDC* pDC, int nScale)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(rc, GetSchemeColor(GetFrameColorSet(this), kColorBG));
    DrawHeader(pDC);
    if (!IsAnalysisOffered())
    {
        DrawNotOffered(pDC);
        return;
    }
    for (CTickNoToolChildWnd* pWnd : m_pHeaders)
    {
        if (pWnd == NULL || pWnd->m_hWnd == NULL)
            continue;
        CRect rcWnd;
        pWnd->GetWindowRect(&rcWnd);
        ScreenToClient(&rcWnd);
        // Viewport offsets are in device units, so the window's client position is multiplied by
        // the scale: left 200 at scale 3 moves by 600. The same offset is taken back after each
        // window, since the next one starts from the common origin.
        pDC->OffsetViewportOrg(rcWnd.left * nScale, rcWnd.top * nScale);
        pWnd->PrintDraw(pDC, nScale);
        pDC->OffsetViewportOrg(-rcWnd.left * nScale, -rcWnd.top * nScale);
    }
    // The page draws from its own origin, so the viewport is moved down by the scaled header
    // height and back afterwards.
    const int nHeader = GetHeaderRect().Height() * nScale;
    pDC->OffsetViewportOrg(0, nHeader);
    m_page.DrawTo(pDC, nScale);
    pDC->OffsetViewportOrg(0, -nHeader);
}

void CHKModuleViewWnd::OnPrint(CDC* pDC, int, int nOrientation, CPrintInfo* pInfo)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    const int nPageHeight = pDC->GetDeviceCaps(VERTRES);
    const int nPageWidth = pDC->GetDeviceCaps(HORZRES);
    CRect rcClient;
    GetClientRect(&rcClient);
    const int w = rcClient.Width(), h = rcClient.Height();
    if (w <= 0 || h <= 0)
        return;
    // The tighter direction sets the whole-number scale, less a margin of 400 in height or 300 in
    // width. For a 4800 x 6600 page and an 800 x 600 client area, 6600 / 600 = 11 is not below
    // 4800 / 800 = 6, so the width decides: (4800 - 300) / 800 = 5.
    int d = (nPageHeight / h < nPageWidth / w) ? (nPageHeight - 400) / h : (nPageWidth - 300) / w;
    if (d < 1)
        d = 1;
    int x = 0, y = 0;
    if (nOrientation == 1 || nOrientation == 2)
    {
        // The picture is centred: with the numbers above (4800 - 4000) / 2 = 400 on the left. The
        // 200 at the top leaves room for the title line.
        x = (nPageWidth - w * d) / 2;
        y = 200;
    }
    if (pInfo != NULL)
    {
        const int nOldMode = pDC->SetMapMode(MM_ANISOTROPIC);
        const CSize szOldWindow = pDC->SetWindowExt(w, h);
        // One unit is now two device pixels, which is why the page sizes below are halved. The
        // left edge of 75 lies at pixel 150, and the right edge (4800 - 150) / 2 = 2325 lies at
        // 4650.
        const CSize szOldViewport = pDC->SetViewportExt(2 * w, 2 * h);
        CFontEntry* pEntry = NULL;
        GetFontMgr().GetTextFont(CFontMgr::GetMaxSize(), &pEntry);
        CFont* pOldFont = pEntry != NULL && pEntry->GetFont() != NULL ? pDC->SelectObject(pEntry->GetFont()) : NULL;
        const COLORREF crOldBack = pDC->SetBkColor(RGB(255, 255, 255));
        const COLORREF crOldText = pDC->SetTextColor(GetSchemeColor(GetFrameColorSet(this), kColorPrintingText));
        CString strTitle;
        if (CWnd* pFrame = GetPaneHostWnd(this))
            pFrame->GetWindowText(strTitle);
        CRect rcTitle(75, 0, (nPageWidth - 150) / 2, 100);
        pDC->DrawText(strTitle, &rcTitle, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        CString strFormat, strPage;
        strFormat.LoadString(kPageOfText);
        strPage.Format(strFormat, (int)pInfo->m_nCurPage, (int)pInfo->GetMaxPage());
        rcTitle = CRect(75, 0, (nPageWidth - 150) / 2, 100);
        pDC->DrawText(strPage, &rcTitle, DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        SYSTEMTIME st = {};
        ::GetLocalTime(&st);
        CRect rcDate(75, (nPageHeight - 100) / 2, (nPageWidth - 150) / 2, nPageHeight / 2);
        pDC->DrawText(CBaseAttrViewWnd::FormatPrintDate(st), &rcDate, DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        pDC->SetTextColor(crOldText);
        pDC->SetBkColor(crOldBack);
        if (pOldFont != NULL)
            pDC->SelectObject(pOldFont);
        // The extents are put back before the mapping mode, because Windows ignores SetWindowExt
        // and SetViewportExt in the fixed modes.
        pDC->SetViewportExt(szOldViewport);
        pDC->SetWindowExt(szOldWindow);
        pDC->SetMapMode(nOldMode);
    }
    const int nOldMode = pDC->SetMapMode(MM_ANISOTROPIC);
    const CSize szOldWindow = pDC->SetWindowExt(w, h);
    // One client unit becomes d device pixels here. PrintDraw gets the same d, so its viewport
    // offsets match this mapping.
    const CSize szOldViewport = pDC->SetViewportExt(d * w, d * h);
    const CPoint ptOld = pDC->OffsetViewportOrg(x, y);
    PrintDraw(pDC, d);
    pDC->SetViewportOrg(ptOld);
    pDC->SetViewportExt(szOldViewport);
    pDC->SetWindowExt(szOldWindow);
    pDC->SetMapMode(nOldMode);
}

BOOL CHKModuleViewWnd::OnEraseBkgnd(CDC*)
{
    // Reporting the background as erased avoids flicker; the header and the notice fill their own
    // areas in OnPaint.
    return TRUE;
}

void CHKModuleViewWnd::OnPaint()
{
    CPaintDC dc(this);
    DrawHeader(&dc);
    if (!IsAnalysisOffered())
        DrawNotOffered(&dc);
}

BOOL CHKModuleViewWnd::HandleCursor(CWnd*, UINT, UINT)
{
    HCURSOR hCursor = ::LoadCursor(NULL, IDC_ARROW);
    if (hCursor == NULL)
        return FALSE;
    ::SetCursor(hCursor);
    return TRUE;
}

BOOL CHKModuleViewWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The cursor message carries no position, so it is asked for. Child windows pass this message
    // up to their parent, and the test keeps the hover check to this window itself.
    if (pWnd == this)
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        TrackHover(pt);
    }
    return HandleCursor(pWnd, nHitTest, message) ? TRUE : CChildViewWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CHKModuleViewWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    // Keys go to the page, as this view has no key handling of its own.
    if (m_page.m_hWnd != NULL)
        m_page.SendMessage(WM_KEYDOWN, nChar, 0);
}

CString CHKModuleViewWnd::GetTabStateText() const
{
    return m_page.m_hWnd != NULL ? m_page.GetTabStateText() : CString();
}

LRESULT CHKModuleViewWnd::OnReload(WPARAM, LPARAM)
{
    if (m_page.m_hWnd != NULL)
        m_page.ReloadAll();
    return 1;
}
