// CMainFrame: the trading application property kept in the frame's registry store.
#include "MainFrame.h"

#include "AppRegConfig.h"

namespace {
const char kSection[] = "TradeAppProp";
const char kValue[] = "Property";
}

BOOL CMainFrame::SaveTradeAppProp(LPCTSTR pszText)
{
    CAppRegConfig store;
    return store.Open(m_nIndex) && store.SaveString(kSection, kValue, pszText != NULL ? pszText : "");
}

void CMainFrame::LoadTradeAppProp(CString& strText)
{
    CAppRegConfig store;
    strText = store.Open(m_nIndex) ? store.LoadString(kSection, kValue, "") : CString();
}
