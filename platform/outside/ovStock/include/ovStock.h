#pragma once
// The outside stock-data library: the stock data object of one symbol (`CStockKey`), its
// attribute interface (`CStockAttr`) and the library-wide tables (exchanges, symbol types,
// spreads, TA data kinds, info data) the quote-data manager sets up and frees.
#include <afxwin.h>

#include "KNRecords.h"

// A field without a value.
#define OVSTOCK_NOVALUE ((INT32)0x80000000)
// Symbol IDs are at most 15 characters.
#define OVSTOCK_MAXID 15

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

    // Library-wide set-up.
    static void DebugStart();
    static BOOL SetSpreadInfo();
    static void FreeSpreadInfo();
    static BOOL IsSpreadInfoSet();

protected:
    CString m_strID;
    CString m_strName;
};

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

    // The data-notify call: a market-data event (code, payload) for this object; non-zero when
    // it changed the object's data.
    virtual BOOL KNSDataNotify(WPARAM wCode, LPARAM lPayload);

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
};

// Hands a market-data event to every stock data object that is set up (hWnd: the sender's
// window). Non-zero when any object changed.
BOOL ovStockKNSDataNotify(HWND hWnd, WPARAM wCode, LPARAM lPayload);
// Frees what the library keeps for its objects (the notify list).
void ovStockFini();
