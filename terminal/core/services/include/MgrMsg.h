// Message-service manager (notify message 1144): starts the message object and its client,
// connects the message servers of the logged-in trade services, keeps one reference-counted
// subscription (CMsgSymbol, owned) per pair of keys and tells its listener windows what changed.
#pragma once

#include <afxtempl.h>

#include "MgrBase.h"

class CMgrKR;
class CMsgSymbol;
struct IKRTradeObj;
typedef IKRTradeObj ITSObject;

class CMgrMsg : public CMgrBase
{
public:
    CMgrMsg();
    ~CMgrMsg() override;

    BOOL InitPre(int* pContinue) override;
    BOOL InitPos(CWnd* pParent) override;
    BOOL Term() override;
    BOOL Fini() override;
    // nIndex -1: the message servers the login service lists; below -1: nothing (0); else the
    // trade service of that index.
    BOOL Connect(BOOL bConnect, int nIndex) override;
    using CMgrBase::OnNotify;
    // A notify record of the message client (wParam its code, lParam its ring index).
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam) override;

    // A trade service's message servers and its accounts' streams: connect, then subscribe;
    // disconnect after the streams are released. The service is the trading manager's (the
    // program's when null); 0 without its trading object.
    BOOL ConnectService(int nIndex, BOOL bConnect, CMgrKR* pKR = NULL);
    // The message servers of the order-report service record; 1.
    BOOL ConnectAll(BOOL bConnect);
    // A trade service logged in or out: on login the host's active report window and then the
    // quote-data manager listen to 1144 and the service connects; on logout it disconnects and
    // the two stop listening (quote-data manager first).
    void ConnectTradeService(int nIndex, BOOL bConnect, CMgrKR* pKR = NULL);
    // The login service logged in or out with an order-report service: on login the quote-data
    // manager listens to 1144 and takes 1164, then the record's message servers connect; on
    // logout the streams end and the servers go, then the quote-data manager stops listening.
    void ConnectLoginService(BOOL bConnect);

    // The subscription of two keys for a trade service; an existing one gains a reference. A
    // stream holding records is announced (1144 code 3). FALSE when it cannot be subscribed.
    BOOL AddMsgSymbol(LPCTSTR pszKey1, LPCTSTR pszKey2, int nService);
    // Drops a reference; the last one unsubscribes and deletes it.
    void RemoveMsgSymbol(LPCTSTR pszKey1, LPCTSTR pszKey2);
    // Empties the records of that subscription.
    void ClearMsgSymbol(LPCTSTR pszKey1, LPCTSTR pszKey2);
    CMsgSymbol* FindMsgSymbol(LPCTSTR pszKey1, LPCTSTR pszKey2) const;
    // Whether the pointer is one of the subscriptions held now (a notice's lParam is read only
    // then).
    BOOL HoldsMsgSymbol(const CMsgSymbol* pSymbol) const;
    int GetMsgSymbolCount() const { return (int)m_symbols.GetCount(); }
    // Unsubscribes and deletes every subscription.
    void RemoveAllMsgSymbols();

    // Message 1144: windows told of report changes (no duplicates; removal drops every equal
    // entry). Message 1164: the one window (removal clears it whatever the handle).
    void AddListener(UINT nMessage, HWND hWnd);
    void RemoveListener(UINT nMessage, HWND hWnd);
    // 1144: sent to every listed window that still exists, 0. 1164: sent to its window, or to
    // the manager's parent when none is set; that window's answer.
    LRESULT Notify(UINT nMessage, WPARAM wParam, LPARAM lParam);
    int GetListenerCount() const { return (int)m_listeners.GetSize(); }
    HWND GetListener1164() const { return m_hWnd1164; }

protected:
    afx_msg LRESULT OnForward1164(WPARAM wParam, LPARAM lParam);
    // The trade service's report setting goes to the host's active report window.
    void ApplyReportSetting(ITSObject* pTS);

    DECLARE_MESSAGE_MAP()

private:
    static CString MapKey(LPCTSTR pszKey1, LPCTSTR pszKey2);
    void SubscribeAccount(int nIndex, const BYTE* pAccount);
    void UnsubscribeAccount(const BYTE* pAccount);

    CMap<CString, LPCTSTR, CMsgSymbol*, CMsgSymbol*> m_symbols;
    CArray<HWND, HWND> m_listeners;
    HWND m_hWnd1164;
};
