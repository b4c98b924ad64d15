// A stand-in Simple MAPI library for the mail tests. Each call appends one line to
// %TEMP%\ovkfakemapi-<process id>.log: the entry point's name, then tab-separated name=value
// fields. The attachment is copied beside the log before the caller deletes it. Built twice:
// with OVK_FAKE_MAPI_NO_SEND it lacks MAPISendMail.
#include <windows.h>
#include <mapi.h>

#include <stdio.h>
#include <string>

namespace {

// Hex writes this as 5e55, which is the text a test looks for in the session fields of the calls
// that follow a logon.
const LHANDLE kSession = 0x5E55;
#ifndef OVK_FAKE_MAPI_NO_SEND
// It lives as long as the loaded library, so a fresh load in the same process counts from 1 again
// and reuses the earlier copy names.
int g_nSends = 0; // attachments copied so far
#endif

// GetTempPathA ends its result with a backslash, so the name follows directly. The process id
// keeps test programs that run at the same time out of each other's logs.
std::string LogBase()
{
    char temp[MAX_PATH] = "";
    GetTempPathA(sizeof(temp), temp);
    char name[64];
    sprintf(name, "ovkfakemapi-%lu", (unsigned long)GetCurrentProcessId());
    return std::string(temp) + name;
}

// Lower case without a prefix: 0 gives "0" and 0x5E55 gives "5e55". The widest 64-bit value takes
// 16 digits, which fit the buffer.
std::string Hex(ULONG_PTR v)
{
    char buf[32];
    sprintf(buf, "%llx", (unsigned long long)v);
    return buf;
}

// The quotes keep an empty string, logged as "", apart from a null pointer, logged as (null)
// without quotes.
std::string Text(LPCSTR psz)
{
    return psz == NULL ? "(null)" : std::string("\"") + psz + "\"";
}

// Opening and closing the file for each line puts the line on disk before the call returns, so the
// log can be read between calls. Binary mode ends a line with LF alone. If the file can't be
// opened the line is dropped and the entry point still gives its usual result.
void Log(const std::string& line)
{
    FILE* f = fopen((LogBase() + ".log").c_str(), "ab");
    if (f == NULL)
        return;
    fputs(line.c_str(), f);
    fputs("\n", f);
    fclose(f);
}

} // namespace

extern "C" {

__declspec(dllexport) ULONG WINAPI MAPILogon(ULONG_PTR ulUIParam, LPSTR lpszProfileName, LPSTR lpszPassword,
                                             FLAGS flFlags, ULONG ulReserved, LPLHANDLE lplhSession)
{
    // The line is built before the handle is stored below, so sessionIn is the value the caller
    // passed in.
    Log("MAPILogon\tui=" + Hex(ulUIParam) + "\tprofile=" + Text(lpszProfileName) + "\tpassword=" +
        Text(lpszPassword) + "\tflags=" + Hex(flFlags) + "\treserved=" + Hex(ulReserved) +
        "\tsessionIn=" + (lplhSession != NULL ? Hex(*lplhSession) : "(null)"));
    if (lplhSession != NULL)
        *lplhSession = kSession;
    return SUCCESS_SUCCESS;
}

// The handle is logged but not compared with kSession; judging it is left to the test that reads
// the log.
__declspec(dllexport) ULONG WINAPI MAPILogoff(LHANDLE lhSession, ULONG_PTR ulUIParam, FLAGS flFlags, ULONG ulReserved)
{
    Log("MAPILogoff\tsession=" + Hex(lhSession) + "\tui=" + Hex(ulUIParam) + "\tflags=" + Hex(flFlags) +
        "\treserved=" + Hex(ulReserved));
    return SUCCESS_SUCCESS;
}

#ifndef OVK_FAKE_MAPI_NO_SEND
__declspec(dllexport) ULONG WINAPI MAPISendMail(LHANDLE lhSession, ULONG_PTR ulUIParam, lpMapiMessage lpMessage,
                                                FLAGS flFlags, ULONG ulReserved)
{
    std::string line = "MAPISendMail\tsession=" + Hex(lhSession) + "\tui=" + Hex(ulUIParam) + "\tflags=" +
                       Hex(flFlags) + "\treserved=" + Hex(ulReserved);
    // A null message still leaves a line in the log, but it ends here because the fields below are
    // read through the pointer.
    if (lpMessage == NULL)
    {
        Log(line + "\tmessage=(null)");
        return MAPI_E_FAILURE;
    }
    const MapiMessage& m = *lpMessage;
    // Originator and recipients are logged as addresses, so 0 means a null pointer. Counts are
    // hexadecimal too: ten recipients would read as a.
    line += "\tmsgReserved=" + Hex(m.ulReserved) + "\tsubject=" + Text(m.lpszSubject) + "\tnote=" +
            Text(m.lpszNoteText) + "\ttype=" + Text(m.lpszMessageType) + "\tdate=" + Text(m.lpszDateReceived) +
            "\tconversation=" + Text(m.lpszConversationID) + "\tmsgFlags=" + Hex(m.flFlags) +
            "\toriginator=" + Hex((ULONG_PTR)m.lpOriginator) + "\trecipCount=" + Hex(m.nRecipCount) +
            "\trecips=" + Hex((ULONG_PTR)m.lpRecips) + "\tfileCount=" + Hex(m.nFileCount);
    // Only the first file is described and copied; fileCount above shows whether there were more.
    if (m.nFileCount >= 1 && m.lpFiles != NULL)
    {
        const MapiFileDesc& d = m.lpFiles[0];
        line += "\tfileReserved=" + Hex(d.ulReserved) + "\tfileFlags=" + Hex(d.flFlags) + "\tposition=" +
                Hex(d.nPosition) + "\tpath=" + Text(d.lpszPathName) + "\tname=" + Text(d.lpszFileName) +
                "\tfileType=" + Hex((ULONG_PTR)d.lpFileType);
        if (d.lpszPathName != NULL)
        {
            // The number goes up before the copy is tried, so the first name ends in -1.att and a
            // failed copy uses up a number as well.
            const std::string copy = LogBase() + "-" + std::to_string(++g_nSends) + ".att";
            // FALSE lets the copy replace a file left by an earlier run. A failed copy shows only
            // as (failed) in the log; the send still answers success.
            line += "\tcopy=" + std::string(CopyFileA(d.lpszPathName, copy.c_str(), FALSE) ? copy : "(failed)");
        }
    }
    Log(line);
    return SUCCESS_SUCCESS;
}
#endif

// Bound and kept, never called by the terminal.
__declspec(dllexport) ULONG WINAPI MAPISendDocuments(ULONG_PTR, LPSTR, LPSTR, LPSTR, ULONG)
{
    // The name alone is logged, here and in the entry points below, so an unexpected call shows up
    // as an extra line in the log.
    Log("MAPISendDocuments");
    return MAPI_E_FAILURE;
}
__declspec(dllexport) ULONG WINAPI MAPIFindNext(LHANDLE, ULONG_PTR, LPSTR, LPSTR, FLAGS, ULONG, LPSTR)
{
    Log("MAPIFindNext");
    return MAPI_E_FAILURE;
}
__declspec(dllexport) ULONG WINAPI MAPIReadMail(LHANDLE, ULONG_PTR, LPSTR, FLAGS, ULONG, lpMapiMessage*)
{
    Log("MAPIReadMail");
    return MAPI_E_FAILURE;
}
__declspec(dllexport) ULONG WINAPI MAPISaveMail(LHANDLE, ULONG_PTR, lpMapiMessage, FLAGS, ULONG, LPSTR)
{
    Log("MAPISaveMail");
    return MAPI_E_FAILURE;
}
__declspec(dllexport) ULONG WINAPI MAPIDeleteMail(LHANDLE, ULONG_PTR, LPSTR, FLAGS, ULONG)
{
    Log("MAPIDeleteMail");
    return MAPI_E_FAILURE;
}
// Answers success, unlike its neighbours. No entry point here hands out a buffer, so there is
// nothing to release.
__declspec(dllexport) ULONG WINAPI MAPIFreeBuffer(LPVOID)
{
    Log("MAPIFreeBuffer");
    return SUCCESS_SUCCESS;
}
__declspec(dllexport) ULONG WINAPI MAPIAddress(LHANDLE, ULONG_PTR, LPSTR, ULONG, LPSTR, ULONG, lpMapiRecipDesc, FLAGS,
                                               ULONG, LPULONG, lpMapiRecipDesc*)
{
    Log("MAPIAddress");
    return MAPI_E_FAILURE;
}
__declspec(dllexport) ULONG WINAPI MAPIDetails(LHANDLE, ULONG_PTR, lpMapiRecipDesc, FLAGS, ULONG)
{
    Log("MAPIDetails");
    return MAPI_E_FAILURE;
}
__declspec(dllexport) ULONG WINAPI MAPIResolveName(LHANDLE, ULONG_PTR, LPSTR, FLAGS, ULONG, lpMapiRecipDesc*)
{
    Log("MAPIResolveName");
    return MAPI_E_FAILURE;
}

} // extern "C"
