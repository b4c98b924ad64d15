// Test server of the COM layer: a local server of one singleton class.
//   -RegServer / -UnregServer   apply / remove the registration script and the type library
//   -Embedding (or nothing)      serve until IOvkComTest::Quit, at most ten minutes
#include "ComTestObject.h"
#include <cstdio>

static void Report(const char* what, HRESULT hr)
{
    // The server may inherit the client's standard handles: it writes only to its own file.
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (n == 0 || n + 5 >= MAX_PATH) return;
    strcpy(path + n, ".log");
    FILE* f = fopen(path, "a");
    if (!f) return;
    fprintf(f, "%lu %s: 0x%08lX %ls\n", GetCurrentProcessId(), what, (unsigned long)hr,
            ComModule().GetLastRegistrationError().c_str());
    fclose(f);
}

int WINAPI WinMain(HINSTANCE hInst, HINSTANCE, LPSTR cmdLine, int)
{
    HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (FAILED(hr)) return 2;
    CComModule& module = ComModule();
    module.Init(hInst, &LIBID_OvkComTestLib);
    module.AddClass<CComTestObject>(CLSID_OvkComTestServer, ComClassSingleton);
    std::wstring path;
    hr = CComModule::ScriptModulePath(hInst, &path);
    if (FAILED(hr)) return 3;
    module.SetReplacement(L"EXEMODULE", path.c_str());
    module.SetReplacement(L"APPCLASSID", L"" OVKCOM_TEST_CLSID_TEXT);
    module.SetReplacement(L"APPPROGID", L"" OVKCOM_TEST_PROGID);

    HANDLE quit = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    CComTestObject::SetQuitEvent(quit);
    int rc = 0;
    switch (ComParseServerCommandLine(cmdLine)) {
    case ComSwitchRegServer:
        hr = module.RegisterServer(OVKCOM_TEST_SCRIPT_ID, true);
        if (FAILED(hr)) Report("RegServer", hr);
        rc = SUCCEEDED(hr) ? 0 : 1;
        break;
    case ComSwitchUnregServer:
        hr = module.UnregisterServer(OVKCOM_TEST_SCRIPT_ID, true);
        if (FAILED(hr)) Report("UnregServer", hr);
        rc = SUCCEEDED(hr) ? 0 : 1;
        break;
    default:
        hr = module.RegisterClassObjects(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE | REGCLS_SUSPENDED);
        if (SUCCEEDED(hr)) hr = module.ResumeClassObjects();
        if (FAILED(hr)) {
            Report("RegisterClassObjects", hr);
            rc = 1;
            break;
        }
        // A killed server would stay registered with Wine's service until wineserver ends.
        WaitForSingleObject(quit, 10 * 60 * 1000);
        module.RevokeClassObjects();
        break;
    }
    module.Term();
    CoUninitialize();
    return rc;
}
