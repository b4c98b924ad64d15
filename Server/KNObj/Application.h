/*
 * Declares the COM object that a client talks to for quotes, symbol data, news and notifications.
 * Load has to come first for notifications: it starts the module, creates the hub and registers it
 * with both providers, and sinks added later go to that hub. Reads go from a COM method to the
 * provider pointers of the module and come back as a count with a byte-array VARIANT, as a filled
 * caller buffer or as a new symbol object. Subscriptions are kept as keyed quote sets.
 * FinalRelease undoes all this, unregistering the hub before deleting it.
 */
#pragma once
// CApplication: the market-data object (IApplication). One instance per client connection; it
// turns COM calls into calls on the module's two providers, keeps the client's quote sets and
// owns the client's notify hub.
#include <afx.h>
#include <afxcoll.h>

#include <map>

#include "ComDispatch.h"
#include "ComObject.h"
#include "KNAppHelpers.h"
#include "KNObj.h"

// Forward declarations suffice because this header uses these classes only through pointers; code
// that calls into them includes their own headers.
class CNotifyHub;
class CQuoteSet;
class IRTProxy;
class IDBProxy;
class IDBSymbol;
class IRTItem;

class CApplication : public CComObjectRoot, public CComDispatchImpl<IApplication>
{
public:
    CApplication();
    virtual ~CApplication();

    // Answers for the two interfaces this object offers, the dual IApplication and its base
    // IDispatch.
    HRESULT InternalQueryInterface(REFIID riid, void** ppv)
    {
        return ComQueryInterfaces<IApplication, IDispatch>(this, riid, ppv);
    }
    // Returns the result of setting up the free-threaded marshaler, so methods must expect calls
    // from several threads.
    HRESULT FinalConstruct();
    // Takes the hub back from the providers, deletes it and then frees the quote sets. It relies
    // on the locks, which live until the destructor.
    void FinalRelease();

    // IApplication
    STDMETHOD(GetSymbol)(BSTR sID, ISymbol** pSymbol) override;
    // These methods override those of IApplication, whose own order fixes the vtable slots, so
    // their order in this class has no effect on clients.
    STDMETHOD(GetSymbol2)(BSTR sID, short nExchID, ISymbol** pSymbol) override;
    STDMETHOD(get_ExchID)(BSTR sCode, long* pVal) override;
    // Needs a successful Load beforehand; until a hub exists the cookie comes back as 0 with S_OK.
    STDMETHOD(AddNotify)(IKNNotify* pNotify, long* pCookie) override;
    STDMETHOD(RemoveNotify)(long dwCookie) override;
    STDMETHOD(GetExchInfo)(short* pCount, VARIANT* pVal) override;
    STDMETHOD(GetInfoData)(short nType, VARIANT* pVal) override;
    STDMETHOD(AddInfoData)(short nType) override;
    STDMETHOD(RemoveInfoData)(short nType) override;
    // The key returned through pKey names the quote set in later UpdateQuote and RemoveQuote
    // calls.
    STDMETHOD(AddQuote)(BSTR sIDs, long bPull, long* pKey) override;
    STDMETHOD(UpdateQuote)(long lKey, BSTR sIDs, long bPull) override;
    STDMETHOD(RemoveQuote)(long lKey, long bPull) override;
    STDMETHOD(FindSymbols)(BSTR sFindTxt, short* pCount, long bSeeUnvisible, VARIANT* pVal) override;
    STDMETHOD(GetSymbolTypeInfo)(short* pCount, VARIANT* pVal) override;
    STDMETHOD(GetFieldInfo)(short* pCount, VARIANT* pVal) override;
    // cElems is the size of pBuf in bytes and must be at least that of one SymbolInfo.
    STDMETHOD(GetSymbolInfo)(BSTR sID, long cElems, BYTE* pBuf) override;
    STDMETHOD(AddNotifyInProc)(IKNNotify* pNotify, long* pCookie) override;
    STDMETHOD(RemoveNotifyInProc)(long dwCookie) override;
    STDMETHOD(GetSubGroup)(short nGroupType, BSTR szGroupID, short* pnCount, VARIANT* pVal) override;
    STDMETHOD(GetGroupSymbol)(short nGroupType, BSTR szGroupID, short* pnCount, VARIANT* pVal) override;
    STDMETHOD(GetSymbolInfos)(BSTR sIDs, short* pCount, VARIANT* pVal) override;
    STDMETHOD(GetSpreadRule)(short* pCount, VARIANT* pVal) override;
    STDMETHOD(GetTAData)(short* pCount, VARIANT* pVal) override;
    // pBuf is both input and output: it holds nCount request headers, each followed by room for
    // its answer.
    STDMETHOD(GetQuote)(BSTR bstrAppID, long cElems, BYTE* pBuf, long nCount) override;
    STDMETHOD(AddNews)(BSTR sNewsIDs) override;
    STDMETHOD(RemoveNews)(BSTR sNewsIDs) override;
    STDMETHOD(GetNewsProviderInfos)(short* pCount, VARIANT* pVal) override;
    STDMETHOD(GetNewsSymbolInfos)(BSTR sProvider, short* pCount, VARIANT* pVal) override;
    STDMETHOD(GetNewsSymbol)(BSTR sProvider, BSTR sDate, INewsSymbol** ppSymbol) override;
    STDMETHOD(GetStockNewsSymbol)(BSTR sID, BSTR sDate, long nDays, IStockNewsSymbol** ppSymbol) override;
    // May be called again; the hub already registered is then kept.
    STDMETHOD(Load)() override;
    STDMETHOD(GetSymbolInfos2)(short nExchID, short nSymbolType, long bSeeUnVisibleItems, short* pCount,
                               VARIANT* pVal) override;
    // Returns one record for each listed ID, zeros for unknown ones, whereas GetTradeBaseAttrs
    // leaves such IDs out.
    STDMETHOD(GetBaseAttrs)(BSTR bsIDs, short* pCount, VARIANT* pVal) override;
    STDMETHOD(AddExchange)(short nExchID) override;
    STDMETHOD(RemoveExchange)(short nExchID) override;
    STDMETHOD(GetGroupTypeCount)(short* pCount) override;
    STDMETHOD(GetNewsCategoryInfos)(short* pCount, VARIANT* pVal) override;
    STDMETHOD(ClearBuffer)(BSTR bsIDs, long lFlags, BSTR bsTAParam) override;
    STDMETHOD(GetFrameSTATInfo)(VARIANT* pVal) override;
    STDMETHOD(GetExtendAttr)(BSTR sID, short* pCount, VARIANT* pVal) override;
    STDMETHOD(UpdateData)(BSTR bsIDs, long lFlags, BSTR bsTAParam) override;
    STDMETHOD(GetRelation)(BSTR sID, short nType, short* pCount, VARIANT* pVal) override;
    STDMETHOD(GetRelationID)(BSTR sID, short nType, short* pCount, VARIANT* pVal) override;
    STDMETHOD(UpdateNews)(BSTR sProvider) override;
    STDMETHOD(GetTypeExtendAttr)(BSTR sIDs, short nType, short* pCount, VARIANT* pVal) override;
    STDMETHOD(GetBaseAttrs2)(short nExchID, short nSymbolType, long bSeeUnVisibleItems, short* pCount,
                             VARIANT* pVal) override;
    STDMETHOD(get_ServerTime)(long* pVal) override;
    // pVal receives a 4-byte id for the started worker, which BackProcAbort takes to stop it.
    STDMETHOD(BackProcAllItems)(BSTR bsIDs, VARIANT* pVal) override;
    STDMETHOD(BackProcAbort)(VARIANT Val) override;
    STDMETHOD(get_ServerDate)(long* pVal) override;
    STDMETHOD(get_IsServerOK)(long* pVal) override;
    STDMETHOD(BeginHistRequest)(short nExch, short nSymbolType, short nTAID, short nFreqType,
                                BSTR bstrTAParam) override;
    STDMETHOD(EndHistRequest)(short nExch, short nSymbolType, short nTAID, short nFreqType,
                              BSTR bstrTAParam) override;
    STDMETHOD(SetBackHistSpeed)(long lSpeed) override;
    STDMETHOD(FindTradeSymbols)(short nExchID, short nSymbolType, BSTR sFindTxt, short* pCount,
                                long bSeeUnvisible, VARIANT* pVal) override;
    STDMETHOD(GetTradeInfo)(short nType, VARIANT* pVal) override;
    STDMETHOD(GetExtendData)(short nType, VARIANT* pVal) override;
    STDMETHOD(GetTradeAttr)(short nExchID, short* pCount, VARIANT* pVal) override;
    STDMETHOD(GetTradeSymbolInfos)(short nExchID, short nSymbolType, BSTR sIDs, short* pCount,
                                   VARIANT* pVal) override;
    STDMETHOD(GetTradeID)(BSTR sID, BSTR* sTradeID) override;
    STDMETHOD(GetZMID)(short nExchID, BSTR sID, BSTR* sZMID) override;
    STDMETHOD(FindExIDSymbol)(short nExchID, BSTR sFindTxt, short* pCount, VARIANT* pVal) override;
    STDMETHOD(GetTradeSymbolInfos2)(short nExchID, short nSymbolType, short* pCount, VARIANT* pVal) override;
    STDMETHOD(GetTradeSymbolInfo)(BSTR sID, long cElems, BYTE* pBuf) override;
    STDMETHOD(GetTradeBaseAttrs)(BSTR sID, short* pCount, VARIANT* pVal) override;
    STDMETHOD(GetTradeAttr2)(BSTR sID, long cElems, BYTE* pBuf) override;
    STDMETHOD(GetHtmlData)(BSTR bstrAppID, BSTR bsID, BSTR bsType, BSTR bsParam, VARIANT* pVal) override;
    STDMETHOD(AddHtmlData)(BSTR bsID, BSTR bsType, BSTR bsParam) override;
    STDMETHOD(RemoveHtmlData)(BSTR bsID, BSTR bsType, BSTR bsParam) override;
    STDMETHOD(ClearHtmlData)(BSTR bsID, BSTR bsType, BSTR bsParam) override;

    // Used by the symbol objects and the quote sets.
    CNotifyHub* GetHub() const { return m_pHub; }
    // Both provider pointers belong to the module and may be NULL, so test them at each use.
    static IRTProxy* RT();
    static IDBProxy* DB();
    // The real-time key of a history symbol: GetRTID when HasRTID, else GetID ("" for none).
    static CString SymbolRTKey(IDBSymbol* symbol);
    // Hands a pull list that a commit filled to the module's pull-time scheduler.
    static void HandPullList(const CStringArray& pullList);

    // Number of quote sets held (tests).
    int GetQuoteSetCount();

private:
    // Keys are 16 bits wide although clients carry them in a long, which leaves 65536 different
    // values at most.
    WORD NextQuoteKey();
    // Called from FinalRelease after the hub is gone, so it must work with m_pHub NULL.
    void FreeQuoteSets();

    // Owned by this object: created in Load, deleted in FinalRelease and NULL outside that span,
    // so users of GetHub have to test it.
    CNotifyHub* m_pHub;
    // True once both providers hold the hub. FinalRelease unregisters only in that case, and a
    // repeated Load stops here.
    bool m_bLoaded;
    WORD m_nQuoteKey;
    // Both locks are set up in the constructor and deleted in the destructor.
    CRITICAL_SECTION m_keyLock;
    CRITICAL_SECTION m_subLock;
    // Quote sets by key. The map holds plain pointers and doesn't delete them when an entry is
    // erased or the map is destroyed.
    std::map<WORD, CQuoteSet*> m_quoteSets;
};
