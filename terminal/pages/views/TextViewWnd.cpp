/*
 * Gives a text view its window life cycle and buffered painting. OnCreate registers the window
 * with the quote data manager and then runs InitView and UpdateView; OnDestroy undoes this with
 * ReleaseView and TermView. A refresh message clears and reloads the data, and OnPaint calls Draw
 * on a memory bitmap. These hooks have empty or fixed bodies here.
 */
#include "TextViewWnd.h"

#include "ColorSet.h"
#include "Lookups.h"
#include "QuoteDataMgr.h"
#include "ovStock.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CTextViewWnd, CChildViewWnd)

BEGIN_MESSAGE_MAP(CTextViewWnd, CChildViewWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(0x604, OnColorSchemeChange)
    ON_MESSAGE(0x605, OnRefreshData)
    ON_UPDATE_COMMAND_UI(kRefreshCommand, OnUpdateRefresh)
END_MESSAGE_MAP()

CTextViewWnd::CTextViewWnd() : m_pStockKey(NULL), m_bListening(FALSE)
{
}

CTextViewWnd::~CTextViewWnd()
{
    // The view owns its stock key.
    delete m_pStockKey;
    m_pStockKey = NULL;
}

BOOL CTextViewWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style &= ~WS_BORDER;
    return CChildViewWnd::PreCreateWindow(cs);
}

void CTextViewWnd::OnUpdateRefresh(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

BOOL CTextViewWnd::InitView()
{
    return TRUE;
}

void CTextViewWnd::TermView()
{
}

BOOL CTextViewWnd::Refresh()
{
    return TRUE;
}

BOOL CTextViewWnd::UpdateView()
{
    return FALSE;
}

void CTextViewWnd::ReleaseView()
{
}

void CTextViewWnd::ClearData()
{
}

BOOL CTextViewWnd::ReloadData()
{
    return TRUE;
}

void CTextViewWnd::Draw(CDC* /*pDC*/)
{
}

int CTextViewWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CChildViewWnd::OnCreate(lpcs) == -1)
        return -1;
    if (CQuoteDataMgr* pMgr = GetQuoteDataMgr())
        m_bListening = pMgr->AddListener(m_hWnd);
    // Returning -1 makes window creation fail, whereas the result of UpdateView is ignored.
    if (!InitView())
        return -1;
    UpdateView();
    return 0;
}

void CTextViewWnd::OnDestroy()
{
    if (m_bListening)
    {
        // Registration is by window handle, so it has to end while the handle is still valid. The
        // flag is cleared even when the manager is already gone.
        if (CQuoteDataMgr* pMgr = GetQuoteDataMgr())
            pMgr->RemoveListener(m_hWnd);
        m_bListening = FALSE;
    }
    ReleaseView();
    TermView();
    CChildViewWnd::OnDestroy();
}

void CTextViewWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CDC mem;
    CBitmap bmp;
    if (!mem.CreateCompatibleDC(&dc) ||
        !bmp.CreateCompatibleBitmap(&dc, std::max(1, rc.Width()), std::max(1, rc.Height())))
    {
        // If no buffer can be made, the view draws straight to the screen, without the background
        // fill.
        Draw(&dc);
        return;
    }
    CBitmap* pOld = mem.SelectObject(&bmp);
    mem.FillSolidRect(&rc, GetSchemeColor(GetFrameColorSet(this), 20));
    Draw(&mem);
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(pOld);
}

BOOL CTextViewWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

LRESULT CTextViewWnd::OnColorSchemeChange(WPARAM, LPARAM)
{
    Refresh();
    return 0;
}

LRESULT CTextViewWnd::OnRefreshData(WPARAM, LPARAM)
{
    ClearData();
    ReloadData();
    return 0;
}
