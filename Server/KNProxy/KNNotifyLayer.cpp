/*
 * Lays each event's arguments out at fixed byte offsets in a CPayload; Deliver then pushes the
 * record into the ring, posts its slot to the client's window, writes a log line through the
 * owning connection and marks an event as seen. Methods that need a conditional log line, or none,
 * call Queue, Log and Seen themselves. The offsets and lengths are the contract with whoever reads
 * the payload, so no field can move on this side alone. Bind has to come before the events for
 * them to reach a window; after Unbind records still go out but nothing is logged.
 */
#include "KNNotifyLayer.h"

#include "ListSplitter.h"
#include "ProxyConnection.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Fixes the shape of the tick header: 16 shorts at 20 to 51, then 16 longs at 52 to 115. A larger
// value would make the two arrays overlap.
const int kMaxTicks = 16;
// The tick data sits behind the header, at 116 to 159, which is why the tick change payload is 160
// bytes long.
const int kTickRecord = 44;

// One record being filled: zero-filled, the code and the payload length set.
class CPayload
{
public:
    // Offsets are not compared with the length here, so each event method has to keep its fields
    // inside the length it passes. Clearing the whole record means that gaps between fields reach
    // the client as zeros.
    CPayload(int code, int length)
    {
        memset(&m_r, 0, sizeof(m_r));
        m_r.code = code;
        m_r.length = length;
    }
    void Int(int off, LONG v)
    {
        // The value is narrowed to exactly four bytes and copied bytewise, so the offset needs no
        // alignment.
        INT32 x = (INT32)v;
        memcpy(m_r.payload + off, &x, sizeof(x));
    }
    void Short(int off, short v) { memcpy(m_r.payload + off, &v, sizeof(v)); }
    // Text of at most n-1 bytes and a terminating zero.
    void Text(int off, BSTR s, size_t n) { ComCopyWideToAnsi(s, Str(off), n); }
    // Copies raw bytes without a terminator; a text stored this way ends only at a byte that
    // stayed zero.
    void Bytes(int off, const void* p, size_t n)
    {
        // An empty vector may hand over a null pointer, which memcpy must not be given even for
        // zero bytes.
        if (n) memcpy(m_r.payload + off, p, n);
    }
    // Points into the record itself, so a log line built from it shows the text as cut for the
    // client. It is valid only as long as the CPayload.
    char* Str(int off) { return reinterpret_cast<char*>(m_r.payload + off); }
    const KNNotifyRecord& Record() const { return m_r; }

private:
    KNNotifyRecord m_r;
};

// Returns by value: a c_str() taken from it inside a call's argument list lives until that call
// has returned, but must not be kept longer.
std::string Ansi(BSTR s)
{
    return ComBstrToAnsi(s);
}

// ID, count, tick ids and current indexes of the symbol, tick and tick array events.
void TickHeader(CPayload& p, BSTR sID, int count, const short* ticks, const LONG* indexes)
{
    p.Text(0, sID, 16);
    // A bad count or a missing array turns into a count of 0 instead of dropping the event: with
    // 17 ticks the client still gets the ID, and no array element is read.
    if (count < 0 || count > kMaxTicks || (count > 0 && (!ticks || !indexes))) count = 0;
    p.Int(16, count);
    for (int i = 0; i < count; ++i) {
        // Tick i takes two bytes at 20 + 2i and its index four bytes at 52 + 4i; for the last one,
        // i = 15, that is 50 and 112. Byte 116 is therefore the first one free for the caller's
        // own fields.
        p.Short(20 + 2 * i, ticks[i]);
        p.Int(52 + 4 * i, indexes[i]);
    }
}

// The comma-list form: the count only when both lists have exactly nCount entries.
void TickHeaderFromLists(CPayload& p, BSTR sID, short nCount, BSTR sTickIDs, BSTR sCurIdxs)
{
    // The lists are parsed into local arrays first, so that both forms of an event share the
    // layout written by TickHeader.
    CStringArray ticks, idx;
    SplitList(Ansi(sTickIDs).c_str(), ',', ticks);
    SplitList(Ansi(sCurIdxs).c_str(), ',', idx);
    short t[kMaxTicks] = {};
    LONG c[kMaxTicks] = {};
    int n = 0;
    // For nCount 2 with "1,3" and "100,250" the record gets ticks 1 and 3 with indexes 100 and
    // 250. If the second list were "100", n would stay 0 and no pair would be stored, since ticks
    // and indexes could no longer be matched.
    if (nCount > 0 && nCount <= kMaxTicks && (int)ticks.GetSize() == nCount && (int)idx.GetSize() == nCount) {
        n = nCount;
        for (int i = 0; i < n; ++i) {
            // An entry that is not a number becomes 0 through atoi and still counts as an entry.
            t[i] = (short)atoi(ticks[i]);
            c[i] = atoi(idx[i]);
        }
    }
    TickHeader(p, sID, n, t, c);
}

// Bytes of a VT_ARRAY | VT_UI1 (empty on anything else).
std::vector<BYTE> VariantBytes(const VARIANT& v)
{
    std::vector<BYTE> bytes;
    // Clearing after a failure keeps a partly filled vector from being taken for data.
    if (FAILED(ComVariantToBytes(&v, &bytes))) bytes.clear();
    return bytes;
}

// The first n bytes of a text, not terminated.
void Prefix(CPayload& p, int off, BSTR s, size_t n)
{
    // Each caller leaves at least one untouched zero byte behind the n bytes, so the stored text
    // still ends properly. A new caller has to do the same.
    std::string a = Ansi(s);
    p.Bytes(off, a.data(), a.size() < n ? a.size() : n);
}
} // namespace

// Only the owner is changed under the lock, because LogV uses it from whatever thread brings an
// event. The window and the ring are set without it, so bind before the object can send events.
int CKNNotifyLayer::Bind(HWND window, CProxyConnection* owner)
{
    m_window = window;
    EnterCriticalSection(&m_ownerLock);
    m_owner = owner;
    LeaveCriticalSection(&m_ownerLock);
    return m_ring.Allocate(KN_NOTIFY_SLOTS);
}

// Taking the lock waits for a log line in progress; once this returns, LogV no longer touches the
// connection and it may be deleted. The window and the ring stay in use.
void CKNNotifyLayer::Unbind()
{
    EnterCriticalSection(&m_ownerLock);
    m_owner = nullptr;
    LeaveCriticalSection(&m_ownerLock);
}

// The record is pushed before the message is posted, so the slot is filled when the window handles
// it. The event code travels as WPARAM and the slot as LPARAM; without a window the record is only
// stored.
int CKNNotifyLayer::Queue(const KNNotifyRecord& record)
{
    const int slot = m_ring.Push(record);
    if (m_window) PostMessageA(m_window, KN_NOTIFY_MESSAGE, (WPARAM)record.code, (LPARAM)slot);
    return slot;
}

void CKNNotifyLayer::LogV(const char* format, va_list args)
{
    // The lock is held across WriteNotify too, so that Unbind cannot return while the connection
    // is still being used.
    EnterCriticalSection(&m_ownerLock);
    if (m_owner) {
        char line[1024];
        // A longer line is cut to 1023 characters; without an owner the text is not even
        // formatted.
        vsnprintf(line, sizeof(line), format, args);
        line[sizeof(line) - 1] = 0;
        m_owner->WriteNotify(line);
    }
    LeaveCriticalSection(&m_ownerLock);
}

void CKNNotifyLayer::Log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogV(format, args);
    va_end(args);
}

// The arguments are variadic and unchecked, so they must fit the format exactly; this is why the
// callers cast LONG values to int for %d. The result is S_OK whatever happens to the record or the
// log line.
HRESULT CKNNotifyLayer::Deliver(const KNNotifyRecord& record, const char* format, ...)
{
    Queue(record);
    va_list args;
    va_start(args, format);
    LogV(format, args);
    va_end(args);
    Seen();
    return S_OK;
}

// The format must contain exactly one %d: the short is promoted to int on its way through the
// variadic call.
HRESULT CKNNotifyLayer::DeliverShort(int code, short value, const char* format)
{
    CPayload p(code, 2);
    p.Short(0, value);
    return Deliver(p.Record(), format, value);
}

STDMETHODIMP CKNNotifyLayer::OnSystemStatus(LONG nStatus)
{
    CPayload p(KNN_SYSTEMSTATUS, 4);
    p.Int(0, nStatus);
    return Deliver(p.Record(), "OnSystemStatus(Status=%d)", (int)nStatus);
}

// The exchange ID appears only in the log line; the record carries the symbol ID and the type.
STDMETHODIMP CKNNotifyLayer::OnDBDataChange(BSTR sID, short nExchID, short nType)
{
    CPayload p(KNN_DBDATACHANGE, 18);
    p.Text(0, sID, 16);
    p.Short(16, nType);
    return Deliver(p.Record(), "OnDBDataChange(ID=%s,ExchID=%d,Type=%d)", p.Str(0), nExchID, nType);
}

STDMETHODIMP CKNNotifyLayer::OnInfoDataChange(short nType)
{
    return DeliverShort(KNN_INFODATACHANGE, nType, "OnInfoDataChange(Type=%d)");
}

STDMETHODIMP CKNNotifyLayer::OnTADataChange(BSTR sID, short nExchID, short nTADataID, short nFreqType, LONG lLastDate,
                                            LONG bUpdateALL, BSTR bsParam)
{
    CPayload p(KNN_TADATACHANGE, 52);
    p.Text(0, sID, 16);
    p.Short(16, nTADataID);
    p.Short(18, nFreqType);
    p.Int(20, lLastDate);
    p.Int(24, bUpdateALL);
    // The parameter text fills at most bytes 28 to 47. Bytes 48 to 51 stay zero and end it even
    // when all 20 are used.
    Prefix(p, 28, bsParam, 20);
    return Deliver(p.Record(), "OnTADataChange(ID=%s,ExchID=%d,TADataID=%d,FreqType=%d,LastDate=%d,UpdateALL=%d)",
                   p.Str(0), nExchID, nTADataID, nFreqType, (int)lLastDate, (int)bUpdateALL);
}

STDMETHODIMP CKNNotifyLayer::OnHistDataChange(BSTR sID, short nExchID, short nFreqType, LONG lLastDate,
                                              LONG bUpdateALL)
{
    CPayload p(KNN_HISTDATACHANGE, 28);
    p.Text(0, sID, 16);
    // Bytes 18 and 19 stay zero as a gap, which puts the two longs that follow on four-byte
    // offsets.
    p.Short(16, nFreqType);
    p.Int(20, lLastDate);
    p.Int(24, bUpdateALL);
    return Deliver(p.Record(), "OnHistDataChange(ID=%s,ExchID=%d,FreqType=%d,LastDate=%d,UpdateALL=%d)", p.Str(0),
                   nExchID, nFreqType, (int)lLastDate, (int)bUpdateALL);
}

STDMETHODIMP CKNNotifyLayer::OnSunrise(BSTR sID, short nExchID)
{
    CPayload p(KNN_SUNRISE, 16);
    p.Text(0, sID, 16);
    return Deliver(p.Record(), "OnSunrise(ID=%s,ExchID=%d)", p.Str(0), nExchID);
}

// The log line shows the count and lists as received, so it can name more ticks than the record,
// which holds none when the lists do not match the count.
STDMETHODIMP CKNNotifyLayer::OnSymbolChange(BSTR sID, short nExchID, short nCount, BSTR sTickIDs, BSTR sCurIdxs,
                                            LONG bPull)
{
    CPayload p(KNN_SYMBOLCHANGE, 120);
    TickHeaderFromLists(p, sID, nCount, sTickIDs, sCurIdxs);
    p.Int(116, bPull);
    return Deliver(p.Record(), "OnSymbolChange(ID=%s,ExchID=%d,Count=%d,TickID=%s,CurIdx=%s,Pull=%d)", p.Str(0),
                   nExchID, nCount, Ansi(sTickIDs).c_str(), Ansi(sCurIdxs).c_str(), (int)bPull);
}

// Uses the same event code and layout as OnSymbolChange, so the client cannot tell, and need not
// know, whether ticks came as arrays or as comma lists.
STDMETHODIMP CKNNotifyLayer::OnSymbolChange2(BSTR sID, short nExchID, short nCount, short* pTickIdx, LONG* pCurIdx,
                                             LONG bPull)
{
    CPayload p(KNN_SYMBOLCHANGE, 120);
    TickHeader(p, sID, nCount, pTickIdx, pCurIdx);
    p.Int(116, bPull);
    return Deliver(p.Record(), "OnSymbolChange(ID=%s,ExchID=%d,Count=%d, Pull=%d)", p.Str(0), nExchID, nCount,
                   (int)bPull);
}

STDMETHODIMP CKNNotifyLayer::OnSymbolTickListChange(BSTR sID, short nExchID, short nTickID, LONG nStartIdx,
                                                    LONG nTotalRec)
{
    CPayload p(KNN_SYMBOLTICKLISTCHANGE, 28);
    p.Text(0, sID, 16);
    p.Short(16, nTickID);
    p.Int(20, nStartIdx);
    p.Int(24, nTotalRec);
    return Deliver(p.Record(), "OnSymbolTickListChange(ID=%s,ExchID=%d,TickID=%d,StartIdx=%d,TotalRec=%d)", p.Str(0),
                   nExchID, nTickID, (int)nStartIdx, (int)nTotalRec);
}

STDMETHODIMP CKNNotifyLayer::OnDirectoryChange()
{
    CPayload p(KNN_DIRECTORYCHANGE, 0);
    return Deliver(p.Record(), "OnDirectoryChange()");
}

STDMETHODIMP CKNNotifyLayer::OnExchangeChange(short nExchID)
{
    return DeliverShort(KNN_EXCHANGECHANGE, nExchID, "OnExchangeChange(ExchID=%d)");
}

STDMETHODIMP CKNNotifyLayer::OnGroupTypeChange(short nGroupType)
{
    return DeliverShort(KNN_GROUPTYPECHANGE, nGroupType, "OnGroupTypeChange(GroupType=%d)");
}

STDMETHODIMP CKNNotifyLayer::OnGroupChange(short nGroupType, BSTR sGroupID)
{
    CPayload p(KNN_GROUPCHANGE, 16);
    p.Short(0, nGroupType);
    // The ID follows the two-byte group type directly and has room for 13 characters plus the
    // terminator, which ends the payload at 16.
    p.Text(2, sGroupID, 14);
    return Deliver(p.Record(), "OnGroupChange(GroupType=%d,ID=%s)", nGroupType, p.Str(2));
}

STDMETHODIMP CKNNotifyLayer::OnSpreadTableChange()
{
    CPayload p(KNN_SPREADTABLECHANGE, 0);
    return Deliver(p.Record(), "OnSpreadTableChange()");
}

STDMETHODIMP CKNNotifyLayer::OnNewsProviderChange(BSTR sProvider)
{
    CPayload p(KNN_NEWSPROVIDERCHANGE, 5);
    p.Text(0, sProvider, 5);
    return Deliver(p.Record(), "OnNewsProviderChange(ID=%s)", p.Str(0));
}

STDMETHODIMP CKNNotifyLayer::OnNewsSunrise(BSTR sProvider, BSTR sDate)
{
    CPayload p(KNN_NEWSSUNRISE, 14);
    p.Text(0, sProvider, 5);
    // Nine bytes hold an eight-character date and its terminator. A longer date is cut in the
    // record, while the log line shows it whole.
    p.Text(5, sDate, 9);
    return Deliver(p.Record(), "OnNewsSunrise(ID=%s,Date=%s)", p.Str(0), Ansi(sDate).c_str());
}

STDMETHODIMP CKNNotifyLayer::OnNewsTick(BSTR sProvider, BSTR sDate, LONG nCurIdx)
{
    CPayload p(KNN_NEWSTICK, 20);
    p.Text(0, sProvider, 5);
    // Here the date gets 11 bytes, not the 9 of OnNewsSunrise, so that the index starts at 5 + 11
    // = 16.
    p.Text(5, sDate, 11);
    p.Int(16, nCurIdx);
    return Deliver(p.Record(), "OnNewsTick(ID=%s,Date=%s,CurIdx=%d)", p.Str(0), p.Str(5), (int)nCurIdx);
}

STDMETHODIMP CKNNotifyLayer::OnNewsTickList(BSTR sProvider, BSTR sDate, LONG nStart, LONG nCount)
{
    CPayload p(KNN_NEWSTICKLIST, 24);
    p.Text(0, sProvider, 5);
    p.Text(5, sDate, 11);
    p.Int(16, nStart);
    p.Int(20, nCount);
    return Deliver(p.Record(), "OnNewsTickList(ID=%s,Date=%s,Start=%d,Count=%d)", p.Str(0), p.Str(5), (int)nStart,
                   (int)nCount);
}

STDMETHODIMP CKNNotifyLayer::OnNewsDetail(BSTR sProvider, BSTR sDate, LONG nSeqNo)
{
    CPayload p(KNN_NEWSDETAIL, 20);
    p.Text(0, sProvider, 5);
    p.Text(5, sDate, 11);
    p.Int(16, nSeqNo);
    return Deliver(p.Record(), "OnNewsDetail(ID=%s,Date=%s,SeqNo=%d)", p.Str(0), p.Str(5), (int)nSeqNo);
}

STDMETHODIMP CKNNotifyLayer::OnStockNewsHeadline(BSTR sID, BSTR sDate, LONG nDays, LONG nStart, LONG nCount)
{
    CPayload p(KNN_STOCKNEWSHEADLINE, 40);
    p.Text(0, sID, 16);
    p.Text(16, sDate, 12);
    p.Int(28, nDays);
    p.Int(32, nStart);
    p.Int(36, nCount);
    return Deliver(p.Record(), "OnStockNewsHeadline(ID=%s,Date=%s,Days=%d,Start=%d,Count=%d)", p.Str(0), p.Str(16),
                   (int)nDays, (int)nStart, (int)nCount);
}

STDMETHODIMP CKNNotifyLayer::OnStockNewsDetail(BSTR sID, BSTR sDate, LONG nDays, BSTR sReqDate, LONG nSeqNo)
{
    CPayload p(KNN_STOCKNEWSDETAIL, 48);
    p.Text(0, sID, 16);
    p.Text(16, sDate, 12);
    p.Int(28, nDays);
    // The second date starts after the day count, at 28 + 4 = 32, and its 12 bytes lead to the
    // sequence number at 44.
    p.Text(32, sReqDate, 12);
    p.Int(44, nSeqNo);
    return Deliver(p.Record(), "OnStockNewsDetail(ID=%s,Date=%s,Days=%d,ReqDate=%s,SeqNo=%d)", p.Str(0), p.Str(16),
                   (int)nDays, p.Str(32), (int)nSeqNo);
}

STDMETHODIMP CKNNotifyLayer::OnTickChange(BSTR sID, short nExchID, short nCount, BSTR sTickIDs, BSTR sCurIdxs,
                                          VARIANT Val)
{
    CPayload p(KNN_TICKCHANGE, 160);
    TickHeaderFromLists(p, sID, nCount, sTickIDs, sCurIdxs);
    std::vector<BYTE> tick = VariantBytes(Val);
    // At most 44 bytes are taken: from a 50-byte array the last 6 are dropped, and a 30-byte one
    // leaves the final 14 bytes zero. A variant without bytes gives an all-zero tick, yet the
    // event still goes out.
    p.Bytes(116, tick.data(), tick.size() < (size_t)kTickRecord ? tick.size() : (size_t)kTickRecord);
    return Deliver(p.Record(), "OnTickChange(ID=%s,ExchID=%d,TickIDs=%s,Index=%s,Count=%d)", p.Str(0), nExchID,
                   Ansi(sTickIDs).c_str(), Ansi(sCurIdxs).c_str(), nCount);
}

STDMETHODIMP CKNNotifyLayer::OnTickChange2(BSTR sID, short nExchID, short nCount, short* pTickIdx, LONG* pCurIdx,
                                           VARIANT Val)
{
    CPayload p(KNN_TICKCHANGE, 160);
    TickHeader(p, sID, nCount, pTickIdx, pCurIdx);
    std::vector<BYTE> tick = VariantBytes(Val);
    // The same cut to 44 bytes as in OnTickChange, so both forms yield the same record for the
    // same tick.
    p.Bytes(116, tick.data(), tick.size() < (size_t)kTickRecord ? tick.size() : (size_t)kTickRecord);
    return Deliver(p.Record(), "OnTickChange(ID=%s,ExchID=%d,Count=%d)", p.Str(0), nExchID, nCount);
}

STDMETHODIMP CKNNotifyLayer::OnNewsCategoryChange()
{
    CPayload p(KNN_NEWSCATEGORYCHANGE, 0);
    return Deliver(p.Record(), "OnNewsCategoryChange()");
}

STDMETHODIMP CKNNotifyLayer::OnSymbolFixPageChange(BSTR sID, short nExchID, short idxFixPage, BSTR sOffset)
{
    CPayload p(KNN_SYMBOLFIXPAGECHANGE, 146);
    p.Text(0, sID, 16);
    p.Short(16, idxFixPage);
    std::string offset = Ansi(sOffset);
    // A text of 128 bytes or more is left out altogether, not cut. At most 127 bytes are stored,
    // so the field at 18 to 145 always keeps a terminating zero for the log line below.
    if (offset.size() < 128) p.Bytes(18, offset.data(), offset.size());
    return Deliver(p.Record(), "OnSymbolFixPageChange(ID=%s,ExchID=%d,idxFixPage=%d,Offset=%s)", p.Str(0), nExchID,
                   idxFixPage, p.Str(18));
}

STDMETHODIMP CKNNotifyLayer::OnExchangeSymbolChange(BSTR sID, short nExchID, short nUpdateType)
{
    CPayload p(KNN_EXCHANGESYMBOLCHANGE, 164);
    const std::string ids = Ansi(sID);
    CStringArray list;
    SplitList(ids.c_str(), ',', list);
    // This is the full number of IDs, while only the first ten are stored: with 12 IDs the client
    // reads 12 here but finds ten entries.
    p.Int(0, (LONG)list.GetSize());
    // The ten entries of 15 bytes are padded with blanks and have no terminator. Together they
    // fill 4 to 153, just short of the exchange ID at 156.
    memset(p.Str(4), ' ', 150);
    for (INT_PTR i = 0; i < list.GetSize() && i < 10; ++i)
        p.Bytes(4 + 15 * (int)i, (LPCSTR)list[i], list[i].GetLength() < 15 ? list[i].GetLength() : 15);
    p.Short(156, nExchID);
    p.Int(160, nUpdateType);
    // Queued directly instead of through Deliver, because the log line is written only for a known
    // update type.
    Queue(p.Record());
    const std::string head = ids.substr(0, 256);
    // 修改, 新增, 移除: changed, added, removed.
    static const char* const kWords[3] = {"修改", "新增", "移除"};
    // The range check protects the index into the three words. Another type is still queued and
    // marked as seen, only not logged.
    if (nUpdateType >= 0 && nUpdateType <= 2)
        Log("OnExchSymbolChage(%ssID=%s, ExchID=%d)", kWords[nUpdateType], head.c_str(), nExchID);
    Seen();
    return S_OK;
}

// Leaves no record and no log line; it only sets the flag that EventSeen reports, as a sign that
// the object is still there.
STDMETHODIMP CKNNotifyLayer::OnAlive()
{
    Seen();
    return S_OK;
}

STDMETHODIMP CKNNotifyLayer::OnTickArrayChange(BSTR sID, short nExchID, short nCount, BSTR sTickIDs, BSTR sCurIdxs)
{
    // The payload is as long as that of a tick change, but bytes 116 to 159 stay zero since this
    // event brings no tick data.
    CPayload p(KNN_TICKARRAYCHANGE, 160);
    TickHeaderFromLists(p, sID, nCount, sTickIDs, sCurIdxs);
    return Deliver(p.Record(), "OnTickArrayChange(ID=%s,ExchID=%d,TickIDs=%s,Index=%s,Count=%d)", p.Str(0), nExchID,
                   Ansi(sTickIDs).c_str(), Ansi(sCurIdxs).c_str(), nCount);
}

STDMETHODIMP CKNNotifyLayer::OnTickArrayChange2(BSTR sID, short nExchID, short nCount, short* pTickIdx, LONG* pCurIdx)
{
    CPayload p(KNN_TICKARRAYCHANGE, 160);
    TickHeader(p, sID, nCount, pTickIdx, pCurIdx);
    return Deliver(p.Record(), "OnTickArrayChange(ID=%s,ExchID=%d, Count=%d)", p.Str(0), nExchID, nCount);
}

STDMETHODIMP CKNNotifyLayer::OnBackProcStatus(LONG nTotalItemCount, LONG nProcCount, VARIANT hWorker, LONG bProcOver)
{
    std::vector<BYTE> worker = VariantBytes(hWorker);
    // The record needs four handle bytes. With fewer the event is not reported to the client,
    // though it still counts as seen.
    if (worker.size() < 4) {
        // No worker handle to report.
        Seen();
        return S_OK;
    }
    CPayload p(KNN_BACKPROCSTATUS, 16);
    p.Int(0, nTotalItemCount);
    p.Int(4, nProcCount);
    p.Bytes(8, worker.data(), 4);
    p.Int(12, bProcOver);
    Queue(p.Record());
    DWORD id = 0;
    // The four bytes are widened to pointer size just as KNBackProcAllItems does for its caller,
    // so the logged handle can be compared with the one returned there.
    memcpy(&id, worker.data(), 4);
    Log("OnBackProcStatus(TotalCount= %d, ProcCount= %d hWorker=%p)", (int)nTotalItemCount, (int)nProcCount,
        (void*)(ULONG_PTR)id);
    Seen();
    return S_OK;
}

STDMETHODIMP CKNNotifyLayer::OnBackProcTAData(LONG lExch, LONG lSymbolType, LONG lTAID, LONG lFreqType, BSTR bsTAParam)
{
    CPayload p(KNN_BACKPROCTADATA, 40);
    p.Int(0, lExch);
    p.Int(4, lSymbolType);
    p.Int(8, lTAID);
    p.Int(12, lFreqType);
    // The text ends at byte 35 at the latest; bytes 36 to 39 stay zero and terminate it.
    Prefix(p, 16, bsTAParam, 20);
    return Deliver(p.Record(), "OnBackProcTAData(Exch=%d SymType=%d TAID=%d FreqType=%d)", (int)lExch, (int)lSymbolType,
                   (int)lTAID, (int)lFreqType);
}

STDMETHODIMP CKNNotifyLayer::OnIDChange(LONG nCount, BSTR bsNewID, BSTR bsOldID)
{
    CPayload p(KNN_IDCHANGE, 164);
    const std::string newIds = Ansi(bsNewID), oldIds = Ansi(bsOldID);
    CStringArray nw, old;
    SplitList(newIds.c_str(), ',', nw);
    SplitList(oldIds.c_str(), ',', old);
    // The count is lowered to what both lists can supply and the record can hold. With nCount 7,
    // six new and eight old IDs, n goes 7, 6, 6, 5; a negative count becomes 0.
    LONG n = nCount;
    if ((LONG)nw.GetSize() < n) n = (LONG)nw.GetSize();
    if ((LONG)old.GetSize() < n) n = (LONG)old.GetSize();
    if (n > 5) n = 5;
    if (n < 0) n = 0;
    p.Int(0, n);
    for (LONG i = 0; i < n; ++i) {
        // New IDs start at 4 and old ones at 84, which is 4 + 5 * 16, so pair i is found at the
        // same distance in both blocks.
        ComCopyAnsi(nw[i], p.Str(4 + 16 * i), 16);
        ComCopyAnsi(old[i], p.Str(84 + 16 * i), 16);
    }
    return Deliver(p.Record(), "OnIDChange(nCount=%d NewID=%s OldID=%s)", (int)nCount, newIds.c_str(), oldIds.c_str());
}

STDMETHODIMP CKNNotifyLayer::OnRelogin(BSTR bsDate, BSTR bsTime)
{
    CPayload p(KNN_RELOGIN, 16);
    Prefix(p, 0, bsDate, 8);
    // The time starts at 9, not 8, so that a full eight-byte date is ended by the zero at byte 8;
    // byte 15 does the same for a six-byte time.
    Prefix(p, 9, bsTime, 6);
    return Deliver(p.Record(), "OnIDChange(sDate=%s sTime=%s)", Ansi(bsDate).c_str(), Ansi(bsTime).c_str());
}

STDMETHODIMP CKNNotifyLayer::OnTradeInfoChange(short nType)
{
    return DeliverShort(KNN_TRADEINFOCHANGE, nType, "OnTradeInfoChange(Type=%d)");
}

STDMETHODIMP CKNNotifyLayer::OnExtendDataChange(short nType)
{
    return DeliverShort(KNN_EXTENDDATACHANGE, nType, "OnExtendDataChange(Type=%d)");
}

STDMETHODIMP CKNNotifyLayer::OnExchChangeStart(short nExchID)
{
    return DeliverShort(KNN_EXCHCHANGESTART, nExchID, "OnExchChangeStart(ExchID=%d)");
}

STDMETHODIMP CKNNotifyLayer::OnExchChangeEnd(short nExchID)
{
    return DeliverShort(KNN_EXCHCHANGEEND, nExchID, "OnExchChangeStart(ExchID=%d)");
}

STDMETHODIMP CKNNotifyLayer::OnTradeListChange(short nExchID)
{
    return DeliverShort(KNN_TRADELISTCHANGE, nExchID, "OnExchChangeStart(ExchID=%d)");
}

// Queued and marked as seen without a log line.
STDMETHODIMP CKNNotifyLayer::OnServerTime(LONG nDate, LONG nTime)
{
    CPayload p(KNN_SERVERTIME, 8);
    p.Int(0, nDate);
    p.Int(4, nTime);
    Queue(p.Record());
    Seen();
    return S_OK;
}

STDMETHODIMP CKNNotifyLayer::OnHtmlDataChange(BSTR sID, BSTR sType, BSTR sParam)
{
    CPayload p(KNN_HTMLDATACHANGE, 290);
    p.Text(0, sID, 16);
    // The fields follow each other without gaps, each with a byte for its terminator: 16 + 17 = 33
    // and 33 + 257 = 290, the payload length.
    p.Text(16, sType, 17);
    p.Text(33, sParam, 257);
    return Deliver(p.Record(), "OnHtmlDataChange(ID=%s,Type=%s,Param=%s)", p.Str(0), p.Str(16), p.Str(33));
}
