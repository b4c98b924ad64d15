// CStockMgr: the stock manager, a hidden child window that receives the market-data records.
#include "ovTrade.h"

#include "StockMgr2.h"

BEGIN_MESSAGE_MAP(CStockMgr, CWnd)
    ON_MESSAGE(1124, OnMarketData)
END_MESSAGE_MAP()

CStockMgr::CStockMgr() : m_bInit(FALSE), m_pSymbolListMgr(NULL), m_nRecords(0), m_nLastCode(-1)
{
}

LRESULT CStockMgr::OnMarketData(WPARAM wParam, LPARAM lParam)
{
    if (lParam == 0)
        return 0;
    ++m_nRecords;
    m_nLastCode = (int)wParam;
    // The quote pool's objects take the record and its windows follow the feed.
    (*this)().OnDataNotify((int)wParam, lParam);
    return 0;
}

CStockMgr::~CStockMgr()
{
    if (m_hWnd != NULL && ::IsWindow(m_hWnd))
        DestroyWindow();
}

BOOL CStockMgr::Create(CWnd* pParent, int /*nFlag*/)
{
    if (m_hWnd != NULL)
        return TRUE;
    if (pParent == NULL || pParent->GetSafeHwnd() == NULL)
        return FALSE;
    LPCTSTR pszClass = AfxRegisterWndClass(0);
    return CreateEx(0, pszClass, "StockMgr", WS_CHILD, CRect(0, 0, 0, 0), pParent, 0);
}

BOOL CStockMgr::Init(LPCSTR pszName, LPCSTR /*pszText1*/, LPCSTR /*pszText2*/, int /*nFlag*/,
                     COVSymbolListMgr* pSymbolListMgr)
{
    if (m_hWnd == NULL)
        return FALSE;
    m_strName = pszName != NULL ? pszName : "";
    m_pSymbolListMgr = pSymbolListMgr;
    m_bInit = TRUE;
    return TRUE;
}

void CStockMgr::Fini()
{
    (*this)().StopQuotes();
    m_bInit = FALSE;
    m_pSymbolListMgr = NULL;
    if (m_hWnd != NULL && ::IsWindow(m_hWnd))
        DestroyWindow();
}
