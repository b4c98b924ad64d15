/*
 * Stand-alone helpers: Base64 and MD5, time stamps and versions, files and folders, local
 * addresses, child-process output, process look-up and small text jobs. Ping and TraceRoute check
 * the host, build a command line and hand it to RunAndCapture, which reads the child's output
 * until the pipe closes; a CCaptureCancel shared with another thread can end that child early.
 * FindProcessIds asks the performance data first and takes a process snapshot only when that
 * search fails. Text is handled as ANSI bytes, so IsValidFileName and EscapeMenuAmpersands step
 * over double-byte pairs themselves.
 */
#include "Utility.h"

#include "ListSplitter.h"

#include <exdisp.h>
#include <iphlpapi.h>
#include <wincrypt.h>
#include <winperf.h>
#include <tlhelp32.h>

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the 6-bit value of a Base64 character, or -1 for another one, "=" included. Zero is tested
// first because strchr would find the table's own terminator and give 64.
int Base64Value(char c)
{
    const char* p = c != 0 ? strchr(kBase64, c) : NULL;
    return p != NULL ? (int)(p - kBase64) : -1;
}

// Largest output RunAndCapture keeps (the rest is read and dropped).
const DWORD kMaxCapture = 16 * 1024 * 1024;
// Largest performance-data buffer FindProcessIds asks for.
const DWORD kMaxPerfData = 64 * 1024 * 1024;

} // namespace

// Three bytes become four characters of six bits each; a short last group is filled with zero bits
// and marked with "=". The two bytes 4D 61 give v = 0x4D6100, which is written as "TWE=".
CString Base64EncodeBytes(const BYTE* p, size_t n)
{
    CString strOut;
    if (p == NULL)
        return strOut;
    for (size_t i = 0; i < n; i += 3)
    {
        unsigned v = (unsigned)p[i] << 16;
        if (i + 1 < n)
            v |= (unsigned)p[i + 1] << 8;
        if (i + 2 < n)
            v |= p[i + 2];
        strOut += kBase64[(v >> 18) & 63];
        strOut += kBase64[(v >> 12) & 63];
        strOut += i + 1 < n ? kBase64[(v >> 6) & 63] : '=';
        strOut += i + 2 < n ? kBase64[v & 63] : '=';
    }
    return strOut;
}

CString Base64Encode(LPCTSTR pszText)
{
    if (pszText == NULL)
        return CString();
    return Base64EncodeBytes((const BYTE*)pszText, strlen(pszText));
}

// A null text or a length that is not a multiple of four gives an empty result. A group with a
// character outside the alphabet is dropped whole, and decoding goes on with the next group.
std::string Base64DecodeBytes(LPCTSTR pszText)
{
    std::string bytes;
    if (pszText == NULL)
        return bytes;
    size_t n = strlen(pszText);
    if (n % 4 != 0)
        return bytes;
    for (size_t i = 0; i < n; i += 4)
    {
        unsigned v = 0;
        int nPad = 0;
        bool ok = true;
        for (int k = 0; k < 4 && ok; ++k)
        {
            char c = pszText[i + k];
            int d = Base64Value(c);
            if (d < 0)
            {
                // Padding is accepted only in the last two places of a group. "TWE=" has nPad 1,
                // so it yields two bytes, 4D and 61.
                if (c == '=' && k >= 2)
                {
                    d = 0;
                    nPad++;
                }
                else
                    ok = false;
            }
            v = (v << 6) | (unsigned)(d < 0 ? 0 : d);
        }
        if (!ok)
            continue;
        bytes += (char)((v >> 16) & 0xFF);
        if (nPad < 2)
            bytes += (char)((v >> 8) & 0xFF);
        if (nPad < 1)
            bytes += (char)(v & 0xFF);
    }
    return bytes;
}

CString Base64Decode(LPCTSTR pszText)
{
    return CString(Base64DecodeBytes(pszText).c_str()); // up to the first zero byte
}

// A buffer shorter than 16 bytes gets the first nSize bytes of the digest; in a longer one the
// bytes after the sixteenth stay as they were. pOut is written only on success.
BOOL Md5Digest(LPCTSTR pszText, BYTE* pOut, int nSize)
{
    if (pszText == NULL || pOut == NULL || nSize < 0)
        return FALSE;
    HCRYPTPROV hProv = 0;
    // CRYPT_VERIFYCONTEXT opens the provider without a stored key container; hashing needs no
    // keys, so the call does not depend on the user having one.
    if (!::CryptAcquireContextA(&hProv, NULL, MS_DEF_PROV_A, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT))
        return FALSE;
    BOOL bResult = FALSE;
    HCRYPTHASH hHash = 0;
    if (::CryptCreateHash(hProv, CALG_MD5, 0, 0, &hHash))
    {
        BYTE digest[16];
        DWORD cb = sizeof(digest);
        if (::CryptHashData(hHash, (const BYTE*)pszText, (DWORD)strlen(pszText), 0) &&
            ::CryptGetHashParam(hHash, HP_HASHVAL, digest, &cb, 0) && cb == sizeof(digest))
        {
            memcpy(pOut, digest, nSize < 16 ? (size_t)nSize : 16);
            bResult = TRUE;
        }
        ::CryptDestroyHash(hHash);
    }
    ::CryptReleaseContext(hProv, 0);
    return bResult;
}

// Takes exactly 14 digits, year to second, as local time, and sets t only on success.
// "20240229083000" gives tm_year 124, tm_mon 1, day 29 and 08:30:00.
BOOL ParseTimeStamp(LPCTSTR pszText, time_t& t)
{
    if (pszText == NULL || strlen(pszText) != 14)
        return FALSE;
    for (int i = 0; i < 14; ++i)
        if (!isdigit((unsigned char)pszText[i]))
            return FALSE;
    auto field = [pszText](int pos, int len) {
        int v = 0;
        for (int i = 0; i < len; ++i)
            v = v * 10 + (pszText[pos + i] - '0');
        return v;
    };
    struct tm tmv = {};
    tmv.tm_year = field(0, 4) - 1900;
    tmv.tm_mon = field(4, 2) - 1;
    tmv.tm_mday = field(6, 2);
    tmv.tm_hour = field(8, 2);
    tmv.tm_min = field(10, 2);
    tmv.tm_sec = field(12, 2);
    // With -1, mktime itself works out whether daylight saving time applies.
    tmv.tm_isdst = -1;
    // Out-of-range fields are refused rather than rolled over.
    if (tmv.tm_mon < 0 || tmv.tm_mon > 11 || tmv.tm_mday < 1 || tmv.tm_mday > 31 || tmv.tm_hour > 23 ||
        tmv.tm_min > 59 || tmv.tm_sec > 59)
        return FALSE;
    // mktime rolls a day that the month lacks into the next month. 30 February passes the range
    // test above but comes back as 1 or 2 March, so a changed day means the date does not exist.
    int nDay = tmv.tm_mday;
    time_t v = mktime(&tmv);
    if (v == (time_t)-1 || tmv.tm_mday != nDay)
        return FALSE;
    t = v;
    return TRUE;
}

// TRUE only when pszVersion is strictly newer; equal versions give FALSE. The first differing
// component decides: "1.10" is newer than "1.9" because 10 and 9 are compared as numbers. A
// missing component counts as 0, so "1.0" and "1" are equal.
BOOL IsVersionNewer(LPCTSTR pszVersion, LPCTSTR pszThan)
{
    // Components in order, empty ones too; a missing component is empty.
    CStringArray arrA, arrB;
    const UINT nFlags = SPLIT_KEEP_EMPTY | SPLIT_KEEP_LAST_EMPTY;
    SplitList(pszVersion != NULL ? pszVersion : "", '.', arrA, nFlags);
    SplitList(pszThan != NULL ? pszThan : "", '.', arrB, nFlags);
    for (INT_PTR i = 0; i < arrA.GetSize() || i < arrB.GetSize(); ++i)
    {
        // One component: its number, then any non-digit rest.
        const char* a = i < arrA.GetSize() ? (LPCTSTR)arrA[i] : "";
        const char* b = i < arrB.GetSize() ? (LPCTSTR)arrB[i] : "";
        unsigned long long na = 0, nb = 0;
        // The value stops growing once it reaches 100000000000, so a long run of digits cannot
        // overflow. The pointer still passes all the digits, which leaves it at the non-digit
        // rest.
        for (; isdigit((unsigned char)*a); ++a)
            na = na < 100000000000ULL ? na * 10 + (unsigned)(*a - '0') : na;
        for (; isdigit((unsigned char)*b); ++b)
            nb = nb < 100000000000ULL ? nb * 10 + (unsigned)(*b - '0') : nb;
        if (na != nb)
            return na > nb;
        // With equal numbers the rest decides in byte order: "2b" is newer than "2a", and "2a" is
        // newer than "2".
        const int nRest = strcmp(a, b);
        if (nRest != 0)
            return nRest > 0;
    }
    return FALSE;
}

// Compares local calendar days, not a span of 24 hours: two times a minute apart on either side of
// midnight are different days. The error value -1 matches nothing, not even itself.
BOOL IsSameDay(time_t t1, time_t t2)
{
    if (t1 == (time_t)-1 || t2 == (time_t)-1)
        return FALSE;
    struct tm a, b;
    if (localtime_s(&a, &t1) != 0 || localtime_s(&b, &t2) != 0)
        return FALSE;
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

BOOL AppendTimestampedLine(CEdit* pEdit, LPCTSTR pszText)
{
    if (pEdit == NULL || !::IsWindow(pEdit->GetSafeHwnd()))
        return FALSE;
    time_t now = time(NULL);
    struct tm tmv;
    char clock[16] = "";
    // If the local time cannot be had, clock stays empty and the line is still added without it.
    if (localtime_s(&tmv, &now) == 0)
        strftime(clock, sizeof(clock), "%H:%M:%S", &tmv);
    CString strLine;
    strLine.Format("%s %s\r\n", clock, pszText != NULL ? pszText : "");
    // An empty selection at the end of the text makes ReplaceSel append instead of replacing what
    // the user has selected.
    int nEnd = pEdit->GetWindowTextLength();
    pEdit->SetSel(nEnd, nEnd);
    pEdit->SendMessage(EM_SCROLLCARET);
    pEdit->ReplaceSel(strLine);
    return TRUE;
}

// FALSE also covers a null or missing path, so it does not mean that the path is a file; IsFile
// has to be asked for that.
BOOL IsDirectory(LPCTSTR pszPath)
{
    DWORD attr = pszPath != NULL ? ::GetFileAttributesA(pszPath) : INVALID_FILE_ATTRIBUTES;
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

BOOL IsFile(LPCTSTR pszPath)
{
    DWORD attr = pszPath != NULL ? ::GetFileAttributesA(pszPath) : INVALID_FILE_ATTRIBUTES;
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

CString InProgramFolder(LPCTSTR pszPath)
{
    CString strPath = pszPath != NULL ? pszPath : "";
    bool bHasDrive = strPath.GetLength() >= 2 && strPath[1] == ':';
    bool bUnc = strPath.GetLength() >= 2 && strPath[0] == '\\' && strPath[1] == '\\';
    if (strPath.IsEmpty() || bHasDrive || bUnc)
        return strPath;
    return GetModuleFolder() + (strPath[0] == '\\' ? "" : "\\") + strPath;
}

BOOL CanOpenExclusive(LPCTSTR pszPath)
{
    if (pszPath == NULL || *pszPath == 0)
        return FALSE;
    CString strPath = InProgramFolder(pszPath);
    // Share mode 0 makes the open fail while another handle holds the file open for reading or
    // writing. OPEN_EXISTING keeps the test from creating a file. FALSE can also mean that the
    // file is missing or access is denied, and TRUE holds only for the moment of the call.
    HANDLE h = ::CreateFileA(strPath, GENERIC_EXECUTE, 0, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    ::CloseHandle(h);
    return TRUE;
}

void DeleteFiles(LPCTSTR pszFolder, LPCTSTR pszPattern)
{
    if (pszFolder == NULL || pszPattern == NULL)
        return;
    CString strFolder = pszFolder;
    if (strFolder.IsEmpty() || strFolder[strFolder.GetLength() - 1] != '\\')
        strFolder += '\\';
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA(strFolder + pszPattern, &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do
    {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        // The first file that cannot be deleted ends the loop, so later matches stay on disk. The
        // caller is not told.
        if (!::DeleteFileA(strFolder + fd.cFileName))
            break;
    } while (::FindNextFileA(h, &fd));
    ::FindClose(h);
}

namespace {

CString ModuleFolderOf(HMODULE hModule)
{
    char path[MAX_PATH * 2] = "";
    DWORD n = ::GetModuleFileNameA(hModule, path, sizeof(path));
    // A length equal to the buffer size means that the path was cut. It is refused, since the last
    // backslash of a cut path could name a wrong folder.
    if (n == 0 || n >= sizeof(path))
        return CString();
    CString str(path, (int)n);
    int nSlash = str.ReverseFind('\\');
    return nSlash >= 0 ? str.Left(nSlash) : CString();
}

} // namespace

CString GetModuleFolder(HMODULE hModule)
{
    if (hModule != NULL)
        return ModuleFolderOf(hModule);
    // The program's own folder is worked out on the first call and kept; the folder of a given
    // module is asked for each time. Neither ends with a backslash, except for what a root folder
    // would need.
    static const CString s_strProgramFolder = ModuleFolderOf(NULL);
    return s_strProgramFolder;
}

// Unlike GetModuleFolder, the result ends with a backslash, so a file name can be added directly.
CString GetUserDataFolder(HMODULE hModule)
{
    return GetModuleFolder(hModule) + "\\user\\data\\";
}

// Writes IPv4 addresses in dotted form, each followed by a space, leaving out zero entries and the
// loopback address. TRUE means that the table was read; the text can still be empty. If the
// look-up fails, the buffer holds an empty string.
BOOL GetLocalAddresses(char* pBuffer, int nSize)
{
    if (pBuffer == NULL || nSize <= 0)
        return FALSE;
    pBuffer[0] = 0;
    typedef DWORD(WINAPI * GetIpAddrTableFn)(PMIB_IPADDRTABLE, PULONG, BOOL);
    HMODULE hLib = ::LoadLibraryA("iphlpapi.dll");
    GetIpAddrTableFn pfn = hLib != NULL ? (GetIpAddrTableFn)(void (*)(void))::GetProcAddress(hLib, "GetIpAddrTable") : NULL;
    if (pfn == NULL)
    {
        if (hLib != NULL)
            ::FreeLibrary(hLib);
        return FALSE;
    }
    std::vector<BYTE> table;
    ULONG cb = 0;
    DWORD rc = pfn(NULL, &cb, FALSE);
    // The first call only asks for the size. The table may grow before the next call, so a buffer
    // that is again too small is enlarged and retried, up to four times and within 1 MB.
    for (int tries = 0; rc == ERROR_INSUFFICIENT_BUFFER && tries < 4 && cb <= 1024 * 1024; ++tries)
    {
        table.resize(cb);
        rc = pfn((PMIB_IPADDRTABLE)table.data(), &cb, FALSE);
    }
    ::FreeLibrary(hLib);
    if (rc != NO_ERROR || table.size() < sizeof(DWORD))
        return FALSE;
    const MIB_IPADDRTABLE* pTable = (const MIB_IPADDRTABLE*)table.data();
    // The number of rows is limited to what the buffer can hold, so dwNumEntries alone cannot lead
    // the loop past its end.
    size_t nRows = (table.size() - offsetof(MIB_IPADDRTABLE, table)) / sizeof(MIB_IPADDRROW);
    if (pTable->dwNumEntries < nRows)
        nRows = pTable->dwNumEntries;
    size_t nUsed = 0;
    for (size_t i = 0; i < nRows; ++i)
    {
        // dwAddr is stored in network byte order, so its bytes in memory are the four parts from
        // left to right.
        const BYTE* b = (const BYTE*)&pTable->table[i].dwAddr;
        DWORD addr = pTable->table[i].dwAddr;
        if (addr == 0 || (b[0] == 127 && b[1] == 0 && b[2] == 0 && b[3] == 1))
            continue;
        char item[20];
        int n = snprintf(item, sizeof(item), "%d.%d.%d.%d ", b[0], b[1], b[2], b[3]);
        // The text stays NUL-terminated within the buffer.
        if (n <= 0 || nUsed + (size_t)n + 1 > (size_t)nSize)
            continue;
        // The terminator is copied too, and the next address overwrites it because nUsed does not
        // count it.
        memcpy(pBuffer + nUsed, item, (size_t)n + 1);
        nUsed += (size_t)n;
    }
    return TRUE;
}

// The critical section guards the flag and the process handle together, since Cancel is meant to
// be called from a thread other than the one inside RunAndCapture.
CCaptureCancel::CCaptureCancel() : m_hProcess(NULL), m_bCancelled(FALSE)
{
    ::InitializeCriticalSection(&m_cs);
}

CCaptureCancel::~CCaptureCancel()
{
    ::DeleteCriticalSection(&m_cs);
}

// Flag and process are handled under one lock, so a child is either attached and ended here or
// refused by the Attach that follows. Ending it also closes its end of the pipe, which lets the
// blocked read return. The flag stays set until Reset.
void CCaptureCancel::Cancel()
{
    ::EnterCriticalSection(&m_cs);
    m_bCancelled = TRUE;
    if (m_hProcess != NULL)
        ::TerminateProcess(m_hProcess, 1);
    ::LeaveCriticalSection(&m_cs);
}

BOOL CCaptureCancel::IsCancelled() const
{
    ::EnterCriticalSection(&m_cs);
    const BOOL b = m_bCancelled;
    ::LeaveCriticalSection(&m_cs);
    return b;
}

// Needed before the object serves another run after a Cancel; until then RunAndCapture returns
// FALSE at once.
void CCaptureCancel::Reset()
{
    ::EnterCriticalSection(&m_cs);
    m_bCancelled = FALSE;
    ::LeaveCriticalSection(&m_cs);
}

// FALSE means that a cancel came first, and the caller must end the process itself. The handle is
// only borrowed and stays the caller's to close.
BOOL CCaptureCancel::Attach(HANDLE hProcess)
{
    ::EnterCriticalSection(&m_cs);
    const BOOL bOk = !m_bCancelled;
    m_hProcess = bOk ? hProcess : NULL;
    ::LeaveCriticalSection(&m_cs);
    return bOk;
}

void CCaptureCancel::Detach()
{
    ::EnterCriticalSection(&m_cs);
    m_hProcess = NULL;
    ::LeaveCriticalSection(&m_cs);
}

BOOL RunAndCapture(LPCTSTR pszCommandLine, char** ppData, DWORD* pLength)
{
    return RunAndCapture(pszCommandLine, ppData, pLength, NULL);
}

// Runs the command with its window hidden and returns its standard output; standard error is not
// captured. Blocks until the child has ended. On success the caller frees *ppData with free; a
// zero byte follows the data and is not counted in *pLength. The child's exit code is not looked
// at, so TRUE does not mean that the command succeeded.
BOOL RunAndCapture(LPCTSTR pszCommandLine, char** ppData, DWORD* pLength, CCaptureCancel* pCancel)
{
    if (ppData == NULL || pLength == NULL || pszCommandLine == NULL)
        return FALSE;
    *ppData = NULL;
    *pLength = 0;
    if (pCancel != NULL && pCancel->IsCancelled())
        return FALSE;
    // Both pipe ends are created inheritable, and the read end is then withdrawn, so that the
    // child inherits only the end it writes to.
    SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
    HANDLE hRead = NULL, hWrite = NULL;
    if (!::CreatePipe(&hRead, &hWrite, &sa, 0))
        return FALSE;
    ::SetHandleInformation(hRead, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = hWrite;
    si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi = {};
    // CreateProcessA takes a command line it may write to, so it gets a copy instead of the
    // caller's constant text.
    std::string cmd = pszCommandLine;
    // Started suspended, so that a cancel can reach it before it runs.
    BOOL bStarted = ::CreateProcessA(NULL, &cmd[0], NULL, NULL, TRUE, CREATE_SUSPENDED, NULL, NULL, &si, &pi);
    // Only the child holds the write end now, so the read ends when the child closes it.
    ::CloseHandle(hWrite);
    if (!bStarted)
    {
        ::CloseHandle(hRead);
        return FALSE;
    }
    // A cancel that arrived after the check at the top is caught here. The child is still
    // suspended, so it ends without having run, and the read loop below finds the pipe closed.
    if (pCancel != NULL && !pCancel->Attach(pi.hProcess))
        ::TerminateProcess(pi.hProcess, 1);
    else
        ::ResumeThread(pi.hThread);
    std::string data;
    char chunk[128];
    DWORD got = 0;
    // Reading goes on after kMaxCapture is reached: a child whose output is no longer read would
    // block on the full pipe, and the wait below would never return.
    while (::ReadFile(hRead, chunk, sizeof(chunk), &got, NULL) && got > 0)
    {
        if (data.size() + got <= kMaxCapture)
            data.append(chunk, got);
    }
    ::CloseHandle(hRead);
    ::WaitForSingleObject(pi.hProcess, INFINITE);
    // Detach must come before the handle is closed; otherwise a late Cancel would use a handle
    // that no longer belongs to this process.
    if (pCancel != NULL)
        pCancel->Detach();
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    // Output of a cancelled run may be cut short, so it is dropped, even if the child had already
    // finished by itself.
    if (pCancel != NULL && pCancel->IsCancelled())
        return FALSE;

    char* p = (char*)malloc(data.size() + 1);
    if (p == NULL)
        return FALSE;
    memcpy(p, data.data(), data.size());
    p[data.size()] = 0;
    *ppData = p;
    *pLength = (DWORD)data.size();
    return TRUE;
}

// The text becomes part of a command line, so only the characters of host names and of IPv4 and
// IPv6 addresses pass; a space, for instance, would start another argument. 255 characters are
// accepted, and the 256th makes it fail.
BOOL IsCheckTarget(LPCTSTR pszTarget)
{
    if (pszTarget == NULL || *pszTarget == 0)
        return FALSE;
    size_t n = 0;
    for (const char* p = pszTarget; *p != 0; ++p, ++n)
    {
        const char c = *p;
        const BOOL bOk = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                         c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
        if (!bOk || n >= 255)
            return FALSE;
    }
    // A leading "-" would read as an option.
    return pszTarget[0] != '-';
}

BOOL TraceRoute(LPCTSTR pszHost, char** ppData, DWORD* pLength)
{
    return TraceRoute(pszHost, ppData, pLength, NULL);
}

BOOL Ping(LPCTSTR pszHost, char** ppData, DWORD* pLength)
{
    return Ping(pszHost, ppData, pLength, NULL);
}

// At most 15 hops are tried and their names are not looked up, which shortens a call that blocks
// until tracert ends. A refused host returns before RunAndCapture, so *ppData and *pLength are
// then left as they were, here and in Ping.
BOOL TraceRoute(LPCTSTR pszHost, char** ppData, DWORD* pLength, CCaptureCancel* pCancel)
{
    if (!IsCheckTarget(pszHost))
        return FALSE;
    CString strCmd;
    strCmd.Format("tracert -h 15 -d %s", pszHost);
    return RunAndCapture(strCmd, ppData, pLength, pCancel);
}

// Without options the Windows ping sends four requests and ends by itself, so the call returns
// without a cancel.
BOOL Ping(LPCTSTR pszHost, char** ppData, DWORD* pLength, CCaptureCancel* pCancel)
{
    if (!IsCheckTarget(pszHost))
        return FALSE;
    CString strCmd;
    strCmd.Format("ping %s", pszHost);
    return RunAndCapture(strCmd, ppData, pLength, pCancel);
}

BOOL OpenInBrowser(LPCTSTR pszAddress, LPCTSTR pszHeaders, LPCTSTR pszTitle)
{
    return OpenInBrowserTarget(pszAddress, pszHeaders, pszTitle, NULL);
}

// COM must be initialized on the calling thread. With a target, the browser object stays hidden
// and is told to quit after the request; without one it is shown and may get a title. The result
// says whether the navigation was accepted, not whether the page loaded.
BOOL OpenInBrowserTarget(LPCTSTR pszAddress, LPCTSTR pszHeaders, LPCTSTR pszTitle, LPCTSTR pszTarget)
{
    if (pszAddress == NULL || *pszAddress == 0)
        return FALSE;
    const CLSID clsidInternetExplorer = {
        0x0002DF01, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
    IWebBrowser2* pBrowser = NULL;
    if (FAILED(::CoCreateInstance(clsidInternetExplorer, NULL,
                                  CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER,
                                  IID_IWebBrowser2, (void**)&pBrowser)) ||
        pBrowser == NULL)
        return FALSE;
    const BOOL bTarget = pszTarget != NULL && *pszTarget != 0;
    if (!bTarget)
        pBrowser->put_Visible(VARIANT_TRUE);
    // url is a bare BSTR and needs its own SysFreeString; the strings put into headers and target
    // belong to their variants and are freed by VariantClear.
    BSTR url = CString(pszAddress).AllocSysString();
    VARIANT empty, headers, target;
    ::VariantInit(&empty);
    ::VariantInit(&headers);
    ::VariantInit(&target);
    if (pszHeaders != NULL && *pszHeaders != 0)
    {
        headers.vt = VT_BSTR;
        headers.bstrVal = CString(pszHeaders).AllocSysString();
    }
    if (bTarget)
    {
        target.vt = VT_BSTR;
        target.bstrVal = CString(pszTarget).AllocSysString();
    }
    HRESULT hr = url != NULL ? pBrowser->Navigate(url, &empty, &target, &empty, &headers) : E_OUTOFMEMORY;
    ::SysFreeString(url);
    ::VariantClear(&headers);
    ::VariantClear(&target);
    if (bTarget)
        pBrowser->Quit();
    else if (SUCCEEDED(hr) && pszTitle != NULL && *pszTitle != 0)
    {
        SHANDLE_PTR hwnd = 0;
        if (SUCCEEDED(pBrowser->get_HWND(&hwnd)) && hwnd != 0)
            ::SetWindowTextA((HWND)hwnd, pszTitle);
    }
    pBrowser->Release();
    return SUCCEEDED(hr);
}

namespace {

// Name of a performance-data instance (UTF-16 in the data) as ANSI text.
CString InstanceName(const BYTE* pBase, size_t cbTotal, const PERF_INSTANCE_DEFINITION* pInst)
{
    // NameOffset counts from the instance definition, so it is turned into a buffer offset that
    // can be compared with cbTotal.
    size_t off = (size_t)((const BYTE*)pInst - pBase) + pInst->NameOffset;
    if (pInst->NameOffset == 0 || off + pInst->NameLength > cbTotal)
        return CString();
    const WCHAR* p = (const WCHAR*)(pBase + off);
    size_t n = pInst->NameLength / sizeof(WCHAR);
    // NameLength is in bytes and may include the terminator, which would make an equal name
    // compare as different.
    while (n > 0 && p[n - 1] == 0)
        --n;
    return CString(p, (int)n);
}

// Wanted "calc.exe" matches both "calc" and "CALC.EXE", but wanted "calc" does not match
// "calc.exe". A name given with its extension is therefore found in either source.
bool SameImageName(const CString& strInstance, const CString& strWanted)
{
    if (strInstance.CompareNoCase(strWanted) == 0)
        return true;
    // The system lists processes without ".exe".
    CString strExe = strInstance + ".exe";
    return strExe.CompareNoCase(strWanted) == 0;
}

} // namespace

namespace {

// The process object of the system's performance data; FALSE when the data has none.
BOOL FindProcessIdsInPerfData(const CString& strWanted, CDWordArray& ids)
{
    std::vector<BYTE> buf(65536);
    LONG rc;
    // For this key ERROR_MORE_DATA need not come with a usable size in cb, so the buffer grows by
    // at least 1024 bytes a turn until the data fits or kMaxPerfData is passed.
    for (;;)
    {
        DWORD cb = (DWORD)buf.size();
        DWORD type = 0;
        rc = ::RegQueryValueExA(HKEY_PERFORMANCE_DATA, "Global", NULL, &type, buf.data(), &cb);
        if (rc != ERROR_MORE_DATA)
        {
            // Cut to the bytes received, so that the bounds checks below work with the real end of
            // the data.
            if (rc == ERROR_SUCCESS)
                buf.resize(cb);
            break;
        }
        DWORD next = (cb > buf.size() ? cb : (DWORD)buf.size()) + 1024;
        if (next > kMaxPerfData)
            break;
        buf.resize(next);
    }
    ::RegCloseKey(HKEY_PERFORMANCE_DATA);
    if (rc != ERROR_SUCCESS || buf.size() < sizeof(PERF_DATA_BLOCK))
        return FALSE;

    const BYTE* base = buf.data();
    const size_t total = buf.size();
    const PERF_DATA_BLOCK* pBlock = (const PERF_DATA_BLOCK*)base;
    // The walk goes from object to object, and inside the wanted one over its counter definitions
    // and then its instances. Positions are offsets checked against total before a record is read.
    // A record length of zero gives up, because the walk would stay in place.
    size_t offObj = pBlock->HeaderLength;
    for (DWORD iObj = 0; iObj < pBlock->NumObjectTypes; ++iObj)
    {
        if (offObj + sizeof(PERF_OBJECT_TYPE) > total)
            return FALSE;
        const PERF_OBJECT_TYPE* pObj = (const PERF_OBJECT_TYPE*)(base + offObj);
        if (pObj->TotalByteLength == 0 || offObj + pObj->TotalByteLength > total)
            return FALSE;
        if (pObj->ObjectNameTitleIndex == 230 && pObj->NumInstances > 0 && pObj->NumInstances != PERF_NO_INSTANCES)
        {
            // Offset of the process-id counter within each instance's counter block.
            size_t offCounter = 0;
            bool bFound = false;
            size_t offDef = offObj + pObj->HeaderLength;
            for (DWORD c = 0; c < pObj->NumCounters; ++c)
            {
                if (offDef + sizeof(PERF_COUNTER_DEFINITION) > total)
                    return FALSE;
                const PERF_COUNTER_DEFINITION* pDef = (const PERF_COUNTER_DEFINITION*)(base + offDef);
                if (pDef->CounterNameTitleIndex == 784)
                {
                    // The offset is the same for each instance, so it is looked up once before the
                    // instance loop.
                    offCounter = pDef->CounterOffset;
                    bFound = true;
                }
                if (pDef->ByteLength == 0)
                    return FALSE;
                offDef += pDef->ByteLength;
            }
            if (!bFound)
                return FALSE;
            size_t offInst = offObj + pObj->DefinitionLength;
            for (LONG i = 0; i < pObj->NumInstances; ++i)
            {
                if (offInst + sizeof(PERF_INSTANCE_DEFINITION) > total)
                    return FALSE;
                const PERF_INSTANCE_DEFINITION* pInst = (const PERF_INSTANCE_DEFINITION*)(base + offInst);
                if (pInst->ByteLength == 0)
                    return FALSE;
                // The definition's ByteLength covers the name stored behind it, so the counter
                // block starts right after.
                size_t offBlock = offInst + pInst->ByteLength;
                if (offBlock + sizeof(PERF_COUNTER_BLOCK) > total)
                    return FALSE;
                const PERF_COUNTER_BLOCK* pCounters = (const PERF_COUNTER_BLOCK*)(base + offBlock);
                if (SameImageName(InstanceName(base, total, pInst), strWanted) &&
                    offBlock + offCounter + sizeof(DWORD) <= total)
                {
                    DWORD pid;
                    // Copied bytewise, so the value need not be aligned in the buffer.
                    memcpy(&pid, base + offBlock + offCounter, sizeof(pid));
                    ids.Add(pid);
                }
                if (pCounters->ByteLength == 0)
                    return FALSE;
                offInst = offBlock + pCounters->ByteLength;
            }
            // TRUE even when no name matched: the data did list processes, so FindProcessIds takes
            // the empty list as the answer and does not ask for a snapshot.
            return TRUE;
        }
        offObj += pObj->TotalByteLength;
    }
    return FALSE;
}

// The same from a snapshot of the running processes.
void FindProcessIdsInSnapshot(const CString& strWanted, CDWordArray& ids)
{
    HANDLE hSnap = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (hSnap == INVALID_HANDLE_VALUE)
        return;
    // Process32First fails unless dwSize is set beforehand.
    PROCESSENTRY32 pe;
    pe.dwSize = sizeof(pe);
    for (BOOL b = ::Process32First(hSnap, &pe); b; b = ::Process32Next(hSnap, &pe))
    {
        CString strExe = pe.szExeFile;
        int nSlash = strExe.ReverseFind('\\');
        if (nSlash >= 0)
            strExe = strExe.Mid(nSlash + 1);
        if (SameImageName(strExe, strWanted))
            ids.Add(pe.th32ProcessID);
    }
    ::CloseHandle(hSnap);
}

} // namespace

// Adds to ids without clearing it, so a caller that reuses an array must empty it first. An empty
// or null name adds nothing.
void FindProcessIds(LPCTSTR pszName, CDWordArray& ids)
{
    if (pszName == NULL || *pszName == 0)
        return;
    CString strWanted = pszName;
    // Systems whose performance data lists no processes (Wine) are asked for a snapshot.
    CDWordArray found;
    // The search can fail halfway with some ids already collected. They stay in found and are
    // dropped, since the snapshot would add the same processes a second time.
    if (FindProcessIdsInPerfData(strWanted, found))
        ids.Append(found);
    else
        FindProcessIdsInSnapshot(strWanted, ids);
}

// Works in the manner of WM_GETTEXT: cchMax counts the terminator, the result does not. "abcdef"
// with cchMax 4 gives nCopy 3, so the buffer holds "abc" and a zero byte.
LRESULT CopyToTextBuffer(const CString& strText, WPARAM cchMax, LPARAM pBuffer)
{
    char* pszOut = reinterpret_cast<char*>(pBuffer);
    if (pszOut == NULL || cchMax == 0)
        return 0;
    const int nCopy = strText.GetLength() < (int)cchMax - 1 ? strText.GetLength() : (int)cchMax - 1;
    memcpy(pszOut, (LPCSTR)strText, (size_t)nCopy);
    pszOut[nCopy] = '\0';
    return nCopy;
}

CString LoadResText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// Splits at the first separator: "a=b=c" gives "a" here and "b=c" from StringAfter. Without a
// separator both return the whole text, so the two results alone do not show whether one was
// there.
CString StringBefore(const CString& str, TCHAR ch)
{
    const int n = str.Find(ch);
    return n < 0 ? str : str.Left(n);
}

CString StringAfter(const CString& str, TCHAR ch)
{
    const int n = str.Find(ch);
    return n < 0 ? str : str.Mid(n + 1);
}

// The prefix is the first argument. An empty prefix matches any text, and a text shorter than the
// prefix does not match, because Left then returns the whole text.
BOOL StartsWithNoCase(LPCTSTR pszPrefix, LPCTSTR pszText)
{
    if (pszPrefix == NULL || pszText == NULL)
        return FALSE;
    CString strPrefix = pszPrefix, strText = pszText;
    strPrefix.MakeUpper();
    strText.MakeUpper();
    return strText.Left(strPrefix.GetLength()) == strPrefix;
}

// Expects a bare name of at most 259 bytes. Separators are refused and so is the dot: "report"
// passes, "report.txt" does not.
BOOL IsValidFileName(LPCTSTR pszName)
{
    if (pszName == NULL || *pszName == '\0' || strlen(pszName) >= MAX_PATH)
        return FALSE;
    for (const char* p = pszName; *p != '\0'; ++p)
    {
        if (::IsDBCSLeadByte((BYTE)*p) && p[1] != '\0')
            ++p;    // a trail byte may look like "\\" or "|"
        else if (strchr("/\\<>:\"|.", *p) != NULL)
            return FALSE;
    }
    return TRUE;
}

// A menu shows "&&" as one ampersand and takes a single one as the mark for the underlined key, so
// "A&B" must become "A&&B".
CString EscapeMenuAmpersands(LPCTSTR pszText)
{
    CString strOut;
    if (pszText == NULL)
        return strOut;
    for (const char* p = pszText; *p != '\0'; ++p)
    {
        // Both bytes of a pair are copied together, so a trail byte is not tested as a character.
        // A lead byte at the very end is treated as a single one, which keeps p from passing the
        // terminator.
        if (::IsDBCSLeadByte((BYTE)*p) && p[1] != '\0')
        {
            strOut += *p++;
            strOut += *p;
            continue;
        }
        strOut += *p;
        if (*p == '&')
            strOut += '&';
    }
    return strOut;
}
