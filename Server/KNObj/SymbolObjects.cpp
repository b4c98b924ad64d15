// Symbol, news and stock-news objects. Caller buffers are checked against the size the caller
// gives before any provider writes into them.
#include "SymbolObjects.h"

#include "Application.h"
#include "ComVariant.h"
#include "KNDBSP.h"
#include "KNObjApp.h"
#include "NotifyHub.h"
#include "OVLog.h"
#include "RTProxy.h"

#include <limits.h>
#include <string.h>

namespace
{
// The notify hub receives these two values as the flag of an interest. kHistory also decides which
// key AddInterest and RemoveInterest use.
const int kRealTime = 1;
const int kHistory = 0;
// Bounds the ID and length arrays of a quote request, so it fixes the offsets used in GetQuote: 16
// IDs of two bytes take 32 bytes. The number of tick lists is capped at the same value.
const int kMaxFields = 16;

// True when count records of size bytes fit in cElems (count 0 still needs one record when
// atLeastOne: the provider clears one record then).
bool Fits(long long count, long long size, long cElems, bool atLeastOne = false)
{
    // Negative values go first: a negative count would give a negative product that passes the
    // limit below, and two negative factors would give a plausible positive one.
    if (count < 0 || size < 0 || cElems < 0)
        return false;
    // With count 0, size 40 and cElems 20 the answer is false when atLeastOne is set, since 40
    // bytes are needed, and true when it is not.
    if (atLeastOne && count < 1)
        count = 1;
    // The product is taken in 64 bits. 100000 records of 50000 bytes make 5000000000, which 32
    // bits would wrap to 705032704 and so let pass for a smaller buffer.
    return count * size <= (long long)cElems;
}

// Tick lists of an item as the current-index record counts them (at most kMaxFields).
int TickListCount(IRTItem* item)
{
    // Clamping to 0..16 keeps the record size, 4 + 4 * lists, between 4 and 68 bytes. Callers take
    // the number once and use it for both the size check and the write, so the two cannot
    // disagree.
    int lists = item->GetTickBoxCount();
    if (lists < 0)
        lists = 0;
    if (lists > kMaxFields)
        lists = kMaxFields;
    return lists;
}

// The current-index record: the list count, then the tick count of each list.
void WriteCurrentIndexes(IRTItem* item, const CString& app, int lists, BYTE* out)
{
    // The copy through an INT32 fixes each entry at four bytes and asks no alignment of the
    // caller's byte buffer.
    INT32 k = lists;
    memcpy(out, &k, 4);
    // Lists are numbered from 1, so the count of list i lands right behind the header at 4 * i.
    // Three lists put their counts at 4, 8 and 12, 16 bytes in all; the caller must have checked
    // that room already.
    for (int i = 1; i <= lists; ++i) {
        INT32 index = item->GetTickCount(app, i);
        memcpy(out + 4 * i, &index, 4);
    }
}

// A text block a provider hands over ("caller frees") as a byte array; frees the block.
HRESULT TextResult(BOOL ok, BYTE* text, int length, VARIANT* pVal)
{
    // A missing block or a length of zero or less becomes size 0. Cast directly, a negative length
    // would turn into a huge size_t.
    HRESULT hr = ok ? KNApp::MakeByteArrayVariant(pVal, text, text && length > 0 ? (size_t)length : 0) : E_FAIL;
    // The block is freed last because building the variant reads it, and it is freed for a failed
    // call too if the provider set the pointer.
    if (text)
        CoTaskMemFree(text);
    return hr;
}
} // namespace

// ---------------------------------------------------------------------------------------
// Owner

void CSymbolObjectBase::SetOwner(CApplication* owner)
{
    // Expects no owner to be stored yet, since an earlier one would be replaced without its
    // Release. The reference is taken on the controlling unknown, and ReleaseOwner gives it back
    // on the same one.
    m_pOwner = owner;
    if (m_pOwner)
        m_pOwner->GetControllingUnknown()->AddRef();
}

void CSymbolObjectBase::ReleaseOwner()
{
    // The member is cleared before the Release, which may destroy the owner. No stale pointer is
    // left behind, and a second call does nothing.
    CApplication* owner = m_pOwner;
    m_pOwner = NULL;
    if (owner)
        owner->GetControllingUnknown()->Release();
}

// ---------------------------------------------------------------------------------------
// CSymbol

CSymbol::CSymbol() : m_pDBItem(NULL), m_pRTItem(NULL), m_nExchID(0), m_nSymbolType(0)
{
}

// Clears *pp before anything can fail, so a caller that gets E_FAIL also finds NULL there. Init
// accepts null for the owner and for either item.
HRESULT CSymbol::Create(CApplication* owner, IDBSymbol* dbItem, IRTItem* rtItem, ISymbol** pp)
{
    if (!pp)
        return E_POINTER;
    *pp = NULL;
    CComObject<CSymbol>* p = NULL;
    if (FAILED(CComObject<CSymbol>::CreateInstance(&p)))
        return E_FAIL;
    // Init takes all references before the object gets its own and before *pp is set, so a client
    // never sees a half-filled symbol.
    p->Init(owner, dbItem, rtItem);
    p->AddRef();
    *pp = p;
    return S_OK;
}

// Runs once, from Create. The pointers, key and numbers set here stay the same until FinalRelease,
// which is why a later RemoveInterest finds the key that AddInterest used.
void CSymbol::Init(CApplication* owner, IDBSymbol* dbItem, IRTItem* rtItem)
{
    SetOwner(owner);
    m_pDBItem = dbItem;
    // Without a database item the key stays empty, and the exchange and type numbers keep the
    // zeros from the constructor.
    if (m_pDBItem) {
        m_pDBItem->AddRef();
        CString rtId = m_pDBItem->GetRTID();
        // The real-time ID is preferred, with the database ID as fallback: RTID "A1" and ID "A"
        // give the key "A1", while an empty RTID gives "A".
        m_strRTKey = rtId.IsEmpty() ? CString(m_pDBItem->GetID()) : rtId;
        m_nExchID = m_pDBItem->GetExchID();
        m_nSymbolType = m_pDBItem->GetSymbolType();
    }
    m_pRTItem = rtItem;
    if (m_pRTItem)
        m_pRTItem->AddRef();
}

void CSymbol::FinalRelease()
{
    // The items are released before the owner, so the application stays referenced while its items
    // are let go. Each pointer is cleared after its Release.
    if (m_pDBItem)
        m_pDBItem->Release();
    m_pDBItem = NULL;
    if (m_pRTItem)
        m_pRTItem->Release();
    m_pRTItem = NULL;
    ReleaseOwner();
}

// Registers this symbol with the owner's notify hub under a key that depends on the flag. Without
// an owner or a hub nothing happens and the caller is not told.
void CSymbol::AddInterest(int flag)
{
    CNotifyHub* hub = m_pOwner ? m_pOwner->GetHub() : NULL;
    if (!hub)
        return;
    // The conditional covers the whole test before the question mark: history interest with a
    // database item goes under the database ID, everything else under the real-time key. An item
    // with ID "A" and RTID "A1" therefore has two separate keys.
    hub->AddInterest(flag == kHistory && m_pDBItem ? CString(m_pDBItem->GetID()) : m_strRTKey, m_nExchID, flag);
}

void CSymbol::RemoveInterest(int flag)
{
    CNotifyHub* hub = m_pOwner ? m_pOwner->GetHub() : NULL;
    if (!hub)
        return;
    // The key choice must stay identical to the one in AddInterest; if only one of them changed,
    // the hub would be asked to remove a key that was never added.
    hub->RemoveInterest(flag == kHistory && m_pDBItem ? CString(m_pDBItem->GetID()) : m_strRTKey, m_nExchID,
                        flag);
}

// Copies the layout the item describes into the record from offset 100 on. baseAttr must have room
// for a whole BaseAttr, because no size is passed; GetBaseAttr checks that before it calls.
void CSymbol::FillRealTimeAttr(IRTItem* item, BYTE* baseAttr)
{
    if (!item || !baseAttr)
        return;
    RTItemLayout layout;
    // Zeroed first so that a field Describe leaves alone reaches the client as zero and not as
    // leftover stack bytes.
    memset(&layout, 0, sizeof(layout));
    item->Describe(&layout);
    memcpy(baseAttr + KN_BASEATTR_RT_OFFSET, &layout, sizeof(layout));
}
// FillRealTimeAttr copies without a run-time check and relies on this one. A 756-byte record
// leaves 656 bytes behind offset 100, so a layout that outgrows them stops the build.
static_assert(KN_BASEATTR_RT_OFFSET + sizeof(RTItemLayout) <= sizeof(BaseAttr),
              "the item layout fits in the reserved part of BaseAttr");
// Clients read the fixed pages' layout at 398 of the record.
static_assert(KN_BASEATTR_RT_OFFSET + offsetof(RTItemLayout, nFixPageCount) == 398, "fixed pages at 398");

// The bits combine: flags 5 clears the real-time boxes and the history, and leaves database and TA
// data alone. Either item may be null, and its part is then skipped.
void CSymbol::ClearSymbolBuffers(IDBSymbol* dbItem, IRTItem* rtItem, long flags, const CString& param)
{
    // Handled ahead of the test for the database item, so a symbol with only a real-time item
    // still gets its boxes cleared.
    if ((flags & 1) && rtItem)
        rtItem->ClearBoxes();
    if (!dbItem)
        return;
    if (flags & 2) {
        for (int type = 1; type <= 17; ++type)
            dbItem->ClearDBData(type);
    }
    if (flags & 4) {
        for (int freq = 1; freq <= 16; ++freq)
            dbItem->ClearHistData(freq);
    }
    if (flags & 8) {
        // Starts at frequency 8, unlike the history loop above, which starts at 1. Nine
        // frequencies times 58 indicators make 522 calls, all with the same param.
        for (int freq = 8; freq <= 16; ++freq) {
            for (int ta = 1; ta <= 58; ++ta)
                dbItem->ClearTAData(ta, freq, param);
        }
    }
}

// Fetches a block from the database item and wraps it as a byte array. The item is tested before
// pVal, so a symbol without one gives E_FAIL even for a null pVal.
STDMETHODIMP CSymbol::GetDBData(BSTR bstrAppID, short nType, VARIANT* pVal)
{
    if (!m_pDBItem)
        return E_FAIL;
    if (!pVal)
        return E_POINTER;
    BYTE* data = NULL;
    int length = 0;
    CString app = KNApp::FromBstr(bstrAppID);
    if (!m_pDBItem->GetDBData(app, nType, &data, &length))
        return E_FAIL;
    // Nothing here frees data, in contrast to TextResult, which frees the block it is given. A
    // null block or a length of zero or less gives an empty array.
    return KNApp::MakeByteArrayVariant(pVal, data, data && length > 0 ? (size_t)length : 0);
}

STDMETHODIMP CSymbol::AddDBData(short nType)
{
    if (!m_pDBItem)
        return E_FAIL;
    // Interest is registered before the provider is asked, and RemoveDBData drops it only after
    // the provider has let go. The TA and history pairs keep the same order, so the interest spans
    // the whole time of the request.
    AddInterest(kHistory);
    return m_pDBItem->AddDBData(nType) ? S_OK : E_FAIL;
}

STDMETHODIMP CSymbol::RemoveDBData(short nType)
{
    if (!m_pDBItem)
        return E_FAIL;
    m_pDBItem->RemoveDBData(nType);
    RemoveInterest(kHistory);
    return S_OK;
}

STDMETHODIMP CSymbol::GetBenchmark(short* pCount, VARIANT* pVal)
{
    if (!m_pDBItem)
        return E_FAIL;
    BYTE* records = NULL;
    INT16 count = 0;
    BOOL ok = m_pDBItem->GetBenchmarks(&records, &count);
    // The provider's result is not tested here: ListResult gets it along with the records and
    // turns both into the HRESULT, the count and the variant.
    return KNApp::ListResult(ok, records, count, sizeof(BenchmarkInfo), pCount, pVal, false);
}

STDMETHODIMP CSymbol::GetRelation(short nType, short* pCount, VARIANT* pVal)
{
    return KNApp::SymbolRelation(m_pDBItem, nType, pCount, pVal);
}

STDMETHODIMP CSymbol::GetRelationID(short nType, short* pCount, VARIANT* pVal)
{
    return KNApp::SymbolRelationIDs(m_pDBItem, nType, pCount, pVal);
}

STDMETHODIMP CSymbol::GetExtendAttr(short* pCount, VARIANT* pVal)
{
    return KNApp::SymbolExtendAttrs(m_pDBItem, pCount, pVal);
}

STDMETHODIMP CSymbol::AddTAData(short dt, short ft, BSTR bstrParam)
{
    if (!m_pDBItem)
        return E_FAIL;
    AddInterest(kHistory);
    CString param = KNApp::FromBstr(bstrParam);
    return m_pDBItem->AddTAData(dt, ft, param) ? S_OK : E_FAIL;
}

STDMETHODIMP CSymbol::RemoveTAData(short dt, short ft, BSTR bstrParam)
{
    if (!m_pDBItem)
        return E_FAIL;
    CString param = KNApp::FromBstr(bstrParam);
    m_pDBItem->RemoveTAData(dt, ft, param);
    RemoveInterest(kHistory);
    return S_OK;
}

STDMETHODIMP CSymbol::AddHistData(short ft)
{
    if (!m_pDBItem)
        return E_FAIL;
    AddInterest(kHistory);
    return m_pDBItem->AddHistData(ft) ? S_OK : E_FAIL;
}

STDMETHODIMP CSymbol::RemoveHistData(short ft)
{
    if (!m_pDBItem)
        return E_FAIL;
    m_pDBItem->RemoveHistData(ft);
    RemoveInterest(kHistory);
    return S_OK;
}

// Common body of the four TA getters; after picks the provider call. The two older getters pass 0
// for bIncludeDate, and the ones ending in 2 pass on the client's value.
HRESULT CSymbol::TAData(bool after, BSTR bstrAppID, short dt, short ft, long lDate, long cElems, BYTE* pBuf,
                        long nCount, long* pnCount, BSTR bstrParam, long bIncludeDate)
{
    if (!m_pDBItem)
        return E_FAIL;
    // pBuf must hold nCount whole HistRecords, counted in bytes by cElems. A count of 0 is allowed
    // with a null pBuf, but pnCount is required because it is written unconditionally below.
    if (!pnCount || !Fits(nCount, sizeof(HistRecord), cElems) || (nCount > 0 && !pBuf))
        return E_INVALIDARG;
    CString app = KNApp::FromBstr(bstrAppID);
    CString param = KNApp::FromBstr(bstrParam);
    *pnCount = after ? m_pDBItem->GetTADataAfter(app, dt, ft, pBuf, lDate, nCount, param, bIncludeDate)
                     : m_pDBItem->GetTADataBefore(app, dt, ft, pBuf, lDate, nCount, param, bIncludeDate);
    return S_OK;
}

STDMETHODIMP CSymbol::GetTADataBefore(BSTR bstrAppID, short dt, short ft, long lDate, long cElems, BYTE* pBuf,
                                      long nCount, long* pnCount, BSTR bstrParam)
{
    return TAData(false, bstrAppID, dt, ft, lDate, cElems, pBuf, nCount, pnCount, bstrParam, 0);
}

STDMETHODIMP CSymbol::GetTADataAfter(BSTR bstrAppID, short dt, short ft, long lDate, long cElems, BYTE* pBuf,
                                     long nCount, long* pnCount, BSTR bstrParam)
{
    return TAData(true, bstrAppID, dt, ft, lDate, cElems, pBuf, nCount, pnCount, bstrParam, 0);
}

STDMETHODIMP CSymbol::GetTADataBefore2(BSTR bstrAppID, short dt, short ft, long lDate, long cElems, BYTE* pBuf,
                                       long nCount, long* pnCount, BSTR bstrParam, long bIncludeDate)
{
    return TAData(false, bstrAppID, dt, ft, lDate, cElems, pBuf, nCount, pnCount, bstrParam, bIncludeDate);
}

STDMETHODIMP CSymbol::GetTADataAfter2(BSTR bstrAppID, short dt, short ft, long lDate, long cElems, BYTE* pBuf,
                                      long nCount, long* pnCount, BSTR bstrParam, long bIncludeDate)
{
    return TAData(true, bstrAppID, dt, ft, lDate, cElems, pBuf, nCount, pnCount, bstrParam, bIncludeDate);
}

// Common body of the four history getters, built like TAData. The starting point is finer here: a
// time and a sequence number go along with the date.
HRESULT CSymbol::HistData(bool after, BSTR bstrAppID, short ft, long lDate, long lTime, long cElems, BYTE* pBuf,
                          long nCount, long lSeqNo, long* pnCount, long bIncludeDate)
{
    if (!m_pDBItem)
        return E_FAIL;
    // Same rule as in TAData: the provider gets no buffer size, only nCount, so the room for that
    // many records has to be proved before the call.
    if (!pnCount || !Fits(nCount, sizeof(HistRecord), cElems) || (nCount > 0 && !pBuf))
        return E_INVALIDARG;
    CString app = KNApp::FromBstr(bstrAppID);
    *pnCount = after ? m_pDBItem->GetHistDataAfter(app, ft, pBuf, lDate, lTime, nCount, lSeqNo, bIncludeDate)
                     : m_pDBItem->GetHistDataBefore(app, ft, pBuf, lDate, lTime, nCount, lSeqNo, bIncludeDate);
    return S_OK;
}

STDMETHODIMP CSymbol::GetHistDataBefore(BSTR bstrAppID, short ft, long lDate, long lTime, long cElems,
                                        BYTE* pBuf, long nCount, long lSeqNo, long* pnCount)
{
    return HistData(false, bstrAppID, ft, lDate, lTime, cElems, pBuf, nCount, lSeqNo, pnCount, 0);
}

STDMETHODIMP CSymbol::GetHistDataAfter(BSTR bstrAppID, short ft, long lDate, long lTime, long cElems,
                                       BYTE* pBuf, long nCount, long lSeqNo, long* pnCount)
{
    return HistData(true, bstrAppID, ft, lDate, lTime, cElems, pBuf, nCount, lSeqNo, pnCount, 0);
}

STDMETHODIMP CSymbol::GetHistDataBefore2(BSTR bstrAppID, short ft, long lDate, long lTime, long cElems,
                                         BYTE* pBuf, long nCount, long lSeqNo, long* pnCount, long bIncludeDate)
{
    return HistData(false, bstrAppID, ft, lDate, lTime, cElems, pBuf, nCount, lSeqNo, pnCount, bIncludeDate);
}

STDMETHODIMP CSymbol::GetHistDataAfter2(BSTR bstrAppID, short ft, long lDate, long lTime, long cElems,
                                        BYTE* pBuf, long nCount, long lSeqNo, long* pnCount, long bIncludeDate)
{
    return HistData(true, bstrAppID, ft, lDate, lTime, cElems, pBuf, nCount, lSeqNo, pnCount, bIncludeDate);
}

HRESULT CSymbol::HistInfo(BSTR bstrAppID, short ft, long lDate, long lTime, long nCount, long lSeqNo,
                          long cElems, BYTE* pBuf)
{
    if (!m_pDBItem)
        return E_FAIL;
    // The leading :: is needed because inside the class the plain name HistInfo means this method,
    // not the record type. Exactly one record is expected, whatever nCount is.
    if (!pBuf || cElems < (long)sizeof(::HistInfo))
        return E_INVALIDARG;
    CString app = KNApp::FromBstr(bstrAppID);
    m_pDBItem->GetHistInfo(app, ft, lDate, lTime, nCount, lSeqNo, pBuf);
    return S_OK;
}

STDMETHODIMP CSymbol::GetHDBeforeInfo(BSTR bstrAppID, short ft, long lDate, long lTime, long nCount,
                                      long lSeqNo, long cElems, BYTE* pBuf)
{
    return HistInfo(bstrAppID, ft, lDate, lTime, nCount, lSeqNo, cElems, pBuf);
}

STDMETHODIMP CSymbol::GetHDAfterInfo(BSTR bstrAppID, short ft, long lDate, long lTime, long nCount,
                                     long lSeqNo, long cElems, BYTE* pBuf)
{
    return HistInfo(bstrAppID, ft, lDate, lTime, nCount, lSeqNo, cElems, pBuf);
}

// Builds one record from two sources and succeeds even if both are missing, in which case the
// buffer keeps what the caller had in it.
STDMETHODIMP CSymbol::GetBaseAttr(long cElems, BYTE* pBuf)
{
    if (!pBuf || cElems < (long)sizeof(BaseAttr))
        return E_INVALIDARG;
    if (m_pDBItem)
        m_pDBItem->FillBaseAttr(pBuf);
    // Comes after the database part, so from offset 100 on the real-time layout has the last word.
    FillRealTimeAttr(m_pRTItem, pBuf);
    return S_OK;
}

// Answers a packed request in one call: the quote first, then one tick record per requested field,
// back to back in pBuf, and the tick counts in pCurrentIdxAttr. Every check is done before the
// first provider call, so a refused request leaves both buffers untouched.
STDMETHODIMP CSymbol::GetQuote(BSTR bstrAppID, long cQuoteAttrLen, BYTE* pQuoteAttr, long cElems, BYTE* pBuf,
                               long cCurIdxAttrLen, BYTE* pCurrentIdxAttr)
{
    if (!m_pRTItem)
        return E_FAIL;
    if (!pQuoteAttr || cQuoteAttrLen < KN_QUOTE_ATTR_SIZE || !pCurrentIdxAttr)
        return E_INVALIDARG;
    INT32 fields;
    INT16 quoteLen;
    INT16 ids[kMaxFields];
    INT16 lens[kMaxFields];
    // The field count is at 0, the quote length at 4, the IDs at 6 to 37 and the lengths at 38 to
    // 69. memcpy is used since the request is a plain byte buffer without promised alignment.
    memcpy(&fields, pQuoteAttr, 4);
    memcpy(&quoteLen, pQuoteAttr + 4, 2);
    memcpy(ids, pQuoteAttr + 6, sizeof(ids));
    memcpy(lens, pQuoteAttr + 38, sizeof(lens));
    // The upper bound keeps the loops below inside the 16-element arrays, and the lower one keeps
    // a negative quote length from moving the write position backwards.
    if (fields < 0 || fields > kMaxFields || quoteLen < 0)
        return E_INVALIDARG;
    // A quote of 100 bytes with two fields of 20 and 30 needs 150 bytes in pBuf. Each length is
    // refused when negative, since it could otherwise hide the size of another one in the sum.
    long long total = quoteLen;
    for (int f = 0; f < fields; ++f) {
        if (lens[f] < 0)
            return E_INVALIDARG;
        total += lens[f];
    }
    int lists = TickListCount(m_pRTItem);
    // A total of 0 is accepted with a null pBuf, which lets a client ask for the tick counts
    // alone.
    if (total > (long long)cElems || (total > 0 && !pBuf) || cCurIdxAttrLen < 4 + 4 * lists)
        return E_INVALIDARG;

    CString app = KNApp::FromBstr(bstrAppID);
    // Moves by the requested lengths, not by what a provider wrote, so the client can work out
    // each position itself: with lengths 100, 20 and 30 the parts start at 0, 100 and 120.
    BYTE* data = pBuf;
    if (quoteLen > 0)
        m_pRTItem->GetQuote(app, data, quoteLen);
    data += quoteLen;
    for (int f = 0; f < fields; ++f) {
        // Asks for a single record of the requested length. A field of length 0 is skipped and
        // takes no room, so the next one starts at the same position.
        if (lens[f] > 0)
            m_pRTItem->GetTicks(app, m_pRTItem->GetBoxNumber(ids[f]), -1, 1, lens[f], data);
        data += lens[f];
    }
    WriteCurrentIndexes(m_pRTItem, app, lists, pCurrentIdxAttr);
    return S_OK;
}

STDMETHODIMP CSymbol::GetCurrentIndex(BSTR bstrAppID, long cCurIdxAttrLen, BYTE* pCurrentIdxAttr)
{
    if (!m_pRTItem)
        return E_FAIL;
    // Read once, for the check and the write alike. With three lists the caller must offer at
    // least 16 bytes, and with none still 4 for the list count.
    int lists = TickListCount(m_pRTItem);
    if (!pCurrentIdxAttr || cCurIdxAttrLen < 4 + 4 * lists)
        return E_INVALIDARG;
    CString app = KNApp::FromBstr(bstrAppID);
    WriteCurrentIndexes(m_pRTItem, app, lists, pCurrentIdxAttr);
    return S_OK;
}

STDMETHODIMP CSymbol::GetTick(BSTR bstrAppID, short nTickID, long nStartIdx, long nCount, short nTickSize,
                              long cElems, BYTE* pBuf, long* pCurrentIdx)
{
    if (!m_pRTItem)
        return E_FAIL;
    // A count of 0 still needs room for one record: with nTickSize 32, cElems must be at least 32.
    // The size has to be positive because a size of 0 would make any count fit.
    if (!pBuf || !pCurrentIdx || nTickSize <= 0 || !Fits(nCount, nTickSize, cElems, true))
        return E_INVALIDARG;
    CString app = KNApp::FromBstr(bstrAppID);
    *pCurrentIdx = m_pRTItem->GetTicks(app, m_pRTItem->GetBoxNumber(nTickID), nStartIdx, nCount, nTickSize, pBuf);
    return S_OK;
}

STDMETHODIMP CSymbol::GetFixPage(BSTR bstrAppID, short idxFixPage, short nType, BSTR bsOffset, long cElems,
                                 BYTE* pBuf)
{
    if (!m_pRTItem)
        return E_FAIL;
    if (!pBuf)
        return E_INVALIDARG;
    // The page is copied whole (or the selected rows of it): it must fit.
    RTItemLayout layout;
    // The layout is read anew on each call, because the size of the page is known only to the
    // item.
    memset(&layout, 0, sizeof(layout));
    m_pRTItem->Describe(&layout);
    int pages = layout.nFixPageCount;
    // The size check applies to a page the item reports. For any other index the provider's own
    // answer decides, and FALSE becomes E_FAIL.
    if (idxFixPage >= 0 && idxFixPage < pages) {
        // The index test stands first so that the layout array is read only for pages 0 and 1.
        // Entries [1] and [2] are multiplied as count and size: 20 and 30 require 600 bytes.
        if (idxFixPage >= 2 || !Fits(layout.nFixPage[idxFixPage][1], layout.nFixPage[idxFixPage][2], cElems))
            return E_INVALIDARG;
    }
    CString app = KNApp::FromBstr(bstrAppID);
    CString offset = KNApp::FromBstr(bsOffset);
    return m_pRTItem->GetFixPage(app, nType, idxFixPage, offset, pBuf) ? S_OK : E_FAIL;
}

// Subscribes through a batch that holds just this symbol. The caller gets S_OK in every case, also
// without a real-time item or proxy, so the result does not tell whether a subscription exists.
STDMETHODIMP CSymbol::AddQuote()
{
    IRTProxy* rt = CApplication::RT();
    if (!m_pRTItem || !rt)
        return S_OK;
    try {
        INT16 request = rt->NewQuoteBatch();
        // Interest is added only if the batch took the item, and RemoveQuote likewise drops it
        // only if its own batch did.
        if (rt->AddQuoteBatchItem(request, m_nExchID, m_nSymbolType, m_strRTKey))
            AddInterest(kRealTime);
        CStringArray pullList;
        // The proxy gets an empty list along with the batch, and whatever it holds afterwards is
        // handed to the application. This happens even if the item was refused above.
        rt->SubscribeQuoteBatch(request, 1, 1, pullList);
        CApplication::HandPullList(pullList);
    } catch (CException* e) {
        // The exception is logged and ends here, because a C++ exception must not cross a COM
        // method boundary into the client.
        KNApp::LogException("SymAddQuote", e);
    }
    return S_OK;
}

STDMETHODIMP CSymbol::RemoveQuote()
{
    IRTProxy* rt = CApplication::RT();
    if (!m_pRTItem || !rt)
        return S_OK;
    INT16 request = rt->NewUnquoteBatch();
    if (rt->AddUnquoteBatchItem(request, m_nExchID, m_nSymbolType, m_strRTKey))
        RemoveInterest(kRealTime);
    // As in AddQuote, the list passes from the proxy to the application once the batch has been
    // sent.
    CStringArray pullList;
    rt->UnsubscribeQuoteBatch(request, 1, pullList);
    CApplication::HandPullList(pullList);
    return S_OK;
}

STDMETHODIMP CSymbol::AddTick(short nTickID)
{
    IRTProxy* rt = CApplication::RT();
    if (!m_pRTItem || !rt)
        return S_OK;
    try {
        // Clients name a tick list by ID and the proxy by box number. GetTick, GetQuote and
        // RemoveTick translate through the same item call, so all of them address the same box.
        INT16 box = (INT16)m_pRTItem->GetBoxNumber(nTickID);
        if (rt->AddTick(box, m_nExchID, m_nSymbolType, m_strRTKey))
            AddInterest(kRealTime);
    } catch (CException* e) {
        KNApp::LogException("SymAddTick", e);
    }
    return S_OK;
}

STDMETHODIMP CSymbol::RemoveTick(short nTickID)
{
    IRTProxy* rt = CApplication::RT();
    if (!m_pDBItem || !m_pRTItem || !rt)
        return S_OK;
    INT16 box = (INT16)m_pRTItem->GetBoxNumber(nTickID);
    rt->RemoveTick(box, m_nExchID, m_nSymbolType, m_strRTKey);
    RemoveInterest(kRealTime);
    return S_OK;
}

STDMETHODIMP CSymbol::AddFixPage(short idxFixPage)
{
    IRTProxy* rt = CApplication::RT();
    if (!m_pRTItem || !rt) {
        // Also written when the real-time item exists but the proxy does not, so this log line
        // alone does not tell which one was absent.
        KNObjLog()(8).Write("+++++ AddFixPage : !m_pRTItem");
        return S_OK;
    }
    if (rt->AddFixPage(idxFixPage, m_nExchID, m_nSymbolType, m_strRTKey))
        AddInterest(kRealTime);
    // Marks that the proxy was called, not that it accepted the page; only the interest above
    // depends on its answer.
    KNObjLog()(8).Write("+++++ AddFixPage : OK");
    return S_OK;
}

STDMETHODIMP CSymbol::RemoveFixPage(short idxFixPage)
{
    IRTProxy* rt = CApplication::RT();
    if (!m_pDBItem || !rt) {
        KNObjLog()(8).Write("----- RemoveFixPage : !m_pDBItem");
        return S_OK;
    }
    if (rt->RemoveFixPage(idxFixPage, m_nExchID, m_nSymbolType, m_strRTKey))
        RemoveInterest(kRealTime);
    KNObjLog()(8).Write("----- RemoveFixPage : OK");
    return S_OK;
}

STDMETHODIMP CSymbol::GetHistAckDate(short ft, long* plDate)
{
    if (!m_pDBItem)
        return E_FAIL;
    if (!plDate)
        return E_POINTER;
    *plDate = m_pDBItem->GetHistAckDate(ft);
    return S_OK;
}

STDMETHODIMP CSymbol::GetHistDataCount(BSTR bstrAppID, short ft, long* pnCount)
{
    if (!m_pDBItem)
        return E_FAIL;
    if (!pnCount)
        return E_POINTER;
    CString app = KNApp::FromBstr(bstrAppID);
    *pnCount = m_pDBItem->GetHistDataCount(app, ft);
    return S_OK;
}

STDMETHODIMP CSymbol::GetHistLotSize(short ft, long* plValue)
{
    if (!m_pDBItem)
        return E_FAIL;
    if (!plValue)
        return E_POINTER;
    *plValue = m_pDBItem->GetHistLotSize(ft);
    return S_OK;
}

STDMETHODIMP CSymbol::ClearBuffer(long lFlags, BSTR bsTAParam)
{
    ClearSymbolBuffers(m_pDBItem, m_pRTItem, lFlags, KNApp::FromBstr(bsTAParam));
    return S_OK;
}

STDMETHODIMP CSymbol::UpdateData(long lFlags, BSTR bsTAParam)
{
    // Uses the same bits as ClearBuffer, and the real-time part again comes before the return for
    // a missing database item. With flags 9 and no such item, only the Refresh runs.
    if ((lFlags & 1) && m_pRTItem)
        m_pRTItem->Refresh(-1, -1);
    if (!m_pDBItem)
        return S_OK;
    if (lFlags & 2)
        m_pDBItem->UpdateDBData(-1);
    if (lFlags & 4)
        m_pDBItem->UpdateHistData(-1);
    if (lFlags & 8) {
        // Converted only for bit 8, since no other part uses the parameter.
        CString param = KNApp::FromBstr(bsTAParam);
        m_pDBItem->UpdateTAData(-1, -1, param);
    }
    return S_OK;
}

// ---------------------------------------------------------------------------------------
// CNewsSymbol

CNewsSymbol::CNewsSymbol() : m_pHistory(NULL), m_pRealTime(NULL)
{
}

// Connects the object to one source. If both are given, history wins and realTime is neither
// stored nor referenced, so at most one of the two members is ever set.
HRESULT CNewsSymbol::Create(CApplication* owner, IDBNewsSymbol* history, IRTNewsItem* realTime,
                            INewsSymbol** pp)
{
    if (!pp)
        return E_POINTER;
    *pp = NULL;
    CComObject<CNewsSymbol>* p = NULL;
    if (FAILED(CComObject<CNewsSymbol>::CreateInstance(&p)))
        return E_FAIL;
    p->SetOwner(owner);
    p->m_pHistory = history;
    if (history)
        history->AddRef();
    else if (realTime) {
        p->m_pRealTime = realTime;
        realTime->AddRef();
    }
    p->AddRef();
    *pp = p;
    return S_OK;
}

void CNewsSymbol::FinalRelease()
{
    if (m_pHistory)
        m_pHistory->Release();
    m_pHistory = NULL;
    if (m_pRealTime)
        m_pRealTime->Release();
    m_pRealTime = NULL;
    ReleaseOwner();
}

// Common body of the two headline getters; infos picks both the record size and the provider call.
// An object with no source reports 0 records and S_OK without looking at the buffer arguments.
HRESULT CNewsSymbol::Headlines(bool infos, BSTR bstrAppID, long cElems, BYTE* pBuf, long lStart, long lCount,
                               long* pnCount)
{
    long count = 0;
    if (m_pHistory || m_pRealTime) {
        size_t size = infos ? RT_HEADLINE_INFO_SIZE : RT_HEADLINE_SIZE;
        // The provider learns only the start and the count, so the room for lCount records of the
        // chosen size is proved here. A count of 0 may come with a null pBuf.
        if (!Fits(lCount, (long long)size, cElems) || (lCount > 0 && !pBuf))
            return E_INVALIDARG;
        CString app = KNApp::FromBstr(bstrAppID);
        if (m_pHistory)
            count = infos ? m_pHistory->GetNewsItemInfo(app, pBuf, lStart, lCount)
                          : m_pHistory->GetNewsHeadline(app, pBuf, lStart, lCount);
        else
            count = infos ? m_pRealTime->GetItemInfo(app, pBuf, lStart, lCount)
                          : m_pRealTime->GetHeadlines(app, pBuf, lStart, lCount);
    }
    // The count is optional here, unlike in Block, where a null pnCount is an error.
    if (pnCount)
        *pnCount = count;
    return S_OK;
}

STDMETHODIMP CNewsSymbol::GetNewsItemInfo(BSTR bstrAppID, long cElems, BYTE* pBuf, long lStart, long lCount,
                                          long* pnCount)
{
    return Headlines(true, bstrAppID, cElems, pBuf, lStart, lCount, pnCount);
}

STDMETHODIMP CNewsSymbol::GetNewsHeadline(BSTR bstrAppID, long cElems, BYTE* pBuf, long lStart, long lCount,
                                          long* pnCount)
{
    return Headlines(false, bstrAppID, cElems, pBuf, lStart, lCount, pnCount);
}

// Common body of the related-stock and category getters. The provider allocates the block, and
// this method owns it from then on and must free it on every path.
HRESULT CNewsSymbol::Block(bool related, BSTR bstrAppID, long idx, long* pnCount, VARIANT* pVal)
{
    if (!pnCount || !pVal)
        return E_POINTER;
    // No source means an empty answer, not an error; pVal is left as the caller passed it.
    if (!m_pHistory && !m_pRealTime) {
        *pnCount = 0;
        return S_OK;
    }
    CString app = KNApp::FromBstr(bstrAppID);
    BYTE* block = NULL;
    int count = 0;
    BOOL ok;
    if (m_pHistory)
        ok = related ? m_pHistory->GetRelatedStocks(app, idx, &block, &count)
                     : m_pHistory->GetCategories(app, idx, &block, &count);
    else
        ok = related ? m_pRealTime->GetRelatedSymbols(app, idx, &block, &count)
                     : m_pRealTime->GetCategories(app, idx, &block, &count);
    HRESULT hr = E_FAIL;
    if (ok) {
        // A negative count or a missing block becomes 0, so the multiplication below cannot
        // produce a huge size from a converted negative number.
        if (count < 0 || !block)
            count = 0;
        size_t size = related ? DB_RELATED_ID_SIZE : sizeof(NewsItemCategory);
        hr = KNApp::MakeByteArrayVariant(pVal, block, (size_t)count * size);
        // The count is reported only with a finished variant, so on failure *pnCount keeps its old
        // value.
        if (SUCCEEDED(hr))
            *pnCount = count;
    }
    // Reached whether the provider or the variant failed or not, and only after the variant was
    // built from the block.
    if (block)
        CoTaskMemFree(block);
    return hr;
}

STDMETHODIMP CNewsSymbol::GetNewsRelatedStkList(BSTR bstrAppID, long idx, long* pnCount, VARIANT* pVal)
{
    return Block(true, bstrAppID, idx, pnCount, pVal);
}

STDMETHODIMP CNewsSymbol::GetNewsCategory(BSTR bstrAppID, long idx, long* pnCount, VARIANT* pVal)
{
    return Block(false, bstrAppID, idx, pnCount, pVal);
}

STDMETHODIMP CNewsSymbol::GetNewsDetail(BSTR bstrAppID, long idx, VARIANT* pVal)
{
    if (!pVal)
        return E_POINTER;
    CString app = KNApp::FromBstr(bstrAppID);
    BYTE* text = NULL;
    int length = 0;
    // Stays FALSE when there is no source, so TextResult returns E_FAIL. The headline and count
    // getters return S_OK in that case.
    BOOL ok = FALSE;
    if (m_pHistory)
        ok = m_pHistory->GetNewsDetail(app, idx, &text, &length);
    else if (m_pRealTime)
        ok = m_pRealTime->GetDetail(app, idx, reinterpret_cast<char**>(&text), &length);
    return TextResult(ok, text, length, pVal);
}

STDMETHODIMP CNewsSymbol::GetNewsCount(BSTR bstrAppID, long* pnCount)
{
    long count = 0;
    // The history count is the same for every application ID, while the real-time count is asked
    // for the caller's ID.
    if (m_pHistory)
        count = m_pHistory->GetNewsCount();
    else if (m_pRealTime)
        count = m_pRealTime->GetHeadlineCount(KNApp::FromBstr(bstrAppID));
    if (pnCount)
        *pnCount = count;
    return S_OK;
}

// ---------------------------------------------------------------------------------------
// CStockNewsSymbol

CStockNewsSymbol::CStockNewsSymbol() : m_pNews(NULL)
{
}

// A null news item is accepted and the object is still created; its methods then return E_FAIL.
HRESULT CStockNewsSymbol::Create(CApplication* owner, IDBStockNewsSymbol* news, IStockNewsSymbol** pp)
{
    if (!pp)
        return E_POINTER;
    *pp = NULL;
    CComObject<CStockNewsSymbol>* p = NULL;
    if (FAILED(CComObject<CStockNewsSymbol>::CreateInstance(&p)))
        return E_FAIL;
    p->SetOwner(owner);
    p->m_pNews = news;
    if (news)
        news->AddRef();
    p->AddRef();
    *pp = p;
    return S_OK;
}

void CStockNewsSymbol::FinalRelease()
{
    if (m_pNews)
        m_pNews->Release();
    m_pNews = NULL;
    ReleaseOwner();
}

STDMETHODIMP CStockNewsSymbol::GetNewsHeadline(BSTR bstrAppID, short* pCount, VARIANT* pVal)
{
    if (!m_pNews)
        return E_FAIL;
    if (!pVal)
        return E_POINTER;
    CString app = KNApp::FromBstr(bstrAppID);
    BYTE* records = NULL;
    INT16 count = 0;
    if (!m_pNews->GetHeadlines(app, &records, &count))
        return E_FAIL;
    // Guards the size computation below against a negative count and keeps a missing block from
    // being read; the result is then an empty array with count 0.
    if (count < 0 || !records)
        count = 0;
    HRESULT hr = KNApp::MakeByteArrayVariant(pVal, records, (size_t)count * sizeof(StockNewsHeadline));
    // pCount is optional, and it is written only when the variant was made, so it always matches
    // the array.
    if (SUCCEEDED(hr) && pCount)
        *pCount = count;
    return hr;
}

STDMETHODIMP CStockNewsSymbol::GetNewsDetail(BSTR bstrAppID, BSTR sProvider, BSTR sDate, long nSeqNo,
                                             VARIANT* pVal)
{
    if (!m_pNews)
        return E_FAIL;
    if (!pVal)
        return E_POINTER;
    CString app = KNApp::FromBstr(bstrAppID);
    CString provider = KNApp::FromBstr(sProvider);
    CString date = KNApp::FromBstr(sDate);
    BYTE* text = NULL;
    int length = 0;
    // text may be allocated by the provider, so the result must go through TextResult, which frees
    // it for success and failure alike.
    BOOL ok = m_pNews->GetDetail(app, provider, date, nSeqNo, &text, &length);
    return TextResult(ok, text, length, pVal);
}

STDMETHODIMP CStockNewsSymbol::ClearNewsHeadline(BSTR bstrAppID)
{
    if (!m_pNews)
        return E_FAIL;
    CString app = KNApp::FromBstr(bstrAppID);
    return m_pNews->ClearHeadlines(app) ? S_OK : E_FAIL;
}
