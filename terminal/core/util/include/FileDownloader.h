// Whole-file HTTP downloads into a partial file beside the target, with resume, an up-to-date
// check, one dated backup, pacing and progress messages; and the same job on a worker thread.
#pragma once

#include <afx.h>
#include <windows.h>
#include <wininet.h>
#include <ctime>

#include "InternetRequest.h"
#include "StoppableThread.h"
#include "WorkerThread.h"

// Progress posted to the notify window: wParam 1 server time (lParam seconds since 1970),
// 2 total size, 3 bytes done, 4 worker ended with a failure, 5 worker ended with success.
const UINT WM_FILE_DOWNLOAD = 0x5A8;

// The 572-byte record that may start a partial file.
#pragma pack(push, 1)
struct DownloadHeader
{
    int nBytesDone;
    int nTotalSize;
    char szTime[16];        // "%Y%m%d%H%M%S"
    char szKey[8];          // application key, version and second name part of an update
    char szVersion[8];
    char szSecond[8];
    char szPath[512];
    char tag[8];            // "QUIVERA!"
    int nState;             // 0 new, 1 partial, 2 complete
};
#pragma pack(pop)
static_assert(sizeof(DownloadHeader) == 572, "download record size");

const int DOWNLOAD_HEADER_SIZE = 572;
const int DOWNLOAD_STATE_NEW = 0;
const int DOWNLOAD_STATE_PARTIAL = 1;
const int DOWNLOAD_STATE_COMPLETE = 2;

void InitDownloadHeader(DownloadHeader* pRecord);

// An RFC 1123 date ("Fri, 01 Mar 2024 12:00:00 GMT") as seconds since 1970; -1 when the text
// is not of that form.
time_t ParseHttpDate(const char* pszText);

// Sets a file's last-modified time (seconds since 1970); FALSE when the file cannot be opened.
BOOL SetFileWriteTime(LPCTSTR pszPath, time_t t);

// The downloader's Internet session (system proxy configuration, no cache writes); Close (any
// thread) ends a transfer running on it at once.
class CHttpSession
{
public:
    CHttpSession();
    ~CHttpSession();
    CHttpSession(const CHttpSession&) = delete;
    CHttpSession& operator=(const CHttpSession&) = delete;

    BOOL Open();
    // Any thread: a transfer running fails at once (its request is closed), and every transfer
    // fails until Open.
    BOOL Close();
    BOOL IsOpen() const { return m_bOpen; }
    CInternetRequest& GetRequest() { return m_request; }
    DWORD GetStatusCode() const { return m_dwStatus; }
    void SetStatusCode(DWORD dwStatus) { m_dwStatus = dwStatus; }

    // Canonicalises url in place and splits it; 2 for http/https, 1 for ftp, 0 otherwise.
    static int CrackUrl(CString& url, CString& host, CString& path, INTERNET_PORT& port);

private:
    CInternetRequest m_request;
    volatile BOOL m_bOpen;
    DWORD m_dwStatus;
};

class CFileDownloader
{
public:
    CFileDownloader();
    virtual ~CFileDownloader();
    CFileDownloader(const CFileDownloader&) = delete;
    CFileDownloader& operator=(const CFileDownloader&) = delete;

    virtual int IsCancelled();

    CHttpSession& GetSession() { return m_session; }
    // Kilobits per second; gives the pace in milliseconds per 10,240-byte block, -1 for a rate
    // of 0 or less (nothing changes).
    int SetRate(int nRate);
    int GetPace() const { return m_pace.Get(); }
    void SetHeaderRecord(DownloadHeader* pRecord) { m_pRecord = pRecord; }
    DownloadHeader* GetHeaderRecord() const { return m_pRecord; }
    BOOL SetBackupFolder(const char* pszFolder);
    void SetNotifyWindow(HWND hWnd);
    void SetNoResume(int nNoResume) { m_nNoResume = nNoResume; }

    // 0 done (also up to date or cancelled), -1 bad input or local file error, -2 network or
    // server error. The session must be open.
    int Download(const char* pszUrl, const char* pszTarget);

    int GetBytesDone() const { return m_nBytesDone; }
    int GetTotalSize() const { return m_nTotalSize; }
    int IsResumed() const { return m_nResumed; }
    // Milliseconds slept for pacing in the last transfer.
    int GetTotalSleep() const { return m_nTotalSleep; }

protected:
    void Post(WPARAM wParam, LPARAM lParam);
    // Puts the finished partial file in place of the target; FALSE leaves the old target and the
    // partial file as they were.
    BOOL Finalize(time_t serverTime);

private:
    void BackupTarget();
    void SetRecordTime(time_t serverTime);
    void SetRecordPath();

    CHttpSession m_session;
    CLockedFlag m_pace;
    CString m_strPartial;
    CString m_strTarget;
    CString m_strUrl;
    CString m_strBackup;
    unsigned int m_nSessionBytes;
    int m_nBytesDone;
    int m_nTotalSize;
    int m_nAnswerLength;
    HWND m_hNotify;
    int m_nNoResume;
    int m_nResumed;
    DownloadHeader* m_pRecord;
    int m_nTotalSleep;
};

class CFileDownloadThread : public CFileDownloader
{
public:
    CFileDownloadThread();
    ~CFileDownloadThread() override;

    int IsCancelled() override;
    BOOL SetJob(const char* pszUrl, const char* pszTarget);
    BOOL Start();
    // Asks the worker to stop, closes its session (a read running ends at once) and waits up to
    // 5 s; a worker still busy by then is left to end by itself (it is never terminated) and
    // joined by the destructor. The session opens again with the next Start.
    void Stop();
    BOOL IsRunning() const { return m_thread.IsRunning(); }
    // Result of the last finished job (1 while none).
    int GetLastResult() const { return m_nLastResult; }

private:
    static unsigned __stdcall ThreadProc(void* pParam);

    CStoppableThread m_thread;
    CString m_strJobUrl;
    CString m_strJobTarget;
    volatile int m_nLastResult;
};
