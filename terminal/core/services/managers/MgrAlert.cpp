/*
 * Plugs the alert library's manager into the application's manager interface. Start and end,
 * record notices, the message filter and idle work go straight to the library, while the symbol
 * lists and the symbol table are borrowed from the quote data manager.
 */
#include "MgrAlert.h"

#include <OVLog.h>
#include <ovSymbol.h>

#include "QuoteDataMgr.h"
#include "Utility.h"
#include "AppGlobals.h"

BEGIN_MESSAGE_MAP(CMgrAlert, CMgrBase)
END_MESSAGE_MAP()

CMgrAlert::CMgrAlert()
{
    m_strName = "MgrAlert";
}

CMgrAlert::~CMgrAlert()
{
}

BOOL CMgrAlert::InitPos(CWnd* pParent)
{
    CTimeCostLog cost(OvLog(), "MgrAlert InitPos");
    return COvAlertMgr::Init(GetUserDataFolder(), GetInternalName(), pParent);
}

BOOL CMgrAlert::Term()
{
    CTimeCostLog cost(OvLog(), "MgrAlert Term");
    COvAlertMgr::Fini();
    return TRUE;
}

LRESULT CMgrAlert::OnNotify(WPARAM wParam, LPARAM lParam)
{
    return OnKNSDataNotify(wParam, lParam);
}

BOOL CMgrAlert::FilterMessage(MSG* pMsg)
{
    return FilterAlertMsg(pMsg);
}

void CMgrAlert::OnIdle()
{
    AlertIdleProc();
}

COVSymbolListMgr* CMgrAlert::GetAlertSymbolListMgr()
{
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    return pQuotes != NULL ? pQuotes->GetSymbolListMgr() : NULL;
}

// Goes through the list getter, so a missing quote manager or list manager gives null here too.
CSymbolTableMgr* CMgrAlert::GetAlertSymbolTableMgr()
{
    COVSymbolListMgr* pLists = GetAlertSymbolListMgr();
    return pLists != NULL ? pLists->m_pSymbolTable : NULL;
}
