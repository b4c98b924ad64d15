// CAccountVerifyList: the account list of a match-report settings page: an account (1121) with
// its password (1122) is added (1101) only once the account-verification service accepts it,
// one request at a time, answered by message 1154 which the page hands on; the chosen row is
// deleted (1102). The list view 1201 holds one row per account.
#pragma once

#include <afxwin.h>

#include <PLXProxyApi.h>

#include "OVIconButton.h"

class CAccountVerifyList
{
public:
    enum
    {
        IDC_ACCOUNT = 1121,
        IDC_PASSWORD = 1122,
        IDC_ADD = 1101,
        IDC_DELETE = 1102,
        IDC_LIST = 1201,
    };
    CAccountVerifyList();

    // The page's window takes the service's answers; its buttons get their icons, the edits
    // their limits.
    void Attach(CWnd* pPage);
    // The page's window goes: it takes no more answers, and a request still out is released.
    void Detach();
    // The rows: one per non-empty account.
    void Load(const CStringArray& accounts);
    // FALSE, after "請至少輸入一個帳號", without a row.
    BOOL CheckNotEmpty();
    // The rows' accounts in list order; FALSE without the list.
    BOOL Read(CStringArray& accounts);
    // Add and Delete clicked; FALSE for any other command.
    BOOL OnCommand(WPARAM wParam);
    // An answer of the service (wParam its event, lParam the request handle).
    void OnVerifyNotify(WPARAM wParam, LPARAM lParam);
    // The key filter: Alt+D deletes; Alt+A and Enter add (or move on to the password); Escape
    // ends a request in progress. TRUE when the key was taken.
    BOOL Translate(MSG* pMsg);

    // A row for the account unless one with the same text exists ("帳號 重覆輸入").
    BOOL AddAccountRow(const CString& strAccount);
    // The account typed, checked and normalised; FALSE when it cannot be sent (the user told why).
    BOOL PrepareAdd(CString& strAccount);
    // Sends the account typed for verification (nothing while a request is out).
    void Add();
    void DeleteSelected();
    void UpdateDeleteButton();
    BOOL IsBusy() const { return m_bBusy; }
    unsigned long GetRequestHandle() const { return m_hRequest; }
    // The account of the request in progress, as it was sent.
    const CString& GetPendingAccount() const { return m_strPending; }
    const PLXParamVerify& GetRequest() const { return m_request; }

private:
    // The request released, the buttons usable again (delete only with a chosen row).
    void EndRequest();
    // The account box's text normalised and written back.
    CString ReadAccount();

    CWnd* m_pPage;
    PLXParamVerify m_request;
    unsigned long m_hRequest;
    BOOL m_bBusy;
    CString m_strPending;
    COVIconButton m_btnAdd;
    COVIconButton m_btnDelete;
};
