// tsNorvane.dll: the broker gateway plug-in. Its one export hands out the plug-in object.
#include <windows.h>

#include "ITSPlugin.h"
#include "TSCoreParsers.h"
#include "TSFuturesParsers.h"
#include "TSHongKongParsers.h"
#include "TSPlugin.h"
#include "TSSecuritiesParsers.h"

namespace
{
CTSPlugin g_plugin;
}

extern "C" int __cdecl GetTSObject(ITSPlugin** object)
{
    if (object == nullptr)
        return 0;
    *object = &g_plugin;
    return 1;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        // The page parsers, before any request can reach the dispatcher.
        TSRegisterCoreParsers();
        TSRegisterSecuritiesParsers();
        TSRegisterFuturesParsers();
        TSRegisterHongKongParsers();
    }
    return TRUE;
}
