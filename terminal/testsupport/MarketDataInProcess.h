#pragma once
// The market-data object served in the test program itself, as the program serves it: its
// ProgID registered, the module set up with both providers (the history stand-in reads the
// fixture data beside the program), the class object registered and the server marked ready.
#include <windows.h>

#include <KNObjApi.h>

#include "Utility.h"
#include "AppGlobals.h"

class CMarketDataInProcess
{
public:
    CMarketDataInProcess() {}
    ~CMarketDataInProcess() { Stop(); }
    CMarketDataInProcess(const CMarketDataInProcess&) = delete;
    CMarketDataInProcess& operator=(const CMarketDataInProcess&) = delete;

    // The program's class id, ProgID and application code (its string table).
    bool Start()
    {
        const CString strClassId = LoadAppString(10012);
        m_strProgId = LoadAppString(10013);
        if (m_strProgId.IsEmpty())
            return false;
        const CString strClsidValue = "{" + strClassId + "}";
        // The program's registration may be there already (a build registers it): keep it then.
        HKEY hExisting = NULL;
        m_bHadProgId = ::RegOpenKeyExA(HKEY_CLASSES_ROOT, m_strProgId, 0, KEY_READ, &hExisting) == ERROR_SUCCESS;
        if (hExisting != NULL)
            ::RegCloseKey(hExisting);
        if (::RegSetKeyValueA(HKEY_CLASSES_ROOT, m_strProgId + "\\CLSID", NULL, REG_SZ, (LPCTSTR)strClsidValue,
                              strClsidValue.GetLength() + 1) != ERROR_SUCCESS)
            return false;
        m_bStarted = true;
        if (KNInit(::GetModuleHandleA(NULL), GetModuleFolder(), strClassId, m_strProgId) != 1 ||
            KNInitData(LoadAppString(10018)) != 1 || KNRegisterClassFactory() != 1)
            return false;
        KNServerOK();
        return true;
    }
    void Stop()
    {
        if (!m_bStarted)
            return;
        m_bStarted = false;
        KNFiniData();
        KNFini();
        if (!m_bHadProgId)
            ::RegDeleteTreeA(HKEY_CLASSES_ROOT, m_strProgId);
    }
    const CString& GetProgId() const { return m_strProgId; }

private:
    CString m_strProgId;
    bool m_bHadProgId = false;
    bool m_bStarted = false;
};
