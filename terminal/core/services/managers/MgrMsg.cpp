#include "MgrMsg.h"

#include <MsgSymbol.h>

BEGIN_MESSAGE_MAP(CMgrMsg, CMgrBase)
    ON_MGR_NOTIFY(1144)
END_MESSAGE_MAP()

CMgrMsg::CMgrMsg()
{
    m_strName = "MgrMsg";
}

CMgrMsg::~CMgrMsg()
{
    RemoveAllMsgSymbols();
}

BOOL CMgrMsg::AddMsgSymbol(LPCTSTR pszKey1, LPCTSTR pszKey2, int nService)
{
    if (pszKey1 == NULL || *pszKey1 == 0 || pszKey2 == NULL || *pszKey2 == 0)
        return FALSE;
    const CString strKey = CString(pszKey1) + pszKey2;
    Subscription sub = {NULL, 0};
    if (!m_symbols.Lookup(strKey, sub))
    {
        sub.pSymbol = new CMsgSymbol(pszKey1, pszKey2);
        sub.pSymbol->SetServiceIndex(nService);
    }
    ++sub.nRefs;
    m_symbols.SetAt(strKey, sub);
    return TRUE;
}

void CMgrMsg::RemoveMsgSymbol(LPCTSTR pszKey1, LPCTSTR pszKey2)
{
    const CString strKey = CString(pszKey1 != NULL ? pszKey1 : "") + (pszKey2 != NULL ? pszKey2 : "");
    Subscription sub = {NULL, 0};
    if (!m_symbols.Lookup(strKey, sub))
        return;
    if (--sub.nRefs < 1)
    {
        delete sub.pSymbol;
        m_symbols.RemoveKey(strKey);
    }
    else
        m_symbols.SetAt(strKey, sub);
}

CMsgSymbol* CMgrMsg::FindMsgSymbol(LPCTSTR pszKey1, LPCTSTR pszKey2) const
{
    const CString strKey = CString(pszKey1 != NULL ? pszKey1 : "") + (pszKey2 != NULL ? pszKey2 : "");
    Subscription sub = {NULL, 0};
    return m_symbols.Lookup(strKey, sub) ? sub.pSymbol : NULL;
}

BOOL CMgrMsg::HoldsMsgSymbol(const CMsgSymbol* pSymbol) const
{
    if (pSymbol == NULL)
        return FALSE;
    POSITION pos = m_symbols.GetStartPosition();
    while (pos != NULL)
    {
        CString strKey;
        Subscription sub = {NULL, 0};
        m_symbols.GetNextAssoc(pos, strKey, sub);
        if (sub.pSymbol == pSymbol)
            return TRUE;
    }
    return FALSE;
}

void CMgrMsg::RemoveAllMsgSymbols()
{
    POSITION pos = m_symbols.GetStartPosition();
    while (pos != NULL)
    {
        CString strKey;
        Subscription sub = {NULL, 0};
        m_symbols.GetNextAssoc(pos, strKey, sub);
        delete sub.pSymbol;
    }
    m_symbols.RemoveAll();
}

void CMgrMsg::AddListener(UINT nMessage, HWND hWnd)
{
    if (nMessage != 1144 || hWnd == NULL)
        return;
    for (INT_PTR i = 0; i < m_listeners.GetSize(); ++i)
        if (m_listeners[i] == hWnd)
            return;
    m_listeners.Add(hWnd);
}

void CMgrMsg::RemoveListener(UINT nMessage, HWND hWnd)
{
    if (nMessage != 1144)
        return;
    for (INT_PTR i = m_listeners.GetSize() - 1; i >= 0; --i)
        if (m_listeners[i] == hWnd)
            m_listeners.RemoveAt(i);
}

LRESULT CMgrMsg::Notify(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage != 1144)
        return 0;
    // A copy: a listener may register or withdraw while it handles the notice.
    CArray<HWND, HWND> listeners;
    listeners.Copy(m_listeners);
    for (INT_PTR i = 0; i < listeners.GetSize(); ++i)
        if (::IsWindow(listeners[i]))
            ::SendMessage(listeners[i], nMessage, wParam, lParam);
    return 0;
}
