// ovCommon: error record and message boxes.
#include "ovCommon.h"

#include <afxexcept.h>
#include <mutex>
#include <stdarg.h>
#include <stdlib.h>
#include <vector>

namespace {

// nCode 0 means that no error is recorded. A non-empty strDetail takes precedence over the
// program's string for nCode.
struct ErrorState
{
    UINT nCode = 0;
    CString strDetail;   // exception or system text; empty for a plain code
    CString strFile;
    int nLine = 0;
};

// Guards the variables below. It is not recursive, so code holding it must not call a function
// here that locks it again.
std::mutex g_lock;
ErrorState g_error;
CString g_caption;
int g_answer = 0;
bool g_envRead = false;
int g_envAnswer = 0;
CString g_envLog;
std::vector<OVMessageRecord> g_boxes;

HINSTANCE ResourceModule()
{
    HINSTANCE h = AfxGetResourceHandle();
    return h != NULL ? h : GetModuleHandleA(NULL);
}

CString LoadText(UINT nID)
{
    CString s;
    // String resource ids have 16 bits; 0, a larger id or a missing string gives an empty text.
    if (nID != 0 && nID <= 0xFFFF)
        s.LoadString(ResourceModule(), nID);
    return s;
}

// Answer set for the whole process through the environment (read once).
void ReadEnvironment()
{
    // Runs with g_lock held by the caller. Changes to the environment after the first box have no
    // effect.
    if (g_envRead)
        return;
    g_envRead = true;
    char buf[MAX_PATH];
    DWORD n = GetEnvironmentVariableA("OV_MSGBOX_ANSWER", buf, sizeof(buf));
    // For a value that does not fit, the call returns the size needed, so an overlong value is
    // ignored, not cut. Text that is no number gives 0, which means show the box.
    if (n > 0 && n < sizeof(buf))
        g_envAnswer = atoi(buf);
    n = GetEnvironmentVariableA("OV_MSGBOX_LOG", buf, sizeof(buf));
    if (n > 0 && n < sizeof(buf))
        g_envLog = buf;
}

// One line per box: "[type hex] caption: text", line ends inside the text written as "\n".
void AppendToLog(const CString& path, const OVMessageRecord& rec)
{
    CString text = rec.strText;
    // Carriage returns go first, so a CR LF pair becomes a single "\n" mark and the record stays
    // on one line.
    text.Replace("\r", "");
    text.Replace("\n", "\\n");
    CString line;
    line.Format("[%08X] %s: %s\r\n", rec.nType, (LPCSTR)rec.strCaption, (LPCSTR)text);
    // With append access alone each write lands at the end of the file, and the sharing flags let
    // several processes log to it. If the open fails the box is missing from the file but stays in
    // g_boxes.
    HANDLE h = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(h, (LPCSTR)line, (DWORD)line.GetLength(), &written, NULL);
    CloseHandle(h);
}

CString ExceptionText(CException* pEx)
{
    char buf[1024] = "";
    if (pEx != NULL && pEx->GetErrorMessage(buf, sizeof(buf)))
        return CString(buf);
    return CString();
}

} // namespace

void _ovSetErrCode(UINT nCode, LPCSTR pszFile, int nLine)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_error.nCode = nCode;
    g_error.strDetail.Empty();
    g_error.strFile = pszFile != NULL ? pszFile : "";
    g_error.nLine = nLine;
}

// The text is put together before the lock is taken, so other threads do not wait for the message
// lookups.
void _ovSetErrException(CException* pEx, LPCSTR pszFile, int nLine)
{
    CString text = ExceptionText(pEx);
    CFileException* pFile = dynamic_cast<CFileException*>(pEx);
    if (pFile != NULL && pFile->m_lOsError > 0)
    {
        char sys[512] = "";
        // No arguments are passed for placeholders such as %1, so inserts must be ignored.
        if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL,
                           (DWORD)pFile->m_lOsError, 0, sys, sizeof(sys), NULL) > 0)
        {
            CString s(sys);
            s.TrimRight();
            // The exception's own text may already contain the system message; the search avoids
            // saying it twice.
            if (!s.IsEmpty() && text.Find(s) < 0)
                text += text.IsEmpty() ? s : "\n" + s;
        }
        if (!pFile->m_strFileName.IsEmpty() && text.Find(pFile->m_strFileName) < 0)
            text += (text.IsEmpty() ? "" : "\n") + pFile->m_strFileName;
    }
    // The detail must not be empty, or ovGetErrString would look up a program string for
    // OV_ERR_EXCEPTION instead.
    if (text.IsEmpty())
        text = "Unknown error";
    std::lock_guard<std::mutex> guard(g_lock);
    g_error.nCode = OV_ERR_EXCEPTION;
    g_error.strDetail = text;
    g_error.strFile = pszFile != NULL ? pszFile : "";
    g_error.nLine = nLine;
}

void ovResetErrCode()
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_error = ErrorState();
}

UINT ovGetErrCode()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_error.nCode;
}

CString ovGetErrString()
{
    ErrorState e;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        // Works on a copy, so the string is loaded outside the lock.
        e = g_error;
    }
    if (e.nCode == 0)
        return CString();
    if (!e.strDetail.IsEmpty())
        return e.strDetail;
    CString text = LoadText(e.nCode);
    if (text.IsEmpty())
        text.Format("Error %u", e.nCode);
    return text;
}

int ovGetErrString(LPSTR pszBuf, int nSize)
{
    if (pszBuf == NULL || nSize <= 0)
        return 0;
    CString text = ovGetErrString();
    int n = text.GetLength();
    if (n > nSize - 1)
        n = nSize - 1;
    // Do not cut a double-byte character in half.
    int cut = 0;
    // Advances by whole characters. For "A" and two double-byte characters (5 bytes) with nSize 5,
    // n is 4; cut goes 1, 3, and the next step would reach 5, so 3 bytes are copied.
    while (cut < n)
    {
        int step = IsDBCSLeadByte((BYTE)text[cut]) ? 2 : 1;
        if (cut + step > n)
            break;
        cut += step;
    }
    memcpy(pszBuf, (LPCSTR)text, cut);
    pszBuf[cut] = '\0';
    return cut;
}

void ovSetCaption(LPCSTR pszCaption)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_caption = pszCaption != NULL ? pszCaption : "";
}

CString ovGetCaption()
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (!g_caption.IsEmpty())
        return g_caption;
    // The fallback is the executable's name without folder and extension: "C:\Bin\App.exe" gives
    // "App".
    char path[MAX_PATH] = "";
    GetModuleFileNameA(NULL, path, MAX_PATH);
    CString name(path);
    int slash = name.ReverseFind('\\');
    if (slash >= 0)
        name = name.Mid(slash + 1);
    int dot = name.ReverseFind('.');
    if (dot > 0)
        name = name.Left(dot);
    return name;
}

int ovShowMessageStr(HWND hOwner, LPCSTR pszText, UINT nType)
{
    OVMessageRecord rec;
    rec.strText = pszText != NULL ? pszText : "";
    // Fetched before the lock below, because ovGetCaption takes g_lock itself.
    rec.strCaption = ovGetCaption();
    rec.nType = nType;
    int answer = 0;
    CString logPath;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        ReadEnvironment();
        // An answer set from code wins; when that is 0 the environment's applies. It is returned
        // as it is, without a check that nType offers such a button.
        answer = g_answer != 0 ? g_answer : g_envAnswer;
        if (answer != 0)
            g_boxes.push_back(rec);
        logPath = g_envLog;
    }
    if (answer != 0)
    {
        if (!logPath.IsEmpty())
            AppendToLog(logPath, rec);
        return answer;
    }
    // MessageBoxA fails for an owner that is no longer a window, so the box is then shown without
    // one. The lock is already released here, so an open box does not block other threads.
    if (hOwner != NULL && !IsWindow(hOwner))
        hOwner = NULL;
    return MessageBoxA(hOwner, rec.strText, rec.strCaption, nType);
}

// The arguments must match the placeholders of the string resource. A missing string still shows a
// box, with empty text.
int ovShowMessage(HWND hOwner, UINT nID, UINT nType, ...)
{
    CString format = LoadText(nID);
    CString text;
    if (!format.IsEmpty())
    {
        va_list args;
        va_start(args, nType);
        text.FormatV(format, args);
        va_end(args);
    }
    return ovShowMessageStr(hOwner, text, nType);
}

// Leaves the error recorded; with none recorded the text is empty.
int ovShowErrMessage(HWND hOwner)
{
    return ovShowMessageStr(hOwner, ovGetErrString(), MB_OK | MB_ICONHAND);
}

void ovSetMessageAnswer(int nAnswer)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_answer = nAnswer;
}

int ovGetMessageCount()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return (int)g_boxes.size();
}

// Index 0 is the oldest box; the record is copied out, so it stays valid after ovClearMessageLog.
BOOL ovGetMessage(int nIndex, OVMessageRecord* pRecord)
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (pRecord == NULL || nIndex < 0 || (size_t)nIndex >= g_boxes.size())
        return FALSE;
    *pRecord = g_boxes[(size_t)nIndex];
    return TRUE;
}

// Empties only the list in memory; the log file and the answer in force stay.
void ovClearMessageLog()
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_boxes.clear();
}
