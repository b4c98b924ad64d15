#pragma once
// What the last login reply said: texts, servers, rights lists, help sites, the
// order-report block and extra elements, with the readers of the service's XML replies.
#include <afx.h>
#include <afxcoll.h>

#include "OvsRecords.h"

#include <mutex>
#include <string>
#include <vector>

typedef std::vector<AuthInfo> CAuthList;

// The map itself is the rights table: "Exch", "News", "App" -> CAuthList*.
class CLoginInfo : public CMapStringToPtr
{
public:
    CLoginInfo();
    ~CLoginInfo() override;
    CLoginInfo(const CLoginInfo&) = delete;
    CLoginInfo& operator=(const CLoginInfo&) = delete;

    void Reset();
    void CopyFrom(CLoginInfo& other);

    // Readers: body is the reply text (ANSI/Big5); length -1 up to the NUL.
    int ReadTimeReply(const char* body, int length = -1);
    int ReadLoginReply(const char* body, int length = -1);
    int ReadSessionReply(const char* body, int length = -1);
    int ReadRightsReply(const char* body, int length = -1);
    int ReadPlainReply(const char* body, int length = -1);

    CString GetItem(int flag);                 // logs "GetInfo: %s-%s" (secrets masked)
    static const char* GetItemLabel(int flag);
    int GetIntItem(int flag);                  // 504 port, 505 result code, else -1
    void SetSessionKey(const char* key);

    // Help sites (21) and extra (22); absent keys give an empty text.
    CString GetHelpSite(const char* id);
    void SetHelpSite(const char* id, const char* url);
    CString GetExtra(const char* name);
    void SetExtra(const char* name, const char* xml);

    // Rights lists are 0 Exch, 1 News, 2 App.
    static bool IsAuthKind(int kind);
    // Copy of the rights list of that kind; false when absent (or no such kind).
    bool GetAuthList(int kind, CAuthList& out);

    void GetKNSInfo(OVSKNSInfo* block);
    // Frees the ids in the caller's block, then fills it with new ids (OvsBlockTable.h).
    void GetPLXInfo(OVSPLXInfo* block);

    int ResultCode();
    CString LastError();
    void SetLastError(const char* text);

private:
    enum ReadKind { RK_Time, RK_Login, RK_Session, RK_Rights, RK_Plain };
    int Read(ReadKind kind, const char* body, int length);
    void FreeRights();
    void FreePLX();

public:
    struct CPLXData
    {
        std::string strBID, strSID, strTDServer, strAIDs;
        INT32 nACCFlag = 0;
        std::vector<OVSNDServer> ndServers;
    };

private:
    std::recursive_mutex m_lock;
    CMapStringToString m_helpSites;
    CMapStringToString m_extra;
    CPLXData m_plx;
    CString m_exch, m_news, m_app, m_lastAuthTime, m_knKey, m_sessionKey;
    CString m_htmlServer, m_dbServer, m_rtServer;
    INT32 m_rtPort;
    INT32 m_resultCode;
    CString m_lastError;
    CString m_keyTime;
    CString m_rtPullServer;
    CString m_defExch, m_defExchPush, m_sysMsgSeq, m_userIDFull, m_exchPeriod, m_userMenu,
        m_serverTime, m_autoLogoutTime;

    friend class CLoginReplyReader;
};
