// Message-service manager (notify message 1144): the report subscriptions of the trade accounts
// (CMsgSymbol, owned, one per pair of keys) and the windows told of their changes.
#pragma once

#include <afxtempl.h>

#include "MgrBase.h"

class CMsgSymbol;

class CMgrMsg : public CMgrBase
{
public:
    CMgrMsg();
    ~CMgrMsg() override;

    // The subscription of two keys for a trade service; an existing one gains a reference.
    // FALSE for an empty key.
    BOOL AddMsgSymbol(LPCTSTR pszKey1, LPCTSTR pszKey2, int nService);
    // Drops a reference; the last one deletes the subscription.
    void RemoveMsgSymbol(LPCTSTR pszKey1, LPCTSTR pszKey2);
    CMsgSymbol* FindMsgSymbol(LPCTSTR pszKey1, LPCTSTR pszKey2) const;
    // Whether the pointer is one of the subscriptions held now (a notice's lParam is read only
    // then).
    BOOL HoldsMsgSymbol(const CMsgSymbol* pSymbol) const;
    void RemoveAllMsgSymbols();

    // Windows told of report changes by message 1144 (no duplicates).
    void AddListener(UINT nMessage, HWND hWnd);
    void RemoveListener(UINT nMessage, HWND hWnd);
    // Sends the notice to every listed window that still exists; 0.
    LRESULT Notify(UINT nMessage, WPARAM wParam, LPARAM lParam);

protected:
    DECLARE_MESSAGE_MAP()

private:
    struct Subscription
    {
        CMsgSymbol* pSymbol;
        int nRefs;
    };
    CMap<CString, LPCTSTR, Subscription, const Subscription&> m_symbols;
    CArray<HWND, HWND> m_listeners;
};
