#pragma once
// The message service of the object: message servers with their connections, the report
// streams with their records, and the listeners told of every event.
#include <winsock2.h>
#include <windows.h>

#include <NotiObjApi.h>

#include <map>
#include <string>
#include <vector>

class CNotiConnection;

class CNotiService
{
public:
    static CNotiService& Instance();

    void SetAuth(const char* szKey);
    bool HasAuth();
    std::string GetAuth();

    int AddServer(const char* szName, const char* szAddress, const char* szAddress2, int nPort);
    int RemoveServer(const char* szName);
    int Connect(const char* szName);
    int Disconnect(const char* szName);
    int IsConnected(const char* szName);
    int GetConnectedCount();
    void DisconnectAll();

    int AddListener(KNMSGEVENTPROC pfn, void* pContext);
    void RemoveListener(int nCookie);

    int Subscribe(const char* szKey1, const char* szKey2);
    int Unsubscribe(const char* szKey1, const char* szKey2);
    int FindStream(const char* szKey1, const char* szKey2);
    int StreamCount(int nStream);
    int StreamHeader(int nStream, MsgHeader* pHeader);
    int StreamData(int nStream, BYTE** ppData, int* pnRecordLength, int nIndex, int nCount);
    int StoreRecord(const char* szKey1, const char* szKey2, int nIndex, const char* pRecord, int cbRecord);
    int ResetStream(const char* szKey1, const char* szKey2);
    int UpdateData(const char* szKey1, const char* szKey2);
    // Drops every stream and listener (the servers stay known).
    void Reset();

    // Called by a connection: its state, and the accounts it should ask for once up.
    void OnConnState(const std::string& strServer, int nState);
    std::vector<std::string> AccountsOf(const std::string& strServer);

private:
    CNotiService();
    CNotiService(const CNotiService&) = delete;
    CNotiService& operator=(const CNotiService&) = delete;

    struct Server
    {
        std::string strAddress;
        std::string strAddress2;
        int nPort = 0;
        CNotiConnection* pConnection = nullptr;
    };
    struct Stream
    {
        int nId = 0;
        std::string strKey1;
        std::string strKey2;
        int nRefs = 0;
        int nRecordLength = 0;          // fixed by the first record
        std::vector<std::string> records;
    };
    struct Listener
    {
        int nCookie;
        KNMSGEVENTPROC pfn;
        void* pContext;
    };

    Stream* StreamById(int nStream);
    static std::string StreamKey(const std::string& strKey1, const std::string& strKey2);
    void Notify(int nCode, const std::string& strKey1, const std::string& strKey2, int nValue1, int nValue2);
    CNotiConnection* ConnectionOf(const std::string& strServer);

    CRITICAL_SECTION m_cs;
    std::string m_strAuth;
    std::map<std::string, Server> m_servers;
    std::map<std::string, Stream> m_streams;    // by key 1 + "\n" + key 2
    int m_nNextStream = 1;
    std::vector<Listener> m_listeners;
    int m_nNextCookie = 1;
};
