#pragma once
// OVLog: the modules' daily text logs.
//
//   OVLogInit(folder, 60, 7);                       // once per process, optional
//   static COVLog g_log;                            // one per module
//   g_log.storage("C:\\ov\\Log", "OV", "KNRTSP", true);
//   g_log(4).Write("Connect failed: %d\n", err);    // level, then a printf-style write
//   OVLogFini();                                    // nothing is written after it
//
// A line is written only when its level is at most the process level (7 unless OVLogInit
// says otherwise): 4 failure, 5 warning, 7 event or detail, 8 information. The environment
// variable OVLOG_LEVEL, when set, replaces the level OVLogInit is given.
// Files: <folder>\<group><yyyymmdd>.log, one per day shared by the group's modules (or
// <group>_<tag>.log when storage() is given bDaily false); daily files older than the keep
// period are deleted. The writers of one file (loggers and processes) take turns by a lock
// named after the file, so no line is written over another. Lines: "<tag> <hh:mm:ss> <level name> <message>", the message on one
// line (a line break inside it becomes a blank).
#include <windows.h>

#include <string>

int OVLogInit(const char* folder, int keepDays, int level);
void OVLogFini();
int OVLogGetLevel();

class COVLog
{
public:
    enum { MaxMessage = 16384 };

    COVLog();
    ~COVLog();
    COVLog(const COVLog&) = delete;
    COVLog& operator=(const COVLog&) = delete;

    // Binds the logger to its folder (created when missing), group and tag. 1 on success.
    int storage(const char* folder, const char* group, const char* tag, bool bDaily);

    // Level (and optional second text) of the next Write on the calling thread.
    COVLog& operator()(int level);
    COVLog& operator()(int level, const char* text);

    void Write(const char* format, ...)
#ifdef __GNUC__
        __attribute__((format(printf, 2, 3)))
#endif
        ;

    // Closes the open file; the next Write opens it again.
    void Close();

    // Path of the file that a write at the given local time goes to ("" when unbound).
    std::string FilePathFor(const SYSTEMTIME& st) const;

    // The name a line gives its level: "error" (4 and below), "warn" (5), "info" (6, 7),
    // "debug" (8 and above).
    static const char* LevelName(int level);

private:
    void WriteLine(int level, const std::string& text2, const char* message);
    bool OpenFor(const SYSTEMTIME& st);
    void PurgeOld(const SYSTEMTIME& st);
    std::string DailyPrefix() const;
    // Closes the file and its lock (under m_cs).
    void CloseFile();

    CRITICAL_SECTION m_cs;
    std::string m_folder;
    std::string m_group;
    std::string m_tag;
    bool m_daily;
    HANDLE m_file;
    HANDLE m_fileLock;  // the file's lock, shared by every writer of that file
    int m_fileDay;      // yyyymmdd of the open file
};

// Scope timer: on destruction writes "<name>\t\tTimeCost: <ms>\n" at level 8.
class CTimeCostLog
{
public:
    CTimeCostLog(COVLog& log, const char* name);
    ~CTimeCostLog();
    CTimeCostLog(const CTimeCostLog&) = delete;
    CTimeCostLog& operator=(const CTimeCostLog&) = delete;

private:
    COVLog& m_log;
    std::string m_name;
    DWORD m_start;
};
