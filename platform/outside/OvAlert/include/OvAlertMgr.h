// Outside alert manager: started and stopped by the program, fed every market-data record, with
// a message filter, idle work and the alert-history window's message pre-translation.
#pragma once

#include <afxwin.h>

class COVSymbolListMgr;
class CSymbolTableMgr;

class COvAlertMgr
{
public:
    COvAlertMgr();
    virtual ~COvAlertMgr();

    // Starts the manager with the user-data folder (alert settings and history live there).
    BOOL Init(LPCSTR pszUserDataFolder, LPCSTR pszAppName, CWnd* pParent);
    void Fini();
    BOOL IsAlertInit() const { return m_bInit; }
    const CString& GetAlertFolder() const { return m_strFolder; }
    const CString& GetAlertAppName() const { return m_strAppName; }

    // A market-data record: event code and the payload address (valid during the call only).
    LRESULT OnKNSDataNotify(WPARAM wCode, LPARAM lParam);
    int GetAlertRecordCount() const { return m_nRecords; }
    int GetAlertLastCode() const { return m_nLastCode; }

    // TRUE when the message was consumed.
    virtual BOOL FilterAlertMsg(MSG* pMsg);
    virtual void AlertIdleProc();
    virtual BOOL AlertHistPreTranslateMessage(MSG* pMsg);

    // The program's symbol lists and symbol table the alerts watch; null when there are none.
    virtual COVSymbolListMgr* GetAlertSymbolListMgr();
    virtual CSymbolTableMgr* GetAlertSymbolTableMgr();

private:
    BOOL m_bInit;
    CString m_strFolder;
    CString m_strAppName;
    CWnd* m_pParent;
    int m_nRecords;
    int m_nLastCode;
};
