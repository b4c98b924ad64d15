/*
 * Runs a Python script as a Linux process and deals with it only through small files in a folder
 * made for that run. Start makes the folder under /tmp, launches the script and polls for the file
 * "port"; Stop writes "stop", polls for "exited" and deletes the folder. m_running, set once the
 * launch succeeds, decides whether Stop has anything to do. Start calls Stop both before a new
 * launch and after a failed wait, so one object holds at most one control folder at a time.
 */
#include "PeerProcess.h"

#include <ntsecapi.h>

#include <cstdio>
#include <cstdlib>

#ifndef OVK_SOURCE_DIR
#error OVK_SOURCE_DIR must name the source folder of the project
#endif

namespace
{
// Gives each folder name made in this process its own suffix; it is raised with an interlocked
// call, so threads starting peers together get different numbers.
LONG g_counter = 0;

// True means the file could be opened, even if it is empty. Start therefore also tests the text of
// "port", while for "exited" existence is enough.
bool ReadWholeFile(const std::string& path, std::string& text)
{
    text.clear();
    // Full sharing lets the peer write, rename or delete the file while it is open here.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &got, NULL) && got > 0)
        text.append(buffer, got);
    CloseHandle(file);
    return true;
}

// Deletes plain files one level deep. RemoveDirectoryA takes only an empty folder, so a subfolder
// would keep the whole folder in place.
void RemoveFolder(const std::string& folder)
{
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE)
    {
        do
        {
            std::string name = data.cFileName;
            if (name != "." && name != ".." && !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileA((folder + "\\" + name).c_str());
        } while (FindNextFileA(find, &data));
        // The search handle is closed first, since an open one can keep the folder from going
        // away.
        FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
}
}

CPeerProcess::CPeerProcess() : m_port(0), m_running(false) {}

CPeerProcess::~CPeerProcess()
{
    Stop();
}

std::string CPeerProcess::UnixToWindows(const std::string& unixPath)
{
    // Wine's drive Z: stands for the Linux root: "/tmp/a" becomes "Z:\tmp\a".
    std::string out = "Z:" + unixPath;
    for (char& c : out)
        if (c == '/')
            c = '\\';
    return out;
}

std::string CPeerProcess::ControlDirWindows() const
{
    return UnixToWindows(m_dirUnix);
}

std::string CPeerProcess::HostPort() const
{
    return "127.0.0.1:" + std::to_string(m_port);
}

bool CPeerProcess::ReadControlFile(const char* name, std::string& text) const
{
    return ReadWholeFile(ControlDirWindows() + "\\" + name, text);
}

// The text goes to a ".tmp" file that is then renamed, so a reader polling for the name finds the
// whole text or no file.
bool CPeerProcess::WriteControlFile(const char* name, const std::string& text) const
{
    std::string path = ControlDirWindows() + "\\" + name;
    std::string temp = path + ".tmp";
    HANDLE file = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    BOOL ok = WriteFile(file, text.data(), DWORD(text.size()), &written, NULL) && written == text.size();
    CloseHandle(file);
    // The rename must follow CloseHandle, because the file was opened without sharing.
    return ok && MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

bool CPeerProcess::Start(const char* script, const std::vector<std::string>& args, DWORD waitMs, int idleTimeout)
{
    Stop();
    m_startError.clear();
    // A fresh control folder. Its name is random: programs in other Wine prefixes have the same
    // process ids and counters, and a peer left by one of them still writes into a folder of its
    // name.
    bool made = false;
    for (int attempt = 0; attempt < 20 && !made; attempt++)
    {
        unsigned int a = 0, b = 0;
        if (!RtlGenRandom(&a, sizeof(a)) || !RtlGenRandom(&b, sizeof(b)))
            break;
        char name[128];
        snprintf(name, sizeof(name), "/tmp/ovkpeer-%lu-%08x%08x-%ld", GetCurrentProcessId(), a, b,
                 InterlockedIncrement(&g_counter));
        m_dirUnix = name;
        // Creation fails on a name that exists, so success means the folder is new; otherwise the
        // next round draws another name.
        made = CreateDirectoryA(ControlDirWindows().c_str(), NULL) != FALSE;
    }
    if (!made)
    {
        m_startError = "no control folder could be made (" + ControlDirWindows() + ", error " +
                       std::to_string(GetLastError()) + ")";
        return false;
    }

    std::string command = "start.exe /unix /usr/bin/python3 " + std::string(OVK_SOURCE_DIR) + "/" + script +
                          " --control-dir " + m_dirUnix + " --idle-timeout " + std::to_string(idleTimeout);
    // An argument with a blank is quoted, so the peer sees it as one.
    for (const std::string& arg : args)
        command += arg.find_first_of(" \t") == std::string::npos ? " " + arg : " \"" + arg + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION pi = {};
    // CreateProcessA takes a non-const command line, hence the zero-terminated copy.
    std::vector<char> line(command.begin(), command.end());
    line.push_back(0);
    if (!CreateProcessA(NULL, line.data(), NULL, NULL, FALSE, CREATE_NO_WINDOW, NULL, NULL, &si, &pi))
    {
        m_startError = "start.exe did not start (error " + std::to_string(GetLastError()) + ")";
        // Stop would return at once here, as m_running is still false.
        RemoveFolder(ControlDirWindows());
        return false;
    }
    // Closing the handles ends nothing; they belong to start.exe, and the peer is followed through
    // its files.
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // Set before the wait, so that the Stop after a failed wait does its work.
    m_running = true;

    // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 gives 32 ms.
    DWORD start = GetTickCount();
    std::string text;
    while (GetTickCount() - start < waitMs)
    {
        if (ReadControlFile("port", text) && !text.empty())
        {
            m_port = atoi(text.c_str());
            if (m_port > 0 && m_port < 65536)
                return true;
        }
        // A peer that ended before it listened (a missing tool, a bad argument) is not waited for.
        if (ReadControlFile("exited", text))
        {
            m_startError = std::string(script) + " ended before it wrote its port";
            break;
        }
        Sleep(20);
    }
    if (m_startError.empty())
        m_startError = std::string(script) + " wrote no port within " + std::to_string(waitMs) + " ms";
    // Also sets m_port back to 0, in case the file held a number out of range.
    Stop();
    return false;
}

// True when no peer was running or "exited" appeared in time; false when "stop" could not be
// written or the wait ran out.
bool CPeerProcess::Stop(DWORD waitMs)
{
    if (!m_running)
        return true;
    m_running = false;
    bool exited = false;
    if (WriteControlFile("stop", "stop"))
    {
        DWORD start = GetTickCount();
        std::string text;
        while (GetTickCount() - start < waitMs)
        {
            if (ReadControlFile("exited", text))
            {
                exited = true;
                break;
            }
            Sleep(20);
        }
    }
    // Done even without an "exited" file, so control files can't be read after Stop.
    RemoveFolder(ControlDirWindows());
    m_port = 0;
    return exited;
}
