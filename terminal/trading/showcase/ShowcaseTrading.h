// The trading showcases' shared set-up: a scripted trading object logged in with one overseas
// account under the active trading service "SVC", the showcase's frame and its views brought up
// as the trading window brings them up.
#pragma once

#include <afxwin.h>

#include <initializer_list>
#include <string>
#include <vector>

class CKRTradeStandIn;
class CMarketInfo;
class CTradeServiceOvt;
class CViewBase;

class CShowcaseTrading
{
public:
    ~CShowcaseTrading();

    // The trading object, user A123456789 with the account H0088001; released with this.
    void Start();
    // Answers a query with the records, stamped with the server time ("yyyymmdd hhmmss").
    void Answer(int nQuery, const char* pszServerTime, std::vector<std::vector<std::string>> records);
    // The service "SVC" under its name, holding the account.
    CTradeServiceOvt* AddService(const char* pszName);
    // The service made active over the trading object, connected.
    void Connect();

    // Currencies and markets of a service by code and name; a market for the caller to fill in.
    static void AddCurrencies(CTradeServiceOvt* pService, std::initializer_list<std::pair<const char*, const char*>> currencies);
    static CMarketInfo& AddMarket(CTradeServiceOvt* pService, const char* pszCode, const char* pszName);

private:
    CKRTradeStandIn* m_pTS = nullptr;
};

// The showcase's frame window under its title, shown.
BOOL CreateShowcaseFrame(CWnd* pFrame, const char* pszTitle);
// A view of the frame: its footer (0 none) and place.
BOOL CreateShowcaseView(CViewBase* pView, UINT nFooterId, CWnd* pFrame, const CRect& rc, UINT nId);
// Runs the commands a view posted to itself (its automatic query); a null view has none.
void RunPostedCommands(CWnd* pView);
// Each view initialised, its posted commands run, and shown.
void ShowViews(std::initializer_list<CViewBase*> views);
