#pragma once
// Helpers of the service object's tests: a recording sink, the object made in-process,
// registry access and message pumping.
#include "OVSObj.h"
#include "TestProgram.h"
#include "ovkcom.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

// In-process class id and ProgID of the test program itself (it is its own host).
#define OVSTEST_CLSID "5E0C7A6D-3B51-4C1E-9E0B-7B2D5A8F1C00"
#define OVSTEST_PROGID "OVSObjTest.InProc"
#define OVSTEST_SERVER_KEY "Software\\OVSObjTest\\InProc"

struct CSinkEvent
{
    std::string what;  // "status", "app", "tslogin", "tsholding", "tsdate"
    LONG a = 0, b = 0, c = 0, d = 0;
    std::string s1, s2;
};

// A sink that records every event; OnAppNotify of type -1 (the probe) answers m_probeResult.
class CTestSink : public CComObjectRoot, public IOVSNotify
{
public:
    HRESULT InternalQueryInterface(REFIID riid, void** ppv)
    {
        return ComQueryInterfaces<IOVSNotify>(this, riid, ppv);
    }
    STDMETHOD(OnOVSStatus)(LONG lStatus) override;
    STDMETHOD(OnAppNotify)(LONG dwCookie, BSTR sAppID, LONG lMsgType, BSTR sMsgParam) override;
    STDMETHOD(OnTSLoginStatus)(BSTR bstrTSID, int nStatus) override;
    STDMETHOD(OnTSAccHoldingChange)(BSTR bstrTSID, BSTR bstrAccID, short eType) override;
    STDMETHOD(OnTSTDateChange)(BSTR bstrTSID, int type, int tdate, int state, int tdateLast) override;

    std::vector<CSinkEvent> Events(const char* what = nullptr);
    void Clear();
    HRESULT m_probeResult = S_OK;

private:
    void Add(const CSinkEvent& e);
    std::mutex m_lock;
    std::vector<CSinkEvent> m_events;
};

// A new sink holding one reference.
CComRef<CTestSink> NewSink();
// A new service object made through the DLL's class object.
HRESULT CreateApp(IOVSApp** pp);

bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs);
bool RegKeyExists(HKEY root, const std::string& path);
bool RegReadString(HKEY root, const std::string& path, const char* name, std::string* out);
void RegWriteString(HKEY root, const std::string& path, const char* name, const char* value);
void RegDeleteTree(HKEY root, const std::string& path);
inline std::string TestBinDir() { return TestSupport::BinDir(); }
using TestSupport::RunProgram;
