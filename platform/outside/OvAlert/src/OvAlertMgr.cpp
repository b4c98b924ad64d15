/*
 * Holds the started state of the alert manager and counts the market-data records it receives.
 * Init must succeed before records count, and Fini stops the counting. The virtual hooks consume
 * no message, do no idle work and give no lists unless a derived class overrides them.
 */
#include "OvAlertMgr.h"

COvAlertMgr::COvAlertMgr()
    : m_bInit(FALSE), m_pParent(NULL), m_nRecords(0), m_nLastCode(-1)
{
}

COvAlertMgr::~COvAlertMgr()
{
}

BOOL COvAlertMgr::Init(LPCSTR pszUserDataFolder, LPCSTR pszAppName, CWnd* pParent)
{
    if (pszUserDataFolder == NULL || *pszUserDataFolder == 0)
        return FALSE;
    m_strFolder = pszUserDataFolder;
    m_strAppName = pszAppName != NULL ? pszAppName : "";
    m_pParent = pParent;
    m_nRecords = 0;
    m_nLastCode = -1;
    m_bInit = TRUE;
    return TRUE;
}

// The folder, the name and the record counts stay readable after Fini; the next successful Init
// replaces them.
void COvAlertMgr::Fini()
{
    m_bInit = FALSE;
    m_pParent = NULL;
}

LRESULT COvAlertMgr::OnKNSDataNotify(WPARAM wCode, LPARAM lParam)
{
    // A record without a payload is not counted; the payload itself is not read here.
    if (!m_bInit || lParam == 0)
        return 0;
    ++m_nRecords;
    m_nLastCode = (int)wCode;
    return 0;
}

BOOL COvAlertMgr::FilterAlertMsg(MSG* /*pMsg*/)
{
    return FALSE;
}

void COvAlertMgr::AlertIdleProc()
{
}

BOOL COvAlertMgr::AlertHistPreTranslateMessage(MSG* /*pMsg*/)
{
    return FALSE;
}

COVSymbolListMgr* COvAlertMgr::GetAlertSymbolListMgr()
{
    return NULL;
}

CSymbolTableMgr* COvAlertMgr::GetAlertSymbolTableMgr()
{
    return NULL;
}
