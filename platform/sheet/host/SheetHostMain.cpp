// sheethost.exe: the spreadsheet stand-in as a program. Loads the add-ins of the per-user add-in
// key, runs the script file given as the first argument, and stays open until its window is
// closed; with "exit" as the second argument it ends after the script (exit code 0 when the
// script passed).
#include "SheetHost.h"

#include <fstream>
#include <sstream>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    OleInitialize(nullptr);
    int rc = 0;
    {
        CSheetHost host;
        host.CreateWindowShown(0, 0, 900, 520);
        host.LoadAddins();
        if (__argc > 1) {
            std::ifstream in(__argv[1], std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            std::string error;
            if (!host.RunScript(text.str(), &error)) rc = 1;
        }
        if (__argc > 2 && strcmp(__argv[2], "exit") == 0) {
            host.UnloadAddins();
        } else {
            MSG msg;
            while (host.Window() != nullptr && GetMessageA(&msg, nullptr, 0, 0) > 0) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            host.UnloadAddins();
        }
    }
    OleUninitialize();
    return rc;
}
