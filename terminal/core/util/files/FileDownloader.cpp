/*
 * Fetches one HTTP or HTTPS address into a target file, continuing from a partial file beside it
 * when one is left. Download needs a session that is already open; it writes the body to the
 * partial file, then Finalize puts the result in the target's place after BackupTarget has copied
 * the old target. An optional record, m_pRecord, sits at the head of the partial file and carries
 * sizes, state, time and path. The thread class runs the same Download on a worker and stops it by
 * raising a stop request first and closing the session second.
 */
#include "FileDownloader.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <OVLog.h>

#include "AppGlobals.h"

namespace {

// Eight characters with no terminator, so it has to be copied by its size and not as a C string.
const char kTag[8] = {'Q', 'U', 'I', 'V', 'E', 'R', 'A', '!'};
// The 81920000 in SetRate is this block in bits times 1,000 milliseconds (10,240 * 8 * 1,000), so
// the two must change together.
const DWORD kBlock = 10240;
const int kRetries = 16;
const DWORD kRetrySleep = 55;
const DWORD kReceiveTimeout = 5000;
const int kMaxTargetPath = 512;
// The FILETIME of time_t 0, in units of 100 nanoseconds, 10,000,000 to the second.
const __int64 kEpochFileTime = 116444736000000000LL;

FILETIME ToFileTime(time_t t)
{
    ULARGE_INTEGER v;
    v.QuadPart = static_cast<unsigned __int64>(static_cast<__int64>(t) * 10000000LL + kEpochFileTime);
    FILETIME ft;
    ft.dwLowDateTime = v.LowPart;
    ft.dwHighDateTime = v.HighPart;
    return ft;
}

// The division drops any fraction of a second, so a file time 0.9 seconds past a whole second
// gives that whole second.
time_t FromFileTime(const FILETIME& ft)
{
    ULARGE_INTEGER v;
    v.LowPart = ft.dwLowDateTime;
    v.HighPart = ft.dwHighDateTime;
    return static_cast<time_t>((static_cast<__int64>(v.QuadPart) - kEpochFileTime) / 10000000LL);
}

// "%Y%m%d%H%M%S" of a time in local time; 15 bytes with the terminator.
std::string TimeText(time_t t)
{
    char text[32] = "";
    struct tm* local = localtime(&t);
    // localtime gives NULL for a time it cannot convert; the text then stays empty.
    if (local != NULL)
        strftime(text, sizeof(text), "%Y%m%d%H%M%S", local);
    return text;
}

// A Content-Length text as a number; -1 when it is not a plain decimal number.
__int64 ParseLength(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i == text.size())
        return -1;
    __int64 value = 0;
    // A blank ends the number, so "12 " gives 12, while "12a" gives -1.
    for (; i < text.size() && text[i] != ' ' && text[i] != '\t'; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
        // Stopping here keeps the next multiplication by 10 within 64 bits. The value returned is
        // far above INT_MAX, so Download refuses it.
        if (value > 0x7FFFFFFFFFLL)
            return value;   // already out of range
    }
    return value;
}

// Fails for a missing path and for a directory, and then leaves size and *pWrite untouched.
bool FileSize(const char* path, __int64& size, FILETIME* pWrite = NULL)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return false;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return false;
    size = (static_cast<__int64>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (pWrite != NULL)
        *pWrite = data.ftLastWriteTime;
    return true;
}

// A short write counts as a failure even when WriteFile itself reports success.
bool WriteAll(HANDLE h, const void* data, DWORD size)
{
    DWORD written = 0;
    return WriteFile(h, data, size, &written, NULL) && written == size;
}

}  // namespace

void InitDownloadHeader(DownloadHeader* pRecord)
{
    if (pRecord == NULL)
        return;
    memset(pRecord, 0, sizeof(*pRecord));
    memcpy(pRecord->tag, kTag, sizeof(kTag));
}

// Opens an existing file with the right to change attributes only, and sets the last write time
// without touching the creation and access times.
BOOL SetFileWriteTime(LPCTSTR pszPath, time_t t)
{
    HANDLE h = CreateFileA(pszPath, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                           0, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    FILETIME ft = ToFileTime(t);
    BOOL ok = SetFileTime(h, NULL, NULL, &ft);
    CloseHandle(h);
    return ok;
}

// Reads dates of the form "Sun, 06 Nov 1994 08:49:37 GMT" by fixed positions after the comma: day
// at 0, month at 3, the rest from 6. A form without a comma, or with a one-digit day, gives -1.
time_t ParseHttpDate(const char* pszText)
{
    if (pszText == NULL)
        return -1;
    const char* comma = strchr(pszText, ',');
    if (comma == NULL)
        return -1;
    std::string text(comma + 1);
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return -1;
    text.erase(0, start);
    if (text.size() < 6 || text[0] < '0' || text[0] > '9')
        return -1;
    struct tm t;
    memset(&t, 0, sizeof(t));
    t.tm_mday = atoi(text.substr(0, 2).c_str());
    std::string month = text.substr(3, 3);
    for (char& c : month)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    static const char kMonths[] = "jan,feb,mar,apr,may,jun,jul,aug,sep,oct,nov,dec";
    const char* found = strstr(kMonths, month.c_str());
    // Each month takes four characters in the list, so a true match lies at a multiple of 4: "nov"
    // is found at 40 and gives month 10. A match across a comma, such as "an,", lies at offset 1
    // and is refused.
    if (month.size() != 3 || found == NULL || (found - kMonths) % 4 != 0)
        return -1;
    t.tm_mon = static_cast<int>((found - kMonths) / 4);
    std::string rest = text.substr(6);
    start = rest.find_first_not_of(" \t");
    if (start == std::string::npos)
        return -1;
    rest.erase(0, start);
    size_t sep = rest.find_first_of(" \t");
    if (sep == std::string::npos)
        return -1;
    t.tm_year = atoi(rest.substr(0, sep).c_str()) - 1900;
    std::string clock = rest.substr(sep + 1);
    if (clock.size() < 8 || clock[2] != ':' || clock[5] != ':')
        return -1;
    t.tm_hour = atoi(clock.substr(0, 2).c_str());
    t.tm_min = atoi(clock.substr(3, 2).c_str());
    t.tm_sec = atoi(clock.substr(6, 2).c_str());
    // tm_year counts from 1900, so 70 means 1970; a two-digit year such as 94 has become -1806 and
    // fails here. Second 60 leaves room for a leap second.
    if (t.tm_year < 70 || t.tm_mday < 1 || t.tm_mday > 31 || t.tm_hour > 23 || t.tm_min > 59 || t.tm_sec > 60)
        return -1;
    // The zone of an HTTP date is always GMT.
    return _mkgmtime(&t);
}

// ---------------------------------------------------------------------------------------------

CHttpSession::CHttpSession() : m_bOpen(FALSE), m_dwStatus(0) {}

CHttpSession::~CHttpSession()
{
    Close();
}

BOOL CHttpSession::Open()
{
    if (m_bOpen)
        return TRUE;
    // An earlier Close has aborted this same request object, so the abort is lifted before it is
    // opened again.
    m_request.ResetAbort();
    m_bOpen = m_request.Open(INTERNET_FLAG_NO_CACHE_WRITE);
    return m_bOpen;
}

BOOL CHttpSession::Close()
{
    if (!m_bOpen)
        return FALSE;
    // Cleared before the abort, so a second Close returns FALSE and does nothing more.
    m_bOpen = FALSE;
    // The session handle itself goes with the object: a transfer may still be using it.
    m_request.Abort();
    return TRUE;
}

// Returns 2 for http and https, 1 for ftp and 0 for other schemes or a failure. url is replaced by
// its canonical form as soon as that exists, even if a later step fails.
int CHttpSession::CrackUrl(CString& url, CString& host, CString& path, INTERNET_PORT& port)
{
    char canonical[2048 + 1];
    // One byte is held back for the terminator written below.
    DWORD size = sizeof(canonical) - 1;
    if (!InternetCanonicalizeUrlA(url, canonical, &size, ICU_BROWSER_MODE))
        return 0;
    canonical[size] = '\0';
    url = canonical;

    char hostName[256 + 1] = "";
    char urlPath[2048 + 1] = "";
    char extra[2048 + 1] = "";
    URL_COMPONENTSA parts;
    memset(&parts, 0, sizeof(parts));
    parts.dwStructSize = sizeof(parts);
    parts.lpszHostName = hostName;
    parts.dwHostNameLength = sizeof(hostName) - 1;
    parts.lpszUrlPath = urlPath;
    parts.dwUrlPathLength = sizeof(urlPath) - 1;
    parts.lpszExtraInfo = extra;
    parts.dwExtraInfoLength = sizeof(extra) - 1;
    if (!InternetCrackUrlA(canonical, 0, ICU_ESCAPE, &parts))
        return 0;
    host = hostName;
    // The query part is cracked separately and has to be joined on again, or "/get?id=5" would be
    // requested as "/get". The two together may be longer than either buffer's limit, hence the
    // check.
    std::string full = std::string(urlPath) + extra;
    if (full.size() > 2048)
        return 0;
    path = full.c_str();
    port = parts.nPort;
    switch (parts.nScheme) {
    case INTERNET_SCHEME_HTTP:
    case INTERNET_SCHEME_HTTPS:
        return 2;
    case INTERNET_SCHEME_FTP:
        return 1;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------------

CFileDownloader::CFileDownloader()
    : m_nSessionBytes(0), m_nBytesDone(0), m_nTotalSize(0), m_nAnswerLength(0), m_hNotify(NULL),
      m_nNoResume(0), m_nResumed(0), m_pRecord(NULL), m_nTotalSleep(0)
{
    SetRate(10240);
}

CFileDownloader::~CFileDownloader() {}

// The plain downloader is never cancelled; CFileDownloadThread has its own version that reports a
// stop request.
int CFileDownloader::IsCancelled()
{
    return 0;
}

// Turns a rate into the time one block should take: 80 gives 1000 ms, and the default 10240 gives
// 7 ms (7.8 cut down). Above 80000 the result is 0, which turns pacing off. A rate of zero or less
// returns -1 and keeps the old pace.
int CFileDownloader::SetRate(int nRate)
{
    if (nRate <= 0)
        return -1;
    // Milliseconds of a 10,240-byte block (81,920 bits) at nRate kilobits (of 1,024 bits) a second.
    __int64 pace = 81920000LL / (static_cast<__int64>(nRate) * 1024);
    m_pace.Set(static_cast<int>(pace));
    return static_cast<int>(pace);
}

// Creates the folder if needed, but only its last level, since CreateDirectoryA does not make
// parents. On failure the previous backup folder stays in force.
BOOL CFileDownloader::SetBackupFolder(const char* pszFolder)
{
    CString folder(pszFolder != NULL ? pszFolder : "");
    if (folder.IsEmpty())
        return FALSE;
    DWORD attributes = GetFileAttributesA(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        if (!CreateDirectoryA(folder, NULL))
            return FALSE;
    }
    m_strBackup = folder;
    return TRUE;
}

// A null or dead window handle turns the notifications off.
void CFileDownloader::SetNotifyWindow(HWND hWnd)
{
    m_hNotify = (hWnd != NULL && IsWindow(hWnd)) ? hWnd : NULL;
}

// Codes in wParam: 1 server time, 2 total size, 3 bytes done, 4 job failed, 5 job finished.
// Posting does not wait for the window, so a busy window cannot hold up the transfer.
void CFileDownloader::Post(WPARAM wParam, LPARAM lParam)
{
    if (m_hNotify != NULL)
        PostMessageA(m_hNotify, WM_FILE_DOWNLOAD, wParam, lParam);
}

void CFileDownloader::SetRecordTime(time_t serverTime)
{
    // Only the text and its terminator: the bytes after it belong to other users of the record.
    std::string text = TimeText(serverTime);
    if (text.size() >= sizeof(m_pRecord->szTime))
        text.resize(sizeof(m_pRecord->szTime) - 1);
    memcpy(m_pRecord->szTime, text.c_str(), text.size() + 1);
}

// Clearing the whole field first leaves no tail of a longer earlier path. No length is checked
// here; the limit that Download puts on the target is what keeps the copy inside the field.
void CFileDownloader::SetRecordPath()
{
    memset(m_pRecord->szPath, 0, sizeof(m_pRecord->szPath));
    memcpy(m_pRecord->szPath, (const char*)m_strTarget, m_strTarget.GetLength());
}

// Returns 0 when the target is in place and also when the transfer loop was cancelled, -1 for bad
// arguments or a file error, and -2 for a session, network or server failure. A caller that needs
// to tell success from cancellation has to ask IsCancelled as well.
int CFileDownloader::Download(const char* pszUrl, const char* pszTarget)
{
    CTimeCostLog cost(OvLog(), "File Download");
    CString url(pszUrl != NULL ? pszUrl : "");
    url.Trim();
    if (url.IsEmpty())
        return -1;
    if (url.GetLength() > 2047)
        url = url.Left(2047);
    CString host, path;
    INTERNET_PORT port = 0;
    if (CHttpSession::CrackUrl(url, host, path, port) != 2)
        return -1;
    CString target(pszTarget != NULL ? pszTarget : "");
    target.Trim();
    // The record keeps the path with its terminator in 512 bytes.
    if (target.IsEmpty() || target.GetLength() >= kMaxTargetPath)
        return -1;
    m_strUrl = url;
    m_strTarget = target;
    m_strPartial = target + ".qv!";
    // The counters belong to one call; the loop below depends on m_nSessionBytes starting at 0.
    m_nSessionBytes = 0;
    m_nBytesDone = 0;
    m_nTotalSize = 0;
    m_nAnswerLength = 0;
    m_nResumed = 0;
    m_nTotalSleep = 0;
    if (!m_session.IsOpen())
        return -2;

    CInternetRequest& http = m_session.GetRequest();
    CInternetRequest::HeaderList headers = {{"Pragma", "no-cache"}, {"Cache-Control", "no-cache"}};
    // Resume what an earlier transfer left; a partial file shorter than its record, or too long
    // to count, starts over.
    bool range = false;
    __int64 partialSize = 0;
    if (m_nNoResume == 0 && FileSize(m_strPartial, partialSize)) {
        // The resume point comes from the length of the partial file, not from a count in the
        // record. With a record the file starts with its header, which is not part of the body and
        // must not be counted in the range.
        __int64 done = partialSize - (m_pRecord != NULL ? DOWNLOAD_HEADER_SIZE : 0);
        m_nBytesDone = (done > 0 && done <= INT_MAX) ? static_cast<int>(done) : 0;
        if (m_nBytesDone != 0) {
            headers.emplace_back("Range", "bytes=" + std::to_string(m_nBytesDone) + "-");
            range = true;
        }
    }

    // Closes the request on each early way out, so that none is left open for the next call.
    auto fail = [&](int result) {
        http.CloseRequest();
        return result;
    };
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_CACHE_WRITE;
    // An https address is always encrypted, whatever its port.
    if (m_strUrl.Left(6).CompareNoCase("https:") == 0)
        flags |= INTERNET_FLAG_SECURE;
    if (!http.Send(host, port, "", "", path, flags, headers, HTTP_ADDREQ_FLAG_ADD, 0, kReceiveTimeout))
        return fail(IsCancelled() ? 0 : -2);
    DWORD status = 0;
    if (!http.QueryNumber(HTTP_QUERY_STATUS_CODE, status))
        return fail(-2);
    m_session.SetStatusCode(status);
    if (status >= 500)
        return fail(-2);
    if (status >= 400) {
        // A refused range would be refused again next time, so the partial file is dropped and the
        // next call starts afresh. This happens when the partial file already holds the whole
        // body: with 5000 of 5000 bytes it asks for "bytes=5000-", which a server can answer with
        // 416. A 5xx answer above keeps the file.
        if (range)
            DeleteFileA(m_strPartial);
        return fail(-2);
    }
    std::string lengthText, timeText;
    // Both headers are required: the length tells the loop when to stop, and the date becomes the
    // write time of the target. An answer without either fails.
    if (!http.QueryText(HTTP_QUERY_CONTENT_LENGTH, lengthText))
        return fail(-2);
    if (!http.QueryText(HTTP_QUERY_LAST_MODIFIED, timeText))
        return fail(-2);
    __int64 length = ParseLength(lengthText);
    time_t serverTime = ParseHttpDate(timeText.c_str());
    if (serverTime == -1)
        return fail(-2);
    bool startOver = true;
    // Only status 206 means that the server honoured the range. Its length is then the remainder:
    // 1000 bytes held and a length of 4000 make a total of 5000. Any other status here carries the
    // body from its first byte, so the count goes back to 0 and the partial file is emptied below.
    if (range && status == 206) {
        // Keeps the sum of both parts within an int.
        if (length < 0 || length > INT_MAX - static_cast<__int64>(m_nBytesDone))
            return fail(-2);
        m_nResumed = 1;
        startOver = false;
    } else {
        if (length < 0 || length > INT_MAX)
            return fail(-2);
        m_nBytesDone = 0;
    }
    m_nAnswerLength = static_cast<int>(length);
    m_nTotalSize = m_nAnswerLength + m_nBytesDone;

    if (m_nNoResume == 0) {
        __int64 targetSize = 0;
        FILETIME targetTime;
        if (FileSize(m_strTarget, targetSize, &targetTime)) {
            time_t local = FromFileTime(targetTime);
            // Same size and a write time at most 2 seconds apart means the target is current: 100
            // and 102 match, 100 and 103 do not. The slack is needed because some file systems,
            // such as FAT, store write times in 2-second steps.
            if (local - 2 <= serverTime && serverTime - 2 <= local && targetSize == m_nTotalSize) {
                // Called only to close the request; the body is never read.
                fail(0);
                if (m_pRecord != NULL) {
                    m_pRecord->nTotalSize = m_nTotalSize;
                    m_pRecord->nBytesDone = m_nTotalSize;
                    SetRecordTime(serverTime);
                    SetRecordPath();
                    m_pRecord->nState = DOWNLOAD_STATE_COMPLETE;
                }
                return 0;
            }
        }
    }

    // OPEN_ALWAYS keeps the contents of an existing file, which resuming needs; a fresh start cuts
    // it to zero below. Others may read the file meanwhile but not write to it.
    HANDLE hFile = CreateFileA(m_strPartial, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, NULL, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return fail(-1);
    auto failFile = [&](int result) {
        CloseHandle(hFile);
        return fail(result);
    };
    if (startOver) {
        if (SetFilePointer(hFile, 0, NULL, FILE_BEGIN) == INVALID_SET_FILE_POINTER || !SetEndOfFile(hFile))
            return failFile(-1);
        if (m_pRecord != NULL) {
            m_pRecord->nBytesDone = 0;
            m_pRecord->nTotalSize = m_nTotalSize;
            SetRecordTime(serverTime);
            SetRecordPath();
            // The header goes in before any body byte to take up its place; it is written again
            // with the final counts after the loop.
            if (!WriteAll(hFile, m_pRecord, DOWNLOAD_HEADER_SIZE))
                return failFile(-1);
        }
    } else {
        if (m_pRecord != NULL) {
            m_pRecord->nTotalSize = m_nTotalSize;
            SetRecordTime(serverTime);
            SetRecordPath();
        }
        // New data must follow what is already there, as the range asked for exactly the bytes
        // from that point on.
        LARGE_INTEGER zero = {};
        if (!SetFilePointerEx(hFile, zero, NULL, FILE_END))
            return failFile(-1);
    }

    Post(1, static_cast<LPARAM>(serverTime));
    Post(2, m_nTotalSize);
    Post(3, m_nBytesDone);

    int result = 0;
    int retries = kRetries;
    std::vector<char> buffer(kBlock);
    // Counts only the bytes of this answer, since m_nBytesDone also holds those of an earlier
    // transfer. A length of 0 skips the loop and leads to an empty target.
    while (m_nSessionBytes < static_cast<unsigned int>(m_nAnswerLength)) {
        DWORD start = GetTickCount();
        DWORD read = 0;
        if (http.Read(buffer.data(), kBlock, &read)) {
            // The connection ended before the announced length was reached.
            if (read == 0) {
                result = -2;
                break;
            }
            // Never more than the answer announced.
            DWORD take = read;
            if (take > static_cast<unsigned int>(m_nAnswerLength) - m_nSessionBytes)
                take = static_cast<unsigned int>(m_nAnswerLength) - m_nSessionBytes;
            if (!WriteAll(hFile, buffer.data(), take)) {
                result = -1;
                break;
            }
            m_nSessionBytes += take;
            m_nBytesDone += static_cast<int>(take);
            Post(3, m_nBytesDone);
            // Only failures in a row count: after 15 waits of 55 ms, the 16th failed read gives
            // up.
            retries = kRetries;
        } else if (IsCancelled()) {
            break;      // the stop closed the request
        } else {
            if (--retries <= 0) {
                result = -2;
                break;
            }
            Sleep(kRetrySleep);
        }
        if (IsCancelled())
            break;
        // Read again for each block, so a new rate applies in the middle of a transfer.
        int pace = m_pace.Get();
        DWORD spent = GetTickCount() - start;
        if (spent > 0 && static_cast<int>(spent) < pace) {
            Sleep(spent);
            m_nTotalSleep += static_cast<int>(spent);
        }
    }
    OvLog()(8).Write("File download total sleep : %d\n", m_nTotalSleep);
    http.CloseRequest();
    // Runs after errors and cancellation too, so the header in the partial file shows how far the
    // transfer got. The state is left alone when no byte has arrived.
    if (m_pRecord != NULL) {
        m_pRecord->nBytesDone = m_nBytesDone;
        if (m_nBytesDone != 0)
            m_pRecord->nState = DOWNLOAD_STATE_PARTIAL;
        if (SetFilePointer(hFile, 0, NULL, FILE_BEGIN) != INVALID_SET_FILE_POINTER)
            WriteAll(hFile, m_pRecord, DOWNLOAD_HEADER_SIZE);
    }
    // Must come before Finalize, which opens the partial file without sharing write access and,
    // when there is no record, moves it.
    CloseHandle(hFile);

    if (!IsCancelled() && result == 0 && !Finalize(serverTime))
        result = -1;
    return result;
}

// Copies the current target to the backup folder under its name plus its local write time:
// "report.txt" may become "report20240305140709.txt". It reports nothing, and a failed copy does
// not keep Finalize from replacing the target.
void CFileDownloader::BackupTarget()
{
    if (m_strBackup.IsEmpty())
        return;
    FILETIME written;
    __int64 size = 0;
    if (!FileSize(m_strTarget, size, &written))
        return;
    std::string target = (const char*)m_strTarget;
    size_t slash = target.find_last_of("\\/");
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    size_t dot = name.rfind('.');
    std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : name.substr(dot);
    std::string folder = (const char*)m_strBackup;
    if (folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    std::string backupName = stem + TimeText(FromFileTime(written)) + ext;
    // Leaving on a failed copy, before the clean-up, keeps the older backups.
    if (!CopyFileA(m_strTarget, (folder + backupName).c_str(), FALSE))
        return;
    // Only the newest backup of a file is kept: the older ones are its name, 14 digits and its
    // extension.
    WIN32_FIND_DATAA found;
    HANDLE hFind = FindFirstFileA((folder + stem + "*" + ext).c_str(), &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string other = found.cFileName;
        // The pattern also finds unrelated files such as "reporting.txt", so a name must have the
        // exact length (6 + 14 + 4 = 24 for "report.txt") and 14 digits in the middle before it is
        // deleted. The copy just made is passed over.
        if (other.size() != stem.size() + 14 + ext.size() || _stricmp(other.c_str(), backupName.c_str()) == 0)
            continue;
        if (_strnicmp(other.c_str(), stem.c_str(), stem.size()) != 0 ||
            _stricmp(other.c_str() + stem.size() + 14, ext.c_str()) != 0)
            continue;
        bool digits = true;
        for (size_t i = stem.size(); i < stem.size() + 14; ++i)
            digits = digits && other[i] >= '0' && other[i] <= '9';
        if (digits)
            DeleteFileA((folder + other).c_str());
    } while (FindNextFileA(hFind, &found));
    FindClose(hFind);
}

// Needs the partial file closed and m_nTotalSize set by Download. When it fails, the old target
// has not been replaced.
BOOL CFileDownloader::Finalize(time_t serverTime)
{
    FILETIME ft = ToFileTime(serverTime);
    CString source = m_strPartial;
    if (m_pRecord != NULL) {
        // The body goes to a new file beside the target, complete, before it replaces the target.
        source = m_strTarget + ".qv~";
        HANDLE hIn = CreateFileA(m_strPartial, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
        if (hIn == INVALID_HANDLE_VALUE)
            return FALSE;
        HANDLE hOut = CreateFileA(source, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, NULL);
        if (hOut == INVALID_HANDLE_VALUE) {
            CloseHandle(hIn);
            return FALSE;
        }
        // The header is skipped, so the target receives the body alone.
        bool ok = SetFilePointer(hIn, DOWNLOAD_HEADER_SIZE, NULL, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
        std::vector<char> block(1 << 20);
        __int64 copied = 0;
        while (ok) {
            DWORD read = 0;
            if (!ReadFile(hIn, block.data(), static_cast<DWORD>(block.size()), &read, NULL)) {
                ok = false;
                break;
            }
            if (read == 0)
                break;
            ok = WriteAll(hOut, block.data(), read);
            copied += read;
        }
        // The time is set after the last write, which would otherwise change it; the next Download
        // compares it with the server's date. The size check refuses a copy that is too short or
        // too long.
        ok = ok && copied == m_nTotalSize && SetFileTime(hOut, NULL, NULL, &ft) && FlushFileBuffers(hOut);
        CloseHandle(hIn);
        CloseHandle(hOut);
        if (!ok) {
            DeleteFileA(source);
            return FALSE;
        }
    } else if (!SetFileWriteTime(source, serverTime)) {
        return FALSE;
    }

    BackupTarget();
    DWORD attributes = GetFileAttributesA(m_strTarget);
    // A read-only target cannot be replaced, so its attributes are cleared first and put back if
    // the move fails.
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        SetFileAttributesA(m_strTarget, FILE_ATTRIBUTE_NORMAL);
    if (!MoveFileExA(source, m_strTarget, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            SetFileAttributesA(m_strTarget, attributes);
        // Without a record the source is the partial file itself, which is kept for another
        // attempt.
        if (m_pRecord != NULL)
            DeleteFileA(source);
        return FALSE;
    }
    if (m_pRecord != NULL) {
        DeleteFileA(m_strPartial);
        m_pRecord->nBytesDone = m_nTotalSize;
        SetRecordPath();
        m_pRecord->nState = DOWNLOAD_STATE_COMPLETE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------

CFileDownloadThread::CFileDownloadThread() : m_nLastResult(1) {}

// The worker uses this object, so it is stopped before the members go. The request comes before
// Close so that the read broken off by Close is seen as a cancellation.
CFileDownloadThread::~CFileDownloadThread()
{
    m_thread.RequestStop();
    GetSession().Close();
    m_thread.Stop();
}

int CFileDownloadThread::IsCancelled()
{
    return m_thread.IsStopRequested() ? 1 : 0;
}

// An empty or null argument leaves the previous job in place.
BOOL CFileDownloadThread::SetJob(const char* pszUrl, const char* pszTarget)
{
    if (pszUrl == NULL || *pszUrl == '\0' || pszTarget == NULL || *pszTarget == '\0')
        return FALSE;
    m_strJobUrl = pszUrl;
    m_strJobTarget = pszTarget;
    return TRUE;
}

BOOL CFileDownloadThread::Start()
{
    if (m_strJobUrl.IsEmpty() || m_strJobTarget.IsEmpty() || m_thread.IsRunning())
        return FALSE;
    m_nLastResult = 1;
    // A failed Open is not reported here: Download then returns -2 and the worker posts code 4.
    if (!GetSession().IsOpen())
        GetSession().Open();
    return m_thread.Start(ThreadProc, this);
}

// Leaves the session closed; Start opens it again for the next job.
void CFileDownloadThread::Stop()
{
    m_thread.RequestStop();
    // A read running ends at once: its connection is shut down.
    GetSession().Close();
    m_thread.Stop(5000);
}

unsigned __stdcall CFileDownloadThread::ThreadProc(void* pParam)
{
    CFileDownloadThread* self = static_cast<CFileDownloadThread*>(pParam);
    // A stop before any work leaves the last result at 1.
    if (self->m_thread.IsStopRequested())
        return 0;
    int result = self->Download(self->m_strJobUrl, self->m_strJobTarget);
    // Stored before the message goes out, so a window handling code 4 or 5 finds the result ready.
    // After a stop request no closing message is sent.
    self->m_nLastResult = result;
    if (!self->m_thread.IsStopRequested())
        self->Post(result == 0 ? 5 : 4, 0);
    return 0;
}
