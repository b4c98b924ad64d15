/*
 * Serves market data read from a folder. The proxy owns the tables of exchanges, symbols, groups,
 * news and TA kinds, and answers queries by copying the matching records into lists for the
 * caller. One critical section guards this shared state: methods take it through Lock, and symbol
 * objects take the same one through their pointer back to the proxy. Changes reach the registered
 * sinks through Raise, which calls them after the lock is released. Several queries have fixed
 * answers, and connecting only stores two strings and sets a flag.
 */
#pragma once
// CDBProxy: the history provider: symbols, exchanges, groups, history, TA series and news read
// from the files of its data folder.
#include "DBNewsSymbols.h"
#include "DBSymbol.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CDBProxy : public IDBProxy
{
public:
    CDBProxy() { InitializeCriticalSection(&m_cs); }
    // Fini runs while the critical section still exists, so it may take the lock; deleting the
    // section first would break that. Called from a destructor, it is this class's own Fini that
    // runs, even if a class derived from this one overrides it.
    ~CDBProxy() override
    {
        Fini();
        DeleteCriticalSection(&m_cs);
    }

    CRITICAL_SECTION m_cs;
    std::string m_folder;

    // Holds the critical section for the length of a scope, so each return path and each exception
    // releases it. Windows lets the owning thread enter a critical section again, so a method
    // holding a Lock may call another that takes one.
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
        // The copy lets a sink add or remove sinks from inside its callback without upsetting the
        // loop, and keeps other threads from waiting on slow callbacks. The price is that a sink
        // removed during a round can still be called in it, so it has to outlive a round already
        // under way.
        std::vector<IDBNotify*> sinks;
        {
            Lock lock(&m_cs);
            sinks = m_sinks;
        }
        for (IDBNotify* s : sinks) f(s);
    }

    int Init(const CString& configFolder, const CString& appCode) override;
    // Opens no connection: the strings are kept, the flag that IsConnected returns is set, and the
    // answer is 1 for whatever arguments come in.
    int Connect(const CString& server, const CString& cookie) override
    {
        Lock lock(&m_cs);
        m_server = server;
        m_cookie = cookie;
        m_connected = 1;
        return 1;
    }
    // Lowers the flag only; the server and cookie from the last Connect stay, and so does the
    // loaded data.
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
    // Accepts every type without counting it, which is why RemoveInfoData has nothing to undo.
    BOOL AddInfoData(int) override { return TRUE; }
    void RemoveInfoData(int) override {}
    BOOL FindSymbols(const CString& text, BYTE** records, INT16* count, long see) override;
    BOOL GetSymbolTypes(BYTE** records, INT16* count) override;
    // Succeeds with an empty list, so callers see "no rules" and not a failure.
    BOOL GetSpreadRules(BYTE** records, INT16* count) override { return Empty(records, count); }
    BOOL GetTADataList(BYTE** records, INT16* count) override;
    BOOL GetSymbolInfo(const CString& id, BYTE* record) override;
    BOOL GetTypeExtendAttr(const CString& id, int type, BYTE* record) override;
    void SetAuth(const char* a, const char* b, const char* c) override
    {
        Lock lock(&m_cs);
        // A null pointer becomes an empty string, because assigning a null char pointer to a
        // std::string is undefined.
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
        // The lock stays held while HandOutList copies, since it reads m_categories itself and not
        // a private copy.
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
    // The begin and end calls for history requests, direct ones included, start nothing: they only
    // report whether the exchange is loaded and ignore their other arguments.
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
        // Passes 1 for see; otherwise the answer is that of GetSymbolInfos2.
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
        // Either output pointer may be null; those given are cleared before the FALSE, so a caller
        // that ignores the result still finds no data and length 0.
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
    // Shared by GetInfoData, GetTradeInfo and GetExtendData, which differ only in the kind word
    // they pass.
    BOOL Blob(const char* kind, int type, BYTE** data, int* length);
    // An empty result that counts as success: null records, count 0 and TRUE. FALSE is kept for
    // missing output pointers.
    static BOOL Empty(BYTE** records, INT16* count)
    {
        if (!records || !count) return FALSE;
        *records = nullptr;
        *count = 0;
        return TRUE;
    }
    BOOL HasExchange(int exchange)
    {
        // Takes the lock itself, so callers need not hold it.
        Lock lock(&m_cs);
        return m_exchanges.count(exchange) ? TRUE : FALSE;
    }
    std::vector<CDBSymbol*> SymbolsOf(int exchange, int type);
    // The records of the symbols of an exchange (type -1: all types) that match.
    template <class N, class Match>
    BOOL SymbolInfosOf(int exchange, int type, Match match, BYTE** records, N* count)
    {
        if (!records || !count) return FALSE;
        // Held from the selection to the end of the copy, because SymbolsOf returns bare pointers
        // to objects owned by m_symbols. The match callback therefore runs under the lock and
        // should be short. N is taken from the count pointer, so one body serves both INT16 and
        // int counts.
        Lock lock(&m_cs);
        std::vector<SymbolInfo> out;
        for (CDBSymbol* s : SymbolsOf(exchange, type))
            if (match(s)) out.push_back(s->Info());
        return HandOutList(out, records, count);
    }
    bool Load();

    std::map<int, Exchange> m_exchanges;
    // Owns the symbols. Bare CDBSymbol pointers taken from here are good only as long as their
    // entry stays in this vector.
    std::vector<std::unique_ptr<CDBSymbol>> m_symbols;
    std::vector<SymbolTypeInfo> m_types;
    // CDBSymbol::GetRelation treats two symbols as related when both ids stand in one group of the
    // asked type. The ids carry no exchange, so they are matched against symbols by id alone.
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
    // Raise copies this list under the lock; changes to it need the same lock.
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

    // CDBSymbol::GetRelation walks m_symbols and m_groups directly, which needs access to the
    // private members.
    friend class CDBSymbol;
    friend class CDBNewsSymbol;
    friend class CDBStockNewsSymbol;
};
