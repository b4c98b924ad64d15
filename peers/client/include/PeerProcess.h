#pragma once
// Starts a Python test peer of the project (a Linux process, through Wine's start.exe /unix),
// reads back the port it chose, and stops it. The peer gets a control folder: it writes its
// port to "port" there and ends when a file "stop" appears (or after its idle time-out).
#include <windows.h>

#include <map>
#include <string>
#include <vector>

class CPeerProcess
{
public:
    CPeerProcess();
    ~CPeerProcess();                       // stops the peer
    CPeerProcess(const CPeerProcess&) = delete;
    CPeerProcess& operator=(const CPeerProcess&) = delete;

    // script: path under the project's source folder, e.g. "peers/login/login_peer.py".
    // The peer is run as: python3 <script> --control-dir <dir> --idle-timeout <s> <args...>
    bool Start(const char* script, const std::vector<std::string>& args, DWORD waitMs = 120000,
               int idleTimeout = 120);
    // Writes "stop" and waits up to waitMs for the peer's "exited" file.
    bool Stop(DWORD waitMs = 5000);

    // Why the last Start failed; empty after a good one.
    const std::string& StartError() const { return m_startError; }
    int Port() const { return m_port; }
    std::string HostPort() const;          // "127.0.0.1:<port>"
    const std::string& ControlDirUnix() const { return m_dirUnix; }
    std::string ControlDirWindows() const; // "Z:\..."
    // Reads a file of the control folder; false when missing.
    bool ReadControlFile(const char* name, std::string& text) const;
    bool WriteControlFile(const char* name, const std::string& text) const;

    static std::string UnixToWindows(const std::string& unixPath);

private:
    std::string m_dirUnix;
    std::string m_startError;
    int m_port;
    bool m_running;
};
