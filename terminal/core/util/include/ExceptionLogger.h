// Crash report writer: appends a plain-text report of an unhandled exception (code, faulting
// module, registers, symbolic call stack) to a daily report file.
#pragma once

#include <windows.h>

namespace ExceptionLogger
{
// Folder of the report files (created with its missing parents); default "c:\".
void SetFolder(const char* pszFolder);
// Text before the date in the file name; default empty.
void SetPrefix(const char* pszPrefix);
// Text after the date; default ".rpt".
void SetExtension(const char* pszExt);
// The file a report written now goes to: folder\prefix + "%Y%m%d" + extension.
void GetReportPath(char* pszPath, size_t nSize);

// Appends one report; always 1.
int WriteReport(const char* pszSource, EXCEPTION_POINTERS* pInfo);

// Process filter: reports as "ExceptionLogger", then passes on to the filter it replaced.
LONG WINAPI UnhandledFilter(EXCEPTION_POINTERS* pInfo);

// Reports structured exceptions raised on the calling thread as "Translator" even when the
// thread's own handlers catch them; the exception then goes on as before.
void InstallTranslator();
void TranslatorCallback(unsigned int nCode, EXCEPTION_POINTERS* pInfo);
} // namespace ExceptionLogger

// Installs UnhandledFilter for its lifetime (the program holds one with static lifetime).
class CExceptionLoggerInstaller
{
public:
    CExceptionLoggerInstaller();
    ~CExceptionLoggerInstaller();
    CExceptionLoggerInstaller(const CExceptionLoggerInstaller&) = delete;
    CExceptionLoggerInstaller& operator=(const CExceptionLoggerInstaller&) = delete;

private:
    bool m_bInstalled;
};
