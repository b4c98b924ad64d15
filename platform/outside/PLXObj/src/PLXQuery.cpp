// The account-verification object's account queries, answered from the query folder.
#include <PLXQueryApi.h>

#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// One report held as raw bytes: TakeHeader and TakeRecord append whole TDF structures, and the
// copy methods hand them out in one piece.
class CBlock : public IPLXTDFBlock
{
public:
    std::string strCode;
    int nKind = 0;
    INT32 nDate = 0;
    std::vector<BYTE> header;
    WORD nRecordSize = 0;
    std::vector<BYTE> records;

    const char* GetCode() override { return strCode.c_str(); }
    int GetKind() override { return nKind; }
    WORD GetHeaderLength() override { return (WORD)header.size(); }
    WORD GetRecordSize() override { return nRecordSize; }
    // The record size stays 0 until a record is taken, hence the test before the division. Two
    // F023 records give 112 / 56 = 2.
    int GetRecordCount() override { return nRecordSize != 0 ? (int)(records.size() / nRecordSize) : 0; }
    INT32 GetReportDate() override { return nDate; }
    int CopyHeader(void* pBuffer, int nLength) override { return Copy(header, pBuffer, nLength); }
    int CopyRecords(void* pBuffer, int nLength) override { return Copy(records, pBuffer, nLength); }

private:
    static int Copy(const std::vector<BYTE>& data, void* pBuffer, int nLength)
    {
        // The length must match exactly, so a caller built for another layout gets nothing instead
        // of part of the data. Empty data gives 0 too, as nLength has to be above 0.
        if (pBuffer == nullptr || nLength <= 0 || (size_t)nLength != data.size())
            return 0;
        memcpy(pBuffer, data.data(), data.size());
        return 1;
    }
};

// Owns its blocks; a pointer from FindBlock is good only until PLXQueryRelease drops the result.
class CResult : public IPLXTDF
{
public:
    int nStatus = 0;
    std::vector<std::unique_ptr<CBlock>> blocks;

    int GetStatus() override { return nStatus; }
    int GetBlockCount() override { return (int)blocks.size(); }
    int FindBlock(const char* szCode, IPLXTDFBlock** ppBlock) override
    {
        if (ppBlock == nullptr)
            return 0;
        *ppBlock = nullptr;
        if (szCode == nullptr)
            return 0;
        // The comparison is case-sensitive, and when a code was asked for twice the first block is
        // found.
        for (auto& p : blocks)
            if (p->strCode == szCode)
            {
                *ppBlock = p.get();
                return 1;
            }
        return 0;
    }
};

// Guards the globals below. PLXQueryStart keeps it while reading the files, so queries are
// answered one after another.
std::mutex g_lock;
std::string g_strFolder;
std::map<unsigned long, std::unique_ptr<CResult>> g_results;
std::deque<int> g_statuses;
unsigned long g_nNext = 0x1000;
int g_nStarts = 0;
PLXParamQueryTDF g_last = {};

// Stops at the end of the field, since a field filled to its last byte has no terminating zero.
std::string FieldText(const char* pField, size_t nSize)
{
    size_t n = 0;
    while (n < nSize && pField[n] != 0)
        ++n;
    return std::string(pField, n);
}

// Empty fields are kept so that positions stay fixed: "R", tab, tab, "5" gives "R", "" and "5". An
// empty text gives one empty field, not none.
std::vector<std::string> Split(const std::string& strLine, char cSep)
{
    std::vector<std::string> fields;
    size_t nStart = 0;
    for (;;)
    {
        const size_t n = strLine.find(cSep, nStart);
        if (n == std::string::npos)
        {
            fields.push_back(strLine.substr(nStart));
            return fields;
        }
        fields.push_back(strLine.substr(nStart, n - nStart));
        nStart = n + 1;
    }
}

// A missing field, or one that does not start with a number, reads as 0, so a short line fills the
// rest of its structure with zeros. Int does the same.
double Num(const std::vector<std::string>& f, size_t i)
{
    return i < f.size() ? atof(f[i].c_str()) : 0.0;
}

int Int(const std::vector<std::string>& f, size_t i)
{
    return i < f.size() ? atoi(f[i].c_str()) : 0;
}

// yyyymmdd as a local time value (0 for none).
INT32 DateValue(int nDate)
{
    if (nDate <= 0)
        return 0;
    struct tm t = {};
    // For 20240315 the year is 2024 - 1900 = 124, the month 202403 % 100 - 1 = 2 (counted from 0)
    // and the day 15.
    t.tm_year = nDate / 10000 - 1900;
    t.tm_mon = (nDate / 100) % 100 - 1;
    t.tm_mday = nDate % 100;
    // Noon stays clear of clock changes around midnight, and -1 lets mktime work out whether
    // summer time applies.
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return (INT32)mktime(&t);
}

// Copies the bytes of the structure as they lie in memory, so T has to be a plain structure
// without pointers or owning members.
template <class T>
void Append(std::vector<BYTE>& data, const T& value)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&value);
    data.insert(data.end(), p, p + sizeof(T));
}

void TakeHeader(CBlock& block, const std::vector<std::string>& f)
{
    // A second "H" line replaces the first instead of adding to it, which keeps the header at the
    // size of one structure.
    block.header.clear();
    if (block.strCode == "F031")
    {
        TDFHeader_F031 h = {};
        // Field 0 is the line's letter, so the values start at 1: the status there, the five
        // amounts in fields 2 to 6.
        h.nCreditStatus = Int(f, 1);
        for (size_t i = 0; i < 5; ++i)
            h.dAmount[i] = Num(f, 2 + i);
        Append(block.header, h);
    }
    else if (block.strCode == "F040")
    {
        TDFHeader_F040 h = {};
        h.dSettlement[0] = Num(f, 1);
        h.dSettlement[1] = Num(f, 2);
        Append(block.header, h);
    }
    else
    {
        // Q010 and the other summaries: up to eight amounts.
        TDFHeader_Q010 h = {};
        for (size_t i = 0; i < 8; ++i)
            h.dValue[i] = Num(f, 1 + i);
        Append(block.header, h);
    }
}

// Only F023 and F011 have a record layout; "R" lines of other codes are dropped and their record
// count stays 0.
void TakeRecord(CBlock& block, const std::vector<std::string>& f)
{
    if (block.strCode == "F023")
    {
        TDFRecord_F023 r = {};
        // At most 11 characters go into the zeroed 12-byte field, so a longer symbol is cut and
        // still ends with a zero.
        strncpy(r.szSymbol, f.size() > 1 ? f[1].c_str() : "", sizeof(r.szSymbol) - 1);
        r.nQuantity = Int(f, 2);
        r.nKind = Int(f, 3);
        r.tDate = DateValue(Int(f, 4));
        r.dFirst = Num(f, 5);
        r.dSecond = Num(f, 6);
        r.dRatio = Num(f, 7);
        block.nRecordSize = sizeof(r);
        Append(block.records, r);
    }
    else if (block.strCode == "F011")
    {
        TDFRecord_F011 r = {};
        strncpy(r.szSymbol, f.size() > 1 ? f[1].c_str() : "", sizeof(r.szSymbol) - 1);
        // The symbol takes field 1, so the sixteen counts come from fields 2 to 17.
        for (size_t i = 0; i < 16; ++i)
            r.nCount[i] = Int(f, 2 + i);
        block.nRecordSize = sizeof(r);
        Append(block.records, r);
    }
}

// The block of a code from its file; null without the file.
std::unique_ptr<CBlock> ReadBlock(const std::string& strFolder, const std::string& strCode)
{
    std::ifstream in((strFolder + "\\" + strCode + ".txt").c_str(), std::ios::binary);
    if (!in)
        return nullptr;
    std::unique_ptr<CBlock> block(new CBlock);
    block->strCode = strCode;
    // The kind is the place in this list counted from 1: F031 gives 3. A code that is not listed,
    // such as F023, keeps 0.
    const char* const kinds[] = {"F022", "F030", "F031", "F040", "Q010"};
    for (int i = 0; i < 5; ++i)
        if (strCode == kinds[i])
            block->nKind = i + 1;
    std::string strLine;
    while (std::getline(in, strLine))
    {
        // The file is opened in binary mode, so the carriage return of a Windows line end is still
        // there and would stick to the last field.
        while (!strLine.empty() && (strLine.back() == '\r' || strLine.back() == '\n'))
            strLine.pop_back();
        // Only a single letter followed by a tab makes a data line; blank lines and longer words
        // are passed over.
        if (strLine.size() < 2 || strLine[1] != '\t')
            continue;
        const std::vector<std::string> f = Split(strLine, '\t');
        switch (strLine[0])
        {
        case 'D': block->nDate = Int(f, 1); break;
        case 'H': TakeHeader(*block, f); break;
        case 'R': TakeRecord(*block, f); break;
        default: break;
        }
    }
    return block;
}

} // namespace

void PLXQuerySetFolder(const char* szFolder)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_strFolder = szFolder != nullptr ? szFolder : "";
}

std::string PLXQueryGetFolder()
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_strFolder;
}

int PLXQueryStart(const PLXParamQueryTDF* pParam, int nAsync, unsigned long* pnQuery)
{
    if (pParam == nullptr || pnQuery == nullptr)
        return 0;
    const std::string strKey = FieldText(pParam->szServerRecord, sizeof(pParam->szServerRecord));
    const std::string strAccount = FieldText(pParam->szAccount, sizeof(pParam->szAccount));
    // Rejected before anything is recorded: such a call does not count as a start and uses up no
    // queued status.
    if (strKey.empty() || strAccount.empty())
        return 0;
    std::lock_guard<std::mutex> lock(g_lock);
    // Counted and remembered before the queue is looked at, so a start that a queued -1 makes fail
    // is counted as well.
    ++g_nStarts;
    g_last = *pParam;
    std::unique_ptr<CResult> result(new CResult);
    if (!g_statuses.empty())
    {
        // A queued status stands in for the folder lookup; each one serves a single start, in the
        // order queued.
        const int nStatus = g_statuses.front();
        g_statuses.pop_front();
        if (nStatus == -1)
            return 0;
        result->nStatus = nStatus;
    }
    else
    {
        const std::string strFolder = g_strFolder + "\\" + strKey + "\\" + strAccount;
        const DWORD dwAttr = ::GetFileAttributesA(strFolder.c_str());
        if (dwAttr == INVALID_FILE_ATTRIBUTES || !(dwAttr & FILE_ATTRIBUTE_DIRECTORY))
        {
            result->nStatus = 7;
        }
        else
        {
            // nAsync changes only the status: the blocks are read before the function returns in
            // both cases.
            result->nStatus = nAsync ? 0 : 6;
            for (const std::string& strCode :
                 Split(FieldText(pParam->szCodes, sizeof(pParam->szCodes)), ','))
            {
                // "F031,,F040" asks for two blocks, and an empty code list for none, with the
                // status unchanged.
                if (strCode.empty())
                    continue;
                std::unique_ptr<CBlock> block = ReadBlock(strFolder, strCode);
                if (block)
                    result->blocks.push_back(std::move(block));
            }
        }
    }
    // Numbers are handed out in rising order and not taken back on release, so an old number does
    // not lead to a newer result.
    const unsigned long nQuery = g_nNext++;
    g_results[nQuery] = std::move(result);
    *pnQuery = nQuery;
    return 1;
}

// The result stays owned by g_results. The pointer holds until PLXQueryRelease is called with its
// number, so the caller releases only after its last use.
int PLXQueryGetResult(unsigned long nQuery, IPLXTDF** ppResult)
{
    if (ppResult == nullptr)
        return 0;
    std::lock_guard<std::mutex> lock(g_lock);
    auto it = g_results.find(nQuery);
    *ppResult = it != g_results.end() ? it->second.get() : nullptr;
    return *ppResult != nullptr ? 1 : 0;
}

void PLXQueryRelease(unsigned long nQuery)
{
    std::lock_guard<std::mutex> lock(g_lock);
    // An unknown or already released number erases nothing.
    g_results.erase(nQuery);
}

void PLXQueryQueueStatus(int nStatus)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_statuses.push_back(nStatus);
}

int PLXQueryGetStarts()
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_nStarts;
}

void PLXQueryGetLastParam(PLXParamQueryTDF* pParam)
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (pParam != nullptr)
        *pParam = g_last;
}

int PLXQueryGetCount()
{
    std::lock_guard<std::mutex> lock(g_lock);
    // Falls only through PLXQueryRelease, so a count that keeps rising points to queries that were
    // not released.
    return (int)g_results.size();
}
