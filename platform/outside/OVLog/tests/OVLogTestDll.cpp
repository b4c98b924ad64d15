// A module that links the log library, as the program's DLLs do: the test loads it, logs
// through it on a thread of its own and unloads it while that thread still runs.
#include "OVLog.h"

#include <windows.h>

extern "C" __declspec(dllexport) int OVLogTestWrite(const char* folder)
{
    COVLog log;
    if (log.storage(folder, "DL", "TestDll", true) != 1)
        return 0;
    log(4, "second").Write("from the module %d", 1);
    log.Close();
    return 1;
}
