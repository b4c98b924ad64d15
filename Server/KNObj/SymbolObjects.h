/*
 * Wraps provider items in COM objects that clients call through dispatch interfaces. A static
 * Create makes each object, takes the references and returns it; FinalRelease gives them back, the
 * owner last. In between the stored pointers do not change, and the methods mainly check
 * arguments, convert strings and pass the call to an item. CSymbol also subscribes through the
 * real-time proxy and records its interest in the owner's notify hub, so its Add and Remove calls
 * belong in pairs.
 */
#pragma once
// Per-item objects handed out by IApplication: CSymbol (one symbol), CNewsSymbol (one news
// provider and date) and CStockNewsSymbol (the news of one stock). Each holds a reference on
// the provider objects behind it and on the CApplication that made it.
#include <afx.h>

#include "ComDispatch.h"
#include "ComObject.h"
#include "KNObj.h"

class CApplication;
class IDBSymbol;
class IDBNewsSymbol;
class IDBStockNewsSymbol;
class IRTItem;
class IRTNewsItem;

// Size of the header of a quote request (QuoteAttr): field count, quote length, 16 field IDs,
// 16 field lengths, 2 unused bytes.
#define KN_QUOTE_ATTR_SIZE 72
// Where the real-time item's layout goes in a 756-byte BaseAttr.
#define KN_BASEATTR_RT_OFFSET 100

// Keeps the owner alive while an object made by it lives.
class CSymbolObjectBase : public CComObjectRoot
{
public:
    // With the free-threaded marshaler, other apartments in the process get a direct pointer to
    // the object. Its methods can therefore run on several threads at once, without a proxy to
    // serialize them.
    HRESULT FinalConstruct() { return AggregateFreeThreadedMarshaler(); }

protected:
    CSymbolObjectBase() : m_pOwner(NULL) {}
    // Each Create calls this once, and the FinalRelease of the same class balances it with
    // ReleaseOwner.
    void SetOwner(CApplication* owner);
    void ReleaseOwner();

    // May be null, so code that needs the hub has to test it first.
    CApplication* m_pOwner;
};

// Joins a database item (attributes, history, TA data) with a real-time item (quotes, ticks, fixed
// pages) for one symbol. Either can be absent, and the methods of the other side keep working.
class CSymbol : public CSymbolObjectBase, public CComDispatchImpl<ISymbol>
{
public:
    CSymbol();

    // A new object with one reference in *pp, holding a reference on each item given.
    static HRESULT Create(CApplication* owner, IDBSymbol* dbItem, IRTItem* rtItem, ISymbol** pp);

    HRESULT InternalQueryInterface(REFIID riid, void** ppv)
    {
        return ComQueryInterfaces<ISymbol, IDispatch>(this, riid, ppv);
    }
    // Drops the items and then the owner. No other method may run after it, as the pointers are
    // cleared.
    void FinalRelease();

    // The item's layout into a BaseAttr record (nothing without an item).
    static void FillRealTimeAttr(IRTItem* item, BYTE* baseAttr);
    // The buffers named by the bits of flags (1 real-time, 2 database, 4 history, 8 TA data).
    static void ClearSymbolBuffers(IDBSymbol* dbItem, IRTItem* rtItem, long flags, const CString& param);

    // ISymbol
    STDMETHOD(GetDBData)(BSTR bstrAppID, short nType, VARIANT* pVal) override;
    STDMETHOD(AddDBData)(short nType) override;
    STDMETHOD(RemoveDBData)(short nType) override;
    STDMETHOD(GetBenchmark)(short* pCount, VARIANT* pVal) override;
    STDMETHOD(GetRelation)(short nType, short* pCount, VARIANT* pVal) override;
    STDMETHOD(AddTAData)(short dt, short ft, BSTR bstrParam) override;
    STDMETHOD(RemoveTAData)(short dt, short ft, BSTR bstrParam) override;
    // cElems is the size of pBuf in bytes, nCount the number of records wanted, and pnCount
    // receives the number the provider returned. The history getters use the three in the same
    // way.
    STDMETHOD(GetTADataBefore)(BSTR bstrAppID, short dt, short ft, long lDate, long cElems, BYTE* pBuf,
                               long nCount, long* pnCount, BSTR bstrParam) override;
    STDMETHOD(GetTADataAfter)(BSTR bstrAppID, short dt, short ft, long lDate, long cElems, BYTE* pBuf,
                              long nCount, long* pnCount, BSTR bstrParam) override;
    STDMETHOD(AddHistData)(short ft) override;
    STDMETHOD(RemoveHistData)(short ft) override;
    STDMETHOD(GetHistDataBefore)(BSTR bstrAppID, short ft, long lDate, long lTime, long cElems, BYTE* pBuf,
                                 long nCount, long lSeqNo, long* pnCount) override;
    STDMETHOD(GetHistDataAfter)(BSTR bstrAppID, short ft, long lDate, long lTime, long cElems, BYTE* pBuf,
                                long nCount, long lSeqNo, long* pnCount) override;
    STDMETHOD(GetBaseAttr)(long cElems, BYTE* pBuf) override;
    // pQuoteAttr is input in the 72-byte layout described above, while pBuf and pCurrentIdxAttr
    // are output, each with its own length in bytes.
    STDMETHOD(GetQuote)(BSTR bstrAppID, long cQuoteAttrLen, BYTE* pQuoteAttr, long cElems, BYTE* pBuf,
                        long cCurIdxAttrLen, BYTE* pCurrentIdxAttr) override;
    // Here the client chooses the record size, so the room needed is nCount * nTickSize bytes, and
    // never less than one record.
    STDMETHOD(GetTick)(BSTR bstrAppID, short nTickID, long nStartIdx, long nCount, short nTickSize, long cElems,
                       BYTE* pBuf, long* pCurrentIdx) override;
    STDMETHOD(GetCurrentIndex)(BSTR bstrAppID, long cCurIdxAttrLen, BYTE* pCurrentIdxAttr) override;
    STDMETHOD(AddQuote)() override;
    STDMETHOD(RemoveQuote)() override;
    STDMETHOD(AddTick)(short nTickID) override;
    STDMETHOD(RemoveTick)(short nTickID) override;
    STDMETHOD(GetExtendAttr)(short* pCount, VARIANT* pVal) override;
    STDMETHOD(GetHistAckDate)(short ft, long* plDate) override;
    STDMETHOD(GetHistDataCount)(BSTR bstrAppID, short ft, long* pnCount) override;
    STDMETHOD(ClearBuffer)(long lFlags, BSTR bsTAParam) override;
    STDMETHOD(AddFixPage)(short idxFixPage) override;
    STDMETHOD(RemoveFixPage)(short idxFixPage) override;
    STDMETHOD(GetFixPage)(BSTR bstrAppID, short idxFixPage, short nType, BSTR bsOffset, long cElems,
                          BYTE* pBuf) override;
    STDMETHOD(UpdateData)(long lFlags, BSTR bsTAParam) override;
    STDMETHOD(GetRelationID)(short nType, short* pCount, VARIANT* pVal) override;
    STDMETHOD(GetHistLotSize)(short ft, long* plValue) override;
    STDMETHOD(GetHDBeforeInfo)(BSTR bstrAppID, short ft, long lDate, long lTime, long nCount, long lSeqNo,
                               long cElems, BYTE* pBuf) override;
    STDMETHOD(GetHDAfterInfo)(BSTR bstrAppID, short ft, long lDate, long lTime, long nCount, long lSeqNo,
                              long cElems, BYTE* pBuf) override;
    STDMETHOD(GetTADataBefore2)(BSTR bstrAppID, short dt, short ft, long lDate, long cElems, BYTE* pBuf,
                                long nCount, long* pnCount, BSTR bstrParam, long bIncludeDate) override;
    STDMETHOD(GetTADataAfter2)(BSTR bstrAppID, short dt, short ft, long lDate, long cElems, BYTE* pBuf,
                               long nCount, long* pnCount, BSTR bstrParam, long bIncludeDate) override;
    STDMETHOD(GetHistDataBefore2)(BSTR bstrAppID, short ft, long lDate, long lTime, long cElems, BYTE* pBuf,
                                  long nCount, long lSeqNo, long* pnCount, long bIncludeDate) override;
    STDMETHOD(GetHistDataAfter2)(BSTR bstrAppID, short ft, long lDate, long lTime, long cElems, BYTE* pBuf,
                                 long nCount, long lSeqNo, long* pnCount, long bIncludeDate) override;

    // Tells whether real-time getters can work at all: GetQuote, GetTick, GetCurrentIndex and
    // GetFixPage return E_FAIL without the item, while the subscribe calls silently do nothing.
    BOOL HasRTItem() const { return m_pRTItem != NULL; }

private:
    // Must run exactly once, as it adds references without releasing earlier ones.
    void Init(CApplication* owner, IDBSymbol* dbItem, IRTItem* rtItem);
    // A new getter for TA data should go through here, because the buffer check before the
    // provider call lives in this one place.
    HRESULT TAData(bool after, BSTR bstrAppID, short dt, short ft, long lDate, long cElems, BYTE* pBuf,
                   long nCount, long* pnCount, BSTR bstrParam, long bIncludeDate);
    HRESULT HistData(bool after, BSTR bstrAppID, short ft, long lDate, long lTime, long cElems, BYTE* pBuf,
                     long nCount, long lSeqNo, long* pnCount, long bIncludeDate);
    // Fills a single record, so cElems is compared with one record and not with nCount.
    HRESULT HistInfo(BSTR bstrAppID, short ft, long lDate, long lTime, long nCount, long lSeqNo, long cElems,
                     BYTE* pBuf);
    // flag is kRealTime or kHistory. It selects the key as well as the kind of interest, so an Add
    // and its Remove must pass the same one.
    void AddInterest(int flag);
    void RemoveInterest(int flag);

    // Null or referenced from Init to FinalRelease.
    IDBSymbol* m_pDBItem;
    IRTItem* m_pRTItem;
    // The name under which the proxy and the hub know the symbol: the item's real-time ID, or its
    // database ID if that is empty.
    CString m_strRTKey;
    // Exchange and type are copied from the database item once, in Init, and sent with each
    // subscription; a later change in the item is not picked up.
    INT16 m_nExchID;
    INT16 m_nSymbolType;
};

// Serves news from either a history item or a real-time item behind one interface, so a client
// need not know which one answers. With neither, lists and counts come back empty and only the
// detail text fails.
class CNewsSymbol : public CSymbolObjectBase, public CComDispatchImpl<INewsSymbol>
{
public:
    CNewsSymbol();
    // Pass one source. history takes precedence, and realTime is used only when history is null.
    static HRESULT Create(CApplication* owner, IDBNewsSymbol* history, IRTNewsItem* realTime, INewsSymbol** pp);

    HRESULT InternalQueryInterface(REFIID riid, void** ppv)
    {
        return ComQueryInterfaces<INewsSymbol, IDispatch>(this, riid, ppv);
    }
    void FinalRelease();

    // lStart and lCount select the records; pBuf must offer lCount times the record size in bytes,
    // and the size differs from that of GetNewsHeadline.
    STDMETHOD(GetNewsItemInfo)(BSTR bstrAppID, long cElems, BYTE* pBuf, long lStart, long lCount,
                               long* pnCount) override;
    STDMETHOD(GetNewsHeadline)(BSTR bstrAppID, long cElems, BYTE* pBuf, long lStart, long lCount,
                               long* pnCount) override;
    STDMETHOD(GetNewsRelatedStkList)(BSTR bstrAppID, long idx, long* pnCount, VARIANT* pVal) override;
    STDMETHOD(GetNewsCategory)(BSTR bstrAppID, long idx, long* pnCount, VARIANT* pVal) override;
    STDMETHOD(GetNewsDetail)(BSTR bstrAppID, long idx, VARIANT* pVal) override;
    STDMETHOD(GetNewsCount)(BSTR bstrAppID, long* pnCount) override;

private:
    // infos selects item infos (true) or headlines (false), and with it the record size used for
    // the buffer check.
    HRESULT Headlines(bool infos, BSTR bstrAppID, long cElems, BYTE* pBuf, long lStart, long lCount,
                      long* pnCount);
    // related selects related stocks (true) or categories (false). Both come back as a byte array
    // of fixed-size records with their number in pnCount.
    HRESULT Block(bool related, BSTR bstrAppID, long idx, long* pnCount, VARIANT* pVal);

    // Tested before m_pRealTime in every getter; at most one of the two is set.
    IDBNewsSymbol* m_pHistory;
    IRTNewsItem* m_pRealTime;
};

// Unlike CNewsSymbol it has a single source, and without it each method returns E_FAIL instead of
// an empty answer.
class CStockNewsSymbol : public CSymbolObjectBase, public CComDispatchImpl<IStockNewsSymbol>
{
public:
    CStockNewsSymbol();
    static HRESULT Create(CApplication* owner, IDBStockNewsSymbol* news, IStockNewsSymbol** pp);

    HRESULT InternalQueryInterface(REFIID riid, void** ppv)
    {
        return ComQueryInterfaces<IStockNewsSymbol, IDispatch>(this, riid, ppv);
    }
    void FinalRelease();

    STDMETHOD(GetNewsHeadline)(BSTR bstrAppID, short* pCount, VARIANT* pVal) override;
    // The text is found by provider, date and sequence number together, not by a position in the
    // headline list as in CNewsSymbol.
    STDMETHOD(GetNewsDetail)(BSTR bstrAppID, BSTR sProvider, BSTR sDate, long nSeqNo, VARIANT* pVal) override;
    STDMETHOD(ClearNewsHeadline)(BSTR bstrAppID) override;

private:
    // May be null; otherwise it holds the reference taken in Create until FinalRelease.
    IDBStockNewsSymbol* m_pNews;
};
