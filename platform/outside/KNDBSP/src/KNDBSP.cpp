// History provider stand-in: symbols, exchanges, groups, history bars, TA series computed from
// them and news, read from the files of its data folder (<config folder>\KNDB, else "KNDBData"
// beside the DLL).
#include "KNDBSP.h"

#include <objbase.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Fields;

Fields SplitText(const std::string& s, char sep)
{
    Fields out;
    size_t start = 0;
    for (;;) {
        size_t pos = s.find(sep, start);
        out.push_back(s.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
        if (pos == std::string::npos) break;
        start = pos + 1;
    }
    return out;
}

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool ReadLines(const std::string& path, std::vector<std::string>& lines)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[2048];
    while (fgets(buf, sizeof(buf), f)) {
        std::string line = Trim(buf);
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    fclose(f);
    return true;
}

bool ReadFileBytes(const std::string& path, std::vector<BYTE>& out)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    BYTE buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0) {
        if (out.size() + n > 16 * 1024 * 1024) break; // larger files are cut
        out.insert(out.end(), buf, buf + n);
    }
    fclose(f);
    return true;
}

void CopyText(char* to, size_t size, const std::string& from)
{
    strncpy(to, from.c_str(), size - 1);
    to[size - 1] = 0;
}

int Field(const Fields& f, size_t i, int def = 0)
{
    return i < f.size() && !Trim(f[i]).empty() ? atoi(f[i].c_str()) : def;
}

std::string Text(const Fields& f, size_t i)
{
    return i < f.size() ? Trim(f[i]) : std::string();
}

// Allocates count records of T for the caller (CoTaskMemAlloc); false when it cannot.
template <class T>
bool HandOut(const std::vector<T>& records, BYTE** out)
{
    *out = nullptr;
    if (records.empty()) return true;
    void* p = CoTaskMemAlloc(records.size() * sizeof(T));
    if (!p) return false;
    memcpy(p, records.data(), records.size() * sizeof(T));
    *out = static_cast<BYTE*>(p);
    return true;
}

// Hands out the records and their count.
template <class T, class N>
BOOL HandOutList(const std::vector<T>& records, BYTE** out, N* count)
{
    if (!HandOut(records, out)) return FALSE;
    *count = (N)records.size();
    return TRUE;
}

struct Exchange
{
    int id = 0;
    std::string code, name;
    int timeZone = 480;
};

struct BackHistJob
{
    int exchange = 0, type = 0, taId = 0, freq = 0;
    std::string param;
    std::vector<std::string> ids;
    size_t next = 0;
    bool aborted = false;
};

// A technical-analysis kind: A|id|name|default parameter|line count|formula.
struct TAKind
{
    int id = 0;
    std::string name, param, formula; // formula: MA (close), VMA (volume), HL (highest / lowest)
    int lines = 1;
};

// Periods of a parameter text ("5,10"): 1 to 4 numbers of 1 to 1000; empty when the text is
// not such a list.
std::vector<int> Periods(const std::string& text)
{
    std::vector<int> out;
    for (const std::string& piece : SplitText(text, ',')) {
        std::string t = Trim(piece);
        if (t.empty() || t.size() > 4 || t.find_first_not_of("0123456789") != std::string::npos ||
            out.size() == 4)
            return std::vector<int>();
        int n = atoi(t.c_str());
        if (n < 1 || n > 1000) return std::vector<int>();
        out.push_back(n);
    }
    return out;
}

// One record per bar from the first bar where every line has a full window.
std::vector<HistRecord> ComputeTA(const TAKind& kind, const std::vector<int>& periods,
                                  const std::vector<HistRecord>& bars)
{
    std::vector<HistRecord> out;
    if (periods.empty()) return out;
    bool hl = kind.formula == "HL";
    std::vector<int> use = hl ? std::vector<int>(1, periods[0]) : periods;
    size_t longest = (size_t)*std::max_element(use.begin(), use.end());
    for (size_t i = longest - 1; i < bars.size(); ++i) {
        INT32 values[4] = {};
        for (size_t k = 0; k < use.size(); ++k) {
            size_t n = (size_t)use[k];
            if (hl) {
                INT32 high = bars[i].nHigh, low = bars[i].nLow;
                for (size_t j = i + 1 - n; j <= i; ++j) {
                    high = std::max(high, bars[j].nHigh);
                    low = std::min(low, bars[j].nLow);
                }
                values[0] = high;
                values[1] = low;
            } else {
                long long sum = 0;
                for (size_t j = i + 1 - n; j <= i; ++j)
                    sum += kind.formula == "VMA" ? bars[j].nVolume : bars[j].nClose;
                values[k] = (INT32)((sum + (long long)n / 2) / (long long)n);
            }
        }
        HistRecord r = {};
        r.nDate = bars[i].nDate;
        r.nTime = bars[i].nTime;
        r.nOpen = values[0];
        r.nHigh = values[1];
        r.nLow = values[2];
        r.nClose = values[3];
        r.nSeqNo = bars[i].nSeqNo;
        out.push_back(r);
    }
    return out;
}

// Dates: yyyymmdd <-> day numbers (days since 1970-01-01).
bool ParseDate(const std::string& text, long& ymd)
{
    if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    ymd = atol(text.c_str());
    int m = (int)(ymd / 100 % 100), d = (int)(ymd % 100);
    return ymd / 10000 >= 1900 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

long DayNumber(long ymd)
{
    long y = ymd / 10000, m = ymd / 100 % 100, d = ymd % 100;
    y -= m <= 2;
    long era = y / 400;
    long yoe = y - era * 400;
    long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

long DateOfDay(long z)
{
    z += 719468;
    long era = z / 146097;
    long doe = z - era * 146097;
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    long d = doy - (153 * mp + 2) / 5 + 1;
    long m = mp + (mp < 10 ? 3 : -9);
    long y = yoe + era * 400 + (m <= 2);
    return y * 10000 + m * 100 + d;
}

// One news item of a provider and date, a line of news\<provider>_<date>.txt:
// time (hhmmss)|importance|reporter|related ids|category codes|title|content ("\n": new line).
struct NewsItem
{
    int time = 0, importance = 0;
    std::string reporter, title, content;
    std::vector<std::string> related, categories;
};

std::vector<std::string> ListOf(const std::string& text)
{
    std::vector<std::string> out;
    for (const std::string& piece : SplitText(text, ','))
        if (!Trim(piece).empty()) out.push_back(Trim(piece));
    return out;
}

NewsItem ParseNewsItem(const Fields& f)
{
    NewsItem n;
    n.time = Field(f, 0);
    n.importance = Field(f, 1);
    n.reporter = Text(f, 2);
    n.related = ListOf(Text(f, 3));
    n.categories = ListOf(Text(f, 4));
    n.title = Text(f, 5);
    std::string content;
    for (size_t i = 6; i < f.size(); ++i) content += (i > 6 ? "|" : "") + f[i];
    for (size_t pos = 0; (pos = content.find("\\n", pos)) != std::string::npos; pos += 2)
        content.replace(pos, 2, "\r\n");
    n.content = Trim(content);
    return n;
}

class CDBProxy;

class CDBNewsSymbol : public IDBNewsSymbol
{
public:
    CDBNewsSymbol(CDBProxy* owner, const std::string& code, const std::string& date)
        : m_code(code), m_date(date), m_owner(owner)
    {
    }
    void Reserved0() override {}
    void AddRef() override { InterlockedIncrement(&m_refs); }
    int Release() override { return (int)InterlockedDecrement(&m_refs); }
    long GetNewsItemInfo(LPCTSTR, BYTE* buffer, long start, long count) override
    {
        return Entries(buffer, start, count, DB_NEWS_INFO_SIZE);
    }
    long GetNewsHeadline(LPCTSTR, BYTE* buffer, long start, long count) override
    {
        return Entries(buffer, start, count, sizeof(NewsEntry));
    }
    BOOL GetRelatedStocks(LPCTSTR, long index, BYTE** ids, int* count) override
    {
        return List(index, false, ids, count);
    }
    BOOL GetCategories(LPCTSTR, long index, BYTE** records, int* count) override
    {
        return List(index, true, records, count);
    }
    BOOL GetNewsDetail(LPCTSTR app, long index, BYTE** text, int* length) override;
    long GetNewsCount() override;

    std::string m_code, m_date;
    std::vector<NewsItem> m_items;

private:
    long Entries(BYTE* buffer, long start, long count, size_t stride);
    BOOL List(long index, bool categories, BYTE** out, int* count);

    CDBProxy* m_owner;
    volatile LONG m_refs = 0;
};

class CDBStockNewsSymbol : public IDBStockNewsSymbol
{
public:
    CDBStockNewsSymbol(CDBProxy* owner, const CString& id, long date, long days)
        : m_id(id), m_date(date), m_days(days), m_owner(owner)
    {
    }
    void Reserved0() override {}
    void AddRef() override { InterlockedIncrement(&m_refs); }
    int Release() override { return (int)InterlockedDecrement(&m_refs); }
    BOOL GetHeadlines(LPCTSTR app, BYTE** records, INT16* count) override;
    BOOL GetDetail(LPCTSTR app, LPCTSTR provider, LPCTSTR date, long seqNo, BYTE** text, int* length) override;
    BOOL ClearHeadlines(LPCTSTR app) override;

    // Reads the headlines again (under the owner's lock).
    void Load();

    CString m_id;
    long m_date, m_days;
    bool m_loaded = false;
    std::vector<StockNewsHeadline> m_headlines;

private:
    CDBProxy* m_owner;
    volatile LONG m_refs = 0;
};

// Drops one interest in key; the key goes when none is left.
template <class Key>
void LowerInterest(std::map<Key, int>& interest, const Key& key)
{
    auto it = interest.find(key);
    if (it != interest.end() && --it->second <= 0) interest.erase(it);
}

class CDBSymbol : public IDBSymbol
{
public:
    CDBSymbol(CDBProxy* owner, const Fields& f);

    void Reserved0() override {}
    void AddRef() override { InterlockedIncrement(&m_refs); }
    int Release() override { return (int)InterlockedDecrement(&m_refs); }
    const CString& GetID() override { return m_id; }
    CString GetKeyText() override;
    INT16 GetExchID() override { return m_exchange; }
    INT16 GetSymbolType() override { return m_type; }
    CString GetRTID() override { return m_rtId; }
    CString GetAltKeyText() override;
    BOOL HasRTID() override { return !m_rtId.IsEmpty(); }
    void GetSymbolInfo(SymbolInfo* record) override;
    SymbolInfo Info()
    {
        SymbolInfo r;
        GetSymbolInfo(&r);
        return r;
    }
    CString GetName() override { return m_name; }
    INT16 GetDBDataTypeCount() override { return 17; }
    void FillBaseAttr(BYTE* baseAttr) override;
    BOOL GetExtendAttrs(BYTE** records, INT16* count) override;
    BOOL IsVisible() override { return TRUE; }
    BOOL GetBenchmarks(BYTE** records, INT16* count) override;
    BOOL GetRelation(int type, BYTE** records, INT16* count) override;
    BOOL GetRelationIDs(int type, BYTE** ids, INT16* count) override;
    BOOL GetDBData(LPCTSTR app, int type, BYTE** data, int* length) override;
    BOOL AddDBData(int type) override;
    void RemoveDBData(int type) override;
    void ClearDBData(int) override {}
    void UpdateDBData(int type) override;
    long GetTADataBefore(LPCTSTR app, int dt, int ft, BYTE* buffer, long date, long count, LPCTSTR param,
                         BOOL includeDate) override;
    long GetTADataAfter(LPCTSTR app, int dt, int ft, BYTE* buffer, long date, long count, LPCTSTR param,
                        BOOL includeDate) override;
    BOOL AddTAData(int dt, int ft, LPCTSTR param) override;
    void RemoveTAData(int dt, int ft, LPCTSTR param) override;
    void ClearTAData(int dt, int ft, LPCTSTR param) override;
    void UpdateTAData(int dt, int ft, LPCTSTR param) override;
    long GetHistDataBefore(LPCTSTR app, int ft, BYTE* buffer, long date, long time, long count,
                           long seqNo, BOOL includeDate) override;
    long GetHistDataAfter(LPCTSTR app, int ft, BYTE* buffer, long date, long time, long count,
                          long seqNo, BOOL includeDate) override;
    void GetHistInfo(LPCTSTR app, int ft, long date, long time, long count, long seqNo,
                     BYTE* buffer) override;
    int GetHistFreqCount() override;
    BOOL AddHistData(int ft) override;
    void RemoveHistData(int ft) override;
    void ClearHistData(int ft) override;
    void UpdateHistData(int ft) override;
    long GetHistAckDate(int ft) override;
    long GetHistLotSize(int) override { return m_lot; }
    long GetHistDataCount(LPCTSTR app, int ft) override;

    CString m_id, m_code2, m_name, m_rtId, m_tradeId, m_zmId;
    INT16 m_exchange = 0, m_type = 0;
    INT32 m_session1 = -1, m_session2 = -1, m_decimals = 0, m_lot = 0, m_prevClose = 0;

private:
    const std::vector<HistRecord>& Bars(int ft);
    struct TAKey
    {
        int dt, ft;
        std::string param; // the parameter in use (the kind's default for an empty one)
        bool operator<(const TAKey& o) const
        {
            return dt != o.dt ? dt < o.dt : ft != o.ft ? ft < o.ft : param < o.param;
        }
    };
    // Key of a request; false for an unknown kind or frequency.
    bool MakeTAKey(int dt, int ft, LPCTSTR param, TAKey& key);
    const std::vector<HistRecord>& TASeries(const TAKey& key);

    CDBProxy* m_owner;
    volatile LONG m_refs = 0;
    std::map<int, std::vector<HistRecord>> m_bars; // loaded per frequency
    std::map<int, int> m_histInterest;
    std::map<int, int> m_dbInterest;
    std::map<TAKey, std::vector<HistRecord>> m_ta;
    std::map<TAKey, int> m_taInterest;
};

class CDBProxy : public IDBProxy
{
public:
    CDBProxy() { InitializeCriticalSection(&m_cs); }
    ~CDBProxy() override
    {
        Fini();
        DeleteCriticalSection(&m_cs);
    }

    CRITICAL_SECTION m_cs;
    std::string m_folder;

    struct Lock
    {
        explicit Lock(CRITICAL_SECTION* cs) : m_cs(cs) { EnterCriticalSection(cs); }
        ~Lock() { LeaveCriticalSection(m_cs); }
        CRITICAL_SECTION* m_cs;
    };

    // Calls every registered sink (outside the lock).
    template <class F>
    void Raise(F f)
    {
        std::vector<IDBNotify*> sinks;
        {
            Lock lock(&m_cs);
            sinks = m_sinks;
        }
        for (IDBNotify* s : sinks) f(s);
    }

    int Init(const CString& configFolder, const CString& appCode) override;
    int Connect(const CString& server, const CString& cookie) override
    {
        Lock lock(&m_cs);
        m_server = server;
        m_cookie = cookie;
        m_connected = 1;
        return 1;
    }
    void Disconnect() override
    {
        Lock lock(&m_cs);
        m_connected = 0;
    }
    void Fini() override;
    IDBSymbol* FindSymbolInExch(const CString& id, INT16 exchange) override;
    IDBSymbol* FindSymbol(const CString& id) override;
    IDBSymbol* FindSymbolInExch2(const CString& id, INT16 exchange) override;
    long GetExchangeID(const CString& code) override;
    CString GetExchangeCode(int exchange) override;
    BOOL GetExchangeList(BYTE** records, INT16* count) override;
    void AddNotify(IDBNotify* notify) override;
    void RemoveNotify(IDBNotify* notify) override;
    void SetForwardCallback(IDBForward* callback) override { m_forward = callback; }
    BOOL GetInfoData(int type, BYTE** data, int* length) override { return Blob("info", type, data, length); }
    BOOL GetTradeInfo(int type, BYTE** data, int* length) override { return Blob("trade", type, data, length); }
    BOOL GetExtendData(int type, BYTE** data, int* length) override { return Blob("extend", type, data, length); }
    BOOL AddInfoData(int) override { return TRUE; }
    void RemoveInfoData(int) override {}
    BOOL FindSymbols(const CString& text, BYTE** records, INT16* count, long see) override;
    BOOL GetSymbolTypes(BYTE** records, INT16* count) override;
    BOOL GetSpreadRules(BYTE** records, INT16* count) override { return Empty(records, count); }
    BOOL GetTADataList(BYTE** records, INT16* count) override;
    BOOL GetSymbolInfo(const CString& id, BYTE* record) override;
    BOOL GetTypeExtendAttr(const CString& id, int type, BYTE* record) override;
    void SetAuth(const char* a, const char* b, const char* c) override
    {
        Lock lock(&m_cs);
        m_auth[0] = a ? a : "";
        m_auth[1] = b ? b : "";
        m_auth[2] = c ? c : "";
    }
    BOOL GetSubGroups(int groupType, const CString& groupId, BYTE** records, INT16* count) override;
    BOOL GetGroupSymbols(int groupType, const CString& groupId, BYTE** records, INT16* count) override;
    void Sunrise(const CString&, int, INT16) override {}
    BOOL AddNews(const CString& newsId) override;
    void RemoveNews(const CString&) override {}
    BOOL GetNewsProviders(BYTE** records, INT16* count) override;
    BOOL GetNewsSymbolInfos(const CString& provider, BYTE** records, INT16* count) override;
    IDBNewsSymbol* GetNewsSymbol(const CString& provider, const CString& date) override;
    IDBStockNewsSymbol* GetStockNewsSymbol(const CString& id, const CString& date, long days, INT16 symbolType) override;
    BOOL GetNewsCategories(BYTE** records, INT16* count) override
    {
        if (!records || !count) return FALSE;
        Lock lock(&m_cs);
        return HandOutList(m_categories, records, count);
    }
    BOOL HasNewsSymbolInfo(const BYTE* info) override;
    BOOL GetSymbolInfos2(int exchange, int type, BYTE** records, int* count, long see) override;
    INT16 GetGroupTypeCount() override;
    int RefreshBegin(const char*, const char*) override;
    int RefreshSetting(unsigned long mask, unsigned long* done, int flag) override;
    int RefreshGroup(unsigned long mask, unsigned long* done, int flag) override;
    int RefreshSymbol(CUIntArray& in, CUIntArray& out, int flag) override;
    int RefreshEnd() override;
    int RefreshAbort() override;
    void UpdateNews(const CString& provider) override;
    BOOL GetBaseAttrs2(int exchange, int type, BYTE** records, int* count, long see) override;
    BOOL BeginHistRequest(int exchange, int, int, int, const char*) override { return HasExchange(exchange); }
    BOOL EndHistRequest(int exchange, int, int, int, const char*) override { return HasExchange(exchange); }
    void SetBackHistSpeed(long speed) override { m_backSpeed = speed; }
    int BeginHistReqDirect(HWND, short exchange, short, short, short, const char*) override { return HasExchange(exchange); }
    int EndHistReqDirect(HWND, short exchange, short, short, short, const char*) override { return HasExchange(exchange); }
    int HistReqDirectParse(const char*, short, const char*) override { return 0; }
    int NewBackHistObj(int exchange, int type, int taId, int freq, const char* param, void** handle,
                       int* count, const char* extra) override;
    int BackHistExec(void* handle, int n) override;
    int BackHistAbort(void* handle) override;
    int ReleaseBackHistObj(int exchange, int type, int taId, int freq, const char* param, void* handle) override;
    BOOL FindTradeSymbols(int exchange, int type, const CString& text, BYTE** records, INT16* count, long see) override;
    BOOL GetTradeAttr2(const CString& id, BYTE* record) override;
    BOOL GetTradeAttrs(int exchange, BYTE** records, int* count) override;
    long GetServerDate() override;
    BOOL GetTradeSymbolInfos2(int exchange, int type, BYTE** records, int* count) override
    {
        return GetSymbolInfos2(exchange, type, records, count, 1);
    }
    BOOL GetTradeSymbolInfos(int exchange, int type, const CString& ids, BYTE** records, int* count) override;
    BOOL GetTradeID(const CString& id, CString& tradeId) override;
    BOOL GetZMID(int exchange, const CString& id, CString& zmId) override;
    BOOL FindExIDSymbol(int exchange, const CString& text, BYTE** records, int* count) override;
    BOOL GetTradeSymbolInfo(const CString& id, BYTE* record) override { return GetSymbolInfo(id, record); }
    BOOL GetTradeBaseAttr(const CString& id, BYTE* record) override;
    BOOL GetHtmlData(const char*, const CString&, const CString&, const CString&, BYTE** data, int* length) override
    {
        if (data) *data = nullptr;
        if (length) *length = 0;
        return FALSE;
    }
    BOOL AddHtmlData(const CString&, const CString&, const CString&) override { return FALSE; }
    void RemoveHtmlData(const CString&, const CString&, const CString&) override {}
    void ClearHtmlData(const CString&, const CString&, const CString&) override {}
    int IsConnected() override { return m_connected; }

    // Under the lock: the TA kind of an id (null when unknown); a provider's code as the data
    // has it (empty when unknown); the news items of a provider and date (false: no such file).
    const TAKind* FindTAKind(int id);
    std::string ProviderCode(const char* text);
    bool ReadNews(const std::string& code, long date, std::vector<NewsItem>& items);
    // Content of a news item (caller frees); FALSE when there is none.
    static BOOL HandOutText(const std::string& text, BYTE** out, int* length);

private:
    BOOL Blob(const char* kind, int type, BYTE** data, int* length);
    static BOOL Empty(BYTE** records, INT16* count)
    {
        if (!records || !count) return FALSE;
        *records = nullptr;
        *count = 0;
        return TRUE;
    }
    BOOL HasExchange(int exchange)
    {
        Lock lock(&m_cs);
        return m_exchanges.count(exchange) ? TRUE : FALSE;
    }
    std::vector<CDBSymbol*> SymbolsOf(int exchange, int type);
    // The records of the symbols of an exchange (type -1: all types) that match.
    template <class N, class Match>
    BOOL SymbolInfosOf(int exchange, int type, Match match, BYTE** records, N* count)
    {
        if (!records || !count) return FALSE;
        Lock lock(&m_cs);
        std::vector<SymbolInfo> out;
        for (CDBSymbol* s : SymbolsOf(exchange, type))
            if (match(s)) out.push_back(s->Info());
        return HandOutList(out, records, count);
    }
    bool Load();

    std::map<int, Exchange> m_exchanges;
    std::vector<std::unique_ptr<CDBSymbol>> m_symbols;
    std::vector<SymbolTypeInfo> m_types;
    struct Group
    {
        int type;
        std::string id, name;
        std::vector<std::string> ids;
    };
    std::vector<Group> m_groups;
    std::vector<NewsProviderInfo> m_news;
    std::vector<NewsCategoryInfo> m_categories;
    std::vector<TAKind> m_taKinds;
    std::map<std::string, std::unique_ptr<CDBNewsSymbol>> m_newsObjects;    // "code|date"
    std::map<std::string, std::unique_ptr<CDBStockNewsSymbol>> m_stockNews; // "id|date|days"
    std::vector<IDBNotify*> m_sinks;
    IDBForward* m_forward = nullptr;
    std::map<int, std::vector<BYTE>> m_blobs[3];
    std::map<UINT, BackHistJob> m_jobs;
    UINT m_nextJob = 0;
    long m_serverDate = 0;
    long m_backSpeed = 0;
    int m_connected = 0;
    int m_refreshing = 0;
    CString m_server, m_cookie, m_appCode;
    std::string m_auth[3];

    friend class CDBSymbol;
    friend class CDBNewsSymbol;
    friend class CDBStockNewsSymbol;
};

/////////////////////////////////////////////////////////////////////////////
// CDBSymbol

CDBSymbol::CDBSymbol(CDBProxy* owner, const Fields& f) : m_owner(owner)
{
    // S|exchange|id|second code|name|type|session 1|session 2|decimals|lot|prev close|rt id|trade id|ZM id
    m_exchange = (INT16)Field(f, 1);
    m_id = Text(f, 2).c_str();
    m_code2 = Text(f, 3).c_str();
    m_name = Text(f, 4).c_str();
    m_type = (INT16)Field(f, 5);
    m_session1 = Field(f, 6, -1);
    m_session2 = Field(f, 7, -1);
    m_decimals = Field(f, 8);
    m_lot = Field(f, 9);
    m_prevClose = Field(f, 10);
    m_rtId = Text(f, 11).c_str();
    m_tradeId = Text(f, 12).c_str();
    m_zmId = Text(f, 13).c_str();
}

CString CDBSymbol::GetKeyText()
{
    CString s;
    s.Format("%d.%s", (int)m_exchange, (LPCTSTR)m_id);
    return s;
}

CString CDBSymbol::GetAltKeyText()
{
    CString s;
    s.Format("%d.%s", (int)m_exchange, (LPCTSTR)(m_rtId.IsEmpty() ? m_id : m_rtId));
    return s;
}

void CDBSymbol::GetSymbolInfo(SymbolInfo* r)
{
    memset(r, 0, sizeof(*r));
    r->nExchID = m_exchange;
    CopyText(r->szID, sizeof(r->szID), (LPCTSTR)m_id);
    CopyText(r->szCode2, sizeof(r->szCode2), (LPCTSTR)m_code2);
    CopyText(r->szName, sizeof(r->szName), (LPCTSTR)m_name);
    r->nSymbolType = m_type;
}

void CDBSymbol::FillBaseAttr(BYTE* baseAttr)
{
    if (!baseAttr) return;
    BaseAttr* a = reinterpret_cast<BaseAttr*>(baseAttr);
    a->nExchID = m_exchange;
    CopyText(a->szID, sizeof(a->szID), (LPCTSTR)m_id);
    CopyText(a->szName, sizeof(a->szName), (LPCTSTR)m_name);
    a->nSymbolType = m_type;
    a->nDecimal = m_decimals;
    a->nLotSize = m_lot;
    a->nPrevClose = m_prevClose;
    a->nSession1 = m_session1;
    a->nSession2 = m_session2;
}

BOOL CDBSymbol::GetExtendAttrs(BYTE** records, INT16* count)
{
    if (!records || !count) return FALSE;
    ExtendedAttr a = {};
    a.nExchID = m_exchange;
    CopyText(a.szID, sizeof(a.szID), (LPCTSTR)m_id);
    CopyText(a.szText, sizeof(a.szText), (LPCTSTR)m_name);
    std::vector<ExtendedAttr> v(1, a);
    if (!HandOut(v, records)) return FALSE;
    *count = 1;
    return TRUE;
}

BOOL CDBSymbol::GetBenchmarks(BYTE** records, INT16* count)
{
    if (!records || !count) return FALSE;
    *records = nullptr;
    *count = 0;
    return TRUE;
}

BOOL CDBSymbol::GetRelation(int type, BYTE** records, INT16* count)
{
    if (!records || !count) return FALSE;
    // Relation: the other members of this symbol's groups of the given type.
    std::vector<SymbolInfo> out;
    CDBProxy::Lock lock(&m_owner->m_cs);
    for (const auto& g : m_owner->m_groups) {
        if (g.type != type) continue;
        bool member = false;
        for (const auto& id : g.ids) member |= id == (LPCTSTR)m_id;
        if (!member) continue;
        for (const auto& id : g.ids) {
            if (id == (LPCTSTR)m_id) continue;
            for (const auto& s : m_owner->m_symbols) {
                if (s->m_id == id.c_str()) {
                    out.push_back(s->Info());
                    break;
                }
            }
        }
    }
    return HandOutList(out, records, count);
}

BOOL CDBSymbol::GetRelationIDs(int type, BYTE** ids, INT16* count)
{
    BYTE* infos = nullptr;
    INT16 n = 0;
    if (!ids || !count || !GetRelation(type, &infos, &n)) return FALSE;
    std::vector<BYTE> out((size_t)n * DB_RELATED_ID_SIZE, 0);
    for (INT16 i = 0; i < n; ++i) {
        const SymbolInfo* r = reinterpret_cast<const SymbolInfo*>(infos) + i;
        strncpy(reinterpret_cast<char*>(&out[(size_t)i * DB_RELATED_ID_SIZE]), r->szID, DB_RELATED_ID_SIZE - 1);
    }
    CoTaskMemFree(infos);
    if (!HandOut(out, ids)) return FALSE;
    *count = n;
    return TRUE;
}

BOOL CDBSymbol::GetDBData(LPCTSTR, int type, BYTE** data, int* length)
{
    if (!data || !length) return FALSE;
    *data = nullptr;
    *length = 0;
    return type >= 1 && type <= 17 && m_dbInterest.count(type) ? TRUE : FALSE;
}

BOOL CDBSymbol::AddDBData(int type)
{
    if (type < 1 || type > 17) return FALSE;
    CDBProxy::Lock lock(&m_owner->m_cs);
    ++m_dbInterest[type];
    return TRUE;
}

void CDBSymbol::RemoveDBData(int type)
{
    CDBProxy::Lock lock(&m_owner->m_cs);
    LowerInterest(m_dbInterest, type);
}

void CDBSymbol::UpdateDBData(int type)
{
    std::vector<int> types;
    {
        CDBProxy::Lock lock(&m_owner->m_cs);
        for (auto& e : m_dbInterest)
            if (type == -1 || e.first == type) types.push_back(e.first);
    }
    CString id = m_id;
    INT16 exch = m_exchange;
    for (int t : types)
        m_owner->Raise([&](IDBNotify* s) { s->OnDBDataChange(id, exch, (INT16)t); });
}

const std::vector<HistRecord>& CDBSymbol::Bars(int ft)
{
    auto it = m_bars.find(ft);
    if (it != m_bars.end()) return it->second;
    std::vector<HistRecord>& bars = m_bars[ft];
    char name[128];
    snprintf(name, sizeof(name), "\\hist\\%d_%s_%d.txt", (int)m_exchange, (LPCTSTR)m_id, ft);
    std::vector<std::string> lines;
    if (!m_owner->m_folder.empty() && ReadLines(m_owner->m_folder + name, lines)) {
        INT32 seq = 0;
        for (const auto& line : lines) {
            Fields f = SplitText(line, ',');
            if (f.size() < 7) continue;
            HistRecord r = {};
            r.nDate = Field(f, 0);
            r.nTime = Field(f, 1);
            r.nOpen = Field(f, 2);
            r.nHigh = Field(f, 3);
            r.nLow = Field(f, 4);
            r.nClose = Field(f, 5);
            r.nVolume = Field(f, 6);
            r.nSeqNo = ++seq;
            bars.push_back(r);
        }
    }
    return bars;
}

namespace
{
inline long long Stamp(long date, long time) { return (long long)date * 1000000 + time; }

// Copies the newest count records stamped before limit (or at it with includeDate; all of them
// with all) to the buffer; returns how many.
template <class StampOf>
long CopyBefore(const std::vector<HistRecord>& records, StampOf stampOf, long long limit, bool all,
                BOOL includeDate, long count, BYTE* buffer)
{
    size_t end = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        long long s = stampOf(records[i]);
        if (all || s < limit || (includeDate && s == limit)) end = i + 1;
    }
    size_t n = (size_t)count < end ? (size_t)count : end;
    if (n) memcpy(buffer, &records[end - n], n * sizeof(HistRecord));
    return (long)n;
}

// Copies the oldest count records stamped after limit (or at it with includeDate).
template <class StampOf>
long CopyAfter(const std::vector<HistRecord>& records, StampOf stampOf, long long limit, BOOL includeDate,
               long count, BYTE* buffer)
{
    size_t begin = records.size();
    for (size_t i = 0; i < records.size(); ++i) {
        long long s = stampOf(records[i]);
        if (s > limit || (includeDate && s == limit)) {
            begin = i;
            break;
        }
    }
    size_t avail = records.size() - begin;
    size_t n = (size_t)count < avail ? (size_t)count : avail;
    if (n) memcpy(buffer, &records[begin], n * sizeof(HistRecord));
    return (long)n;
}

inline long long DateTimeStamp(const HistRecord& r) { return Stamp(r.nDate, r.nTime); }
inline long long DateStamp(const HistRecord& r) { return r.nDate; }
} // namespace

long CDBSymbol::GetHistDataBefore(LPCTSTR, int ft, BYTE* buffer, long date, long time, long count,
                                  long, BOOL includeDate)
{
    if (!buffer || count <= 0) return 0;
    CDBProxy::Lock lock(&m_owner->m_cs);
    // Records before (date, time), or up to it with includeDate; date 0: up to the newest.
    return CopyBefore(Bars(ft), DateTimeStamp, Stamp(date, time), date == 0, includeDate, count, buffer);
}

long CDBSymbol::GetHistDataAfter(LPCTSTR, int ft, BYTE* buffer, long date, long time, long count,
                                 long, BOOL includeDate)
{
    if (!buffer || count <= 0) return 0;
    CDBProxy::Lock lock(&m_owner->m_cs);
    return CopyAfter(Bars(ft), DateTimeStamp, Stamp(date, time), includeDate, count, buffer);
}

void CDBSymbol::GetHistInfo(LPCTSTR app, int ft, long date, long time, long count, long seqNo, BYTE* buffer)
{
    if (!buffer) return;
    HistInfo info = {};
    CDBProxy::Lock lock(&m_owner->m_cs);
    const std::vector<HistRecord>& bars = Bars(ft);
    for (const HistRecord& r : bars) {
        if (date != 0 && Stamp(r.nDate, r.nTime) >= Stamp(date, time)) break;
        if (!info.nCount) info.nFirstDate = r.nDate;
        ++info.nCount;
        info.nLastDate = r.nDate;
    }
    (void)app;
    (void)count;
    (void)seqNo;
    memcpy(buffer, &info, sizeof(info));
}

int CDBSymbol::GetHistFreqCount()
{
    CDBProxy::Lock lock(&m_owner->m_cs);
    return (int)m_bars.size();
}

BOOL CDBSymbol::AddHistData(int ft)
{
    CDBProxy::Lock lock(&m_owner->m_cs);
    ++m_histInterest[ft];
    return TRUE;
}

void CDBSymbol::RemoveHistData(int ft)
{
    CDBProxy::Lock lock(&m_owner->m_cs);
    LowerInterest(m_histInterest, ft);
}

void CDBSymbol::ClearHistData(int ft)
{
    CDBProxy::Lock lock(&m_owner->m_cs);
    m_bars.erase(ft);
}

void CDBSymbol::UpdateHistData(int ft)
{
    // Reads the files again and tells the sinks about each subscribed frequency.
    std::vector<std::pair<int, long>> changed;
    {
        CDBProxy::Lock lock(&m_owner->m_cs);
        for (auto& e : m_histInterest) {
            if (ft != -1 && e.first != ft) continue;
            m_bars.erase(e.first);
            const std::vector<HistRecord>& bars = Bars(e.first);
            changed.emplace_back(e.first, bars.empty() ? 0L : (long)bars.back().nDate);
        }
    }
    CString id = m_id;
    INT16 exch = m_exchange;
    for (auto& c : changed)
        m_owner->Raise([&](IDBNotify* s) { s->OnHistDataChange(id, exch, (INT16)c.first, c.second, 1); });
}

long CDBSymbol::GetHistAckDate(int ft)
{
    CDBProxy::Lock lock(&m_owner->m_cs);
    const std::vector<HistRecord>& bars = Bars(ft);
    return bars.empty() ? 0 : bars.back().nDate;
}

long CDBSymbol::GetHistDataCount(LPCTSTR, int ft)
{
    CDBProxy::Lock lock(&m_owner->m_cs);
    return (long)Bars(ft).size();
}

/////////////////////////////////////////////////////////////////////////////
// CDBProxy

const char g_anchor = 0; // an address inside this module

std::string DllFolder()
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            &g_anchor, &module))
        return std::string();
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return std::string();
    std::string s(path, n);
    size_t slash = s.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : s.substr(0, slash);
}

int CDBProxy::Init(const CString& configFolder, const CString& appCode)
{
    Lock lock(&m_cs);
    m_appCode = appCode;
    std::string candidates[2] = {std::string((LPCTSTR)configFolder) + "\\KNDB", DllFolder() + "\\KNDBData"};
    for (const std::string& folder : candidates) {
        DWORD attr = GetFileAttributesA((folder + "\\KNDB.txt").c_str());
        if (attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY)) {
            m_folder = folder;
            return Load() ? 1 : 0;
        }
    }
    return 0;
}

bool CDBProxy::Load()
{
    std::vector<std::string> lines;
    if (!ReadLines(m_folder + "\\KNDB.txt", lines)) return false;
    m_exchanges.clear();
    m_symbols.clear();
    m_types.clear();
    m_groups.clear();
    m_news.clear();
    m_categories.clear();
    m_taKinds.clear();
    for (const std::string& line : lines) {
        Fields f = SplitText(line, '|');
        const std::string kind = Text(f, 0);
        if (kind == "D") {
            m_serverDate = Field(f, 1);
        } else if (kind == "E" && f.size() >= 3) {
            Exchange e;
            e.id = Field(f, 1);
            e.code = Text(f, 2);
            e.name = Text(f, 3);
            e.timeZone = Field(f, 4, 480);
            m_exchanges[e.id] = e;
        } else if (kind == "T" && f.size() >= 3) {
            SymbolTypeInfo t = {};
            t.nSymbolType = (INT16)Field(f, 1);
            CopyText(t.szName, sizeof(t.szName), Text(f, 2));
            CopyText(t.szDesc, sizeof(t.szDesc), Text(f, 3));
            m_types.push_back(t);
        } else if (kind == "S" && f.size() >= 6 && !Text(f, 2).empty()) {
            m_symbols.emplace_back(new CDBSymbol(this, f));
        } else if (kind == "G" && f.size() >= 5) {
            Group g;
            g.type = Field(f, 1);
            g.id = Text(f, 2);
            g.name = Text(f, 3);
            for (const std::string& id : SplitText(Text(f, 4), ','))
                if (!Trim(id).empty()) g.ids.push_back(Trim(id));
            m_groups.push_back(g);
        } else if (kind == "N" && f.size() >= 3) {
            NewsProviderInfo n = {};
            CopyText(n.szCode, sizeof(n.szCode), Text(f, 1));
            CopyText(n.szName, sizeof(n.szName), Text(f, 2));
            CopyText(n.szDate, sizeof(n.szDate), Text(f, 3));
            m_news.push_back(n);
        } else if (kind == "C" && f.size() >= 4) {
            NewsCategoryInfo c = {};
            CopyText(c.szProvider, sizeof(c.szProvider), Text(f, 1));
            CopyText(c.szCode, sizeof(c.szCode), Text(f, 2));
            CopyText(c.szName, sizeof(c.szName), Text(f, 3));
            m_categories.push_back(c);
        } else if (kind == "A" && f.size() >= 6) {
            TAKind t;
            t.id = Field(f, 1);
            t.name = Text(f, 2);
            t.param = Text(f, 3);
            t.lines = Field(f, 4, 1);
            t.formula = Text(f, 5);
            if (t.id > 0 && (t.formula == "MA" || t.formula == "VMA" || t.formula == "HL")) m_taKinds.push_back(t);
        }
    }
    return true;
}

void CDBProxy::Fini()
{
    Lock lock(&m_cs);
    m_sinks.clear();
    m_jobs.clear();
    m_connected = 0;
    m_forward = nullptr;
    // Symbol objects stay until destruction: clients may still hold them.
}

IDBSymbol* CDBProxy::FindSymbolInExch(const CString& id, INT16 exchange)
{
    Lock lock(&m_cs);
    for (const auto& s : m_symbols)
        if (s->m_exchange == exchange && s->m_id == id) return s.get();
    return nullptr;
}

IDBSymbol* CDBProxy::FindSymbol(const CString& id)
{
    Lock lock(&m_cs);
    for (const auto& s : m_symbols)
        if (s->m_id == id) return s.get();
    return nullptr;
}

IDBSymbol* CDBProxy::FindSymbolInExch2(const CString& id, INT16 exchange)
{
    Lock lock(&m_cs);
    for (const auto& s : m_symbols)
        if (s->m_exchange == exchange && (s->m_id == id || (!s->m_code2.IsEmpty() && s->m_code2 == id)))
            return s.get();
    return nullptr;
}

long CDBProxy::GetExchangeID(const CString& code)
{
    Lock lock(&m_cs);
    for (const auto& e : m_exchanges)
        if (e.second.code == (LPCTSTR)code) return e.first;
    return -1;
}

CString CDBProxy::GetExchangeCode(int exchange)
{
    Lock lock(&m_cs);
    auto it = m_exchanges.find(exchange);
    return it == m_exchanges.end() ? CString() : CString(it->second.code.c_str());
}

BOOL CDBProxy::GetExchangeList(BYTE** records, INT16* count)
{
    if (!records || !count) return FALSE;
    Lock lock(&m_cs);
    std::vector<ExchInfo> out;
    for (const auto& e : m_exchanges) {
        ExchInfo r = {};
        r.nExchID = (INT16)e.first;
        CopyText(r.szCode, sizeof(r.szCode), e.second.code);
        CopyText(r.szName, sizeof(r.szName), e.second.name);
        r.nTimeZone = e.second.timeZone;
        for (const auto& s : m_symbols) r.nSymbolCount += s->m_exchange == e.first ? 1 : 0;
        out.push_back(r);
    }
    return HandOutList(out, records, count);
}

void CDBProxy::AddNotify(IDBNotify* notify)
{
    if (!notify) return;
    Lock lock(&m_cs);
    for (IDBNotify* s : m_sinks)
        if (s == notify) return;
    m_sinks.push_back(notify);
}

void CDBProxy::RemoveNotify(IDBNotify* notify)
{
    Lock lock(&m_cs);
    for (size_t i = 0; i < m_sinks.size(); ++i) {
        if (m_sinks[i] == notify) {
            m_sinks.erase(m_sinks.begin() + i);
            return;
        }
    }
}

BOOL CDBProxy::Blob(const char* kind, int type, BYTE** data, int* length)
{
    if (!data || !length) return FALSE;
    *data = nullptr;
    *length = 0;
    int slot = strcmp(kind, "info") == 0 ? 0 : strcmp(kind, "trade") == 0 ? 1 : 2;
    Lock lock(&m_cs);
    if (m_folder.empty()) return FALSE;
    char name[64];
    snprintf(name, sizeof(name), "\\%s_%d.dat", kind, type);
    std::vector<BYTE>& bytes = m_blobs[slot][type];
    if (!ReadFileBytes(m_folder + name, bytes) || bytes.empty()) return FALSE;
    *data = bytes.data();
    *length = (int)bytes.size();
    return TRUE;
}

std::vector<CDBSymbol*> CDBProxy::SymbolsOf(int exchange, int type)
{
    std::vector<CDBSymbol*> out;
    for (const auto& s : m_symbols)
        if (s->m_exchange == exchange && (type == -1 || s->m_type == type)) out.push_back(s.get());
    return out;
}

BOOL CDBProxy::FindSymbols(const CString& text, BYTE** records, INT16* count, long)
{
    if (!records || !count) return FALSE;
    Lock lock(&m_cs);
    std::vector<SymbolInfo> out;
    for (const auto& s : m_symbols) {
        if (text.IsEmpty() || s->m_id.Find(text) == 0 || s->m_name.Find(text) >= 0) {
            out.push_back(s->Info());
        }
    }
    return HandOutList(out, records, count);
}

BOOL CDBProxy::GetSymbolTypes(BYTE** records, INT16* count)
{
    if (!records || !count) return FALSE;
    Lock lock(&m_cs);
    return HandOutList(m_types, records, count);
}

BOOL CDBProxy::GetSymbolInfo(const CString& id, BYTE* record)
{
    if (!record) return FALSE;
    CDBSymbol* s = static_cast<CDBSymbol*>(FindSymbol(id));
    if (!s) return FALSE;
    s->GetSymbolInfo(reinterpret_cast<SymbolInfo*>(record));
    return TRUE;
}

BOOL CDBProxy::GetTypeExtendAttr(const CString& id, int type, BYTE* record)
{
    if (!record) return FALSE;
    CDBSymbol* s = static_cast<CDBSymbol*>(FindSymbol(id));
    if (!s) return FALSE;
    ExtendedAttr a = {};
    a.nExchID = s->m_exchange;
    CopyText(a.szID, sizeof(a.szID), (LPCTSTR)s->m_id);
    a.nType = (INT16)type;
    CopyText(a.szText, sizeof(a.szText), (LPCTSTR)s->m_name);
    memcpy(record, &a, sizeof(a));
    return TRUE;
}

BOOL CDBProxy::GetSubGroups(int groupType, const CString& groupId, BYTE** records, INT16* count)
{
    if (!records || !count) return FALSE;
    Lock lock(&m_cs);
    std::vector<GroupInfo> out;
    for (const auto& g : m_groups) {
        if (g.type != groupType || (!groupId.IsEmpty() && g.id != (LPCTSTR)groupId)) continue;
        GroupInfo r = {};
        r.nGroupType = (INT16)g.type;
        CopyText(r.szGroupID, sizeof(r.szGroupID), g.id);
        CopyText(r.szName, sizeof(r.szName), g.name);
        r.nSymbolCount = (INT16)g.ids.size();
        out.push_back(r);
    }
    return HandOutList(out, records, count);
}

BOOL CDBProxy::GetGroupSymbols(int groupType, const CString& groupId, BYTE** records, INT16* count)
{
    if (!records || !count) return FALSE;
    Lock lock(&m_cs);
    for (const auto& g : m_groups) {
        if (g.type != groupType || g.id != (LPCTSTR)groupId) continue;
        std::vector<SymbolInfo> out;
        for (const auto& id : g.ids) {
            for (const auto& s : m_symbols) {
                if (s->m_id == id.c_str()) {
                    out.push_back(s->Info());
                    break;
                }
            }
        }
        return HandOutList(out, records, count);
    }
    return FALSE;
}

BOOL CDBProxy::AddNews(const CString& newsId)
{
    Lock lock(&m_cs);
    for (const auto& n : m_news)
        if (newsId == n.szCode) return TRUE;
    return FALSE;
}

BOOL CDBProxy::GetNewsProviders(BYTE** records, INT16* count)
{
    if (!records || !count) return FALSE;
    Lock lock(&m_cs);
    return HandOutList(m_news, records, count);
}

BOOL CDBProxy::HasNewsSymbolInfo(const BYTE* info)
{
    if (!info) return FALSE;
    NewsSymbolInfo r;
    memcpy(&r, info, sizeof(r));
    r.szCode[sizeof(r.szCode) - 1] = 0;
    r.szDate[sizeof(r.szDate) - 1] = 0;
    Lock lock(&m_cs);
    for (const auto& n : m_news)
        if (strcmp(n.szCode, r.szCode) == 0 && strcmp(n.szDate, r.szDate) == 0) return TRUE;
    return FALSE;
}

BOOL CDBProxy::GetSymbolInfos2(int exchange, int type, BYTE** records, int* count, long)
{
    Lock lock(&m_cs);
    if (records && count && !m_exchanges.count(exchange)) return FALSE;
    return SymbolInfosOf(exchange, type, [](CDBSymbol*) { return true; }, records, count);
}

BOOL CDBProxy::GetBaseAttrs2(int exchange, int type, BYTE** records, int* count, long)
{
    if (!records || !count) return FALSE;
    Lock lock(&m_cs);
    if (!m_exchanges.count(exchange)) return FALSE;
    std::vector<BaseAttr> out;
    for (CDBSymbol* s : SymbolsOf(exchange, type)) {
        BaseAttr a = {};
        s->FillBaseAttr(reinterpret_cast<BYTE*>(&a));
        out.push_back(a);
    }
    return HandOutList(out, records, count);
}

INT16 CDBProxy::GetGroupTypeCount()
{
    Lock lock(&m_cs);
    std::map<int, int> types;
    for (const auto& g : m_groups) types[g.type] = 1;
    return (INT16)types.size();
}

int CDBProxy::RefreshBegin(const char*, const char*)
{
    Lock lock(&m_cs);
    if (m_folder.empty()) return 0;
    m_refreshing = 1;
    return 1;
}

// A refresh reads the data folder again; everything asked for is then up to date.
int CDBProxy::RefreshSetting(unsigned long mask, unsigned long* done, int)
{
    if (!done) return 0;
    Lock lock(&m_cs);
    *done = m_refreshing ? mask : 0;
    return *done != 0;
}

int CDBProxy::RefreshGroup(unsigned long mask, unsigned long* done, int flag)
{
    return RefreshSetting(mask, done, flag);
}

int CDBProxy::RefreshSymbol(CUIntArray& in, CUIntArray& out, int)
{
    out.RemoveAll();
    {
        Lock lock(&m_cs);
        if (!m_refreshing) return 0;
        for (INT_PTR i = 0; i < in.GetSize(); ++i)
            if (m_exchanges.count((int)in[i])) out.Add(in[i]);
    }
    for (INT_PTR i = 0; i < out.GetSize(); ++i) {
        INT16 exch = (INT16)out[i];
        Raise([&](IDBNotify* s) { s->OnExchangeChange(exch); });
    }
    return out.GetSize() > 0;
}

int CDBProxy::RefreshEnd()
{
    Lock lock(&m_cs);
    int was = m_refreshing;
    m_refreshing = 0;
    return was;
}

int CDBProxy::RefreshAbort()
{
    return RefreshEnd();
}

int CDBProxy::NewBackHistObj(int exchange, int type, int taId, int freq, const char* param, void** handle,
                             int* count, const char*)
{
    if (!handle || !count) return 0;
    Lock lock(&m_cs);
    if (!m_exchanges.count(exchange)) return 0;
    BackHistJob job;
    job.exchange = exchange;
    job.type = type;
    job.taId = taId;
    job.freq = freq;
    job.param = param ? param : "";
    for (CDBSymbol* s : SymbolsOf(exchange, type)) job.ids.push_back((LPCTSTR)s->m_id);
    UINT id = ++m_nextJob;
    if (id == 0) id = ++m_nextJob;
    m_jobs[id] = job;
    *handle = reinterpret_cast<void*>((uintptr_t)id); // an id, never a pointer
    *count = (int)job.ids.size();
    return 1;
}

int CDBProxy::BackHistExec(void* handle, int n)
{
    UINT id = (UINT)(uintptr_t)handle;
    BackHistJob job;
    size_t from = 0, to = 0;
    {
        Lock lock(&m_cs);
        auto it = m_jobs.find(id);
        if (it == m_jobs.end() || it->second.aborted || n <= 0) return 0;
        from = it->second.next;
        to = from + (size_t)n < it->second.ids.size() ? from + (size_t)n : it->second.ids.size();
        it->second.next = to;
        job = it->second;
    }
    CString param(job.param.c_str());
    for (size_t i = from; i < to; ++i)
        Raise([&](IDBNotify* s) { s->OnBackProcTAData(job.exchange, job.type, job.taId, job.freq, param); });
    return (int)(to - from);
}

int CDBProxy::BackHistAbort(void* handle)
{
    Lock lock(&m_cs);
    auto it = m_jobs.find((UINT)(uintptr_t)handle);
    if (it == m_jobs.end()) return 0;
    it->second.aborted = true;
    return 1;
}

int CDBProxy::ReleaseBackHistObj(int, int, int, int, const char*, void* handle)
{
    Lock lock(&m_cs);
    return m_jobs.erase((UINT)(uintptr_t)handle) ? 1 : 0;
}

BOOL CDBProxy::FindTradeSymbols(int exchange, int type, const CString& text, BYTE** records, INT16* count, long)
{
    return SymbolInfosOf(
        exchange, type,
        [&](CDBSymbol* s) { return text.IsEmpty() || s->m_id.Find(text) == 0 || s->m_name.Find(text) >= 0; },
        records, count);
}

BOOL CDBProxy::GetTradeAttr2(const CString& id, BYTE* record)
{
    if (!record) return FALSE;
    CDBSymbol* s = static_cast<CDBSymbol*>(FindSymbol(id));
    if (!s) return FALSE;
    TradeAttr a = {};
    a.nExchID = s->m_exchange;
    CopyText(a.szID, sizeof(a.szID), (LPCTSTR)s->m_id);
    CopyText(a.szTradeID, sizeof(a.szTradeID), (LPCTSTR)s->m_tradeId);
    a.nLotSize = s->m_lot;
    memcpy(record, &a, sizeof(a));
    return TRUE;
}

BOOL CDBProxy::GetTradeAttrs(int exchange, BYTE** records, int* count)
{
    if (!records || !count) return FALSE;
    std::vector<TradeAttr> out;
    {
        Lock lock(&m_cs);
        if (!m_exchanges.count(exchange)) return FALSE;
        for (CDBSymbol* s : SymbolsOf(exchange, -1)) {
            TradeAttr a;
            GetTradeAttr2(s->m_id, reinterpret_cast<BYTE*>(&a));
            out.push_back(a);
        }
    }
    return HandOutList(out, records, count);
}

long CDBProxy::GetServerDate()
{
    Lock lock(&m_cs);
    if (m_serverDate) return m_serverDate;
    SYSTEMTIME st;
    GetLocalTime(&st);
    return st.wYear * 10000L + st.wMonth * 100 + st.wDay;
}

BOOL CDBProxy::GetTradeSymbolInfos(int exchange, int type, const CString& ids, BYTE** records, int* count)
{
    if (!records || !count) return FALSE;
    Lock lock(&m_cs);
    std::vector<SymbolInfo> out;
    for (const std::string& id : SplitText((LPCTSTR)ids, ',')) {
        for (CDBSymbol* s : SymbolsOf(exchange, type)) {
            if (s->m_id == Trim(id).c_str()) {
                out.push_back(s->Info());
            }
        }
    }
    return HandOutList(out, records, count);
}

BOOL CDBProxy::GetTradeID(const CString& id, CString& tradeId)
{
    CDBSymbol* s = static_cast<CDBSymbol*>(FindSymbol(id));
    if (!s || s->m_tradeId.IsEmpty()) return FALSE;
    tradeId = s->m_tradeId;
    return TRUE;
}

BOOL CDBProxy::GetZMID(int exchange, const CString& id, CString& zmId)
{
    CDBSymbol* s = static_cast<CDBSymbol*>(FindSymbolInExch(id, (INT16)exchange));
    if (!s || s->m_zmId.IsEmpty()) return FALSE;
    zmId = s->m_zmId;
    return TRUE;
}

BOOL CDBProxy::FindExIDSymbol(int exchange, const CString& text, BYTE** records, int* count)
{
    return SymbolInfosOf(
        exchange, -1, [&](CDBSymbol* s) { return !s->m_code2.IsEmpty() && s->m_code2.Find(text) == 0; }, records,
        count);
}

BOOL CDBProxy::GetTradeBaseAttr(const CString& id, BYTE* record)
{
    if (!record) return FALSE;
    CDBSymbol* s = static_cast<CDBSymbol*>(FindSymbol(id));
    if (!s) return FALSE;
    s->FillBaseAttr(record);
    return TRUE;
}
/////////////////////////////////////////////////////////////////////////////
// TA data of a symbol

const TAKind* CDBProxy::FindTAKind(int id)
{
    for (const TAKind& k : m_taKinds)
        if (k.id == id) return &k;
    return nullptr;
}

BOOL CDBProxy::GetTADataList(BYTE** records, INT16* count)
{
    if (!records || !count) return FALSE;
    Lock lock(&m_cs);
    std::vector<TADataInfo> out;
    for (const TAKind& k : m_taKinds) {
        TADataInfo r = {};
        r.nTAID = (INT16)k.id;
        CopyText(r.szName, sizeof(r.szName), k.name);
        CopyText(r.szParam, sizeof(r.szParam), k.param);
        r.nLineCount = (INT16)k.lines;
        out.push_back(r);
    }
    return HandOutList(out, records, count);
}

bool CDBSymbol::MakeTAKey(int dt, int ft, LPCTSTR param, TAKey& key)
{
    const TAKind* kind = m_owner->FindTAKind(dt);
    if (!kind || ft < 1 || ft > 16) return false;
    key.dt = dt;
    key.ft = ft;
    key.param = param ? Trim(param) : std::string();
    if (key.param.empty()) key.param = kind->param;
    return true;
}

const std::vector<HistRecord>& CDBSymbol::TASeries(const TAKey& key)
{
    auto it = m_ta.find(key);
    if (it != m_ta.end()) return it->second;
    const TAKind* kind = m_owner->FindTAKind(key.dt);
    std::vector<HistRecord>& series = m_ta[key];
    if (kind) series = ComputeTA(*kind, Periods(key.param), Bars(key.ft));
    return series;
}

long CDBSymbol::GetTADataBefore(LPCTSTR, int dt, int ft, BYTE* buffer, long date, long count, LPCTSTR param,
                                BOOL includeDate)
{
    if (!buffer || count <= 0) return 0;
    CDBProxy::Lock lock(&m_owner->m_cs);
    TAKey key;
    if (!MakeTAKey(dt, ft, param, key)) return 0;
    // Records before the date, or up to it with includeDate; date 0: up to the newest.
    return CopyBefore(TASeries(key), DateStamp, date, date == 0, includeDate, count, buffer);
}

long CDBSymbol::GetTADataAfter(LPCTSTR, int dt, int ft, BYTE* buffer, long date, long count, LPCTSTR param,
                               BOOL includeDate)
{
    if (!buffer || count <= 0) return 0;
    CDBProxy::Lock lock(&m_owner->m_cs);
    TAKey key;
    if (!MakeTAKey(dt, ft, param, key)) return 0;
    return CopyAfter(TASeries(key), DateStamp, date, includeDate, count, buffer);
}

BOOL CDBSymbol::AddTAData(int dt, int ft, LPCTSTR param)
{
    CDBProxy::Lock lock(&m_owner->m_cs);
    TAKey key;
    if (!MakeTAKey(dt, ft, param, key)) return FALSE;
    ++m_taInterest[key];
    return TRUE;
}

void CDBSymbol::RemoveTAData(int dt, int ft, LPCTSTR param)
{
    CDBProxy::Lock lock(&m_owner->m_cs);
    TAKey key;
    if (!MakeTAKey(dt, ft, param, key)) return;
    LowerInterest(m_taInterest, key);
}

void CDBSymbol::ClearTAData(int dt, int ft, LPCTSTR param)
{
    CDBProxy::Lock lock(&m_owner->m_cs);
    TAKey key;
    if (MakeTAKey(dt, ft, param, key)) m_ta.erase(key);
}

void CDBSymbol::UpdateTAData(int dt, int ft, LPCTSTR param)
{
    // Reads the bars again and tells the sinks about each subscribed series that matches;
    // -1 stands for any kind or frequency, and an empty parameter with any kind for any parameter.
    struct Changed
    {
        TAKey key;
        long lastDate;
    };
    std::vector<Changed> changed;
    {
        CDBProxy::Lock lock(&m_owner->m_cs);
        std::string text = param ? Trim(param) : std::string();
        std::map<int, bool> reloaded;
        for (auto& e : m_taInterest) {
            const TAKey& k = e.first;
            if ((dt != -1 && k.dt != dt) || (ft != -1 && k.ft != ft)) continue;
            if (!(dt == -1 && text.empty())) {
                TAKey want;
                if (!MakeTAKey(k.dt, k.ft, text.c_str(), want) || want.param != k.param) continue;
            }
            if (!reloaded[k.ft]) {
                m_bars.erase(k.ft);
                reloaded[k.ft] = true;
            }
            m_ta.erase(k);
            const std::vector<HistRecord>& series = TASeries(k);
            changed.push_back({k, series.empty() ? 0L : (long)series.back().nDate});
        }
    }
    CString id = m_id;
    INT16 exch = m_exchange;
    for (const Changed& c : changed) {
        CString p(c.key.param.c_str());
        m_owner->Raise([&](IDBNotify* s) {
            s->OnTADataChange(id, exch, (INT16)c.key.dt, (INT16)c.key.ft, c.lastDate, 1, p);
        });
    }
}

/////////////////////////////////////////////////////////////////////////////
// News

std::string CDBProxy::ProviderCode(const char* text)
{
    std::string code = text ? Trim(text) : std::string();
    for (const NewsProviderInfo& n : m_news)
        if (!code.empty() && _stricmp(n.szCode, code.c_str()) == 0) return n.szCode;
    return std::string();
}

bool CDBProxy::ReadNews(const std::string& code, long date, std::vector<NewsItem>& items)
{
    items.clear();
    if (m_folder.empty() || code.empty()) return false;
    char name[64];
    snprintf(name, sizeof(name), "\\news\\%s_%08ld.txt", code.c_str(), date);
    std::vector<std::string> lines;
    if (!ReadLines(m_folder + name, lines)) return false;
    for (const std::string& line : lines) {
        Fields f = SplitText(line, '|');
        if (f.size() >= 6 && items.size() < 32767) items.push_back(ParseNewsItem(f));
    }
    return true;
}

BOOL CDBProxy::HandOutText(const std::string& text, BYTE** out, int* length)
{
    if (text.empty() || text.size() > 0x7FFFFFF0) return FALSE;
    BYTE* p = static_cast<BYTE*>(CoTaskMemAlloc(text.size() + 1));
    if (!p) return FALSE;
    memcpy(p, text.c_str(), text.size() + 1); // terminated, the length leaves the 0 out
    *out = p;
    *length = (int)text.size();
    return TRUE;
}

IDBNewsSymbol* CDBProxy::GetNewsSymbol(const CString& provider, const CString& date)
{
    Lock lock(&m_cs);
    std::string code = ProviderCode(provider);
    long ymd = 0;
    if (code.empty() || !ParseDate(Trim((LPCTSTR)date), ymd)) return nullptr;
    std::string key = code + "|" + std::to_string(ymd);
    auto it = m_newsObjects.find(key);
    if (it != m_newsObjects.end()) return it->second.get();
    std::vector<NewsItem> items;
    if (!ReadNews(code, ymd, items)) return nullptr;
    std::unique_ptr<CDBNewsSymbol> news(new (std::nothrow) CDBNewsSymbol(this, code, std::to_string(ymd)));
    if (!news) return nullptr;
    news->m_items.swap(items);
    CDBNewsSymbol* result = news.get();
    m_newsObjects[key] = std::move(news);
    return result;
}

IDBStockNewsSymbol* CDBProxy::GetStockNewsSymbol(const CString& id, const CString& date, long days, INT16)
{
    Lock lock(&m_cs);
    long ymd = 0;
    if (id.IsEmpty() || !FindSymbol(id) || !ParseDate(Trim((LPCTSTR)date), ymd) || days <= 0) return nullptr;
    if (days > 366) days = 366;
    std::string key = std::string((LPCTSTR)id) + "|" + std::to_string(ymd) + "|" + std::to_string(days);
    auto it = m_stockNews.find(key);
    if (it != m_stockNews.end()) return it->second.get();
    std::unique_ptr<CDBStockNewsSymbol> news(new (std::nothrow) CDBStockNewsSymbol(this, id, ymd, days));
    if (!news) return nullptr;
    CDBStockNewsSymbol* result = news.get();
    m_stockNews[key] = std::move(news);
    return result;
}

BOOL CDBProxy::GetNewsSymbolInfos(const CString& provider, BYTE** records, INT16* count)
{
    if (!records || !count) return FALSE;
    Lock lock(&m_cs);
    for (const auto& n : m_news) {
        if (provider != n.szCode) continue;
        NewsSymbolInfo r = {};
        CopyText(r.szCode, sizeof(r.szCode), n.szCode);
        CopyText(r.szDate, sizeof(r.szDate), n.szDate);
        long ymd = 0;
        std::vector<NewsItem> items;
        if (ParseDate(n.szDate, ymd) && ReadNews(n.szCode, ymd, items)) r.nHeadlines = (INT16)items.size();
        r.nValid = 1;
        std::vector<NewsSymbolInfo> v(1, r);
        if (!HandOut(v, records)) return FALSE;
        *count = 1;
        return TRUE;
    }
    return FALSE;
}

void CDBProxy::UpdateNews(const CString& provider)
{
    // Reads the news of the provider again; new items are announced.
    struct Grown
    {
        CString code, date;
        long from, count;
    };
    struct StockGrown
    {
        CString id, date;
        long days, count;
    };
    std::vector<Grown> grown;
    std::vector<StockGrown> stockGrown;
    {
        Lock lock(&m_cs);
        std::string code = ProviderCode(provider);
        if (code.empty()) return;
        for (auto& e : m_newsObjects) {
            CDBNewsSymbol* news = e.second.get();
            if (news->m_code != code) continue;
            std::vector<NewsItem> items;
            if (!ReadNews(code, atol(news->m_date.c_str()), items)) continue;
            size_t before = news->m_items.size();
            news->m_items.swap(items);
            if (news->m_items.size() > before)
                grown.push_back({code.c_str(), news->m_date.c_str(), (long)before + 1,
                                 (long)(news->m_items.size() - before)});
        }
        for (auto& e : m_stockNews) {
            CDBStockNewsSymbol* news = e.second.get();
            if (!news->m_loaded) continue;
            size_t before = news->m_headlines.size();
            news->Load();
            if (news->m_headlines.size() != before) {
                CString date;
                date.Format("%08ld", news->m_date);
                stockGrown.push_back({news->m_id, date, news->m_days, (long)news->m_headlines.size()});
            }
        }
    }
    for (const Grown& g : grown) {
        Raise([&](IDBNotify* s) { s->OnNewsTickList(g.code, g.date, g.from, g.count); });
        Raise([&](IDBNotify* s) { s->OnNewsTick(g.code, g.date, g.from + g.count - 1); });
    }
    for (const StockGrown& g : stockGrown)
        Raise([&](IDBNotify* s) { s->OnStockNewsHeadline(g.id, g.date, g.days, 1, g.count); });
}

long CDBNewsSymbol::Entries(BYTE* buffer, long start, long count, size_t stride)
{
    if (!buffer || count <= 0) return 0;
    CDBProxy::Lock lock(&m_owner->m_cs);
    size_t first = start <= 1 ? 0 : (size_t)start - 1;
    if (first >= m_items.size()) return 0;
    size_t n = std::min((size_t)count, m_items.size() - first);
    for (size_t i = 0; i < n; ++i) {
        const NewsItem& item = m_items[first + i];
        NewsEntry e = {};
        CopyText(e.szProvider, sizeof(e.szProvider), m_code);
        CopyText(e.szDate, sizeof(e.szDate), m_date);
        snprintf(e.szTime, sizeof(e.szTime), "%06d", item.time % 1000000);
        e.nImportance = (BYTE)item.importance;
        CopyText(e.szReporter, sizeof(e.szReporter), item.reporter);
        e.nSeqNo = (INT16)(first + i + 1);
        e.nRelatedCount = (INT16)std::min<size_t>(item.related.size(), 32767);
        e.nCategoryCount = (INT16)std::min<size_t>(item.categories.size(), 32767);
        CopyText(e.szTitle, sizeof(e.szTitle), item.title);
        memcpy(buffer + i * stride, &e, stride);
    }
    return (long)n;
}

BOOL CDBNewsSymbol::List(long index, bool categories, BYTE** out, int* count)
{
    if (!out || !count) return FALSE;
    *out = nullptr;
    CDBProxy::Lock lock(&m_owner->m_cs);
    if (index < 1 || (size_t)index > m_items.size()) return FALSE;
    const NewsItem& item = m_items[(size_t)index - 1];
    const std::vector<std::string>& texts = categories ? item.categories : item.related;
    size_t width = categories ? sizeof(NewsItemCategory) : DB_RELATED_ID_SIZE;
    std::vector<BYTE> bytes(texts.size() * width, 0);
    for (size_t i = 0; i < texts.size(); ++i)
        strncpy(reinterpret_cast<char*>(&bytes[i * width]), texts[i].c_str(), width - 1);
    if (!HandOut(bytes, out)) return FALSE;
    *count = (int)texts.size();
    return TRUE;
}

BOOL CDBNewsSymbol::GetNewsDetail(LPCTSTR, long index, BYTE** text, int* length)
{
    if (!text || !length) return FALSE;
    *text = nullptr;
    *length = 0;
    CDBProxy::Lock lock(&m_owner->m_cs);
    if (index < 1 || (size_t)index > m_items.size()) return FALSE;
    return CDBProxy::HandOutText(m_items[(size_t)index - 1].content, text, length);
}

long CDBNewsSymbol::GetNewsCount()
{
    CDBProxy::Lock lock(&m_owner->m_cs);
    return (long)m_items.size();
}

void CDBStockNewsSymbol::Load()
{
    m_headlines.clear();
    m_loaded = true;
    long first = DayNumber(m_date);
    for (long day = first; day > first - m_days; --day) {
        long ymd = DateOfDay(day);
        for (const NewsProviderInfo& p : m_owner->m_news) {
            std::vector<NewsItem> items;
            if (!m_owner->ReadNews(p.szCode, ymd, items)) continue;
            for (size_t i = 0; i < items.size() && m_headlines.size() < 32767; ++i) {
                const std::vector<std::string>& rel = items[i].related;
                if (std::find(rel.begin(), rel.end(), std::string((LPCTSTR)m_id)) == rel.end()) continue;
                StockNewsHeadline h = {};
                CopyText(h.szID, sizeof(h.szID), (LPCTSTR)m_id);
                CopyText(h.szProvider, sizeof(h.szProvider), p.szCode);
                snprintf(h.szDate, sizeof(h.szDate), "%08ld", ymd);
                snprintf(h.szTime, sizeof(h.szTime), "%06d", items[i].time % 1000000);
                h.nSeqNo = (INT16)(i + 1);
                CopyText(h.szTitle, sizeof(h.szTitle), items[i].title);
                m_headlines.push_back(h);
            }
        }
    }
}

BOOL CDBStockNewsSymbol::GetHeadlines(LPCTSTR, BYTE** records, INT16* count)
{
    if (!records || !count) return FALSE;
    CDBProxy::Lock lock(&m_owner->m_cs);
    if (!m_loaded) Load();
    *records = m_headlines.empty() ? nullptr : reinterpret_cast<BYTE*>(m_headlines.data());
    *count = (INT16)m_headlines.size();
    return TRUE;
}

BOOL CDBStockNewsSymbol::GetDetail(LPCTSTR, LPCTSTR provider, LPCTSTR date, long seqNo, BYTE** text, int* length)
{
    if (!text || !length) return FALSE;
    *text = nullptr;
    *length = 0;
    CDBProxy::Lock lock(&m_owner->m_cs);
    std::string code = m_owner->ProviderCode(provider);
    long ymd = 0;
    if (code.empty() || !date || !ParseDate(Trim(date), ymd) || seqNo < 1) return FALSE;
    if (!m_loaded) Load();
    // Only the items of this symbol's headlines.
    char want[9];
    snprintf(want, sizeof(want), "%08ld", ymd);
    bool listed = false;
    for (const StockNewsHeadline& h : m_headlines)
        listed |= code == h.szProvider && strcmp(h.szDate, want) == 0 && h.nSeqNo == seqNo;
    std::vector<NewsItem> items;
    if (!listed || !m_owner->ReadNews(code, ymd, items) || (size_t)seqNo > items.size()) return FALSE;
    return CDBProxy::HandOutText(items[(size_t)seqNo - 1].content, text, length);
}

BOOL CDBStockNewsSymbol::ClearHeadlines(LPCTSTR)
{
    CDBProxy::Lock lock(&m_owner->m_cs);
    m_headlines.clear();
    m_loaded = false;
    return TRUE;
}

} // namespace

extern "C" IDBProxy* KNDBProxyFactory()
{
    return new (std::nothrow) CDBProxy;
}
