// The add-in server's choice dialogs as a user sees them: "quote", "kdata" or "hist" opens that
// dialog with a symbol typed and fields chosen; it closes itself after the given seconds.
#include "BridgeRes.h"
#include "ExcelBridge.h"

#include <stdlib.h>
#include <string.h>

#include <thread>

// Returns 0 when the dialog was cancelled, 1 when the server did not start and 3 when a choice was
// confirmed.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const int argc = __argc;
    char** argv = __argv;
    const char* kind = argc > 1 ? argv[1] : "quote";
    const int seconds = argc > 2 ? atoi(argv[2]) : 20;
    if (!InitExcelAddInServer()) return 1;
    ExcelBridgeEndScript();
    const char* caption = strcmp(kind, "kdata") == 0 ? "K線資料" : strcmp(kind, "hist") == 0 ? "歷史資料" : "報價精靈";
    // The dialog call below blocks until the dialog ends, so a second thread plays the user. It
    // looks for the window by its caption every 10 ms, up to 1000 times, or about ten seconds.
    std::thread user([&] {
        HWND hDlg = NULL;
        for (int i = 0; i < 1000 && hDlg == NULL; i++) {
            hDlg = FindWindowA("#32770", caption);
            if (hDlg == NULL) Sleep(10);
        }
        if (hDlg == NULL) return;
        SetDlgItemTextA(hDlg, IDC_BRIDGE_SYMBOL, strcmp(kind, "quote") == 0 ? "2330.TW,2317.TW,TSE.TW" : "2330.TW");
        HWND hFields = GetDlgItem(hDlg, IDC_BRIDGE_FIELDS);
        // Each field is found by its item data, selected and moved with the Add button's command.
        // The move shortens the list, so the loop over the old count must stop there.
        for (int field : {48, 51, 8}) {
            const LRESULT n = SendMessageA(hFields, LB_GETCOUNT, 0, 0);
            for (LRESULT i = 0; i < n; i++)
                if ((int)SendMessageA(hFields, LB_GETITEMDATA, (WPARAM)i, 0) == field) {
                    SendMessageA(hFields, LB_SETCURSEL, (WPARAM)i, 0);
                    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_BRIDGE_ADD, BN_CLICKED), 0);
                    break;
                }
        }
        Sleep((DWORD)seconds * 1000);
        PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    const int result = strcmp(kind, "kdata") == 0 ? CallKDataHelper()
                       : strcmp(kind, "hist") == 0 ? CallHistDataHelper()
                                                   : CallQuoteWizard();
    // Waits out the full sleep even if the dialog was closed earlier by hand.
    user.join();
    FiniExcelAddInServer();
    return result == 0 ? 0 : 3;
}
