#pragma once
// Helpers shared by the application core: encodings and digests, time stamps and versions,
// files and folders, network diagnostics, the browser and process look-up.
#include <afxwin.h>
#include <afxcoll.h>
#include <afxdlg.h>

#include <time.h>

#include <string>

// Standard Base64 with "=" padding of the text up to its NUL.
CString Base64Encode(LPCTSTR pszText);
// Groups of four; a group with a character outside the alphabet is skipped; the result ends
// at its first zero byte. A length that is not a multiple of four gives an empty text.
CString Base64Decode(LPCTSTR pszText);
// The same over bytes that may hold zeros; decoding keeps every byte.
CString Base64EncodeBytes(const BYTE* pData, size_t nSize);
std::string Base64DecodeBytes(LPCTSTR pszText);
// MD5 of the text's bytes (CryptoAPI); at most nSize bytes of the 16-byte digest are copied.
BOOL Md5Digest(LPCTSTR pszText, BYTE* pOut, int nSize);

// Exactly 14 digits YYYYMMDDhhmmss, as local time.
BOOL ParseTimeStamp(LPCTSTR pszText, time_t& t);
// Versions compare numerically, component by component ("1.10" is newer than "1.9").
BOOL IsVersionNewer(LPCTSTR pszVersion, LPCTSTR pszThan);
// FALSE when either time is invalid (-1).
BOOL IsSameDay(time_t t1, time_t t2);
// Appends "%H:%M:%S text\r\n" at the end of the edit control and scrolls it into view.
BOOL AppendTimestampedLine(CEdit* pEdit, LPCTSTR pszText);

BOOL IsDirectory(LPCTSTR pszPath);
BOOL IsFile(LPCTSTR pszPath);
// A path without a drive (and not a network path) taken relative to the program folder.
CString InProgramFolder(LPCTSTR pszPath);
// The file exists and nobody else holds it open; a path without a drive is relative to the
// program folder.
BOOL CanOpenExclusive(LPCTSTR pszPath);
// Removes the files of folder + pattern; stops at the first that cannot be removed.
void DeleteFiles(LPCTSTR pszFolder, LPCTSTR pszPattern);
// Folder of the module (the program for NULL), without a final backslash.
CString GetModuleFolder(HMODULE hModule = NULL);
// The program folder followed by "\user\data\".
CString GetUserDataFolder(HMODULE hModule = NULL);

// The host's IPv4 addresses as "%d.%d.%d.%d " each, but 0.0.0.0 and 127.0.0.1, as many as fit.
BOOL GetLocalAddresses(char* pBuffer, int nSize);
// Runs the command hidden and collects its standard output. *ppData (NUL-terminated, the
// length without it) belongs to the caller, who frees it with free().
BOOL RunAndCapture(LPCTSTR pszCommandLine, char** ppData, DWORD* pLength);
BOOL TraceRoute(LPCTSTR pszHost, char** ppData, DWORD* pLength);
BOOL Ping(LPCTSTR pszHost, char** ppData, DWORD* pLength);

// Lets another thread end a capture: Cancel ends the running child program, and every capture
// started with it afterwards fails at once. Reset makes it usable again.
class CCaptureCancel
{
public:
    CCaptureCancel();
    ~CCaptureCancel();
    CCaptureCancel(const CCaptureCancel&) = delete;
    CCaptureCancel& operator=(const CCaptureCancel&) = delete;
    void Cancel();
    BOOL IsCancelled() const;
    void Reset();
    // The child being read (taken by RunAndCapture); FALSE when cancelled already.
    BOOL Attach(HANDLE hProcess);
    void Detach();

private:
    mutable CRITICAL_SECTION m_cs;
    HANDLE m_hProcess;
    BOOL m_bCancelled;
};
// As above; with a cancel object the capture ends (FALSE, no data) when it is cancelled.
BOOL RunAndCapture(LPCTSTR pszCommandLine, char** ppData, DWORD* pLength, CCaptureCancel* pCancel);
// A network check target: a host name or address of letters, digits, ".", "-", ":", "[" and
// "]", 1 to 255 characters. Nothing else reaches a command line.
BOOL IsCheckTarget(LPCTSTR pszTarget);
// "ping %s" and "tracert -h 15 -d %s" for a check target only (FALSE for any other text).
BOOL Ping(LPCTSTR pszHost, char** ppData, DWORD* pLength, CCaptureCancel* pCancel);
BOOL TraceRoute(LPCTSTR pszHost, char** ppData, DWORD* pLength, CCaptureCancel* pCancel);
// A new Internet Explorer window on the address, with extra request headers and a title.
BOOL OpenInBrowser(LPCTSTR pszAddress, LPCTSTR pszHeaders, LPCTSTR pszTitle);
// With a target frame name the instance stays hidden, navigates into the window of that name
// (made or reused by the browser) and is then closed (Quit); without one, as OpenInBrowser.
BOOL OpenInBrowserTarget(LPCTSTR pszAddress, LPCTSTR pszHeaders, LPCTSTR pszTitle, LPCTSTR pszTarget);
// Ids of the running processes of that image name (case ignored; ".exe" optional).
void FindProcessIds(LPCTSTR pszName, CDWordArray& ids);

// The part before the first ch / after the first ch; the whole text when there is none.
// WM_GETTEXT's answer: the text copied into the caller's buffer of cchMax characters (cut to
// fit, always terminated); the length copied.
LRESULT CopyToTextBuffer(const CString& strText, WPARAM cchMax, LPARAM pBuffer);
// The string nID of the resource table; empty when there is none.
CString LoadResText(UINT nID);
CString StringBefore(const CString& str, TCHAR ch);
CString StringAfter(const CString& str, TCHAR ch);
// The text begins with the prefix, letter case ignored.
BOOL StartsWithNoCase(LPCTSTR pszPrefix, LPCTSTR pszText);
// Not empty, shorter than 260 characters, and free of / \\ < > : " | and ".".
BOOL IsValidFileName(LPCTSTR pszName);
// Every "&" doubled so that a menu shows it; a double-byte character is copied whole.
CString EscapeMenuAmpersands(LPCTSTR pszText);
