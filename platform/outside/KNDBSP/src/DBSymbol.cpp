// CDBSymbol: one symbol of the history provider: its attributes, bars, TA series and data
// blocks.
#include "DBProxy.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

namespace
{
// Drops one interest in key; the key goes when none is left.
template <class Key>
void LowerInterest(std::map<Key, int>& interest, const Key& key)
{
    // Uses find and not operator[], so lowering a key nobody raised does nothing and leaves no
    // entry behind.
    auto it = interest.find(key);
    // Two adds make the count 2; the first removal leaves 1 and the second reaches 0 and erases
    // the entry. The erase matters because the Update methods notify for each key present, without
    // looking at its count.
    if (it != interest.end() && --it->second <= 0) interest.erase(it);
}
} // namespace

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
    // Field 14 comes after the ZM id, one past the layout listed above. FillBaseAttr passes it on
    // in the record's reserved bytes.
    m_subType = (INT16)Field(f, 14);
}

CString CDBSymbol::GetKeyText()
{
    CString s;
    // Exchange 3 with id ABC gives "3.ABC". The cast is needed because Format takes variable
    // arguments and expects a plain character pointer there.
    s.Format("%d.%s", (int)m_exchange, (LPCTSTR)m_id);
    return s;
}

CString CDBSymbol::GetAltKeyText()
{
    CString s;
    // The real-time id replaces the id when there is one; otherwise the text equals that of
    // GetKeyText.
    s.Format("%d.%s", (int)m_exchange, (LPCTSTR)(m_rtId.IsEmpty() ? m_id : m_rtId));
    return s;
}

void CDBSymbol::GetSymbolInfo(SymbolInfo* r)
{
    // Cleared first, so fields not set below and the bytes after short texts are zero when the
    // record is handed out as raw bytes.
    memset(r, 0, sizeof(*r));
    r->nExchID = m_exchange;
    CopyText(r->szID, sizeof(r->szID), (LPCTSTR)m_id);
    CopyText(r->szCode2, sizeof(r->szCode2), (LPCTSTR)m_code2);
    CopyText(r->szName, sizeof(r->szName), (LPCTSTR)m_name);
    r->nSymbolType = m_type;
}

void CDBSymbol::FillBaseAttr(BYTE* baseAttr)
{
    // The record is not cleared here, unlike in GetSymbolInfo: only the fields below are written
    // and the rest keeps what the caller had in it.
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
    // The sub-type in the record's reserved bytes (offset 86).
    memcpy(a->reserved1, &m_subType, sizeof(m_subType));
}

void CDBSymbol::FillExtendAttr(int type, ExtendedAttr* record) const
{
    // An unknown type is no failure: the record comes back with its type set and an empty text.
    memset(record, 0, sizeof(*record));
    record->nType = (INT16)type;
    auto it = m_attrs.find(type);
    if (it != m_attrs.end()) CopyText(record->szText, sizeof(record->szText), (LPCTSTR)it->second);
}

BOOL CDBSymbol::GetExtendAttrs(BYTE** records, INT16* count)
{
    if (!records || !count) return FALSE;
    std::vector<ExtendedAttr> v;
    for (const auto& attr : m_attrs) {
        // The record is added first and then filled in place; FillExtendAttr clears it before
        // writing.
        v.emplace_back();
        FillExtendAttr(attr.first, &v.back());
    }
    return HandOutList(v, records, count);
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
    // Relation: the symbol's explicit related IDs of the type, else the other members of its
    // groups of the type.
    std::vector<SymbolInfo> out;
    // Held to the end, since the walk reads the proxy's groups and symbols and the lists they own.
    CDBProxy::Lock lock(&m_owner->m_cs);
    auto explicitIds = m_relations.find(type);
    // An explicit entry settles the answer even when its list is empty or none of its ids is
    // known; the groups are then not consulted.
    if (explicitIds != m_relations.end()) {
        for (const auto& id : explicitIds->second)
            for (const auto& s : m_owner->m_symbols)
                if (s->m_id == id.c_str()) {
                    out.push_back(s->Info());
                    // The first symbol with the id wins, whatever its exchange. An id without a
                    // symbol adds nothing to the result.
                    break;
                }
        return HandOutList(out, records, count);
    }
    // Duplicates are kept. With groups {A, B} and {A, B, C} of the asked type, symbol A gets B,
    // then B and C.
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
    // One fixed-width slot per related symbol, filled with zeros. The copy below writes at most
    // DB_RELATED_ID_SIZE - 1 bytes, so the last byte of each slot stays zero and ends the text,
    // even for an id that had to be cut.
    std::vector<BYTE> out((size_t)n * DB_RELATED_ID_SIZE, 0);
    for (INT16 i = 0; i < n; ++i) {
        const SymbolInfo* r = reinterpret_cast<const SymbolInfo*>(infos) + i;
        strncpy(reinterpret_cast<char*>(&out[(size_t)i * DB_RELATED_ID_SIZE]), r->szID, DB_RELATED_ID_SIZE - 1);
    }
    // GetRelation's list belongs to its caller and is released here, before HandOut, so that a
    // failure there leaves nothing allocated.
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
    CDBProxy::Lock lock(&m_owner->m_cs);
    // The type must have been registered with AddDBData first. FALSE means a bad or unregistered
    // type, whereas a missing or empty file gives TRUE with null data and length 0.
    if (type < 1 || type > 17 || !m_dbInterest.count(type)) return FALSE;
    // The block file db\<exchange>_<id>_<type>.txt: its date line, then its items; a date of 0
    // stands for today.
    std::vector<BYTE>& bytes = m_dbBlocks[type];
    // The caller gets a pointer into this buffer, not a copy, and must not free it. The next call
    // for the same type clears and refills the buffer, so earlier pointers for that type end
    // there.
    bytes.clear();
    char name[128];
    snprintf(name, sizeof(name), "\\db\\%d_%s_%d.txt", (int)m_exchange, (LPCTSTR)m_id, type);
    if (!m_owner->m_folder.empty() && ReadFileBytes(m_owner->m_folder + name, bytes) && !bytes.empty()) {
        size_t eol = 0;
        while (eol < bytes.size() && bytes[eol] != '\r' && bytes[eol] != '\n') ++eol;
        // Only a first line that is exactly "0" is replaced. Its one byte gives way to eight
        // digits (year, month, day in local time), so the block grows by seven bytes and the line
        // ending and items follow unchanged.
        if (eol == 1 && bytes[0] == '0') {
            SYSTEMTIME st;
            GetLocalTime(&st);
            char today[16];
            snprintf(today, sizeof(today), "%04d%02d%02d", st.wYear, st.wMonth, st.wDay);
            bytes.erase(bytes.begin());
            bytes.insert(bytes.begin(), today, today + 8);
        }
        *data = bytes.data();
        *length = (int)bytes.size();
    }
    return TRUE;
}

BOOL CDBSymbol::AddDBData(int type)
{
    if (type < 1 || type > 17) return FALSE;
    CDBProxy::Lock lock(&m_owner->m_cs);
    // Counts the callers interested, so each successful call needs its own RemoveDBData before the
    // type is dropped.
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
    // The types are gathered under the lock and announced after it, so a sink may add or remove
    // interest while being called. A type of -1 selects all registered types. Nothing is read
    // here, since GetDBData reads the file on each call.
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
    // Runs under the proxy's lock, which the callers take. The returned reference points into
    // m_bars and holds until ClearHistData, UpdateHistData or UpdateTAData erases that frequency.
    auto it = m_bars.find(ft);
    if (it != m_bars.end()) return it->second;
    // The entry is created before the file is read, so a missing file is remembered as an empty
    // series and not tried again until the entry is erased.
    std::vector<HistRecord>& bars = m_bars[ft];
    char name[128];
    snprintf(name, sizeof(name), "\\hist\\%d_%s_%d.txt", (int)m_exchange, (LPCTSTR)m_id, ft);
    std::vector<std::string> lines;
    if (!m_owner->m_folder.empty() && ReadLines(m_owner->m_folder + name, lines)) {
        INT32 seq = 0;
        for (const auto& line : lines) {
            Fields f = SplitText(line, ',');
            // Short lines are skipped without using up a sequence number: of four lines with the
            // second too short, the rest get 1, 2 and 3. Bars keep the file's order, and the
            // lookups below count on it being oldest first.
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
// Joins date and time into one number that sorts by date, then time: 20240102 and 93000 give
// 20240102093000. Time must stay below 1000000 or it would spill into the date. The cast comes
// first because long has 32 bits on Windows.
inline long long Stamp(long date, long time) { return (long long)date * 1000000 + time; }

// Copies the newest count records stamped before limit (or at it with includeDate; all of them
// with all) to the buffer; returns how many.
template <class StampOf>
long CopyBefore(const std::vector<HistRecord>& records, StampOf stampOf, long long limit, bool all,
                BOOL includeDate, long count, BYTE* buffer)
{
    // Ends up one past the last matching record. For stamps 10, 20, 30, 40 with limit 30 and count
    // 2, end is 2 and 10, 20 are copied; with includeDate end is 3 and 20, 30 are copied. The
    // output stays oldest first.
    size_t end = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        long long s = stampOf(records[i]);
        if (all || s < limit || (includeDate && s == limit)) end = i + 1;
    }
    // The cast needs a count that is not negative, which the callers check. The buffer must have
    // room for count records.
    size_t n = (size_t)count < end ? (size_t)count : end;
    if (n) memcpy(buffer, &records[end - n], n * sizeof(HistRecord));
    return (long)n;
}

// Copies the oldest count records stamped after limit (or at it with includeDate).
template <class StampOf>
long CopyAfter(const std::vector<HistRecord>& records, StampOf stampOf, long long limit, BOOL includeDate,
               long count, BYTE* buffer)
{
    // Starting at the size means that no match leaves nothing to copy. For stamps 10, 20, 30, 40
    // with limit 20 and count 1, begin is 2 and 30 is copied; with includeDate begin is 1 and 20
    // is copied.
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
// The TA lookups compare by date alone, so records of one date share a stamp and includeDate lets
// in all of them or none.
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
    // A date of 0 has no special meaning here, unlike in GetHistDataBefore: with time 0 as well,
    // the limit is 0 and the copy starts at the first bar with a positive stamp.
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
        // Stops at the first bar at or after the limit, which is right only for bars in ascending
        // order; a date of 0 takes them all. If no bar comes before the limit, the zeroed info is
        // what the caller gets.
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
    // Counts the frequencies that Bars has cached so far, including those whose file gave no bars,
    // so the number depends on earlier calls.
    return (int)m_bars.size();
}

BOOL CDBSymbol::AddHistData(int ft)
{
    CDBProxy::Lock lock(&m_owner->m_cs);
    // Only registers interest in change notices; the file is read when bars are first asked for.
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
    // Drops the cached bars, so the next request reads the file again. Interest stays registered,
    // and series in m_ta already computed from these bars are left as they are.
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
            // Without this erase Bars would return the cached series and the file would not be
            // read again.
            m_bars.erase(e.first);
            const std::vector<HistRecord>& bars = Bars(e.first);
            // The date is taken while the lock still guards the series; 0 reports an empty one.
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
    // The newest bar is the last one; this may read the file if the frequency is not cached yet.
    const std::vector<HistRecord>& bars = Bars(ft);
    return bars.empty() ? 0 : bars.back().nDate;
}

long CDBSymbol::GetHistDataCount(LPCTSTR, int ft)
{
    CDBProxy::Lock lock(&m_owner->m_cs);
    return (long)Bars(ft).size();
}

/////////////////////////////////////////////////////////////////////////////
// TA data

bool CDBSymbol::MakeTAKey(int dt, int ft, LPCTSTR param, TAKey& key)
{
    // Brings equal requests to one key, so that they share one cached series and one interest
    // count. If the kind's own parameter is "14", then null, an empty text and "14" all give the
    // same key. An unknown kind or a frequency outside 1 to 16 gives no key.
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
    // Same caching as Bars, and the lock must be held here too. A "FILE" kind is read from its own
    // file; other kinds are computed from the bars of the key's frequency, which may load those
    // first.
    auto it = m_ta.find(key);
    if (it != m_ta.end()) return it->second;
    const TAKind* kind = m_owner->FindTAKind(key.dt);
    std::vector<HistRecord>& series = m_ta[key];
    if (kind && kind->formula == "FILE")
        series = ReadTAFile(key);
    else if (kind)
        series = ComputeTA(*kind, Periods(key.param), Bars(key.ft));
    return series;
}

std::vector<HistRecord> CDBSymbol::ReadTAFile(const TAKey& key)
{
    // Lines "date,value 1,...,value 4", oldest first; the values go where the computed series
    // keep their lines (open, high, low, close).
    std::vector<HistRecord> series;
    char name[160];
    // The parameter is not part of the name, so keys that differ only in it read the same file.
    snprintf(name, sizeof(name), "\\ta\\%d_%s_%d_%d.txt", (int)m_exchange, (LPCTSTR)m_id, key.dt, key.ft);
    std::vector<std::string> lines;
    if (m_owner->m_folder.empty() || !ReadLines(m_owner->m_folder + name, lines)) return series;
    INT32 seq = 0;
    for (const auto& line : lines) {
        Fields f = SplitText(line, ',');
        long date = 0;
        if (f.size() < 2 || !ParseDate(Trim(f[0]), date)) continue;
        // The first line of a date wins and older dates are dropped: dates 5, 7, 6, 7, 8 keep 5,
        // 7, 8 with sequence numbers 1, 2, 3. CopyBefore and CopyAfter depend on this order.
        if (!series.empty() && date <= series.back().nDate) continue; // dates only grow
        HistRecord r = {};
        r.nDate = date;
        r.nOpen = Field(f, 1);
        r.nHigh = Field(f, 2);
        r.nLow = Field(f, 3);
        r.nClose = Field(f, 4);
        r.nSeqNo = ++seq;
        series.push_back(r);
    }
    return series;
}

long CDBSymbol::GetTADataBefore(LPCTSTR, int dt, int ft, BYTE* buffer, long date, long count, LPCTSTR param,
                                BOOL includeDate)
{
    if (!buffer || count <= 0) return 0;
    CDBProxy::Lock lock(&m_owner->m_cs);
    TAKey key;
    // An unknown kind or frequency answers 0, the same as a series with no matching records.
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
    // A request that gives no key is refused, so m_taInterest holds only keys that MakeTAKey has
    // accepted.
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
    // Forgets this one series, while its interest and the cached bars stay. The next request
    // computes it again from those bars, or reads its file again for a "FILE" kind.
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
        // Marks the frequencies whose bars were already dropped in this call, so two series on one
        // frequency share a single new read of the bar file.
        std::map<int, bool> reloaded;
        for (auto& e : m_taInterest) {
            const TAKey& k = e.first;
            if ((dt != -1 && k.dt != dt) || (ft != -1 && k.ft != ft)) continue;
            // With a given kind, an empty parameter means that kind's own one. If "14" is the
            // default and "14" and "20" are subscribed, an empty text with the kind given
            // refreshes only "14", while with kind -1 it refreshes both.
            if (!(dt == -1 && text.empty())) {
                TAKey want;
                if (!MakeTAKey(k.dt, k.ft, text.c_str(), want) || want.param != k.param) continue;
            }
            if (!reloaded[k.ft]) {
                m_bars.erase(k.ft);
                reloaded[k.ft] = true;
            }
            // Erased after the bars, so TASeries builds the series from the new ones. The key k
            // belongs to m_taInterest and survives this erase.
            m_ta.erase(k);
            const std::vector<HistRecord>& series = TASeries(k);
            // Stores a copy of the key, because the sinks are called without the lock and the
            // interest entry may be gone by then.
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
