// The trading object: the configuration of trade services, its registration and the object
// reached by ProgID from another process.
#include <gtest/gtest.h>

#include <KRObj.h>

#include <objbase.h>
#include <oleauto.h>

#include <fstream>
#include <string>

namespace
{
// Written without braces, as KRInit takes it; the registry holds it in braces, which the tests add
// themselves.
const char kSelfClsid[] = "0F3D2A61-8C4B-4E7A-B5D9-6A1C2E3F4B50";
const char kSelfProgId[] = "KRObjTest.Self";
// Must stay equal to KR_HOST_CLSID in the test host.
const char kHostClsid[] = "5B0E3C71-2D4A-4E8F-9A61-7C3B2D1E0F49";

std::string ProgramFolder()
{
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path, n);
    return s.substr(0, s.find_last_of('\\') + 1);
}

// Binary mode keeps the \r\n pairs as written, and the stream is closed on return, so the code
// under test sees the whole file.
void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream f(path, std::ios::binary);
    f << text;
}

bool KeyExists(const std::string& key)
{
    HKEY h = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS)
        return false;
    RegCloseKey(h);
    return true;
}

std::string KeyText(const std::string& key)
{
    char buf[MAX_PATH * 2] = {};
    DWORD cb = sizeof(buf) - 1;
    if (RegGetValueA(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, buf, &cb) != ERROR_SUCCESS)
        return "<none>";
    return buf;
}

// Turns short 8.3 names into long ones, so that two spellings of one path compare equal; a path
// that cannot be resolved comes back unchanged.
std::string LongPath(const std::string& p)
{
    char buf[MAX_PATH];
    const DWORD n = GetLongPathNameA(p.c_str(), buf, MAX_PATH);
    return n && n < MAX_PATH ? std::string(buf, n) : p;
}

// The host program's own folder: the services file it reads lies there, apart from the others.
std::string HostFolder()
{
    return ProgramFolder() + "krobjhost\\";
}

// Runs the host to its end and gives its exit code, -1 when it could not be started, or 1000 when
// it was still running after 30 seconds.
int RunHost(const std::string& args)
{
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    // The quotes keep a folder with spaces in one piece; CreateProcessA takes the line through a
    // pointer to writable text.
    std::string line = "\"" + HostFolder() + "krobj_testhost.exe\" " + args;
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return -1;
    DWORD code = 1000;
    if (WaitForSingleObject(pi.hProcess, 30000) == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return (int)code;
}

// Calls a method by name; S_OK and the result.
HRESULT CallByName(IDispatch* pDisp, const wchar_t* pszName, VARIANT* pArg, VARIANT* pResult)
{
    // The interface wants a non-const name although it is only read here.
    LPOLESTR name = const_cast<LPOLESTR>(pszName);
    DISPID id = 0;
    HRESULT hr = pDisp->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr))
        return hr;
    // In order: the arguments, the ids of named arguments, the argument count and the named count,
    // which must be 0 because Invoke refuses named arguments.
    DISPPARAMS params = {pArg, nullptr, pArg != nullptr ? 1u : 0u, 0};
    return pDisp->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, pResult, nullptr, nullptr);
}

// Three sections give two services: Service1 has no id and is dropped, so TS02 from Service2 ends
// up at index 1. Service0 takes its init document from a side file, while Service2 has one inline
// and also names a file outside the folder.
const char kTwoServices[] =
    "[Services]\r\nCount=3\r\n"
    "[Service0]\r\nID=TS01\r\nName=Broker One\r\nPlugin=tsNorvane.dll\r\nInitFile=krobj_init_ts01.xml\r\n"
    "Broker=http://127.0.0.1:8080/kr/\r\nServer=trade.test\r\nServerPath=/login\r\nReport=2,1\r\n"
    "[Service0.Values]\r\nWebLoginPath=<WebLoginPath>http://web.test/in?a=1</WebLoginPath>\r\nLoginKinds=3\r\n"
    "[Service1]\r\nName=No id: skipped\r\n"
    "[Service2]\r\nID=TS02\r\nName=Broker Two\r\nInitData=<TSInitData/>\r\nInitFile=..\\\\outside.xml\r\n";
} // namespace

// Checks each field against kTwoServices, then the refusal of an outside init file, the bound on
// the count and a missing file.
TEST(KRObjConfig, ServicesComeFromTheFileWithTheirInitDocumentsAndValues)
{
    const std::string folder = ProgramFolder();
    const std::string path = folder + "krobj_test_config.ini";
    WriteFile(path, kTwoServices);
    // Must lie beside the ini file, because InitFile is looked up in that file's folder.
    WriteFile(folder + "krobj_init_ts01.xml", "<TSInitData><StockServer>s</StockServer></TSInitData>");
    std::vector<KRServiceConfig> services;
    ASSERT_TRUE(KRReadConfigFile(path.c_str(), services));
    ASSERT_EQ(2u, services.size());
    const KRServiceConfig& one = services[0];
    EXPECT_EQ("TS01", one.strID);
    EXPECT_EQ("Broker One", one.strName);
    EXPECT_EQ("tsNorvane.dll", one.strPlugin);
    EXPECT_EQ("<TSInitData><StockServer>s</StockServer></TSInitData>", one.strInitDocument);
    EXPECT_EQ("http://127.0.0.1:8080/kr/", one.strBrokerAddress);
    EXPECT_EQ("trade.test", one.strServer);
    EXPECT_EQ("/login", one.strServerPath);
    EXPECT_EQ(2, one.nReportMode);
    EXPECT_EQ(1, one.nReport);
    ASSERT_EQ(2u, one.values.size());
    EXPECT_EQ("WebLoginPath", one.values[0].first);
    // The '=' inside the address stays in the value, as the line is split at its first one only.
    EXPECT_EQ("<WebLoginPath>http://web.test/in?a=1</WebLoginPath>", one.values[0].second);
    // The init text given in the file wins; a file name with a folder part is never read.
    EXPECT_EQ("TS02", services[1].strID);
    EXPECT_EQ("<TSInitData/>", services[1].strInitDocument);

    // With no InitData to take precedence, the empty document now shows that the outside path
    // itself is refused.
    WriteFile(path, "[Services]\r\nCount=1\r\n[Service0]\r\nID=TS09\r\nInitFile=..\\\\outside.xml\r\n");
    ASSERT_TRUE(KRReadConfigFile(path.c_str(), services));
    ASSERT_EQ(1u, services.size());
    EXPECT_EQ("", services[0].strInitDocument);

    // A count beyond reason reads only what a configuration can hold.
    WriteFile(path, "[Services]\r\nCount=2000000000\r\n[Service0]\r\nID=TS01\r\n");
    ASSERT_TRUE(KRReadConfigFile(path.c_str(), services));
    // The loop ends after 25 sections, and those without an id add nothing, so just TS01 remains.
    EXPECT_EQ(1u, services.size());

    DeleteFileA(path.c_str());
    DeleteFileA((folder + "krobj_init_ts01.xml").c_str());
    // The list still holds TS01 from the read before, so the next check also proves that a failed
    // read empties it.
    EXPECT_FALSE(KRReadConfigFile(path.c_str(), services));
    EXPECT_TRUE(services.empty());
}

// Walks the state from 0 to 2 and back, trying later steps too early; the class objects are not
// started here.
TEST(KRObjServer, StartStepsNeedTheirOrder)
{
    // A file left beside the test program would supply services and break the check for an empty
    // list.
    DeleteFileA((ProgramFolder() + "KRObj.ini").c_str());
    // The state is still 0, so both the data step and the factory step must refuse.
    EXPECT_EQ(0, KRInitData("", "", ""));
    EXPECT_EQ(0, KRRegisterClassFactory());
    EXPECT_EQ(0, KRInit(GetModuleHandleA(nullptr), "", kSelfProgId));
    EXPECT_EQ(0, KRInit(GetModuleHandleA(nullptr), "not a class id", kSelfProgId));
    ASSERT_EQ(1, KRInit(GetModuleHandleA(nullptr), kSelfClsid, kSelfProgId));
    EXPECT_EQ(1, KRGetObjectState());
    EXPECT_STREQ(kSelfProgId, KRGetProgID());
    int cont = -1, byCom = -1;
    EXPECT_EQ(1, KRProcessCmdLine("prog.exe /Embedding", &cont, &byCom));
    EXPECT_EQ(1, cont);
    EXPECT_EQ(1, byCom);
    // No command line means no switch, and both output pointers are optional.
    EXPECT_EQ(1, KRProcessCmdLine(nullptr, nullptr, nullptr));
    // No configuration beside this program: no service, and no failure.
    ASSERT_EQ(1, KRInitData("Software\\KRObjTest", "1.0", "127.0.0.1"));
    EXPECT_EQ(2, KRGetObjectState());
    EXPECT_TRUE(KRGetServices().empty());
    // The state is global to the process, so it is reset for the tests that follow.
    KRFini();
    EXPECT_EQ(0, KRGetObjectState());
}

// Writes to the real registry of the machine and removes the entries again, so the account running
// it needs the rights to do so.
TEST(KRObjServer, RegServerWritesAndUnregServerRemovesTheClass)
{
    const std::string clsKey = std::string("CLSID\\{") + kSelfClsid + "}";
    const std::string braced = std::string("{") + kSelfClsid + "}";
    ASSERT_EQ(1, KRInit(GetModuleHandleA(nullptr), kSelfClsid, kSelfProgId));
    int cont = -1;
    // 0 means that registration was requested, not that it failed; the outcome is read separately
    // below.
    EXPECT_EQ(0, KRProcessCmdLine("-RegServer", &cont, nullptr));
    EXPECT_EQ(0, cont);
    ASSERT_EQ(S_OK, KRGetRegistrationResult());
    EXPECT_EQ(braced, KeyText(std::string(kSelfProgId) + "\\CLSID"));
    // The script registers both the plain ProgID and a versioned one ending in ".1"; the class key
    // points back to the versioned one.
    EXPECT_EQ(braced, KeyText(std::string(kSelfProgId) + ".1\\CLSID"));
    EXPECT_EQ(std::string(kSelfProgId) + ".1", KeyText(clsKey + "\\ProgID"));
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    // Compared without regard to case and in long form, since the registered path may be spelled
    // differently from the one the system reports.
    EXPECT_EQ(0, _stricmp(LongPath(exe).c_str(), LongPath(KeyText(clsKey + "\\LocalServer32")).c_str()));
    // The other prefix and lower case show that the switch is recognised in either style.
    EXPECT_EQ(0, KRProcessCmdLine("/unregserver", &cont, nullptr));
    EXPECT_EQ(S_OK, KRGetRegistrationResult());
    EXPECT_FALSE(KeyExists(kSelfProgId));
    EXPECT_FALSE(KeyExists(clsKey));
    KRFini();
}

// Goes the whole way of a real client: register the host, let COM start it, call the object
// through IDispatch, then stop the host and unregister it.
TEST(KRObjServer, AnotherProcessCreatesTheObjectByProgIdAndReadsTheServices)
{
    // The host finds KRObj.ini by its own program's folder, so the file goes there and must exist
    // before COM starts the host.
    const std::string config = HostFolder() + "KRObj.ini";
    WriteFile(config, kTwoServices);
    ASSERT_EQ(0, RunHost("-RegServer"));
    ASSERT_EQ(std::string("{") + kHostClsid + "}", KeyText("KRObjTest.Host\\CLSID"));
    ASSERT_EQ(S_OK, CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    {
        CLSID clsid;
        ASSERT_EQ(S_OK, CLSIDFromProgID(L"KRObjTest.Host", &clsid));
        IDispatch* pDisp = nullptr;
        // CLSCTX_LOCAL_SERVER makes COM use the registered program, so the calls below cross a
        // process boundary.
        ASSERT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, (void**)&pDisp));
        VARIANT result;
        VariantInit(&result);
        ASSERT_EQ(S_OK, CallByName(pDisp, L"GetTSCount", nullptr, &result));
        EXPECT_EQ(VT_I4, result.vt);
        EXPECT_EQ(2, result.lVal);
        VARIANT index;
        VariantInit(&index);
        index.vt = VT_I4;
        index.lVal = 1;
        ASSERT_EQ(S_OK, CallByName(pDisp, L"GetTSName", &index, &result));
        ASSERT_EQ(VT_BSTR, result.vt);
        EXPECT_STREQ(L"Broker Two", result.bstrVal);
        // Invoke overwrites the result without freeing what it held, so each text is released
        // before the next call.
        VariantClear(&result);
        index.lVal = 0;
        ASSERT_EQ(S_OK, CallByName(pDisp, L"GetTSBroker", &index, &result));
        EXPECT_STREQ(L"http://127.0.0.1:8080/kr/", result.bstrVal);
        VariantClear(&result);
        // The two services have indexes 0 and 1, so 2 is the first one out of range.
        index.lVal = 2;
        EXPECT_EQ(DISP_E_BADINDEX, CallByName(pDisp, L"GetTSID", &index, &result));
        EXPECT_EQ(DISP_E_UNKNOWNNAME, CallByName(pDisp, L"Nothing", nullptr, &result));
        // The object must be released before CoUninitialize ends COM on this thread.
        pDisp->Release();
    }
    CoUninitialize();
    // The host waits on an event of the same name. It is a manual-reset event, so it stays set
    // until the host sees it, and closing this handle does not matter while the host holds its
    // own.
    HANDLE quit = CreateEventA(nullptr, TRUE, FALSE, "KRObjTestHost.Quit");
    SetEvent(quit);
    CloseHandle(quit);
    // This second host process only unregisters and ends before it reaches the event, so it does
    // not depend on the first one having finished.
    EXPECT_EQ(0, RunHost("-UnregServer"));
    EXPECT_FALSE(KeyExists("KRObjTest.Host"));
    DeleteFileA(config.c_str());
}
