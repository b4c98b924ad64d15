// CDBProxy: the history provider: symbols, exchanges, groups, history, TA series and news read
// from the files of its data folder (<config folder>\KNDB, else "KNDBData" beside the DLL).
#include "DBProxy.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

namespace
{
// Loads the provider's main text file into lists and answers queries by searching them. Init picks
// the data folder and calls Load; after that, lookups return objects the proxy owns, and list
// queries mostly return arrays allocated for the caller. News objects are created on request, kept
// under a key and brought up to date by UpdateNews, while background jobs are found by number. One
// critical section guards this shared state, and notifications are raised after the locked part
// has ended, so that a client may call back in.
const char g_anchor = 0; // an address inside this module

std::string DllFolder()
{
    HMODULE module = nullptr;
    // Looking the module up by an address inside it works whatever the DLL is called; the second
    // flag leaves the reference count alone, so nothing has to be released.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            &g_anchor, &module))
        return std::string();
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
    // A result of MAX_PATH means the path was cut, and a cut path would name a wrong folder.
    if (n == 0 || n >= MAX_PATH) return std::string();
    std::string s(path, n);
    size_t slash = s.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : s.substr(0, slash);
}
} // namespace

int CDBProxy::Init(const CString& configFolder, const CString& appCode)
{
    Lock lock(&m_cs);
    m_appCode = appCode;
    std::string candidates[2] = {std::string((LPCTSTR)configFolder) + "\\KNDB", DllFolder() + "\\KNDBData"};
    // The first folder with a KNDB.txt is final: if Load then fails, the second is not tried.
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
    // Read before the lists are cleared, so a file that cannot be opened leaves the earlier data
    // in place.
    if (!ReadLines(m_folder + "\\KNDB.txt", lines)) return false;
    m_exchanges.clear();
    m_symbols.clear();
    m_types.clear();
    m_groups.clear();
    m_news.clear();
    m_categories.clear();
    m_taKinds.clear();
    // Order matters in the file: X and R lines are applied to symbols already in the list, so they
    // must follow the S lines they refer to. Lines of another kind or with too few fields are
    // skipped.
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
            // A later line with the same id replaces the earlier exchange. The map also sets the
            // order, by id, in which GetExchangeList and GetZMID go through them.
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
            CopyText(c.szParent, sizeof(c.szParent), Text(f, 1));
            CopyText(c.szCode, sizeof(c.szCode), Text(f, 2));
            CopyText(c.szName, sizeof(c.szName), Text(f, 3));
            m_categories.push_back(c);
        } else if (kind == "X" && f.size() >= 5) {
            // the text runs to the end of the line, bars included
            std::string text = Text(f, 4);
            // A text "a|b" arrives as two fields and is joined again with the bar; each piece has
            // been trimmed on the way.
            for (size_t i = 5; i < f.size(); ++i) text += "|" + Text(f, i);
            for (const auto& sym : m_symbols)
                if (sym->m_exchange == Field(f, 1) && sym->m_id == Text(f, 2).c_str())
                    sym->m_attrs[Field(f, 3)] = text.c_str();
        } else if (kind == "R" && f.size() >= 5) {
            // explicit relations: the symbol's related IDs of one type, in the order given
            for (const auto& sym : m_symbols)
                if (sym->m_exchange == Field(f, 1) && sym->m_id == Text(f, 2).c_str()) {
                    // Several R lines for the same symbol and type add up and repeated ids are
                    // kept, whereas a repeated X line replaces the earlier text.
                    std::vector<std::string>& ids = sym->m_relations[Field(f, 3)];
                    for (const std::string& id : SplitText(Text(f, 4), ','))
                        if (!Trim(id).empty()) ids.push_back(Trim(id));
                }
        } else if (kind == "A" && f.size() >= 6) {
            TAKind t;
            t.id = Field(f, 1);
            t.name = Text(f, 2);
            t.param = Text(f, 3);
            t.lines = Field(f, 4, 1);
            t.formula = Text(f, 5);
            // Kinds with an unknown formula are dropped here, because ComputeTA would treat such a
            // formula as MA.
            if (t.id > 0 && (t.formula == "MA" || t.formula == "VMA" || t.formula == "HL" || t.formula == "FILE")) m_taKinds.push_back(t);
        }
    }
    return true;
}

void CDBProxy::Fini()
{
    Lock lock(&m_cs);
    // Dropping the jobs also ends their handles: BackHistExec and BackHistAbort return 0 for them
    // from here on.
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
    // Two passes, so that a symbol whose own ID matches comes before one that matches by its
    // terminal form, whatever their order in the list.
    for (const auto& s : m_symbols)
        if (s->m_id == id) return s.get();
    // the terminal's form of an ID ("2330.TW") when the record's own ID is another
    for (const auto& s : m_symbols)
        if (!s->m_zmId.IsEmpty() && s->m_zmId == id) return s.get();
    return nullptr;
}

IDBSymbol* CDBProxy::FindSymbolInExch2(const CString& id, INT16 exchange)
{
    Lock lock(&m_cs);
    // Both codes are checked in one pass here, so the first listed symbol that matches by either
    // of them is taken.
    for (const auto& s : m_symbols)
        if (s->m_exchange == exchange && (s->m_id == id || (!s->m_code2.IsEmpty() && s->m_code2 == id)))
            return s.get();
    return nullptr;
}

long CDBProxy::GetExchangeID(const CString& code)
{
    Lock lock(&m_cs);
    // The comparison is exact, upper and lower case included; -1 stands for an unknown code.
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
        // Counted anew on each call, from the 0 of the cleared record; nothing else keeps this
        // number.
        for (const auto& s : m_symbols) r.nSymbolCount += s->m_exchange == e.first ? 1 : 0;
        out.push_back(r);
    }
    return HandOutList(out, records, count);
}

void CDBProxy::AddNotify(IDBNotify* notify)
{
    if (!notify) return;
    Lock lock(&m_cs);
    // A sink is listed once however often it is added, so it gets each event once and a single
    // RemoveNotify takes it out.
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

// The bytes stay in m_blobs and the caller gets a pointer to them, not a copy to free. The next
// call for the same kind and type reads the file into the same buffer again, which ends the
// earlier pointer's use.
BOOL CDBProxy::Blob(const char* kind, int type, BYTE** data, int* length)
{
    if (!data || !length) return FALSE;
    *data = nullptr;
    *length = 0;
    // The kind picks both the buffer and the file: "trade" with type 3 uses slot 1 and reads
    // "trade_3.dat". Kinds other than "info" and "trade" share slot 2.
    int slot = strcmp(kind, "info") == 0 ? 0 : strcmp(kind, "trade") == 0 ? 1 : 2;
    Lock lock(&m_cs);
    if (m_folder.empty()) return FALSE;
    char name[64];
    snprintf(name, sizeof(name), "\\%s_%d.dat", kind, type);
    std::vector<BYTE>& bytes = m_blobs[slot][type];
    // An empty file is treated like a missing one.
    if (!ReadFileBytes(m_folder + name, bytes) || bytes.empty()) return FALSE;
    *data = bytes.data();
    *length = (int)bytes.size();
    return TRUE;
}

// Type -1 means all types. No lock is taken here, so the caller must hold m_cs; the pointers still
// belong to m_symbols.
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
        // An ID has to begin with the text, while a name may contain it anywhere: "23" finds the
        // ID "2330" but not the ID "1234". An empty text matches all symbols.
        if (text.IsEmpty() || s->m_id.Find(text) == 0 || s->m_name.Find(text) >= 0) {
            out.push_back(s->Info());
        }
    }
    // Finding nothing is a success with null records and a count of 0; FALSE is left for null
    // arguments and failed allocation.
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
    // The cast holds because FindSymbol returns entries of m_symbols, which are CDBSymbol objects.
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
    // Filled locally and copied as bytes, so the caller's buffer needs the size of an ExtendedAttr
    // but not its alignment.
    ExtendedAttr a;
    s->FillExtendAttr(type, &a);
    memcpy(record, &a, sizeof(a));
    return TRUE;
}

BOOL CDBProxy::GetSubGroups(int groupType, const CString& groupId, BYTE** records, INT16* count)
{
    if (!records || !count) return FALSE;
    Lock lock(&m_cs);
    std::vector<GroupInfo> out;
    for (const auto& g : m_groups) {
        // An empty groupId selects all groups of the type; otherwise the ID must match exactly.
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
                // Records follow the order of the group's ids, and the first symbol with an ID is
                // taken whatever its exchange. Ids without a symbol are left out, so the count can
                // be lower than nSymbolCount from GetSubGroups.
                if (s->m_id == id.c_str()) {
                    out.push_back(s->Info());
                    break;
                }
            }
        }
        return HandOutList(out, records, count);
    }
    // FALSE here means an unknown group; a known group without listed symbols returns TRUE with a
    // count of 0.
    return FALSE;
}

// Answers whether a provider with exactly this code is listed; m_news stays as it is.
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
    // Works on a copy, so that both texts can be given a terminator for strcmp without writing to
    // the caller's record.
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
    // An unknown exchange is a failure, while a known one without symbols of the type succeeds
    // with a count of 0.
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
    // The map's keys serve as a set: groups of types 1, 1 and 2 give 2.
    std::map<int, int> types;
    for (const auto& g : m_groups) types[g.type] = 1;
    return (INT16)types.size();
}

// Must come before the other refresh calls: unless m_refreshing is set, RefreshSetting reports
// nothing as done and RefreshSymbol returns 0. It needs the folder found by Init.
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
    // Emptied before in is read, so in and out must be different arrays.
    out.RemoveAll();
    {
        Lock lock(&m_cs);
        if (!m_refreshing) return 0;
        for (INT_PTR i = 0; i < in.GetSize(); ++i)
            if (m_exchanges.count((int)in[i])) out.Add(in[i]);
    }
    // Raised after the lock block has ended; out holds just the known exchanges, and each entry in
    // it causes one event.
    for (INT_PTR i = 0; i < out.GetSize(); ++i) {
        INT16 exch = (INT16)out[i];
        Raise([&](IDBNotify* s) { s->OnExchangeChange(exch); });
    }
    return out.GetSize() > 0;
}

// Returns whether a refresh was open, so a second call in a row gives 0.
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
    // The job keeps copies of the IDs, so its item count stays fixed for the indexes that
    // BackHistExec takes.
    for (CDBSymbol* s : SymbolsOf(exchange, type)) job.ids.push_back((LPCTSTR)s->m_id);
    // The counter skips 0 when it wraps, so the handle made from it is not null. The entry stays
    // in m_jobs until ReleaseBackHistObj or Fini removes it.
    UINT id = ++m_nextJob;
    if (id == 0) id = ++m_nextJob;
    m_jobs[id] = job;
    *handle = reinterpret_cast<void*>((uintptr_t)id); // an id, never a pointer
    *count = (int)job.ids.size();
    return 1;
}

int CDBProxy::BackHistExec(void* handle, int n)
{
    // One item (symbol) of the job by its index; the set speed is a pause per item in ms.
    UINT id = (UINT)(uintptr_t)handle;
    // A copy, because the entry in m_jobs may be released by another thread once the lock is given
    // up.
    BackHistJob job;
    long speed = 0;
    {
        Lock lock(&m_cs);
        auto it = m_jobs.find(id);
        if (it == m_jobs.end() || it->second.aborted || n < 0 || (size_t)n >= it->second.ids.size()) return 0;
        job = it->second;
        speed = m_backSpeed;
    }
    // The pause runs without the lock, so other calls are not held up and BackHistAbort can take
    // effect; that is why the job is looked up again afterwards.
    if (speed > 0) ::Sleep((DWORD)speed);
    {
        Lock lock(&m_cs);
        auto it = m_jobs.find(id);
        if (it == m_jobs.end() || it->second.aborted) return 0;
    }
    CString param(job.param.c_str());
    // The event describes the job and not item n, so a job run to its end raises the same event
    // once per symbol.
    Raise([&](IDBNotify* s) { s->OnBackProcTAData(job.exchange, job.type, job.taId, job.freq, param); });
    return 1;
}

// Only marks the job: further items return 0, but the entry stays until it is released. An item
// already past its second check still raises its event.
int CDBProxy::BackHistAbort(void* handle)
{
    Lock lock(&m_cs);
    auto it = m_jobs.find((UINT)(uintptr_t)handle);
    if (it == m_jobs.end()) return 0;
    it->second.aborted = true;
    return 1;
}

// The handle alone identifies the job; releasing it a second time gives 0.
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
            // FindSymbol takes m_cs again inside this call while it is already held here, so the
            // lock must allow re-entry by the same thread.
            GetTradeAttr2(s->m_id, reinterpret_cast<BYTE*>(&a));
            out.push_back(a);
        }
    }
    return HandOutList(out, records, count);
}

long CDBProxy::GetServerDate()
{
    Lock lock(&m_cs);
    // 0 means that no date was set by a D line, and the local clock is used: 5 March 2024 gives
    // 20240305.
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
    // The result follows the order of the ids asked for; unknown ones are left out and repeated
    // ones give repeated records.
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
    // A symbol without a trade ID fails like an unknown one, and tradeId is then left as it was.
    if (!s || s->m_tradeId.IsEmpty()) return FALSE;
    tradeId = s->m_tradeId;
    return TRUE;
}

BOOL CDBProxy::GetZMID(int exchange, const CString& id, CString& zmId)
{
    // exchange -1: any exchange, in exchange order
    Lock lock(&m_cs);
    for (const auto& e : m_exchanges) {
        if (exchange != -1 && e.first != exchange) continue;
        // a symbol listed under the code names its program form, or is that form itself ...
        const CDBSymbol* listed = nullptr;
        for (const auto& s : m_symbols)
            if (s->m_exchange == e.first && s->m_id == id) {
                listed = s.get();
                break;
            }
        if (listed) {
            // A symbol listed without a form ends the search in this exchange, with no attempt at
            // the joined form; with exchange -1 the next one is tried.
            if (listed->m_zmId.IsEmpty()) continue;
            zmId = listed->m_zmId;
            return TRUE;
        }
        // ... else the form is the code and the exchange's code joined by a dot ("2330.TW"),
        // when the exchange lists that symbol
        if (id.IsEmpty() || e.second.code.empty()) continue;
        const CString form = id + "." + CString(e.second.code.c_str());
        for (const auto& s : m_symbols)
            if (s->m_exchange == e.first && s->m_id == form) {
                zmId = form;
                return TRUE;
            }
    }
    return FALSE;
}

BOOL CDBProxy::FindExIDSymbol(int exchange, const CString& text, BYTE** records, int* count)
{
    return SymbolInfosOf(
        exchange, -1, [&](CDBSymbol* s) { return !s->m_code2.IsEmpty() && s->m_code2.Find(text) == 0; }, records,
        count);
}

// record must have room for a BaseAttr, the type GetBaseAttrs2 passes to FillBaseAttr.
BOOL CDBProxy::GetTradeBaseAttr(const CString& id, BYTE* record)
{
    if (!record) return FALSE;
    CDBSymbol* s = static_cast<CDBSymbol*>(FindSymbol(id));
    if (!s) return FALSE;
    s->FillBaseAttr(record);
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// TA kinds

const TAKind* CDBProxy::FindTAKind(int id)
{
    // The pointer leads into m_taKinds and ends when Load fills the list again. No lock is taken
    // here.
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

/////////////////////////////////////////////////////////////////////////////
// News

std::string CDBProxy::ProviderCode(const char* text)
{
    // Case is ignored in the comparison, but the spelling from the list is returned, so cache keys
    // and file names built from it agree however the client wrote the code. An empty result means
    // an unknown provider; the caller holds the lock.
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
    // The code "ABC" and 20240305 give "ABC_20240305.txt" in the news folder.
    snprintf(name, sizeof(name), "\\news\\%s_%08ld.txt", code.c_str(), date);
    std::vector<std::string> lines;
    // False means no readable file; a file without usable lines returns true with an empty list.
    if (!ReadLines(m_folder + name, lines)) return false;
    for (const std::string& line : lines) {
        Fields f = SplitText(line, '|');
        // Six fields reach as far as the title, so an item without content is accepted. The cap
        // keeps positions and counts within the INT16 fields they are stored in.
        if (f.size() >= 6 && items.size() < 32767) items.push_back(ParseNewsItem(f));
    }
    return true;
}

BOOL CDBProxy::HandOutText(const std::string& text, BYTE** out, int* length)
{
    // An empty text is refused, and so is one whose length would not fit an int; out and length
    // are not written then, so callers clear them first.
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
    // Built from the listed code and the parsed date, so requests that differ only in case or
    // blanks share one object.
    std::string key = code + "|" + std::to_string(ymd);
    auto it = m_newsObjects.find(key);
    if (it != m_newsObjects.end()) return it->second.get();
    std::vector<NewsItem> items;
    // Nothing is stored when the file is missing, so a later call succeeds once it exists.
    if (!ReadNews(code, ymd, items)) return nullptr;
    std::unique_ptr<CDBNewsSymbol> news(new (std::nothrow) CDBNewsSymbol(this, code, std::to_string(ymd)));
    if (!news) return nullptr;
    news->m_items.swap(items);
    // Taken before the move, which leaves news empty; the map owns the object from then on.
    CDBNewsSymbol* result = news.get();
    m_newsObjects[key] = std::move(news);
    return result;
}

IDBStockNewsSymbol* CDBProxy::GetStockNewsSymbol(const CString& id, const CString& date, long days, INT16)
{
    Lock lock(&m_cs);
    long ymd = 0;
    if (id.IsEmpty() || !FindSymbol(id) || !ParseDate(Trim((LPCTSTR)date), ymd) || days <= 0) return nullptr;
    // Cut before the key is built, so that 400 and 1000 days lead to the same object.
    if (days > 366) days = 366;
    std::string key = std::string((LPCTSTR)id) + "|" + std::to_string(ymd) + "|" + std::to_string(days);
    auto it = m_stockNews.find(key);
    if (it != m_stockNews.end()) return it->second.get();
    // No news is read at this point; the first GetHeadlines or GetDetail does that.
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
        // Case matters here, unlike in ProviderCode.
        if (provider != n.szCode) continue;
        NewsSymbolInfo r = {};
        CopyText(r.szCode, sizeof(r.szCode), n.szCode);
        CopyText(r.szDate, sizeof(r.szDate), n.szDate);
        long ymd = 0;
        std::vector<NewsItem> items;
        // Without a proper date or a file the count stays 0, and the record is still handed out.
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
    // What has to be announced is copied under the lock and raised after it, so the events do not
    // depend on the objects any more.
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
            // An object whose file cannot be read keeps its earlier items.
            if (!ReadNews(code, atol(news->m_date.c_str()), items)) continue;
            size_t before = news->m_items.size();
            news->m_items.swap(items);
            // Growth is judged by number alone: 5 items before and 8 now give from 6 and count 3.
            // The same number with changed texts replaces the items but raises no event.
            if (news->m_items.size() > before)
                grown.push_back({code.c_str(), news->m_date.c_str(), (long)before + 1,
                                 (long)(news->m_items.size() - before)});
        }
        // Stock news is reloaded whatever the provider, since one object gathers headlines of all
        // of them. Objects not loaded yet are passed over, as they read the files on first use.
        for (auto& e : m_stockNews) {
            CDBStockNewsSymbol* news = e.second.get();
            if (!news->m_loaded) continue;
            size_t before = news->m_headlines.size();
            news->Load();
            // A smaller number is announced too, unlike with the provider's own news above.
            if (news->m_headlines.size() != before) {
                CString date;
                date.Format("%08ld", news->m_date);
                stockGrown.push_back({news->m_id, date, news->m_days, (long)news->m_headlines.size()});
            }
        }
    }
    for (const Grown& g : grown) {
        Raise([&](IDBNotify* s) { s->OnNewsTickList(g.code, g.date, g.from, g.count); });
        // Sent after the range and names only the last new item: from 6 and count 3 give 8.
        Raise([&](IDBNotify* s) { s->OnNewsTick(g.code, g.date, g.from + g.count - 1); });
    }
    // Announces the whole list, from 1 to the new count, since new headlines may stand anywhere in
    // it.
    for (const StockGrown& g : stockGrown)
        Raise([&](IDBNotify* s) { s->OnStockNewsHeadline(g.id, g.date, g.days, 1, g.count); });
}
