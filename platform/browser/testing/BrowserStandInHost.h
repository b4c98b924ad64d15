#pragma once
// A test's web browser: the stand-in ovkbrowser.exe (beside the test program) registered under
// the system browser's class id for the test's life, its log in a file of this object. The
// registration it replaced is put back at the end.
#include <windows.h>
#include <string>
#include <vector>

class CBrowserStandInHost
{
public:
    CBrowserStandInHost();
    // Waits for a server still running, restores the previous registration, removes the log.
    ~CBrowserStandInHost();
    // The host of the whole test program: registered at the first call, put back when the
    // program ends. Its tests call Reset() before and after they use it.
    static CBrowserStandInHost& ForProgram();
    CBrowserStandInHost(const CBrowserStandInHost&) = delete;
    CBrowserStandInHost& operator=(const CBrowserStandInHost&) = delete;

    // The stand-in is registered and the log variable set.
    bool IsReady() const { return m_ready; }
    // The exit code of the stand-in's -RegServer, or -1: the program could not be started, or was
    // still running after a minute.
    int RegisterCode() const { return m_nRegisterCode; }
    const std::string& LogPath() const { return m_log; }
    // The log's lines (none when no server was started).
    std::vector<std::string> ReadLog() const;
    // Waits (dispatching this thread's messages) until the log ends with "End" and the server
    // process has gone; true when it did within timeoutMs.
    bool WaitForServerEnd(DWORD timeoutMs = 30000) const;
    // Clears the log between two uses.
    void ClearLog() const;
    // Waits for a server still running (as the destructor does), then clears the log; false when
    // the server did not end.
    bool Reset() const;

private:
    bool m_ready = false;
    int m_nRegisterCode = -1;
    bool m_hadServer = false;
    std::wstring m_previousServer;
    std::string m_log;
};
