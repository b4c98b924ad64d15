#pragma once
// The outside stock-data library: the stock data object of one symbol (`CStockKey`), its
// attribute interface (`CStockAttr`) and the library-wide tables (exchanges, symbol types,
// spreads, TA data kinds, info data) the quote-data manager sets up and frees. A stock data
// object holds what the market-data client library delivers for its symbol, by the feed's field
// numbers, and renews it through its data-notify call.
#include <afxwin.h>

#include "KNRecords.h"

// A field without a value.
#define OVSTOCK_NOVALUE ((INT32)0x80000000)
// Symbol IDs are at most 15 characters.
#define OVSTOCK_MAXID 15

// Where the stock data objects take their data from: the market-data client library's calls, as
// its exports name them. The library uses the client library itself unless one is set
// (ovStockSetFeed).
class CStockFeed
{
public:
    virtual ~CStockFeed() {}
    // A handle of the symbol (KNGetSymbol), null when the service does not know it.
    virtual void* OpenSymbol(LPCSTR pszID) = 0;
    virtual void CloseSymbol(void* hSymbol) = 0;
    virtual BOOL GetSymbolInfo(LPCSTR pszID, SymbolInfo* pInfo) = 0;
    virtual BOOL GetBaseAttr(void* hSymbol, BaseAttr* pAttr) = 0;
    virtual BOOL AddTick(void* hSymbol, int nTickID) = 0;
    virtual void RemoveTick(void* hSymbol, int nTickID) = 0;
    // Reads records of the tick list as KNGetSymbolTick does; returns the list's record count.
    virtual int GetTick(void* hSymbol, BYTE* pBuffer, TickAttr* pRequest) = 0;
    // An extended attribute field (field number and name) of the symbol; FALSE when it has none.
    virtual BOOL GetExtAttrField(LPCSTR /*pszID*/, int /*nField*/, LPCSTR /*pszName*/, CString& /*strValue*/)
    {
        return FALSE;
    }
    // Quote snapshots as KNGetQuote gives them: nCount records of a 15-byte ID, the request
    // header and the quote data it asks for, filled in place.
    virtual BOOL GetQuote(BYTE* /*pBlock*/, int /*nSize*/, int /*nCount*/, LPCSTR /*pszAppName*/) { return FALSE; }
};

class CStockAttr
{
public:
    CStockAttr();
    virtual ~CStockAttr();

    // The symbol ID into a buffer of at least 16 bytes; the ID is copied with its terminating
    // zero, the rest of the buffer is left as it was.
    void GetID(char* pszID) const;
    CString GetName() const { return m_strName; }
    BOOL IsMyID(LPCSTR pszID) const;
    // The symbol type the market-data service gives the symbol (0 while unknown). Asked when
    // first wanted, again after an event about the symbol while it is unknown.
    int GetSymbolType() const;

    // Library-wide set-up.
    static void DebugStart();
    static BOOL SetSpreadInfo();
    static void FreeSpreadInfo();
    static BOOL IsSpreadInfoSet();

protected:
    // Asks the service for the symbol type; 0 when it does not know it.
    virtual int QuerySymbolType() const { return 0; }
    // The next GetSymbolType asks again (bClear: the known type is dropped too).
    void ResetSymbolType(BOOL bClear);

    CString m_strID;
    CString m_strName;

private:
    mutable int m_nSymbolType = 0;
    mutable BOOL m_bTypeAsked = FALSE;
};

class CStockTicks;

class CStockKey : public CStockAttr
{
public:
    CStockKey();
    ~CStockKey() override;

    // Sets the object up for a symbol; kind 1 is an ordinary quote object. 0 for an empty or
    // over-long ID. The object joins the library's notify list.
    BOOL Setup(LPCSTR pszID, int nKind, void* pReserved, LPCSTR pszAppName);
    // A fixed-page object of the symbol.
    BOOL SetupFixPage(LPCSTR pszID, LPCSTR pszAppName);

    int GetKind() const { return m_nKind; }
    BOOL IsFixPage() const { return m_bFixPage; }
    const CString& GetAppName() const { return m_strApp; }
    // Extended attribute field of the symbol (field number and name, e.g. 10 and "V1"); FALSE
    // when the symbol has no such field.
    BOOL GetExtAttrField(int nField, LPCSTR pszName, CString& strValue) const;

    // The data-notify call: a market-data event (code, payload) for this object; non-zero when
    // it changed the object's data.
    virtual BOOL KNSDataNotify(WPARAM wCode, LPARAM lPayload);

    // Tick lists, by the feed's tick id ("kind"). UpdateTick subscribes the list and asks for it
    // anew. GetTickCurrentIndex gives the number of ticks held, -1 when the symbol has no such
    // list. Ticks are addressed 0 to count - 1; fields by the feed's field numbers.
    BOOL UpdateTick(int nKind, int nReserved1, int nReserved2);
    int GetTickCurrentIndex(int nKind);
    // A field's value: integers as they are, a one-character field as its byte, the time in
    // seconds after midnight; OVSTOCK_NOVALUE for a tick or field the list does not hold, and for
    // text fields.
    INT32 GetTickField(int nKind, int nIndex, int nField);
    // A field as text: times "hh:mm:ss" (nFormat 1: "hh:mm"), texts without trailing blanks.
    // Returns the length of the value's text; without a value the text is "--" and the result 0.
    int GetTickFieldString(int nKind, int nIndex, int nField, CString& strText, int nFormat);

    // Library-wide tables.
    static BOOL SetExchInfo();
    static void FreeExchInfo();
    static BOOL SetSymbolTypeInfo();
    static void FreeSymbolTypeInfo();
    static BOOL SetTADataInfo();
    static void FreeTADataInfo();
    static BOOL AddInfoData(int nType);
    static BOOL SetInfoData(int nType);
    static void FreeInfoData();
    // The info types added, in order (read by the library's own windows).
    static void GetInfoDataTypes(CDWordArray& arrTypes);
    static BOOL IsExchInfoSet();
    static int GetExchInfoVersion();

    // Quote data (StockKeyQuote.cpp). Setup's pReserved, when given, is the symbol's 756-byte
    // base-attribute record, which the object keeps.
    const BaseAttr& GetBaseAttr() const { return m_baseAttr; }
    // Whether a quote snapshot has been set since the last set-up.
    BOOL IsQuoteValid() const { return m_pQuote != NULL; }
    // The quote request header (no extra fields, the header record's length) and the length of
    // the quote data it asks for.
    int GetQuoteAttrAndLength(QuoteAttr* pAttr) const;
    // Takes a quote snapshot: pData (CoTaskMemAlloc, nLength bytes) becomes the object's. 0, and
    // the block freed, when the header does not describe nLength bytes.
    BOOL SetQuoteData(const QuoteAttr* pAttr, BYTE* pData, int nLength);
    // Asks the feed for the symbol's quote snapshot and takes it; 0 when none came.
    BOOL UpdateQuote();
    // A 32-bit field of the quote header record at a byte offset; 0 when it lies outside.
    BOOL GetQuoteInt(int nOffset, INT32* pValue) const;
    // Decodes an extended-attribute text of a version ("V1" to "V3"); "--" has no value.
    static BOOL ParseExtAttr(LPCSTR pszText, LPCSTR pszVersion, CString& strValue);
    // The length of the quote header record the objects ask for.
    enum { kQuoteLength = 128 };

protected:
    void FreeQuote();
    BaseAttr m_baseAttr;
    BYTE* m_pQuote;
    int m_nQuoteLen;

    int m_nKind;
    BOOL m_bFixPage;
    CString m_strApp;
    BOOL m_bListed;

protected:
    int QuerySymbolType() const override;

private:
    CStockTicks* m_pTicks;
};

// Hands a market-data event to every stock data object that is set up (hWnd: the sender's
// window). Non-zero when any object changed.
BOOL ovStockKNSDataNotify(HWND hWnd, WPARAM wCode, LPARAM lPayload);
// Sets an extended attribute field of a symbol as the symbol tables deliver it; an empty value
// Frees what the library keeps for its objects (the notify list).
void ovStockFini();
// Sets where stock data objects set up from now on take their data; NULL goes back to the
// market-data client library. Returns the feed used before.
CStockFeed* ovStockSetFeed(CStockFeed* pFeed);
CStockFeed* ovStockGetFeed();
