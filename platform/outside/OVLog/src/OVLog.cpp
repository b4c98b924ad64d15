#include "OVLog.h"

#include <cstdlib>

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

namespace {

// Process-wide settings; plain integers so that loggers built before OVLogInit see them.
volatile LONG g_level = 7;
volatile LONG g_keepDays = 60;
volatile LONG g_finished = 0;

// Level and second text of the next write, per thread (a call reads log(level).Write(...)).
// Plain data only: a thread-local with a destructor would keep a DLL that links this library
// loaded until the thread that logged ends, and unload it inside that thread's exit.
struct PendingWrite
{
    const COVLog* owner;
    int level;
    char text2[256];    // longer second texts are cut
};
thread_local PendingWrite t_pending = {nullptr, 7, ""};

void CreateFolderTree(const std::string& folder)
{
    if (folder.empty())
        return;
    std::string path;
    for (size_t i = 0; i <= folder.size(); ++i) {
        if (i == folder.size() || folder[i] == '\\' || folder[i] == '/') {
            path = folder.substr(0, i);
            if (!path.empty() && path.back() != ':' && path != "\\" && path != "\\\\")
                CreateDirectoryA(path.c_str(), nullptr);
        }
    }
}

int DayKey(const SYSTEMTIME& st)
{
    return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

// Days since 1601 of a yyyymmdd key; -1 when the key is not a date.
long long DayIndex(int key)
{
    SYSTEMTIME st = {};
    st.wYear = (WORD)(key / 10000);
    st.wMonth = (WORD)(key / 100 % 100);
    st.wDay = (WORD)(key % 100);
    FILETIME ft;
    if (!SystemTimeToFileTime(&st, &ft))
        return -1;
    ULARGE_INTEGER u;
    u.LowPart = ft.dwLowDateTime;
    u.HighPart = ft.dwHighDateTime;
    return (long long)(u.QuadPart / (10000000ULL * 86400ULL));
}

// The name of the lock that every writer of one log file takes around its write: the loggers
// of a group append to one file through handles of their own, and an append is not one step
// (the end is read, then written at), so two writers could both write at the same end.
std::string FileLockName(const std::string& path)
{
    // One name for every spelling of the path: full, upper case, backslashes.
    char full[MAX_PATH * 2];
    DWORD n = GetFullPathNameA(path.c_str(), sizeof(full), full, nullptr);
    const std::string spelled = n > 0 && n < sizeof(full) ? std::string(full, n) : path;
    unsigned long long hash = 1469598103934665603ULL;
    for (char c : spelled) {
        unsigned char u = (unsigned char)c;
        if (u >= 'a' && u <= 'z')
            u = (unsigned char)(u - 'a' + 'A');
        else if (u == '/')
            u = '\\';
        hash = (hash ^ u) * 1099511628211ULL;
    }
    char name[48];
    snprintf(name, sizeof(name), "OVLog.%016llx", hash);
    return name;
}

std::string TrimFolder(const char* folder)
{
    std::string f = folder ? folder : "";
    while (f.size() > 1 && (f.back() == '\\' || f.back() == '/'))
        f.pop_back();
    return f;
}

} // namespace

int OVLogInit(const char* folder, int keepDays, int level)
{
    // The environment may ask a process for a finer (or coarser) level than its program does.
    char env[16];
    DWORD n = GetEnvironmentVariableA("OVLOG_LEVEL", env, sizeof(env));
    if (n > 0 && n < sizeof(env) && env[0] >= '0' && env[0] <= '9')
        level = atoi(env);
    InterlockedExchange(&g_keepDays, keepDays);
    InterlockedExchange(&g_level, level);
    InterlockedExchange(&g_finished, 0);
    CreateFolderTree(TrimFolder(folder));
    return 1;
}

void OVLogFini()
{
    InterlockedExchange(&g_finished, 1);
}

int OVLogGetLevel()
{
    return (int)g_level;
}

COVLog::COVLog()
    : m_daily(true), m_file(INVALID_HANDLE_VALUE), m_fileLock(nullptr), m_fileDay(0)
{
    InitializeCriticalSection(&m_cs);
}

COVLog::~COVLog()
{
    Close();
    DeleteCriticalSection(&m_cs);
}

int COVLog::storage(const char* folder, const char* group, const char* tag, bool bDaily)
{
    std::string f = TrimFolder(folder);
    if (f.empty() || !tag || !*tag)
        return 0;
    EnterCriticalSection(&m_cs);
    CloseFile();
    m_folder = f;
    m_group = group ? group : "";
    m_tag = tag;
    m_daily = bDaily;
    m_fileDay = 0;
    CreateFolderTree(m_folder);
    LeaveCriticalSection(&m_cs);
    return 1;
}

COVLog& COVLog::operator()(int level)
{
    t_pending.owner = this;
    t_pending.level = level;
    t_pending.text2[0] = 0;
    return *this;
}

COVLog& COVLog::operator()(int level, const char* text)
{
    t_pending.owner = this;
    t_pending.level = level;
    snprintf(t_pending.text2, sizeof(t_pending.text2), "%s", text ? text : "");
    return *this;
}

void COVLog::Write(const char* format, ...)
{
    int level = 7;
    std::string text2;
    if (t_pending.owner == this) {
        level = t_pending.level;
        text2 = t_pending.text2;
        t_pending.owner = nullptr;
    }
    if (g_finished || level > g_level || !format)
        return;

    char buf[MaxMessage];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);
    if (n < 0)
        return;
    buf[sizeof(buf) - 1] = 0;       // longer messages are cut
    WriteLine(level, text2, buf);
}

std::string COVLog::FilePathFor(const SYSTEMTIME& st) const
{
    if (m_folder.empty())
        return std::string();
    if (!m_daily)
        return m_folder + "\\" + (m_group.empty() ? m_tag : m_group + "_" + m_tag) + ".log";
    char day[16];
    snprintf(day, sizeof(day), "%08d", DayKey(st));
    return m_folder + "\\" + DailyPrefix() + day + ".log";
}

std::string COVLog::DailyPrefix() const
{
    // A logger without a group keeps a daily file of its own.
    return m_group.empty() ? m_tag : m_group;
}

const char* COVLog::LevelName(int level)
{
    if (level <= 4)
        return "error";
    if (level == 5)
        return "warn";
    if (level <= 7)
        return "info";
    return "debug";
}

bool COVLog::OpenFor(const SYSTEMTIME& st)
{
    int day = m_daily ? DayKey(st) : 1;
    if (m_file != INVALID_HANDLE_VALUE && m_fileDay == day)
        return true;
    CloseFile();
    std::string path = FilePathFor(st);
    if (path.empty())
        return false;
    m_fileLock = CreateMutexA(nullptr, FALSE, FileLockName(path).c_str());
    if (m_fileLock == nullptr)
        return false;
    m_file = CreateFileA(path.c_str(), FILE_APPEND_DATA,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_file == INVALID_HANDLE_VALUE) {
        CreateFolderTree(m_folder);
        m_file = CreateFileA(path.c_str(), FILE_APPEND_DATA,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (m_file == INVALID_HANDLE_VALUE) {
            CloseFile();
            return false;
        }
    }
    m_fileDay = day;
    if (m_daily)
        PurgeOld(st);
    return true;
}

void COVLog::PurgeOld(const SYSTEMTIME& st)
{
    int keep = (int)g_keepDays;
    if (keep <= 0)
        return;
    long long today = DayIndex(DayKey(st));
    if (today < 0)
        return;
    const std::string prefix = DailyPrefix();
    std::string pattern = m_folder + "\\" + prefix + "*.log";
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(pattern.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        const char* name = fd.cFileName;
        size_t len = strlen(name);
        // exactly <prefix><8 digits>.log
        if (len != prefix.size() + 12 || _strnicmp(name, prefix.c_str(), prefix.size()) != 0)
            continue;
        const char* digits = name + prefix.size();
        bool ok = _stricmp(digits + 8, ".log") == 0;
        int key = 0;
        for (int i = 0; ok && i < 8; ++i) {
            if (digits[i] < '0' || digits[i] > '9')
                ok = false;
            else
                key = key * 10 + (digits[i] - '0');
        }
        if (!ok)
            continue;
        long long day = DayIndex(key);
        if (day >= 0 && today - day > keep)
            DeleteFileA((m_folder + "\\" + name).c_str());
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

void COVLog::WriteLine(int level, const std::string& text2, const char* message)
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    char head[32];
    snprintf(head, sizeof(head), " %02d:%02d:%02d %s ", st.wHour, st.wMinute, st.wSecond, LevelName(level));
    std::string body;
    if (!text2.empty()) {
        body += text2;
        body += ' ';
    }
    body += message;
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r'))
        body.pop_back();
    // One line per message: the reader splits the file at line ends.
    for (char& c : body)
        if (c == '\n' || c == '\r')
            c = ' ';

    EnterCriticalSection(&m_cs);
    std::string line = m_tag + head + body + "\r\n";
    if (OpenFor(st)) {
        // An abandoned lock (a writer that died) is taken over like a free one.
        const DWORD wait = WaitForSingleObject(m_fileLock, INFINITE);
        if (wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED) {
            DWORD written = 0;
            WriteFile(m_file, line.data(), (DWORD)line.size(), &written, nullptr);
            ReleaseMutex(m_fileLock);
        }
    }
    LeaveCriticalSection(&m_cs);
}

void COVLog::Close()
{
    EnterCriticalSection(&m_cs);
    CloseFile();
    LeaveCriticalSection(&m_cs);
}

void COVLog::CloseFile()
{
    if (m_file != INVALID_HANDLE_VALUE) {
        CloseHandle(m_file);
        m_file = INVALID_HANDLE_VALUE;
    }
    if (m_fileLock != nullptr) {
        CloseHandle(m_fileLock);
        m_fileLock = nullptr;
    }
    m_fileDay = 0;
}
