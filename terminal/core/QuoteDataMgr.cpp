/*
 * Holds a window and a ready flag; Init and Fini switch only the flag, and the destructor also
 * destroys the window.
 */
#include "QuoteDataMgr.h"

BEGIN_MESSAGE_MAP(CQuoteDataMgr, CWnd)
END_MESSAGE_MAP()

CQuoteDataMgr::CQuoteDataMgr() : m_pSymbolListMgr(NULL), m_bInit(FALSE)
{
}

CQuoteDataMgr::~CQuoteDataMgr()
{
    Fini();
    // A parent may have destroyed its child windows already.
    if (m_hWnd != NULL && ::IsWindow(m_hWnd))
        DestroyWindow();
}

BOOL CQuoteDataMgr::Create(CWnd* pParent, UINT nID)
{
    return CWnd::Create(NULL, NULL, WS_CHILD, CRect(0, 0, 0, 0), pParent, nID);
}

BOOL CQuoteDataMgr::Init()
{
    m_bInit = TRUE;
    return TRUE;
}

void CQuoteDataMgr::Fini()
{
    m_bInit = FALSE;
}
