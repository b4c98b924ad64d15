// The message object's queries: an account's order and fill messages from the query folder.
#include <NotiObjApi.h>

#include <string.h>

#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// A reply is built completely before it is handed out. The pointers from GetHeader and GetRecord
// lead into this object, so they end with KNMsgReleaseQuery. A reply with an error keeps the
// zeroed header and has no records.
class CQueryReply : public IMSGData
{
public:
    int nError = 0;
    char cKind = '1';
    INT32 nStatus3 = 0;
    MsgQueryHeader header = {};
    std::vector<std::string> records;

    int GetError() override { return nError; }
    const BYTE* GetHeader() override { return (const BYTE*)&header; }
    char GetKind() override { return cKind; }
    INT32 GetStatus3() override { return nStatus3; }
    int GetRecordCount() override { return (int)records.size(); }
    // Counts from 0, unlike the record numbers of the streams, and gives null outside the range.
    const char* GetRecord(int nIndex) override
    {
        return nIndex >= 0 && nIndex < (int)records.size() ? records[(size_t)nIndex].c_str() : nullptr;
    }
};

// Guards the variables below. The helpers take no lock themselves: TakeFailure relies on its
// caller holding this one, which cannot be taken twice by one thread.
std::mutex g_lock;
std::string g_strFolder;
std::map<unsigned long, std::unique_ptr<CQueryReply>> g_queries;
// How often KNMsgClearBuffer was called for a pair of keys, which are joined by a line feed; a
// pair not yet seen counts as 0.
std::map<std::string, INT32> g_generations;
std::deque<int> g_failures;
unsigned long g_nNextQuery = 1;
int g_nStarts = 0;
std::string g_strLastKey1, g_strLastKey2;

std::vector<std::string> ReadLines(const std::string& strPath)
{
    std::vector<std::string> lines;
    std::ifstream in(strPath.c_str(), std::ios::binary);
    std::string strLine;
    // A file that cannot be opened gives no lines. Blank lines and those starting with # are left
    // out, so the positions a client remembers count data lines only.
    while (std::getline(in, strLine))
    {
        while (!strLine.empty() && (strLine.back() == '\r' || strLine.back() == '\n'))
            strLine.pop_back();
        if (strLine.empty() || strLine[0] == '#')
            continue;
        lines.push_back(strLine);
    }
    return lines;
}

bool TakeFailure(int nWhat)
{
    // Only the front entry can match. With 2, 1 queued, the next start gives an error reply and
    // the one after it is refused.
    if (g_failures.empty() || g_failures.front() != nWhat)
        return false;
    g_failures.pop_front();
    return true;
}

} // namespace

void KNMsgSetQueryFolder(const char* szFolder)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_strFolder = szFolder != nullptr ? szFolder : "";
}

int KNMsgStartQuery(const char* szKey1, const char* szKey2, const CMsgStatus* pStatus, unsigned long* pnQuery)
{
    if (szKey1 == nullptr || szKey2 == nullptr || *szKey1 == 0 || *szKey2 == 0 || pnQuery == nullptr)
        return 0;
    std::lock_guard<std::mutex> lock(g_lock);
    // Counted before the queued failures are checked, so a refused start is included, while one
    // with bad arguments is not.
    ++g_nStarts;
    g_strLastKey1 = szKey1;
    g_strLastKey2 = szKey2;
    if (TakeFailure(1))
        return 0;
    std::unique_ptr<CQueryReply> reply(new CQueryReply);
    if (TakeFailure(2))
    {
        reply->nError = 1;
    }
    else
    {
        const std::string strBase = g_strFolder + "\\" + szKey1 + "\\" + szKey2 + "\\";
        const std::vector<std::string> orders = ReadLines(strBase + "orders.txt");
        const std::vector<std::string> fills = ReadLines(strBase + "fills.txt");
        const INT32 nGeneration = g_generations[std::string(szKey1) + "\n" + szKey2];
        CMsgStatus status = {0, 0, 0};
        if (pStatus != nullptr)
            status = *pStatus;
        // Everything is sent when the client has nothing yet, when its generation is out of date,
        // or when it claims more lines than the files hold. With 5 orders and 3 fills, a current
        // status of 4 and 3 gives kind '2' and just the fifth order; a status of 6 orders gives
        // all 8 records.
        const bool bAll = (status.nOrders == 0 && status.nFills == 0) || status.nGeneration != nGeneration ||
                          status.nOrders > (INT32)orders.size() || status.nFills > (INT32)fills.size();
        reply->cKind = bAll ? '1' : '2';
        const size_t nFirstOrder = bAll ? 0 : (size_t)status.nOrders;
        const size_t nFirstFill = bAll ? 0 : (size_t)status.nFills;
        for (size_t i = nFirstOrder; i < orders.size(); ++i)
            reply->records.push_back("O\t" + orders[i]);
        for (size_t i = nFirstFill; i < fills.size(); ++i)
            reply->records.push_back("F\t" + fills[i]);
        // The header starts zeroed and one byte is spared, so a key that is cut short still ends
        // in a zero.
        strncpy(reply->header.szKey1, szKey1, sizeof(reply->header.szKey1) - 1);
        // These are the totals in the files, not the number sent. Together with the generation
        // they form the status a client can pass to its next query.
        reply->header.nStatus1 = (INT32)orders.size();
        reply->header.nStatus2 = (INT32)fills.size();
        reply->header.nRecords = (INT32)reply->records.size();
        reply->nStatus3 = nGeneration;
    }
    const unsigned long nQuery = g_nNextQuery++;
    // A reply with an error is stored and numbered too, so it also has to be released.
    g_queries[nQuery] = std::move(reply);
    *pnQuery = nQuery;
    return 1;
}

int KNMsgGetQueryReply(unsigned long nQuery, IMSGData** ppData)
{
    if (ppData == nullptr)
        return 0;
    std::lock_guard<std::mutex> lock(g_lock);
    // The map keeps ownership of the reply; the caller must not delete it.
    auto it = g_queries.find(nQuery);
    if (it == g_queries.end())
    {
        *ppData = nullptr;
        return 0;
    }
    *ppData = it->second.get();
    return 1;
}

void KNMsgReleaseQuery(unsigned long nQuery)
{
    std::lock_guard<std::mutex> lock(g_lock);
    // An unknown or already released number is ignored.
    g_queries.erase(nQuery);
}

int KNMsgClearBuffer(const char* szKey1, const char* szKey2)
{
    if (szKey1 == nullptr || szKey2 == nullptr || *szKey1 == 0 || *szKey2 == 0)
        return 0;
    std::lock_guard<std::mutex> lock(g_lock);
    // A client still holding the old generation gets the full set on its next query. The files and
    // the replies already made are untouched.
    ++g_generations[std::string(szKey1) + "\n" + szKey2];
    return 1;
}

void KNMsgQueueQueryFailure(int nWhat)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_failures.push_back(nWhat);
}

int KNMsgGetQueryStarts()
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_nStarts;
}

void KNMsgGetLastQueryKeys(char* szKey1, char* szKey2)
{
    std::lock_guard<std::mutex> lock(g_lock);
    // The buffers need room for 9 and 15 bytes: at most 8 and 14 characters are copied, plus the
    // closing zero.
    if (szKey1 != nullptr)
        strcpy(szKey1, g_strLastKey1.substr(0, 8).c_str());
    if (szKey2 != nullptr)
        strcpy(szKey2, g_strLastKey2.substr(0, 14).c_str());
}

int KNMsgGetQueryCount()
{
    std::lock_guard<std::mutex> lock(g_lock);
    // Counts the replies not yet released, whether or not they were fetched.
    return (int)g_queries.size();
}
