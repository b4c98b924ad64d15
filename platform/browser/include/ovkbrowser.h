#pragma once
// The web browser stand-in: a local COM server (ovkbrowser.exe) that answers the system web
// browser's class id with an IWebBrowser2 object and writes each call it receives to a log.
// Test programs register it in their own Wine prefix; the product never does.
//
// The log is the file named by the environment variable below (inherited from the client that
// starts the server); without it nothing is written. One line a call, UTF-8:
//     Start <process id>
//     put_Visible true
//     Navigate <url> flags=<v> target=<v> postdata=<v> headers=<v>
//     Advise <cookie>                       an event sink connected (DWebBrowserEvents2)
//     Event <dispid> <name> sinks=<n>       an event told to the connected sinks (after Navigate2:
//                                           250 BeforeNavigate2, 102, 108, 252 NavigateComplete2,
//                                           113, 108, 102, 259 DocumentComplete, 108)
//     LoadFailed <reason>                   the page could not be fetched: the error page shows
//     Unadvise <cookie>
//     Release
//     End
// An absent argument is "-", bytes of a byte array show as "bytes:<text>", and control
// characters, backslashes and bytes above 0x7F of a byte array are escaped (\r, \n, \t, \\, \xNN).
#include <windows.h>

#define OVK_BROWSER_LOG_VARIABLE "OVK_BROWSER_LOG"
// The same log of the embedded form (a browser inside an HTML control of the process) goes to the
// file this variable names, so that a program's own controls never mix into its server's log.
// Embedded, the log also shows LoadFailed <reason>, Cancelled, ExecWB <command> <option>
// [in=<v> | header=<v> footer=<v>], QueryStatusWB <command>, FireEvent <name> (<arg>, ...), and the
// events 102 StatusTextChange, 108 ProgressChange and 113 TitleChange (the server's log too).
#define OVK_BROWSER_EMBEDDED_LOG_VARIABLE "OVK_BROWSER_EMBEDDED_LOG"
#define OVK_BROWSER_EXE_NAME "ovkbrowser.exe"
// The system web browser's class id (InternetExplorer.Application).
#define OVK_BROWSER_CLSID_TEXT "0002DF01-0000-0000-C000-000000000046"
#define OVK_BROWSER_SCRIPT_ID 101
