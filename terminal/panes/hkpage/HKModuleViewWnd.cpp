#include "HKModuleViewWnd.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "FontMgr.h"
#include "Lookups.h"
#include "TickIndustryWnd.h"
#include "TickStockIndexWnd.h"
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
END_MESSAGE_MAP()

CHKModuleViewWnd::CHKModuleViewWnd()
    : m_pStock(NULL), m_nInits(0), m_nFontSize(0), m_bEmbedded(FALSE), m_bInitialised(FALSE)
{
    m_pHeaders[0] = m_pHeaders[1] = NULL;
}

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
        m_pHeaders[i] = dynamic_cast<CTickNoToolChildWnd*>(pObject);
        if (m_pHeaders[i] == NULL)
        {
            delete pObject;
            continue;
        }
        m_pHeaders[i]->SetOwnerPane(&m_page);
        if (m_pHeaders[i]->CreateInPane(this, i))
            m_pHeaders[i]->ShowWindow(SW_SHOW);
    }
    return 0;
}

void CHKModuleViewWnd::OnDestroy()
{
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
    m_bInitialised = FALSE;
    CChildViewWnd::OnDestroy();
}

CRect CHKModuleViewWnd::GetHeaderRect()
{
    if (m_hWnd == NULL)
        return CRect(0, 0, 0, 0);
    CRect rc;
    GetClientRect(&rc);
    CTickModeData& settings = m_page.GetPageSettings();
    CFontEntry* pText = settings.GetFont(0);
    CFontEntry* pDigit = settings.GetFont(1);
    CClientDC dc(this);
    int nHeight = 0;
    if (pText != NULL)
        nHeight = pText->GetTextExtent(&dc, "\xb0\xea").cy;
    if (pDigit != NULL)
        nHeight = std::max<int>(nHeight, pDigit->GetTextExtent(&dc, "0000000000").cy);
    rc.bottom = rc.top + 2 * nHeight;
    return rc;
}

void CHKModuleViewWnd::LayoutHeaderWindows()
{
    const CRect rcHeader = GetHeaderRect();
    const int W = rcHeader.Width();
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
    m_page.GetPageSettings().SetFontSize(m_nFontSize > 0 ? m_nFontSize : CFontMgr::GetDefaultSize());
    CRect rc;
    GetClientRect(&rc);
    const int nHeader = GetHeaderRect().Height();
    m_page.MoveWindow(0, nHeader, rc.Width(), std::max(0, rc.Height() - nHeader));
    m_page.InitialUpdate();
    m_page.SetModuleView(this);
    LayoutHeaderWindows();
    ShowByAvailability();
    m_bInitialised = TRUE;
}

void CHKModuleViewWnd::OnSize(UINT nType, int cx, int cy)
{
    CChildViewWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0 || !m_bInitialised)
        return;
    LayoutHeaderWindows();
    const int nHeader = GetHeaderRect().Height();
    if (m_page.m_hWnd != NULL)
        m_page.MoveWindow(0, nHeader, cx, std::max(0, cy - nHeader));
    Invalidate(FALSE);
}

void CHKModuleViewWnd::RefreshFont()
{
    IHKModuleHost* pHolder = GetHolder();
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
    CView* pView = dynamic_cast<CView*>(GetHostWnd());
    return pView != NULL ? dynamic_cast<CovDoc*>(pView->GetDocument()) : NULL;
}

void CHKModuleViewWnd::PrintDraw(CDC* pDC, int)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(rc, GetSchemeColor(GetFrameColorSet(this), 20));
}

BOOL CHKModuleViewWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CHKModuleViewWnd::OnPaint()
{
    CPaintDC dc(this);
    PrintDraw(&dc, 1);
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
    return HandleCursor(pWnd, nHitTest, message) ? TRUE : CChildViewWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CHKModuleViewWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (m_page.m_hWnd != NULL)
        m_page.SendMessage(WM_KEYDOWN, nChar, 0);
}

LRESULT CHKModuleViewWnd::OnReload(WPARAM, LPARAM)
{
    if (m_page.m_hWnd != NULL)
        m_page.ReloadAll();
    return 1;
}
