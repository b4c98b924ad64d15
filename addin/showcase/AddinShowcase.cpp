// The spreadsheet stand-in with the add-in loaded and its bar shown: a quote row per symbol and
// a K-line block, live from the market-data object served in this program against the feed
// test peer, which trades for a while. Arguments: seconds to stay (default 30), and a bitmap
// file for the window's picture at the end. What it registers
// in the prefix is removed at the end.
#include "ExcelBridge.h"
#include "FeedPeer.h"
#include "KNObjApi.h"
#include "ObjectInProcess.h"
#include "SheetHost.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace
{
const char kKnClsid[] = "6A1C3F0E-5B2D-4E7A-9C18-2F4D6B8A0E31";
const char kAddinKey[] = "Software\\Microsoft\\Office\\Excel\\Addins\\ZMAddin.AddinTLR";

// A line of the run's log (zmaddin_showcase.log beside the program).
void Note(const char* format, ...)
{
    static FILE* f = fopen("zmaddin_showcase.log", "w");
    if (f == nullptr) return;
    va_list args;
    va_start(args, format);
    vfprintf(f, format, args);
    va_end(args);
    fputc('\n', f);
    fflush(f);
}

void Pump(DWORD ms)
{
    const DWORD end = GetTickCount() + ms;
    while ((LONG)(end - GetTickCount()) > 0) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// The host's window as it paints, into a 24-bit bitmap file.
bool SaveBitmap(CSheetHost& host, const char* path, int width, int height)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, dib);
    RECT rc = {0, 0, width, height};
    host.Paint(dc, rc);
    GdiFlush();
    const DWORD stride = ((DWORD)width * 3 + 3) & ~3u;
    BITMAPFILEHEADER fh = {};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof(fh) + sizeof(BITMAPINFOHEADER);
    fh.bfSize = fh.bfOffBits + stride * (DWORD)height;
    FILE* f = fopen(path, "wb");
    bool ok = f != nullptr;
    if (f) {
        fwrite(&fh, sizeof(fh), 1, f);
        fwrite(&bi.bmiHeader, sizeof(BITMAPINFOHEADER), 1, f);
        fwrite(bits, stride, (size_t)height, f);
        fclose(f);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(dib);
    ReleaseDC(nullptr, screen);
    return ok;
}

std::string Caption(UINT id)
{
    HMODULE addin = GetModuleHandleA("ZMAddinTLR.dll");
    char buf[256];
    int n = LoadStringA(addin, id, buf, sizeof(buf));
    return std::string(buf, n > 0 ? (size_t)n : 0);
}
} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const int seconds = __argc > 1 ? atoi(__argv[1]) : 30;
    // The program's folder is the working folder, as the tests' (the data of the served object).
    char folder[MAX_PATH];
    GetModuleFileNameA(nullptr, folder, MAX_PATH);
    *strrchr(folder, '\\') = '\0';
    SetCurrentDirectoryA(folder);
    OleInitialize(nullptr);
    HMODULE module = LoadLibraryA("ZMAddinTLR.dll");
    typedef HRESULT(WINAPI * RegFn)();
    RegFn reg = module ? (RegFn)(void*)GetProcAddress(module, "DllRegisterServer") : nullptr;
    RegFn unreg = module ? (RegFn)(void*)GetProcAddress(module, "DllUnregisterServer") : nullptr;
    if (reg == nullptr || FAILED(reg())) return 1;
    // The market-data object's proxy/stub, as the installation registers it: the add-in reaches
    // the object from the client library's own thread.
    HMODULE ps = LoadLibraryA("KNObjPS.dll");
    RegFn psReg = ps ? (RegFn)(void*)GetProcAddress(ps, "DllRegisterServer") : nullptr;
    if (psReg == nullptr || FAILED(psReg())) return 1;
    Note("registered");
    DWORD shown = 1;
    RegSetKeyValueA(HKEY_CURRENT_USER, kAddinKey, "ToolBar", REG_DWORD, &shown, sizeof(shown));
    if (!StartObjectInProcess(kKnClsid, "KNObj.ApplicationTLR")) return 2;
    CFeedPeer peer;
    const char cookie[] = "user01:0001:SESS42:9";
    if (!peer.Start({"--cookie", cookie})) return 3;
    KNSetAuth(cookie, "1,2,5", "CNA,CN", "DIRUVO");
    KNRTConnect("127.0.0.1", peer.HttpHost().c_str(), peer.PushPort(), 0);
    Note("feed logged in: %d", (int)peer.WaitForState("logged_in", "1", 8000));
    {
        CSheetHost host;
        host.CreateWindowShown(0, 0, 1100, 560);
        host.LoadAddins();
        ExcelBridgeSetScript("quote 2330.TW,2317.TW,1101.TW 48,51,52,8,9,78\nkdata 2330.TW 8 3\n"
                             "display 2330.TW 台積電");
        host.SetActiveCell(2, 2);
        host.Click(Caption(101));
        Note("after quote click: %d cells, bridge %d", host.CellCount(), (int)ExcelBridgeIsInit());
        host.SetActiveCell(8, 2);
        host.Click(Caption(103));
        host.SetActiveCell(1, 1);
        for (const char* code : {"2330", "2317", "1101"}) {
            peer.PushMessage("quote", std::string("symbol=") + code + "&exch=1");
            peer.PushMessage("symbol", std::string("msg=03&exch=1&stype=1&symbol=") + code +
                                           "&readable=1&body=" + CFeedPeer::Escape("0|6^108500|7^109000"));
        }
        const long base[] = {109000, 20400, 3330};
        const char* codes[] = {"2330", "2317", "1101"};
        for (int s = 0; s < seconds; s++) {
            for (int k = 0; k < 3; k++) {
                char query[160];
                const long price = base[k] + (base[k] / 200) * ((s * 7 + k * 3) % 5 - 2);
                snprintf(query, sizeof(query), "symbol=%s&exch=1&time=0930%02d&price=%ld&volume=%d&inout=%d",
                         codes[k], s % 60, price, 1 + (s + k) % 9, 1 + (s + k) % 2);
                peer.PushMessage("trade", query);
            }
            Pump(1000);
            if (host.Window() == nullptr) break;
        }
        // With a second argument, the window's picture at the end of the run goes to that file.
        if (__argc > 2) Note("picture saved: %d", (int)SaveBitmap(host, __argv[2], 1100, 560));
        host.UnloadAddins();
        // What the host saw, for the log of a run.
        for (const std::string& line : host.Calls())
            if (line.compare(0, 5, "click") == 0 || line.compare(0, 4, "link") == 0 || line.compare(0, 4, "load") == 0)
                printf("%s\n", line.c_str());
        printf("%s", (LPCSTR)ExcelBridgeCallLog());
    }
    ExcelBridgeSetScript(nullptr);
    KNRTDisconnect();
    StopObjectInProcess();
    unreg();
    RegDeleteTreeA(HKEY_CURRENT_USER, kAddinKey);
    RegDeleteTreeA(HKEY_CLASSES_ROOT, "KNObj.ApplicationTLR");
    OleUninitialize();
    return 0;
}
