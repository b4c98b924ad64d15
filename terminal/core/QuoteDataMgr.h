// The quote-data manager: a hidden child window of the manager window that turns the services'
// notifications into symbol tables, stock data objects and symbol lists for the panes.
#pragma once

#include <afxwin.h>

class COVSymbolListMgr;

class CQuoteDataMgr : public CWnd
{
public:
    CQuoteDataMgr();
    ~CQuoteDataMgr() override;

    // Child-window style only (not visible), no title, empty rectangle.
    BOOL Create(CWnd* pParent, UINT nID);
    BOOL Init();
    void Fini();

    BOOL IsInit() const { return m_bInit; }
    // The outside symbol-list manager (none yet).
    COVSymbolListMgr* GetSymbolListMgr() const { return m_pSymbolListMgr; }
    // The login service's HTML host and the user id (login-information item 9); empty until
    // the login fills them.
    CString GetHtmlServer() const { return m_strHtmlServer; }
    CString GetUserID() const { return m_strUserID; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    COVSymbolListMgr* m_pSymbolListMgr;
    BOOL m_bInit;
    CString m_strHtmlServer;
    CString m_strUserID;
};
