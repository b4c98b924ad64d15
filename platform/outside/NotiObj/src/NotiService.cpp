/*
 * Keeps the message servers, the subscribed streams and the listeners behind one critical section
 * and turns changes to them into events. A stream lives from its first Subscribe to its last
 * Unsubscribe or to Reset; StoreRecord, ResetStream and UpdateData return 0 without one. Key 1
 * doubles as the server name, which is how a subscription finds the connection for its SUB and
 * UNSUB lines. Stream changes are made under the lock and announced through Notify after its
 * release, so that listeners can call back. Connect needs an earlier AddServer, but streams work
 * with no server at all.
 */
#include "NotiService.h"

#include "NotiConnection.h"

#include <objbase.h>
#include <string.h>

namespace {

// Holds the critical section for a scope, so early returns release it too.
class CLock
{
public:
    explicit CLock(CRITICAL_SECTION* cs) : m_cs(cs) { ::EnterCriticalSection(m_cs); }
    ~CLock() { ::LeaveCriticalSection(m_cs); }

private:
    CRITICAL_SECTION* m_cs;
};

// Overwrites a text before it is let go.
void Wipe(std::string& strText)
{
    // clear alone only drops the length; unlike memset, SecureZeroMemory is not optimized away.
    if (!strText.empty())
        SecureZeroMemory(&strText[0], strText.size());
    strText.clear();
}

// Null becomes an empty text, because building a std::string from null is undefined.
std::string Text(const char* psz)
{
    return psz != nullptr ? psz : "";
}

// A key fits its payload field and the server's lines (no blank, no control character).
bool KeyFits(const std::string& strKey, size_t nField)
{
    // One byte stays free for the closing zero: a field of 15 takes at most 14 characters.
    if (strKey.empty() || strKey.size() >= nField)
        return false;
    // Read as unsigned, bytes from 0x80 up pass; as signed values they would be negative and
    // refused.
    for (unsigned char c : strKey)
    {
        if (c <= ' ')
            return false;
    }
    return true;
}

} // namespace

CNotiService& CNotiService::Instance()
{
    static CNotiService service;
    return service;
}

CNotiService::CNotiService()
{
    ::InitializeCriticalSection(&m_cs);
}

void CNotiService::SetAuth(const char* szKey)
{
    CLock lock(&m_cs);
    // Wiped first, since assigning may free the old buffer or leave part of the old text in it.
    Wipe(m_strAuth);
    m_strAuth = Text(szKey);
}

bool CNotiService::HasAuth()
{
    CLock lock(&m_cs);
    return !m_strAuth.empty();
}

std::string CNotiService::GetAuth()
{
    CLock lock(&m_cs);
    return m_strAuth;
}

int CNotiService::AddServer(const char* szName, const char* szAddress, const char* szAddress2, int nPort)
{
    std::string strName = Text(szName);
    if (!KeyFits(strName, KNM_KEY1_SIZE) || szAddress == nullptr || *szAddress == 0 || nPort <= 0 || nPort > 65535)
        return 0;
    CLock lock(&m_cs);
    // A known name keeps its pConnection; the new address and port are handed on only when Connect
    // next creates a connection.
    Server& server = m_servers[strName];
    server.strAddress = szAddress;
    server.strAddress2 = Text(szAddress2);
    server.nPort = nPort;
    return 1;
}

int CNotiService::RemoveServer(const char* szName)
{
    std::string strName = Text(szName);
    CNotiConnection* pConnection = nullptr;
    {
        CLock lock(&m_cs);
        auto it = m_servers.find(strName);
        if (it == m_servers.end())
            return 0;
        // Taken out under the lock but deleted after it: a connection calls OnConnState and
        // AccountsOf, which need the same lock, so a delete that waited for such a call while
        // holding it would hang.
        pConnection = it->second.pConnection;
        m_servers.erase(it);
    }
    delete pConnection;     // stops it
    return 1;
}

// A result of 1 means that a connection exists and was started, now or earlier; IsConnected tells
// whether it is up.
int CNotiService::Connect(const char* szName)
{
    std::string strName = Text(szName);
    CLock lock(&m_cs);
    auto it = m_servers.find(strName);
    if (it == m_servers.end())
        return 0;
    Server& server = it->second;
    if (server.pConnection == nullptr)
    {
        server.pConnection = new CNotiConnection(this, strName, server.strAddress, server.strAddress2, server.nPort);
        if (!server.pConnection->Start())
        {
            // With the pointer cleared the next Connect starts afresh; left set, it would be taken
            // for a running connection.
            delete server.pConnection;
            server.pConnection = nullptr;
            return 0;
        }
    }
    return 1;
}

// Keeps the server and its streams for a later Connect. Each stream with this key 1 gets an end
// event with count 0, even when there was no connection to stop.
int CNotiService::Disconnect(const char* szName)
{
    std::string strName = Text(szName);
    CNotiConnection* pConnection = nullptr;
    std::vector<std::string> accounts;
    {
        CLock lock(&m_cs);
        auto it = m_servers.find(strName);
        if (it == m_servers.end())
            return 0;
        pConnection = it->second.pConnection;
        it->second.pConnection = nullptr;
        for (const auto& entry : m_streams)
        {
            if (entry.second.strKey1 == strName)
                accounts.push_back(entry.second.strKey2);
        }
    }
    delete pConnection;
    for (const std::string& strAccount : accounts)
        Notify(KNM_EVENT_END, strName, strAccount, 0, 0);
    return 1;
}

int CNotiService::IsConnected(const char* szName)
{
    CNotiConnection* pConnection = ConnectionOf(Text(szName));
    return pConnection != nullptr && pConnection->IsUp() ? 1 : 0;
}

int CNotiService::GetConnectedCount()
{
    CLock lock(&m_cs);
    int n = 0;
    for (const auto& entry : m_servers)
    {
        if (entry.second.pConnection != nullptr && entry.second.pConnection->IsUp())
            ++n;
    }
    return n;
}

void CNotiService::DisconnectAll()
{
    // The names are copied first so that Disconnect, which runs listeners, is called without the
    // lock.
    std::vector<std::string> names;
    {
        CLock lock(&m_cs);
        for (const auto& entry : m_servers)
        {
            if (entry.second.pConnection != nullptr)
                names.push_back(entry.first);
        }
    }
    for (const std::string& strName : names)
        Disconnect(strName.c_str());
}

// Null stands both for an unknown server and for a known one without a connection.
CNotiConnection* CNotiService::ConnectionOf(const std::string& strServer)
{
    CLock lock(&m_cs);
    auto it = m_servers.find(strServer);
    return it != m_servers.end() ? it->second.pConnection : nullptr;
}

int CNotiService::AddListener(KNMSGEVENTPROC pfn, void* pContext)
{
    if (pfn == nullptr)
        return 0;
    CLock lock(&m_cs);
    // Cookies start at 1, which leaves 0 for a refusal. A function added twice gets two cookies
    // and is called twice per event.
    int nCookie = m_nNextCookie++;
    m_listeners.push_back({nCookie, pfn, pContext});
    return nCookie;
}

void CNotiService::RemoveListener(int nCookie)
{
    CLock lock(&m_cs);
    for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it)
    {
        if (it->nCookie == nCookie)
        {
            m_listeners.erase(it);
            return;
        }
    }
}

// The separator keeps pairs apart: without it "AB", "C" and "A", "BC" would share a key. KeyFits
// lets no line break into a subscribed key.
std::string CNotiService::StreamKey(const std::string& strKey1, const std::string& strKey2)
{
    return strKey1 + "\n" + strKey2;
}

// The caller must hold the lock for the search and for as long as it uses the pointer, since
// Unsubscribe and Reset destroy streams. Id 0 matches none.
CNotiService::Stream* CNotiService::StreamById(int nStream)
{
    for (auto& entry : m_streams)
    {
        if (entry.second.nId == nStream)
            return &entry.second;
    }
    return nullptr;
}

int CNotiService::Subscribe(const char* szKey1, const char* szKey2)
{
    std::string strKey1 = Text(szKey1), strKey2 = Text(szKey2);
    if (!KeyFits(strKey1, KNM_KEY1_SIZE) || !KeyFits(strKey2, KNM_KEY2_SIZE))
        return 0;
    bool bFirst = false;
    {
        CLock lock(&m_cs);
        Stream& stream = m_streams[StreamKey(strKey1, strKey2)];
        // Id 0 marks an entry that the lookup has just created; real ids start at 1, so FindStream
        // can give 0 for none.
        if (stream.nId == 0)
        {
            stream.nId = m_nNextStream++;
            stream.strKey1 = strKey1;
            stream.strKey2 = strKey2;
        }
        // Compares the count before the increment, so only the first of several subscribers sends
        // SUB. With no connection nothing is sent, and AccountsOf lists the account for a later
        // one.
        bFirst = stream.nRefs++ == 0;
    }
    CNotiConnection* pConnection = ConnectionOf(strKey1);
    if (bFirst && pConnection != nullptr)
        pConnection->SendLine("SUB " + strKey2);
    return 1;
}

int CNotiService::Unsubscribe(const char* szKey1, const char* szKey2)
{
    std::string strKey1 = Text(szKey1), strKey2 = Text(szKey2);
    {
        CLock lock(&m_cs);
        auto it = m_streams.find(StreamKey(strKey1, strKey2));
        if (it == m_streams.end())
            return 0;
        // After two Subscribe calls the first Unsubscribe stops here; the second drops the stream
        // with its records and sends UNSUB. Subscribing again then gives a new id.
        if (--it->second.nRefs > 0)
            return 1;
        m_streams.erase(it);
    }
    CNotiConnection* pConnection = ConnectionOf(strKey1);
    if (pConnection != nullptr)
        pConnection->SendLine("UNSUB " + strKey2);
    return 1;
}

int CNotiService::FindStream(const char* szKey1, const char* szKey2)
{
    CLock lock(&m_cs);
    auto it = m_streams.find(StreamKey(Text(szKey1), Text(szKey2)));
    return it != m_streams.end() ? it->second.nId : 0;
}

int CNotiService::StreamCount(int nStream)
{
    CLock lock(&m_cs);
    Stream* pStream = StreamById(nStream);
    return pStream != nullptr ? (int)pStream->records.size() : 0;
}

int CNotiService::StreamHeader(int nStream, MsgHeader* pHeader)
{
    if (pHeader == nullptr)
        return 0;
    CLock lock(&m_cs);
    Stream* pStream = StreamById(nStream);
    if (pStream == nullptr)
        return 0;
    // The keys are copied without a closing zero, so the cleared header has to supply it.
    memset(pHeader, 0, sizeof(*pHeader));
    memcpy(pHeader->szKey1, pStream->strKey1.data(), pStream->strKey1.size());
    memcpy(pHeader->szKey2, pStream->strKey2.data(), pStream->strKey2.size());
    pHeader->nCount = (INT32)pStream->records.size();
    return 1;
}

int CNotiService::StreamData(int nStream, BYTE** ppData, int* pnRecordLength, int nIndex, int nCount)
{
    if (ppData == nullptr || pnRecordLength == nullptr)
        return 0;
    *ppData = nullptr;
    *pnRecordLength = 0;
    CLock lock(&m_cs);
    Stream* pStream = StreamById(nStream);
    if (pStream == nullptr || nIndex < 1 || nCount < 1 || pStream->nRecordLength <= 0)
        return 0;
    const int nHeld = (int)pStream->records.size();
    if (nIndex > nHeld)
        return 0;
    // Cuts the request to what is held from nIndex on: with 5 records, index 4 and count 10 give 5
    // - 4 + 1 = 2.
    const int n = nCount < nHeld - nIndex + 1 ? nCount : nHeld - nIndex + 1;
    const size_t nLength = (size_t)pStream->nRecordLength;
    BYTE* pData = (BYTE*)::CoTaskMemAlloc(nLength * (size_t)n);     // both bounded: no overflow
    if (pData == nullptr)
        return 0;
    // Records may be shorter than the common length; the rest of their slot reads as zeros.
    memset(pData, 0, nLength * (size_t)n);
    for (int k = 0; k < n; ++k)
    {
        const std::string& strRecord = pStream->records[(size_t)(nIndex - 1 + k)];
        memcpy(pData + nLength * (size_t)k, strRecord.data(), strRecord.size() < nLength ? strRecord.size() : nLength);
    }
    *ppData = pData;
    *pnRecordLength = (int)nLength;
    return n;
}

int CNotiService::StoreRecord(const char* szKey1, const char* szKey2, int nIndex, const char* pRecord, int cbRecord)
{
    if (pRecord == nullptr || cbRecord < 0 || nIndex < 1)
        return 0;
    std::string strKey1 = Text(szKey1), strKey2 = Text(szKey2);
    int nCode = 0;
    {
        CLock lock(&m_cs);
        auto it = m_streams.find(StreamKey(strKey1, strKey2));
        if (it == m_streams.end())
            return 0;
        Stream& stream = it->second;
        const int nHeld = (int)stream.records.size();
        // Records have no gaps: with 2 held, index 2 rewrites, 3 appends and 4 is refused.
        if (nIndex > nHeld + 1 || nIndex > KNM_MAX_RECORDS)
            return 0;
        // The first record sets the length for all later ones, held between 1 and KNM_MAX_RECORD;
        // an empty first record gives 1, as StreamData refuses a length of 0.
        if (stream.nRecordLength == 0)
            stream.nRecordLength = cbRecord < 1 ? 1 : (cbRecord > KNM_MAX_RECORD ? KNM_MAX_RECORD : cbRecord);
        // With a length of 6, a record of 9 bytes is cut to 6, while one of 4 is kept as 4 and
        // padded when read.
        std::string strRecord(pRecord, (size_t)(cbRecord < stream.nRecordLength ? cbRecord : stream.nRecordLength));
        if (nIndex == nHeld + 1)
        {
            stream.records.push_back(strRecord);
            nCode = KNM_EVENT_NEW;
        }
        else
        {
            stream.records[(size_t)(nIndex - 1)] = strRecord;
            nCode = KNM_EVENT_UPDATE;
        }
    }
    Notify(nCode, strKey1, strKey2, nIndex, 1);
    return 1;
}

// The subscription and the stream id stay; the next record may set a new length.
int CNotiService::ResetStream(const char* szKey1, const char* szKey2)
{
    std::string strKey1 = Text(szKey1), strKey2 = Text(szKey2);
    {
        CLock lock(&m_cs);
        auto it = m_streams.find(StreamKey(strKey1, strKey2));
        if (it == m_streams.end())
            return 0;
        it->second.records.clear();
        it->second.nRecordLength = 0;
    }
    Notify(KNM_EVENT_RESET, strKey1, strKey2, 0, 0);
    return 1;
}

// Changes no data: it only announces the end of a delivery, with the number of records held.
int CNotiService::UpdateData(const char* szKey1, const char* szKey2)
{
    std::string strKey1 = Text(szKey1), strKey2 = Text(szKey2);
    int nCount = 0;
    {
        CLock lock(&m_cs);
        auto it = m_streams.find(StreamKey(strKey1, strKey2));
        if (it == m_streams.end())
            return 0;
        nCount = (int)it->second.records.size();
    }
    Notify(KNM_EVENT_END, strKey1, strKey2, nCount, 0);
    return 1;
}

void CNotiService::Reset()
{
    // Comes before the clearing, because Disconnect needs the streams and the listeners to send
    // its end events.
    DisconnectAll();
    CLock lock(&m_cs);
    m_streams.clear();
    m_listeners.clear();
}

void CNotiService::OnConnState(const std::string& strServer, int nState)
{
    Notify(KNM_EVENT_STATE, strServer, "", nState, 0);
}

std::vector<std::string> CNotiService::AccountsOf(const std::string& strServer)
{
    CLock lock(&m_cs);
    std::vector<std::string> accounts;
    for (const auto& entry : m_streams)
    {
        if (entry.second.strKey1 == strServer)
            accounts.push_back(entry.second.strKey2);
    }
    return accounts;
}

// Builds one fixed payload for all listeners; the pointer they get is to a local buffer, so they
// must copy what they keep.
void CNotiService::Notify(int nCode, const std::string& strKey1, const std::string& strKey2, int nValue1, int nValue2)
{
    BYTE payload[KNM_PAYLOAD_SIZE] = {};
    // A key that is too long is cut, and the zeroed payload ends it.
    memcpy(payload + KNM_KEY1_AT, strKey1.data(), strKey1.size() < KNM_KEY1_SIZE ? strKey1.size() : KNM_KEY1_SIZE - 1);
    memcpy(payload + KNM_KEY2_AT, strKey2.data(), strKey2.size() < KNM_KEY2_SIZE ? strKey2.size() : KNM_KEY2_SIZE - 1);
    INT32 n1 = nValue1, n2 = nValue2;
    memcpy(payload + KNM_VALUE1_AT, &n1, sizeof(n1));
    memcpy(payload + KNM_VALUE2_AT, &n2, sizeof(n2));
    std::vector<Listener> listeners;
    {
        CLock lock(&m_cs);
        // Calling from a copy leaves the lock free, so a listener may add or remove listeners
        // without upsetting the loop; such changes count from the next event.
        listeners = m_listeners;
    }
    for (const Listener& listener : listeners)
        listener.pfn(listener.pContext, nCode, payload);
}
