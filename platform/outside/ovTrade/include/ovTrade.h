#pragma once
// The outside trading library as the main program uses it: the deal manager (`DealMgr`), the
// stock manager with its hidden window (`StockMgr`), the shared colour object and the trade
// bar's option and futures lists.
#include <afxwin.h>
#include <afxtempl.h>

#include "Order.h"

class COVSymbolListMgr;

// Colour table of the trading windows, given as the text of the colour resource.
class COvTradeColor
{
public:
    void SetColor(LPCSTR pszText);
    const CString& GetColorText() const { return m_strText; }

private:
    CString m_strText;
};

// A trading service of the library: its id text and display name.
class CTradeServiceOvt
{
public:
    CString m_strTSID;
    CString m_strName;
    // Trade kinds it supports (1 securities, 2 futures, 4 options, 8 combinations, 16 overseas).
    int m_nSupportTrade = 1;
};

// The trade-view configuration of the library: layout ("GroupDocs") and menu ("TradeMenu")
// documents of the FILE resource, or of a text given to the library in place of the resource.
class CLayoutBuilder
{
public:
    // The "TradeMenu" element as text; empty when the document has none.
    CString GetMenuXML(int nSupportTrade, UINT nResourceId, HINSTANCE hInstance);
    // The "GroupDocs" element as text; empty when the document has none.
    CString GetLayoutXML(int nSupportTrade, UINT nResourceId, HINSTANCE hInstance);
    // A configuration text used in place of the resource (null: the resource again).
    static void SetDocumentText(LPCSTR pszText);

private:
    CString GetSection(LPCSTR pszSection, UINT nResourceId, HINSTANCE hInstance);
};

class CDealMgr
{
public:
    CDealMgr();
    ~CDealMgr();

    static COvTradeColor oColor;

    BOOL Init(CWnd* pOwner, int nFlag, LPCSTR pszText, int nMode);
    void Term();
    // Index of the active trade service.
    void SetActService(int nIndex);
    int GetActService() const { return m_nActService; }
    // Connection state of the active trade service: 0 none, 1 connecting, 2 or 3 connected.
    int TradeConnState() const { return m_nConnState; }
    void SetTradeConnState(int nState) { m_nConnState = nState; }
    void UpdateAccount(LPCSTR pszTSID, int nFlag);
    CString GetActServiceTSID() const { return m_strActTSID; }
    void SetActServiceTSID(LPCSTR pszTSID) { m_strActTSID = pszTSID != NULL ? pszTSID : ""; }

    BOOL IsInit() const { return m_pOwner != NULL; }
    CWnd* GetOwner() const { return m_pOwner; }
    const CString& GetUpdatedAccount() const { return m_strUpdated; }

    // Trading services (owned); AddTradeService returns the new service's index.
    int AddTradeService(LPCSTR pszTSID, LPCSTR pszName, int nSupportTrade);
    void RemoveTradeServices();
    int GetTradeServiceCount() const { return (int)m_services.GetSize(); }
    CTradeServiceOvt* GetTradeService(int nIndex) const;
    int FindTradeService(LPCSTR pszTSID) const;
    // Makes the service of that id the active one; FALSE (nothing changed) when there is none.
    BOOL SetActService(LPCSTR pszTSID);
    // Trade kinds of a service (0 for an unknown one).
    int GetSupportTrade(LPCSTR pszTSID) const;

private:
    CTypedPtrArray<CPtrArray, CTradeServiceOvt*> m_services;
    CWnd* m_pOwner;
    int m_nActService;
    int m_nConnState;
    CString m_strActTSID;
    CString m_strUpdated;
};

// The stock manager: a hidden child window that receives the market-data records.
class CStockMgr : public CWnd
{
public:
    CStockMgr();
    ~CStockMgr() override;

    BOOL Create(CWnd* pParent, int nFlag);
    BOOL Init(LPCSTR pszName, LPCSTR pszText1, LPCSTR pszText2, int nFlag,
              COVSymbolListMgr* pSymbolListMgr);
    void Fini();

    BOOL IsInit() const { return m_bInit; }
    const CString& GetAppName() const { return m_strName; }
    COVSymbolListMgr* GetSymbolListMgr() const { return m_pSymbolListMgr; }

    // Market-data records received (message 1124: wParam event code, lParam payload valid
    // during the call) and the code of the last one.
    int GetRecordCount() const { return m_nRecords; }
    int GetLastRecordCode() const { return m_nLastCode; }

protected:
    afx_msg LRESULT OnMarketData(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bInit;
    CString m_strName;
    COVSymbolListMgr* m_pSymbolListMgr;
    int m_nRecords;
    int m_nLastCode;
};

// Order helpers: the fee and tax rate texts of the login service (user-information item 22).
class COrderHelper
{
public:
    static void SetFeeSpec(LPCSTR pszSpec);
    static void SetTaxSpec(LPCSTR pszSpec);
    static CString GetFeeSpec();
    static CString GetTaxSpec();
};

// A trade bar list of symbols (options or futures).
class CTradeSymbolList
{
public:
    void Add(LPCSTR pszSymbol) { m_arr.Add(pszSymbol); }
    int GetCount() const { return (int)m_arr.GetSize(); }
    void Clean() { m_arr.RemoveAll(); }

private:
    CStringArray m_arr;
};

extern CDealMgr DealMgr;
extern CStockMgr StockMgr;
extern CTradeSymbolList arrOption;
extern CTradeSymbolList arrFutures;
