// The test server out of process: registration, activation by ProgID, the type-library
// marshaler, IDispatch by name, callbacks into this STA, a second client, the GIT and
// generated proxy/stub code for raw buffers.
#include "ComTestSupport.h"
#include "ComTestObject.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <mutex>

namespace
{
// Joining an empty wide literal to the narrow one from the macro makes the whole literal wide.
const wchar_t* const kProgId = L"" OVKCOM_TEST_PROGID;
// The system's type-library marshaler. Both test interfaces are expected to name it as their
// ProxyStubClsid32.
const wchar_t* const kTypeLibPSClsid = L"{00020424-0000-0000-C000-000000000046}";

std::wstring ServerExe()
{
    return TestBinDir() + L"ovkcom_testserver.exe";
}

// Brings 8.3 names to their long form so that two spellings of one path compare equal.
// GetLongPathNameW returns 0 on failure and the needed size when the buffer is too small; in both
// cases the path is returned unchanged.
std::wstring LongPath(const std::wstring& p)
{
    wchar_t buf[MAX_PATH];
    DWORD n = GetLongPathNameW(p.c_str(), buf, MAX_PATH);
    return n && n < MAX_PATH ? std::wstring(buf, n) : p;
}

// Asking for CLSCTX_LOCAL_SERVER alone rules out an in-process object, so a successful call gives
// a pointer to a server in a process of its own. An unregistered ProgID fails before any
// activation is tried.
HRESULT CreateByProgId(IOvkComTest** pp)
{
    CLSID clsid;
    HRESULT hr = CLSIDFromProgID(kProgId, &clsid);
    if (FAILED(hr)) return hr;
    return CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IOvkComTest, reinterpret_cast<void**>(pp));
}

// A sink living in the test's apartment.
class CTestSink : public CComObjectRoot, public IOvkComTestSink
{
public:
    HRESULT InternalQueryInterface(REFIID riid, void** ppv)
    {
        return ComQueryInterfaces<IOvkComTestSink>(this, riid, ppv);
    }
    // The text is copied because the BSTR belongs to the caller and is gone after the call. A null
    // BSTR is a valid empty string. The thread ID is kept so that a test can check which thread
    // the call arrived on.
    STDMETHOD(OnEvent)(LONG value, BSTR text) override
    {
        std::lock_guard<std::mutex> hold(lock);
        values.push_back(value);
        texts.push_back(text ? text : L"");
        threads.push_back(GetCurrentThreadId());
        return S_OK;
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> hold(lock);
        return values.size();
    }
    // Guards the three vectors, which grow together: entry i in each belongs to the same event.
    std::mutex lock;
    std::vector<LONG> values;
    std::vector<std::wstring> texts;
    std::vector<DWORD> threads;
};
} // namespace

// The test program run as a second client process: writes "pid instance tag" to outFile.
int RunSecondClient(const char* outFile)
{
    // The exit code tells the parent how far this got: 2 when COM did not start, 3 when the
    // object, one of its properties or the output file failed, and 0 once the line is written.
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return 2;
    int rc = 3;
    {
        // The inner block releases the object before CoUninitialize, after which its proxy could
        // no longer be used.
        CComRef<IOvkComTest> obj;
        LONG pid = 0, instance = 0, tag = 0;
        if (SUCCEEDED(CreateByProgId(obj.Receive())) && SUCCEEDED(obj->get_ProcessId(&pid)) &&
            SUCCEEDED(obj->get_InstanceId(&instance)) && SUCCEEDED(obj->get_Tag(&tag))) {
            FILE* f = fopen(outFile, "w");
            if (f) {
                // SecondClientsGetTheSameObject reads these three numbers back in this order.
                fprintf(f, "%ld %ld %ld\n", (long)pid, (long)instance, (long)tag);
                fclose(f);
                rc = 0;
            }
        }
    }
    CoUninitialize();
    return rc;
}

// The server is registered once for the whole suite and then shared by its tests, since each
// Create has to reach the same process. Create remembers that process ID, and the suite's teardown
// uses it to wait for the server's end.
class ComServerTest : public ::testing::Test
{
protected:
    // A failure is only stored here. SetUp then reports it for each test and, being a fatal
    // assertion there, keeps the test body from running.
    static void SetUpTestSuite() { s_registered = RunProgram(ServerExe(), L"-RegServer") == 0; }
    static void TearDownTestSuite()
    {
        // Wine keeps a server alive after its clients; this one is told to quit, else killed.
        if (!s_serverPid) return;
        // The handle is opened before the server is told to quit; afterwards the ID might no
        // longer name this process. SYNCHRONIZE allows the wait and PROCESS_TERMINATE the kill.
        HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, s_serverPid);
        {
            // The block drops this reference before the wait below, so the test is not holding on
            // to the object it asked to quit.
            CComRef<IOvkComTest> obj;
            if (SUCCEEDED(CreateByProgId(obj.Receive()))) obj->Quit();
        }
        if (h) {
            // Messages are pumped during the wait because this thread is an STA and COM may need
            // it to handle calls. ADD_FAILURE is not fatal, so the kill and the cleanup still
            // follow it.
            if (!PumpWait(h, 30000)) {
                ADD_FAILURE() << "the test server did not quit";
                TerminateProcess(h, 0);
                // TerminateProcess only starts the end of a process, so its completion is waited
                // for, for up to 10 seconds.
                WaitForSingleObject(h, 10000);
            }
            CloseHandle(h);
        }
        s_serverPid = 0;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_registered) << "ovkcom_testserver.exe -RegServer failed; see ovkcom_testserver.exe.log";
    }

    // The object by ProgID, from the server process (whose id is kept for the teardown).
    static void Create(CComRef<IOvkComTest>* obj)
    {
        // A failed ASSERT returns from Create only. Callers wrap it in ASSERT_NO_FATAL_FAILURE so
        // that they don't go on with an empty reference.
        ASSERT_EQ(S_OK, CreateByProgId(obj->Receive()));
        LONG pid = 0;
        ASSERT_EQ(S_OK, (*obj)->get_ProcessId(&pid));
        // A process ID other than our own shows that calls really leave this process.
        ASSERT_NE((LONG)GetCurrentProcessId(), pid);
        // The first call just records the ID; later ones must meet the same server.
        if (s_serverPid) {
            EXPECT_EQ(s_serverPid, (DWORD)pid) << "more than one server process";
        }
        s_serverPid = (DWORD)pid;
    }

    static bool s_registered;
    static DWORD s_serverPid;
};

bool ComServerTest::s_registered = false;
DWORD ComServerTest::s_serverPid = 0;

TEST_F(ComServerTest, RegServerWritesTheScriptAndTheTypeLibrary)
{
    CLSID clsid = {};
    // The ProgID with the version and the one without it must lead to the same class.
    ASSERT_EQ(S_OK, CLSIDFromProgID(kProgId, &clsid));
    EXPECT_TRUE(InlineIsEqualGUID(CLSID_OvkComTestServer, clsid));
    ASSERT_EQ(S_OK, CLSIDFromProgID((std::wstring(kProgId) + L".1").c_str(), &clsid));
    EXPECT_TRUE(InlineIsEqualGUID(CLSID_OvkComTestServer, clsid));

    const std::wstring key = L"CLSID\\" + GuidText(CLSID_OvkComTestServer);
    const std::wstring lib = L"{37767A8B-678C-495A-A22A-C0E260F24341}";
    // Paths are relative to HKEY_CLASSES_ROOT, and an empty value name means the default value.
    // The comparison ignores case, since the hex digits of a GUID may be written either way.
    struct Case
    {
        std::wstring path;
        const wchar_t* value;
        std::wstring expected;
    } cases[] = {
        {kProgId, L"", L"OvkComTest Class"},
        {std::wstring(kProgId) + L"\\CurVer", L"", std::wstring(kProgId) + L".1"},
        {key, L"", L"OvkComTest Class"},
        {key + L"\\ProgID", L"", std::wstring(kProgId) + L".1"},
        {key + L"\\VersionIndependentProgID", L"", kProgId},
        {key + L"\\TypeLib", L"", lib},
        {L"TypeLib\\" + lib + L"\\1.0", L"", L"OvkComTest 1.0 Type Library"},
        {L"Interface\\" + GuidText(IID_IOvkComTest) + L"\\ProxyStubClsid32", L"", kTypeLibPSClsid},
        {L"Interface\\" + GuidText(IID_IOvkComTestSink) + L"\\ProxyStubClsid32", L"", kTypeLibPSClsid},
    };
    for (const Case& c : cases) {
        std::wstring s;
        EXPECT_TRUE(RegReadString(HKEY_CLASSES_ROOT, c.path, c.value, &s)) << c.path;
        EXPECT_EQ(0, _wcsicmp(c.expected.c_str(), s.c_str())) << c.path << L": " << s;
    }
    EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, key + L"\\Programmable"));
    std::wstring server;
    ASSERT_TRUE(RegReadString(HKEY_CLASSES_ROOT, key + L"\\LocalServer32", L"", &server));
    // The value must be the bare path of the program. Both sides go through LongPath because
    // either may hold a short 8.3 form.
    EXPECT_EQ(0, _wcsicmp(LongPath(ServerExe()).c_str(), LongPath(server).c_str())) << server;
}

// Also shows that the server accepts its switches with a slash as well as with a dash.
TEST_F(ComServerTest, UnregServerTakesItBackAndRegServerRestoresIt)
{
    const std::wstring key = L"CLSID\\" + GuidText(CLSID_OvkComTestServer);
    const std::wstring iface = L"Interface\\" + GuidText(IID_IOvkComTest);
    const std::wstring lib = L"TypeLib\\{37767A8B-678C-495A-A22A-C0E260F24341}";
    ASSERT_EQ(0, RunProgram(ServerExe(), L"/UnregServer"));
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, kProgId));
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, std::wstring(kProgId) + L".1"));
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, key));
    EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, L"CLSID")); // NoRemove
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, iface));
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, lib));
    CLSID clsid;
    EXPECT_TRUE(FAILED(CLSIDFromProgID(kProgId, &clsid)));

    // The suite registers only once, at its start, so tests that run after this one depend on the
    // registration being put back here.
    ASSERT_EQ(0, RunProgram(ServerExe(), L"-RegServer"));
    EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, key + L"\\LocalServer32"));
    EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, iface));
    EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, lib));
    EXPECT_EQ(S_OK, CLSIDFromProgID(kProgId, &clsid));
}

// Sends numbers, strings and byte arrays to the server process and back, then checks that failure
// codes survive the same way.
TEST_F(ComServerTest, CallsCrossThroughTheTypeLibraryMarshaler)
{
    CComRef<IOvkComTest> obj;
    ASSERT_NO_FATAL_FAILURE(Create(&obj));
    LONG sum = 0;
    ASSERT_EQ(S_OK, obj->Add(40, 2, &sum));
    EXPECT_EQ(42, sum);

    CBstr in = CBstr::FromAnsi("中文 Big5");
    CBstr out;
    ASSERT_EQ(S_OK, obj->Echo(in, out.Receive()));
    EXPECT_EQ(std::string("echo:中文 Big5"), out.ToAnsi());
    // A null BSTR counts as an empty string, so just the prefix comes back.
    ASSERT_EQ(S_OK, obj->Echo(nullptr, out.Receive()));
    EXPECT_EQ(std::wstring(L"echo:"), out.ToWide());

    // Byte arrays in VARIANTs, both ways.
    CVariant bytes;
    ASSERT_EQ(S_OK, obj->GetBytes(300000, bytes.Receive()));
    std::vector<BYTE> got;
    ASSERT_EQ(S_OK, ComVariantToBytes(bytes.Get(), &got));
    ASSERT_EQ(300000u, got.size());
    bool same = true;
    // One flag gathers the result, so damaged data gives a single failure and not up to 300000 of
    // them.
    for (size_t i = 0; i < got.size(); ++i) same = same && got[i] == CComTestObject::FillByte((LONG)i);
    EXPECT_TRUE(same);
    std::vector<BYTE> mine(5000);
    // The cast keeps the low byte of the square: index 16 gives 256 and so 0, index 17 gives 289
    // and so 33.
    for (size_t i = 0; i < mine.size(); ++i) mine[i] = (BYTE)(i * i);
    CVariant v;
    ASSERT_EQ(S_OK, ComBytesToVariant(mine.data(), mine.size(), v.Receive()));
    LONG check = 0;
    ASSERT_EQ(S_OK, obj->SumBytes(*v.Get(), &check));
    // The checksum is worked out here from the bytes that were sent, so a byte changed on the way
    // would show as a different sum. The cast matches the signed type of the interface's result.
    EXPECT_EQ((LONG)CComTestObject::ChecksumOf(mine.data(), mine.size()), check);
    // The server's failure codes come back as they are.
    CVariant notBytes(5L);
    EXPECT_EQ(DISP_E_TYPEMISMATCH, obj->SumBytes(*notBytes.Get(), &check));
    EXPECT_EQ(E_INVALIDARG, obj->GetBytes(-1, bytes.Receive()));
}

TEST_F(ComServerTest, DispatchByNameThroughTheServer)
{
    CComRef<IOvkComTest> obj;
    ASSERT_NO_FATAL_FAILURE(Create(&obj));
    CComRef<IDispatch> disp;
    ASSERT_EQ(S_OK, obj.QueryInterface(disp.Receive()));

    LPOLESTR names[] = {const_cast<LPOLESTR>(L"Add"), const_cast<LPOLESTR>(L"Tag"),
                        const_cast<LPOLESTR>(L"Echo"), const_cast<LPOLESTR>(L"Missing")};
    DISPID ids[4] = {};
    // Names are looked up one at a time because GetIDsOfNames takes the first name as the member
    // and the others as that member's parameters.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(S_OK, disp->GetIDsOfNames(IID_NULL, &names[i], 1, 0, &ids[i]));
    EXPECT_EQ(DISP_E_UNKNOWNNAME, disp->GetIDsOfNames(IID_NULL, &names[3], 1, 0, &ids[3]));

    // DISPPARAMS holds arguments last first, so args[0] is the second parameter. The string "35"
    // must become a number before the sum 35 + 7 = 42 can come back as VT_I4.
    VARIANT args[2];
    VariantInit(&args[0]);
    VariantInit(&args[1]);
    args[0].vt = VT_I4; // b
    args[0].lVal = 7;
    args[1].vt = VT_BSTR; // a, coerced in the server
    args[1].bstrVal = SysAllocString(L"35");
    DISPPARAMS params = {args, nullptr, 2, 0};
    CVariant result;
    ASSERT_EQ(S_OK, disp->Invoke(ids[0], IID_NULL, 0, DISPATCH_METHOD, &params, result.Receive(), nullptr, nullptr));
    EXPECT_EQ(VT_I4, result.Type());
    EXPECT_EQ(42, result.Get()->lVal);
    // The caller keeps ownership of the arguments, so the string is freed here and not by Invoke.
    VariantClear(&args[1]);

    // A property put by name is seen through the vtable.
    VARIANT tag;
    VariantInit(&tag);
    tag.vt = VT_I4;
    tag.lVal = 1234;
    // A property put has to pass its new value as a named argument with this ID, hence one
    // argument and one named argument in put.
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS put = {&tag, &putId, 1, 1};
    ASSERT_EQ(S_OK, disp->Invoke(ids[1], IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr));
    LONG seen = 0;
    ASSERT_EQ(S_OK, obj->get_Tag(&seen));
    EXPECT_EQ(1234, seen);

    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(L"許功蓋");
    DISPPARAMS echo = {&text, nullptr, 1, 0};
    ASSERT_EQ(S_OK, disp->Invoke(ids[2], IID_NULL, 0, DISPATCH_METHOD, &echo, result.Receive(), nullptr, nullptr));
    ASSERT_EQ(VT_BSTR, result.Type());
    EXPECT_STREQ(L"echo:許功蓋", result.Get()->bstrVal);
    VariantClear(&text);

    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    EXPECT_EQ(DISP_E_BADPARAMCOUNT, disp->Invoke(ids[0], IID_NULL, 0, DISPATCH_METHOD, &none, result.Receive(), nullptr, nullptr));
}

TEST_F(ComServerTest, SinkIsCalledBackOnTheClientThreadWhileItPumps)
{
    // Taken before the sinks exist, as each living sink raises the module's lock count. The end of
    // the test waits for the count to return to this number.
    const LONG locks = ComModule().GetLockCount();
    CComRef<IOvkComTest> obj;
    ASSERT_NO_FATAL_FAILURE(Create(&obj));
    // The raw pointers give access to the recorded events, while the CComRef objects keep the
    // sinks alive. They must not be used after those references are released.
    CComObject<CTestSink>* sinkRaw = nullptr;
    CComObject<CTestSink>* otherRaw = nullptr;
    ASSERT_EQ(S_OK, CComObject<CTestSink>::CreateInstance(&sinkRaw));
    CComRef<IOvkComTestSink> sink(sinkRaw);
    ASSERT_EQ(S_OK, CComObject<CTestSink>::CreateInstance(&otherRaw));
    CComRef<IOvkComTestSink> other(otherRaw);

    LONG cookie = 0, otherCookie = 0;
    ASSERT_EQ(S_OK, obj->Advise(sink, &cookie));
    ASSERT_EQ(S_OK, obj->Advise(other, &otherCookie));
    EXPECT_NE(cookie, otherCookie);
    // The call returns at once; the server calls back later from a thread of its own.
    ASSERT_EQ(S_OK, obj->FireLater(7, 50));
    // Calls into an STA are delivered while it pumps messages. Nothing pumps between the return of
    // FireLater and this line, so the count must still be zero.
    EXPECT_EQ(0u, sinkRaw->Count());
    // Sleeping here would block the very calls that are awaited, so the wait pumps, for 15 seconds
    // at most.
    ASSERT_TRUE(PumpUntil([&] { return sinkRaw->Count() == 1 && otherRaw->Count() == 1; }, 15000));
    EXPECT_EQ(7, sinkRaw->values[0]);
    EXPECT_EQ(std::wstring(L"event 7"), sinkRaw->texts[0]);
    EXPECT_EQ(GetCurrentThreadId(), sinkRaw->threads[0]);
    EXPECT_EQ(7, otherRaw->values[0]);

    ASSERT_EQ(S_OK, obj->Unadvise(otherCookie));
    EXPECT_EQ(E_INVALIDARG, obj->Unadvise(otherCookie));
    ASSERT_EQ(S_OK, obj->FireLater(8, 0));
    ASSERT_TRUE(PumpUntil([&] { return sinkRaw->Count() == 2; }, 15000));
    EXPECT_EQ(8, sinkRaw->values[1]);
    // The condition is never true, so this pumps for the full 300 ms and gives a stray call to the
    // removed sink time to arrive. Its result has no meaning.
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(1u, otherRaw->Count()); // no longer advised

    ASSERT_EQ(S_OK, obj->Unadvise(cookie));
    EXPECT_EQ(E_INVALIDARG, obj->Unadvise(cookie));

    // Unadvised, the server lets go of the sinks: once ours are dropped they are gone.
    sink.Release();
    other.Release();
    // The server's release of its references reaches this thread as calls too, so the test has to
    // pump until they are handled.
    EXPECT_TRUE(PumpUntil([&] { return ComModule().GetLockCount() == locks; }, 5000))
        << ComModule().GetLockCount() - locks << " sinks still held";
}

// Puts a tag on the object and reads it from another apartment and from another process. Equal
// instance and tag values show that both clients reached the same object and not a fresh one.
TEST_F(ComServerTest, SecondClientsGetTheSameObject)
{
    CComRef<IOvkComTest> obj;
    ASSERT_NO_FATAL_FAILURE(Create(&obj));
    LONG instance = 0, pid = 0;
    ASSERT_EQ(S_OK, obj->get_InstanceId(&instance));
    ASSERT_EQ(S_OK, obj->get_ProcessId(&pid));
    // Setting the lowest bit makes the tag odd and so never 0, the value the receiving variables
    // start with. A tick count of 1000 gives 1001.
    const LONG tag = (LONG)(GetTickCount() | 1);
    ASSERT_EQ(S_OK, obj->put_Tag(tag));

    // Another apartment of this process.
    LONG threadInstance = 0, threadTag = 0;
    // Starts as a failure so that it can't pass for success if the thread never sets it. The
    // thread only records results; they are checked afterwards on the test's own thread.
    HRESULT hr = E_FAIL;
    ASSERT_TRUE(RunOnThread(COINIT_MULTITHREADED, [&] {
        CComRef<IOvkComTest> second;
        hr = CreateByProgId(second.Receive());
        if (SUCCEEDED(hr)) hr = second->get_InstanceId(&threadInstance);
        if (SUCCEEDED(hr)) hr = second->get_Tag(&threadTag);
    }));
    ASSERT_EQ(S_OK, hr);
    EXPECT_EQ(instance, threadInstance);
    EXPECT_EQ(tag, threadTag);

    // Another process.
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring outFile = TestBinDir() + L"ovkcom_second_client_" + std::to_wstring(GetCurrentProcessId()) + L".txt";
    // Removes a leftover file, so that what is read below can only come from this run of the
    // second client.
    DeleteFileW(outFile.c_str());
    // The quotes keep a path with spaces together as one argument.
    ASSERT_EQ(0, RunProgram(self, L"--second-client \"" + outFile + L"\""));
    FILE* f = _wfopen(outFile.c_str(), L"r");
    ASSERT_NE(nullptr, f);
    long otherPid = 0, otherInstance = 0, otherTag = 0;
    EXPECT_EQ(3, fscanf(f, "%ld %ld %ld", &otherPid, &otherInstance, &otherTag));
    fclose(f);
    DeleteFileW(outFile.c_str());
    EXPECT_EQ(pid, otherPid);
    EXPECT_EQ(instance, otherInstance);
    EXPECT_EQ(tag, otherTag);
}

// An interface pointer must not be used directly in another apartment. The cookie from the Global
// Interface Table can be handed over, and the other thread gets a pointer valid for itself.
TEST_F(ComServerTest, GitCarriesTheServerObjectToAnotherThread)
{
    CComRef<IOvkComTest> obj;
    ASSERT_NO_FATAL_FAILURE(Create(&obj));
    LONG instance = 0;
    ASSERT_EQ(S_OK, obj->get_InstanceId(&instance));
    CComGitCookie cookie;
    ASSERT_EQ(S_OK, cookie.Register(obj.Get()));

    LONG sum = 0, seenInstance = 0;
    HRESULT hr = E_FAIL;
    ASSERT_TRUE(RunOnThread(COINIT_MULTITHREADED, [&] {
        CComRef<IOvkComTest> there;
        hr = cookie.Get(there.Receive());
        if (FAILED(hr)) return;
        hr = there->Add(5, 6, &sum);
        if (SUCCEEDED(hr)) hr = there->get_InstanceId(&seenInstance);
    }));
    ASSERT_EQ(S_OK, hr);
    EXPECT_EQ(11, sum);
    EXPECT_EQ(instance, seenInstance);

    // The plain number is copied before Revoke so that it can be tried once more afterwards. A
    // revoked cookie must no longer give out the object.
    DWORD raw = cookie.Cookie();
    ASSERT_EQ(S_OK, cookie.Revoke());
    ASSERT_TRUE(RunOnThread(COINIT_MULTITHREADED, [&] {
        CComRef<IOvkComTest> there;
        hr = ComGitGet(raw, IID_IOvkComTest, there.ReceiveVoid());
    }));
    EXPECT_TRUE(FAILED(hr));
}

// Registers the proxy DLL, sends 4 MB each way through IOvkComTestBuffer and unregisters the DLL
// again. Registration comes first, because without it COM finds no marshaling code for this
// interface.
TEST_F(ComServerTest, RawBuffersCrossThroughGeneratedProxyStubCode)
{
    const std::wstring dll = TestBinDir() + L"ovkcom_testproxy.dll";
    // The two function pointers taken from the DLL are valid only while it stays loaded, so
    // FreeLibrary comes last.
    HMODULE proxy = LoadLibraryW(dll.c_str());
    ASSERT_NE(nullptr, proxy);
    typedef HRESULT(WINAPI * RegFn)();
    RegFn reg = reinterpret_cast<RegFn>(reinterpret_cast<void*>(GetProcAddress(proxy, "DllRegisterServer")));
    RegFn unreg = reinterpret_cast<RegFn>(reinterpret_cast<void*>(GetProcAddress(proxy, "DllUnregisterServer")));
    ASSERT_NE(nullptr, reg);
    ASSERT_NE(nullptr, unreg);
    ASSERT_EQ(S_OK, reg()); // as regsvr32 does
    const std::wstring iface = L"Interface\\" + GuidText(IID_IOvkComTestBuffer);
    std::wstring ps;
    // The proxy's class ID is read from the interface's key and then followed to its own
    // registration, so the test needs no copy of that ID.
    ASSERT_TRUE(RegReadString(HKEY_CLASSES_ROOT, iface + L"\\ProxyStubClsid32", L"", &ps));
    EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, L"CLSID\\" + ps + L"\\InprocServer32"));

    {
        // The block releases both references before the interface is unregistered and the DLL is
        // let go.
        CComRef<IOvkComTest> obj;
        ASSERT_NO_FATAL_FAILURE(Create(&obj));
        CComRef<IOvkComTestBuffer> buffer;
        ASSERT_EQ(S_OK, obj.QueryInterface(buffer.Receive()));

        const LONG size = 4 * 1024 * 1024;
        // Filled with 0xEE so that bytes the call leaves unwritten don't pass for plain zeros.
        std::vector<BYTE> filled((size_t)size, 0xEE);
        ASSERT_EQ(S_OK, buffer->Fill(size, filled.data()));
        bool same = true;
        for (LONG i = 0; i < size; ++i) same = same && filled[(size_t)i] == CComTestObject::FillByte(i);
        EXPECT_TRUE(same);

        std::vector<BYTE> mine((size_t)size);
        DWORD seed = 12345;
        // A fixed seed gives the same bytes in each run. The multiplication wraps at 32 bits by
        // design, and bits 16 to 23 become the byte: the first step turns 12345 into 3554416254,
        // whose byte is 220.
        for (BYTE& b : mine) {
            seed = seed * 1103515245u + 12345u;
            b = (BYTE)(seed >> 16);
        }
        ULONG sum = 0;
        ASSERT_EQ(S_OK, buffer->Checksum(size, mine.data(), &sum));
        EXPECT_EQ(CComTestObject::ChecksumOf(mine.data(), mine.size()), sum);
    }
    EXPECT_EQ(S_OK, unreg());
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, iface));
    FreeLibrary(proxy);
}
