// Pieces shared by the COM servers hosted in a program: the class objects on a thread of
// their own and the registration switches of the command line.
#pragma once

#include "ComModule.h"

// The module's class objects live in the multithreaded apartment on a thread of their own,
// registered there and revoked at Stop: calls from other processes never wait for the
// host's window thread.
class CComClassObjectThread
{
public:
    CComClassObjectThread() = default;
    CComClassObjectThread(const CComClassObjectThread&) = delete;
    CComClassObjectThread& operator=(const CComClassObjectThread&) = delete;
    // No join here: a module unloading must not wait for a thread. Stop before that.
    ~CComClassObjectThread() = default;

    // S_OK once the class objects are registered (or already were); the failure otherwise.
    HRESULT Start();
    // Revokes the class objects and joins the thread.
    void Stop();
    bool IsRunning() const { return m_thread != nullptr; }

private:
    static unsigned __stdcall Run(void* self);
    void CloseEvents();

    HANDLE m_thread = nullptr;
    HANDLE m_stop = nullptr;
    HANDLE m_ready = nullptr;
    HRESULT m_result = E_FAIL;
};

// What a host's command line asked for. RegServer/UnregServer write or remove the
// registration and end the program (run = 0); every other start writes it again.
struct ComServerStart
{
    int run;
    int embedded;
    const char* failure; // "RegServer", "UnregServer" or "Register" when that step failed
};
ComServerStart ComRunServerCommandLine(CComModule& module, const char* commandLine, UINT scriptId);

// A class identifier given with or without braces; an empty or bad one is refused.
HRESULT ComClassIdFromText(const char* text, CLSID* id);

// The replacements of a hosted server's registration script: EXEMODULE (the host program),
// APPCLASSID (the class identifier without braces) and APPPROGID.
HRESULT ComSetHostReplacements(CComModule& module, HINSTANCE host, REFCLSID clsid, const char* progID);
