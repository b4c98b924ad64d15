#pragma once
// The add-in's hidden notify window: starts and stops the market-data and login clients and
// the outside add-in server, passes the market-data notifications on, and runs the server's
// three dialogs for the commands.
#include "ExcelBridgeClient.h"

#include <afx.h>
#include <afxcoll.h>

// The market-data client's notify message.
#define WM_ADDIN_KNNOTIFY 1124

class CAddinNotifyWnd
{
public:
    CAddinNotifyWnd() = default;
    ~CAddinNotifyWnd();
    CAddinNotifyWnd(const CAddinNotifyWnd&) = delete;
    CAddinNotifyWnd& operator=(const CAddinNotifyWnd&) = delete;

    // 1 when started (or started already), 0 otherwise (the window made stays).
    int Start();
    void Stop();
    BOOL IsStarted() const { return m_bStarted; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    CExcelBridgeClient& Bridge() { return m_bridge; }

    // Message 1124: the server's answer, or 0 for a dropped notification.
    LRESULT OnKNNotify(WPARAM wCode, LPARAM lIndex);

    // The dialogs, their answers in the commands' form; 1 or 0.
    int RunQuoteWizard(CStringArray& symbols, CUIntArray& fieldIDs, CStringArray& titles);
    int RunKDataHelper(CString& strSymbol, CString& strDisplay, CString& strFreqName, int& nCount);
    int RunHistDataHelper(CString& strSymbol, CString& strDisplay, CString& strFreqName, int& nCount,
                          CStringArray& fieldNames, CStringArray& titles);

private:
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp);
    CString DisplayText(const CString& strSymbol);

    HWND m_hWnd = nullptr;
    BOOL m_bStarted = FALSE;
    CExcelBridgeClient m_bridge;
};

// The module this code lives in (the add-in, or a test program built with it).
HINSTANCE AddinInstance();
// A string resource of the module.
CString AddinString(UINT nID);
// The module's folder (its path cut at the last "\").
CString AddinFolder();
