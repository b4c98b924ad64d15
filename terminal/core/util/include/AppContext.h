// What the lower layers read of the application object: its version block texts, instance and
// command line. The application object sets itself as the context when it is made.
#pragma once

#include <afx.h>

class CWnd;

class IAppContext
{
public:
    virtual const CString& GetCompanyName() const = 0;
    virtual const CString& GetProductName() const = 0;
    virtual const CString& GetVersionText() const = 0;
    virtual const CString& GetLangText() const = 0;
    virtual const CString& GetEdition() const = 0;
    // The application name (version block FileDescription); empty when the context has none.
    virtual const CString& GetAppName() const;
    virtual HINSTANCE GetInstanceHandle() const = 0;
    // The command line the program was started with ("" when none).
    virtual LPCTSTR GetCmdLineText() const = 0;
    virtual void SetPendingInstaller(LPCTSTR pszPath) = 0;
    // Writes the application-list entry of the program file's version block (this program's
    // when null or empty).
    virtual void RecordAppListOf(LPCTSTR /*pszFile*/) {}
    // Reads the start state again (the login service's "init state" notice).
    virtual void ReadAppInitState() = 0;
    // "CheckSanity" of the program's settings: 0 lets user pages load without their checksum.
    virtual int GetCheckSanity() const { return 1; }
    // The application mode of the signed-in account (1, 2, 4: the report modules).
    virtual int GetAppMode() const { return 0; }
    // Stores the application mode (0 normal, 1, 2, 4 match-report sales, VIP, lobby).
    virtual void SetAppMode(int /*nMode*/) {}
    // Whether the start-up state is ready.
    virtual BOOL IsInitStateReady() const { return TRUE; }
    // Printing: the orientation (1 portrait, 2 landscape) of the application's printer
    // defaults (FALSE without a printer), and the main frame a starting or ending print
    // preview belongs to (null when none).
    virtual BOOL SetPrintOrientation(int nOrientation);
    virtual void SetPrintFrame(CWnd* /*pFrame*/) {}
    virtual CWnd* GetPrintFrame() const { return NULL; }
    // "EditSystemPage" of the program's settings: pages may be saved as system pages.
    virtual BOOL IsEditSystemPage() const { return FALSE; }

protected:
    ~IAppContext() = default;
};

// The application context, or null when the process has none.
IAppContext* GetAppContext();
void SetAppContext(IAppContext* pContext);
