#pragma once
// The outside stock-data library: the stock data object of one symbol (`CStockKey`), its
// attribute interface (`CStockAttr`) and the library-wide tables (exchanges, symbol types,
// spreads, TA data kinds, info data) the quote-data manager sets up and frees. A stock data
// object holds what the market-data client library delivers for its symbol, by the feed's field
// numbers, and renews it through its data-notify call.
#include <afxwin.h>

#include "KNRecords.h"
#include "OVHistData.h"

#include <memory>
#include <vector>

// Most history records one request hands out.
#define OVSTOCK_MAXHIST 100000
// A field without a value.
#define OVSTOCK_NOVALUE ((INT32)0x80000000)
// Symbol IDs are at most 15 characters.
#define OVSTOCK_MAXID 15

#pragma pack(push, 4)
// A history bar as the market-data service delivers it (32 bytes): date, time HHMMSS, open,
// high, low, close, volume and sequence number.
struct OVServiceBar
{
    INT32 nDate;
    INT32 nTime;
    INT32 nOpen;
    INT32 nHigh;
    INT32 nLow;
    INT32 nClose;
    INT32 nVolume;
    INT32 nSeqNo;
};
#pragma pack(pop)
static_assert(sizeof(OVServiceBar) == 32, "the service's history bars are 32 bytes");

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
    // The IDs related to a symbol by a relation type, in the service's order.
    virtual BOOL GetRelationIDs(LPCSTR /*pszID*/, int /*nType*/, CStringArray& /*ids*/) { return FALSE; }
    // The info data text of an info type; FALSE when the service has none.
    virtual BOOL GetInfoData(int /*nType*/, CString& /*strText*/) { return FALSE; }
    // Asks the service to keep the info data of a type.
    virtual BOOL AddInfoData(int /*nType*/) { return TRUE; }
    // Database blocks of a symbol (KNSymbolAddDBData, KNGetSymbolDBData): asks for block nType,
    // and the block's bytes; FALSE when the service has none.
    virtual BOOL AddDBData(void* /*hSymbol*/, int /*nType*/) { return FALSE; }
    virtual BOOL GetDBData(void* /*hSymbol*/, int /*nType*/, LPCSTR /*pszAppName*/, CString& /*strData*/)
    {
        return FALSE;
    }
    // Technical-analysis data of a symbol (KNSymbolAddTAData, KNGetSymbolTADataBefore2): at most
    // nCount records of nRecSize bytes ending at nDate (-1 the newest; nFlag 1 includes it), oldest
    // first, into out; the number of records, 0 when the service has none.
    virtual int GetTAData(void* /*hSymbol*/, int /*nType*/, int /*nFreq*/, LPCSTR /*pszParam*/, long /*nDate*/,
                          int /*nCount*/, int /*nFlag*/, int /*nRecSize*/, LPCSTR /*pszAppName*/,
                          std::vector<BYTE>& /*out*/)
    {
        return 0;
    }
    // Ends the service's upkeep of a technical-analysis data type.
    virtual void RemoveTAData(void* /*hSymbol*/, int /*nType*/, int /*nFreq*/, LPCSTR /*pszParam*/) {}
    // The service's technical-analysis kinds: id and line count (1-4) each; FALSE without a list.
    virtual BOOL GetTAKinds(std::vector<std::pair<int, int>>& /*kinds*/) { return FALSE; }
    // History bars of a frequency (KNGetSymbolHistDataBefore2 / After2): at most nCount bars
    // before (bBefore) or after the key (date, time; date 0 with bBefore: up to the newest), the
    // key bar itself only with bInclude; oldest first. The number of bars.
    virtual int GetHistData(void* /*hSymbol*/, int /*nFreq*/, long /*nDate*/, long /*nTime*/, long /*nSeqNo*/,
                            int /*nCount*/, BOOL /*bBefore*/, BOOL /*bInclude*/, LPCSTR /*pszAppName*/,
                            std::vector<OVServiceBar>& /*out*/)
    {
        return 0;
    }
    // The date up to which the service's history of a frequency is complete (0: none); the number
    // of bars it holds; ending its upkeep of a frequency.
    virtual long GetHistAckDate(void* /*hSymbol*/, int /*nFreq*/) { return 0; }
    virtual long GetHistDataCount(void* /*hSymbol*/, int /*nFreq*/, LPCSTR /*pszAppName*/) { return 0; }
    virtual void RemoveHistData(void* /*hSymbol*/, int /*nFreq*/) {}
    // Fixed pages (KNSymbolAddFixPage, KNSymbolRemoveFixPage, KNGetSymbolFixPage): the symbol's
    // extended-attribute records (OVExtendAttr, 130 bytes each); the layout of page nPage; rows
    // nFirst to nFirst + nCount - 1 of it into out. GetFixPageRows answers the bytes it gave (at
    // most the rows asked for), -1 when the service has no such page.
    virtual BOOL GetExtendAttrs(LPCSTR /*pszID*/, std::vector<BYTE>& /*records*/) { return FALSE; }
    virtual BOOL AddFixPage(void* /*hSymbol*/, int /*nPage*/) { return FALSE; }
    virtual void RemoveFixPage(void* /*hSymbol*/, int /*nPage*/) {}
    virtual BOOL GetFixPageLayout(void* /*hSymbol*/, int /*nPage*/, int* /*pnKind*/, int* /*pnRows*/,
                                  int* /*pnRowLength*/)
    {
        return FALSE;
    }
    virtual int GetFixPageRows(void* /*hSymbol*/, int /*nPage*/, int /*nFirst*/, int /*nCount*/,
                               std::vector<BYTE>& /*out*/)
    {
        return -1;
    }
    // Ends the service's upkeep of the info data of a type.
    virtual void RemoveInfoData(int /*nType*/) {}
    // A quote subscription of comma-separated symbol IDs (KNAddQuote, KNUpdateQuote,
    // KNRemoveQuote): the key of a new one (0 when none was made), its IDs replaced, its end.
    // The service sends the symbols' quote events while it lasts.
    virtual unsigned long AddQuote(LPCSTR /*pszIDs*/, int /*nPull*/) { return 0; }
    virtual BOOL UpdateQuote(unsigned long /*nKey*/, LPCSTR /*pszIDs*/, int /*nPull*/) { return FALSE; }
    virtual void RemoveQuote(unsigned long /*nKey*/, int /*nPull*/) {}
};

#pragma pack(push, 1)
// A record of a symbol's extended attributes: its id and its text (zero-padded).
struct OVExtendAttr
{
    INT16 nID;
    char szText[128];
};
#pragma pack(pop)
static_assert(sizeof(OVExtendAttr) == 130, "extended-attribute records are 130 bytes");

// The layout of a fixed page: its kind (non-zero: a character page), its size in bytes, its row
// count and the length of a row (a text and a 16-bit colour flag).
struct FixPageAttr
{
    int nKind;
    int nSize;
    int nRows;
    int nRowLength;
};

// Reads the row list of a fixed-page change as the service writes it (the changed rows' numbers
// separated by commas) into pairs (first row, row count), one per run of rows that follow one
// another. A text with anything but digits, spaces and commas gives no pairs. The offset form
// of a character page, "off;len,off;len", gives one (offset, length) pair per entry; an entry
// with a negative offset or length is dropped, a malformed one gives no pairs.
class CParamParser
{
public:
    BOOL fnParseParam(LPCSTR pszText);
    int fnGetLength() const { return (int)m_pairs.size(); }
    BOOL fnGetParamPair(int nIndex, int& nFirst, int& nCount) const;

private:
    std::vector<std::pair<int, int>> m_pairs;
};

#pragma pack(push, 4)
// A record of technical-analysis data type 13, the opening auction: the date (yyyymmdd), the
// volume bid and the volume offered.
struct OVOpenBARecord
{
    INT32 nDate;
    INT32 nReserved;
    double dBid;
    double dAsk;
};
#pragma pack(pop)
static_assert(sizeof(OVOpenBARecord) == 24, "opening bid/ask records are 24 bytes apart");

// Relation types the objects ask for: the underlying (spot) symbols and the related symbols.
enum { OVSTOCK_RELATION_SPOT = 3, OVSTOCK_RELATION_OTHER = 1 };

// One row of an info table: its columns as texts.
typedef std::vector<CString> COVInfoRow;

// One entry of the market table: the market id at offset 0, its name (zero-terminated) at 5.
#pragma pack(push, 1)
struct OVExchEntry
{
    INT16 nExchID;
    char reserved[3];
    char szName[63];
};
#pragma pack(pop)
static_assert(sizeof(OVExchEntry) == 68, "market table entries are 68 bytes");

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
    // What the symbol's base attributes give: sub-type, decimal places of its prices, exchange.
    int GetSubType() const { return m_nSubType; }
    int GetDecimalPt() const { return m_nDecimalPt; }
    int GetExchID() const { return m_nExchID; }
    // The nIndex-th underlying (spot) symbol ID; FALSE when the symbol has none.
    BOOL GetSpotID(CString& strID, int nIndex) const;
    // The currency the symbol trades in; empty when the service gives none.
    virtual CString GetCurrency() const { return CString(); }
    // The sub-exchange of a listed market ("T" listed, "O" over the counter); empty when the
    // service gives none.
    virtual CString GetSubExchange() const { return CString(); }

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
    int m_nSubType = 0;
    int m_nDecimalPt = 0;
    int m_nExchID = 0;

private:
    mutable int m_nSymbolType = 0;
    mutable BOOL m_bTypeAsked = FALSE;

public:
    // Prices (StockAttrPrice.cpp), in the symbol's price unit (10 to the decimal places).
    // A price as text. Forms 0 and 1: with the symbol's decimal places ("1005.00", never
    // signed); form 2, the short form: trailing zero decimals left out
    // ("1005", "12.5"), and a price of five or more integer digits without decimals, rounded
    // half away from zero ("17235" for 17234.56). Returns the text's length; without a value the
    // text is "--" and the result 0.
    int GetPriceString(INT32 nPrice, CString& strText, int nOption) const;
    // The tick size at a price (a positive integer); pPrecision, when given, receives the
    // decimal places.
    INT32 FindSpread(INT32 nPrice, int* pPrecision) const;
    // The next valid price above and below a price on the symbol's tick ladder.
    INT32 FindUpperPrice(INT32 nPrice) const;
    INT32 FindLowerPrice(INT32 nPrice) const;
    // The price moved up onto the tick ladder (itself when it lies on it).
    INT32 CheckUpperPrice(INT32 nPrice) const;
    // The price moved down onto the tick ladder (itself when it lies on it); a price of 0 or
    // below stays as it is.
    INT32 CheckLowerPrice(INT32 nPrice) const;
    // The next valid price up and down as an order can take it: on the tick ladder, never below
    // the smallest step and within the day's limit prices when the symbol has them (quote
    // fields 10 and 11). FindUpperPrice1 of a price of 0 or below is the smallest valid price;
    // at the up limit (or, without limits, never) there is no higher price and the price itself
    // is answered; FindLowerPrice1 likewise answers the price itself at the down limit or at the
    // smallest step. A price outside the limits is brought to the nearer limit first.
    INT32 FindUpperPrice1(INT32 nPrice) const;
    INT32 FindLowerPrice1(INT32 nPrice) const;

public:
    // Trade texts (StockAttrTrade.cpp). A change with the symbol's decimal places, "+" above 0;
    // empty for the no-value marker. Returns the text's length.
    int GetPriceChangeString(INT32 nChange, CString& strText) const;
    // (price - reference) / reference in percent with nDecimals places, "+" above 0; empty
    // without a positive price and reference. Returns the text's length.
    int GetPriceChangeRatioString(INT32 nPrice, INT32 nReference, CString& strText, int nDecimals) const;

    // Trading session nSession (0 or 1) as the decimal digits HHMMhhmm (open, close), as the
    // base attributes give it; -1 for another index or a symbol without base attributes.
    INT32 GetTradeTime(int nSession) const;

protected:
    // Asks the service for the session when the object was set up without base attributes.
    virtual INT32 QueryTradeTime(int /*nSession*/) const { return -1; }
    // The day's limit prices (up, down; each positive); FALSE when the symbol has none.
    virtual BOOL QueryLimitPrices(INT32* /*pUp*/, INT32* /*pDown*/) const { return FALSE; }
    INT32 m_nTradeTime[2] = {-1, -1};
    BOOL m_bTradeTimeKnown = FALSE;

public:
    // Change arithmetic (StockAttrTrade.cpp). The price minus the reference in the symbol's price
    // unit; OVSTOCK_NOVALUE when either is missing.
    INT32 CalcPriceDiff(INT32 nPrice, INT32 nReference) const;
    // A change as hundredths of a percent of a positive reference, rounded half away from zero;
    // OVSTOCK_NOVALUE without a change or a positive reference.
    INT32 CalcPriceRatio(INT32 nDiff, INT32 nReference) const;
};

class CStockTicks;
class CStockDBBlocks;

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
    // Subscribes the tick list of that id without asking for it anew; FALSE without tick lists.
    BOOL AddTickID(int nKind);
    int GetTickCurrentIndex(int nKind);
    // A field's value: integers as they are, a one-character field as its byte, the time in
    // seconds after midnight; OVSTOCK_NOVALUE for a tick or field the list does not hold, and for
    // text fields.
    INT32 GetTickField(int nKind, int nIndex, int nField);
    // A field as text: times "hh:mm:ss" (nFormat 1: "hh:mm"), texts without trailing blanks.
    // Returns the length of the value's text; without a value the text is "--" and the result 0.
    int GetTickFieldString(int nKind, int nIndex, int nField, CString& strText, int nFormat);

    // Refreshing (StockKeyData.cpp). The pane's data-notify entry: the data-notify call above.
    BOOL OnKNSDataNotify(WPARAM wCode, LPARAM lPayload);
    // Whether an event changed the quote since it was last taken (UpdateQuote), and whether the
    // tick list nKind changed since it was last read; 0 for a list never asked for.
    BOOL IsQuoteUpdated() const;
    BOOL IsTickUpdated(int nKind) const;
    // Drops the quote snapshot and the records held of tick list nKind; the next read asks anew.
    void ClearBuffer(int nKind);
    // Asks for the quote and tick list nKind again; non-zero when either came.
    BOOL UpdateData(int nKind);

    // Fixed pages (StockKeyFixPage.cpp). The symbol's extended-attribute records; FALSE when the
    // service has none.
    BOOL ReadExtendAttr(std::vector<OVExtendAttr>& records);
    // Subscribes page nPage (nFlag: kept for the service) and ends its upkeep.
    BOOL AddFixPage(int nPage, int nFlag);
    void RemoveFixPage(int nPage);
    BOOL GetFixPageAttr(int nPage, FixPageAttr* pAttr);
    // Rows nFirst to nFirst + nCount - 1 of page nPage into out; the bytes read (a whole number
    // of rows, never more than asked for), 0 or less when none. The page counts as read.
    int ReadFixPageField(int nPage, int nFirst, int nCount, std::vector<BYTE>& out);
    // Bytes nOffset to nOffset + nLength - 1 of page nPage taken as one row-major text (a
    // character page); the bytes read, 0 or less when none. A range reaching past the page is
    // refused. The page counts as read.
    int ReadFixPageBytes(int nPage, int nOffset, int nLength, std::vector<BYTE>& out);
    // Whether event 24 reported page nPage of this symbol since it was last read.
    BOOL IsFixPageUpdated(int nPage) const;
    // The info data text of a type (KNGetInfoData); FALSE when the service has none.
    static BOOL GetInfoDataText(int nType, CString& strText);
    static void RemoveInfoData(int nType);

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
    // base-attribute record, which the object keeps; its item layout (header type and size,
    // tick lists) tells how the feed lays out the symbol's quote data.
    const BaseAttr& GetBaseAttr() const { return m_baseAttr; }
    // Whether the snapshot set since the last set-up holds a quote: the market-data service
    // answers an all-zero header record for a symbol whose data has not arrived yet.
    BOOL IsQuoteValid() const { return m_pQuote != NULL && m_bQuoteData; }
    // The quote request: the quote header record (its length) and, as extra fields, the newest
    // record of each of the symbol's tick lists. Returns the length of the quote data.
    int GetQuoteAttrAndLength(QuoteAttr* pAttr);
    // Takes a quote snapshot: pData (CoTaskMemAlloc, nLength bytes) becomes the object's. 0, and
    // the block freed, when the request header is malformed or does not describe nLength bytes.
    BOOL SetQuoteData(const QuoteAttr* pAttr, BYTE* pData, int nLength);
    // Asks the feed for the symbol's quote snapshot and takes it; 0 when none came.
    BOOL UpdateQuote();
    // The length of the symbol's quote header record; -1 while its layout is unknown.
    int GetHeaderSize();
    // A field of the quote snapshot by the feed's field number (header record first, then the
    // newest tick records, then values derived from them); OVSTOCK_NOVALUE without one.
    INT32 GetField(int nField);
    // A field as text: prices with the symbol's decimal places, times "hh:mm:ss", dates
    // "yyyy/mm/dd", characters and texts as they are. nOption 1 signs a change ("+" above 0),
    // nOption 2 adds "%" to a ratio. Returns the text's length; without a value the text is "--"
    // and the result 0.
    int GetFieldString(int nField, CString& strText, int nOption);
    // The symbol's traded value; OVSTOCK_NOVALUE without one.
    INT32 GetStockValue();
    // The first related symbol ID; FALSE when the symbol has none.
    BOOL GetRelationID(CString& strID) const;
    // Rows of the service's info table of a type (lines of comma-separated columns); the rows'
    // count, 0 when the service has none.
    static int GetInfoArray(int nType, std::vector<COVInfoRow>& rows);
    // Decodes an extended-attribute text of a version ("V1" to "V3"); "--" has no value. A keyed
    // text "V1=...|V2=...|..." gives the named key's value (FALSE when the key is missing).
    static BOOL ParseExtAttr(LPCSTR pszText, LPCSTR pszVersion, CString& strValue);

    // The currency: entry "V1" of the symbol's extended attribute 81 (StockKeyAttr.cpp).
    CString GetCurrency() const override;
    // The sub-exchange: entry "V1" of the symbol's extended attribute 109.
    CString GetSubExchange() const override;

protected:
    void FreeQuote();
    // Reads name, types, decimals and the item layout from the kept base attributes.
    void TakeBaseAttr();
    // The item layout in force: from the base attributes, else asked of the feed.
    const KNItemTicks* Layout();
    // The field's bytes in the snapshot and how to read them; null when the snapshot lacks it.
    const BYTE* FindQuoteField(int nField, int* pWidth, int* pKind);
    BaseAttr m_baseAttr;
    BOOL m_bBaseAttr;
    BYTE* m_pQuote;
    int m_nQuoteLen;
    QuoteAttr m_quoteAttr;
    int m_nQuoteHeaderType; // header type the snapshot's header record was read as (0: none)
    BOOL m_bQuoteData;      // the snapshot's header record (or, without one, its data) is not all zero

    int m_nKind;
    BOOL m_bFixPage;
    CString m_strApp;
    BOOL m_bListed;

public:
    // The quote's trading date (field 3) as YYYYMMDD; 0 without one.
    long GetQuoteDate();

    // Texts of the derivative values the charts label (StockKeyText.cpp). Each returns the
    // text's length; a value of -2147483648.0 (or the no-value marker) gives "--" and 0.
    // The inner (intrinsic) and time value and the theoretical price are in the symbol's price
    // unit and read like prices ("12.50"); the basis the same with "+" above 0.
    int GetInnerValueString(double dValue, CString& strText);
    int GetBaseDifString(double dValue, CString& strText);
    int GetTheoryPriceString(double dValue, CString& strText);
    // The option measures (Delta, Gamma, Theta, Vega, Rho, volatilities, exercise rates, P/C)
    // come from the feed in ten-thousandths: four decimals ("0.5123"); with bPercent as a
    // percentage with two decimals ("51.23").
    int GetOPTVolatilityString(double dValue, CString& strText, BOOL bPercent);
    // The step of the inner-value scale at a value: the symbol's tick size at that price (1 at
    // a value below one unit).
    INT32 FindInnerValueSpread(double dValue) const;

protected:
    int QuerySymbolType() const override;
    INT32 QueryTradeTime(int nSession) const override;
    // The quote's up and down limits (fields 10 and 11).
    BOOL QueryLimitPrices(INT32* pUp, INT32* pDown) const override;

private:
    CStockTicks* m_pTicks;

public:
    // Database blocks (StockKeyDB.cpp), by block type. UpdateDBData asks the service for the
    // block and reads it anew on the next question. A block is a date (yyyymmdd) and items, each
    // an array of texts; the arrays belong to the object and last until the block is read again.
    BOOL UpdateDBData(int nType);
    // The block's date; 0 without one.
    long GetDBDataDate(int nType);
    int GetDBItemCount(int nType);
    // Item nIndex of the block; null outside the block.
    CStringArray* GetDBItemStringArrayAt(int nType, int nIndex);
    // The block's items as text, one line an item; FALSE without the block.
    BOOL GetDBBlockData(int nType, CString& strText);
    // Drops the block's items; the next question reads it again.
    void ReleaseDBData(int nType);
    // Technical-analysis data (StockKeyTA.cpp): the newest records of a data type and frequency,
    // at most nCount (and at most 1000), ending at nDate (-1 the newest), oldest first, in a
    // buffer the caller frees with CoTaskMemFree, as TAData records of the type's layout. The
    // result is the number of records and *pnLayout the layout code (1-4); 0 and no buffer
    // without any or for a type the service does not list. nFlag 1 includes the end date.
    int GetNewTAData(int nType, int nFreq, LPCSTR pszParam, long nDate, int nCount, BYTE** ppBuffer, int* pnLayout,
                     int nFlag);
    // The layout code (1-4) of a technical-analysis data type; 0 when it is unknown.
    static int GetTALayout(int nType);
    // The record size of a technical-analysis data type; 0 when it is unknown.
    static int GetTARecordSize(int nType);
    // The rows of the info table of a type as arrays of texts (the library's own: they last
    // until FreeInfoData); null when the service has none.
    static CPtrArray* GetInfoArray(int nType);
    // The first row of an info table whose first text is pszKey and, when pszID is not empty and
    // nColumn is above 0, whose text nColumn (where the row has it) is pszID. FALSE, and
    // *ppArray null, when there is none.
    static BOOL GetInfoStringArray(int nType, LPCSTR pszKey, CStringArray** ppArray, LPCSTR pszID, int nColumn);
    // An extended attribute field read as a decimal integer; FALSE when the symbol has no such
    // field or its text is no number.
    BOOL GetExtAttrIntField(int nField, LPCSTR pszName, int& nValue) const;
    // The lot size volumes of the history blocks are divided by: the quote's lot size (field
    // 128), else the base attributes'; a lot size of 0 or none counts as 1. nFreq is the block's
    // frequency (every frequency has the symbol's one lot size).
    INT32 GetDBLotSize(int nFreq);

    // History (StockKeyHist.cpp). Frequencies are the charts' 1-13 (1 tick, 2-7 minutes, 8-10
    // day, week, month, 11-13 the same with restored prices) and are asked of the service as
    // they are. Arrays are allocated with CoTaskMemAlloc, oldest first, and freed by the caller;
    // a request for 0 or fewer records, or more than OVSTOCK_MAXHIST, returns 0 and no array.
    // The newest nCount bars (nDate -1) or nCount bars before (nBackward 1) or after the key
    // (nDate, nTime), the key bar itself with nInclude 1. The number of bars in *ppData.
    int GetNewHistData(int nFreq, long nDate, long nTime, int nCount, long nSeqNo, OVHistData** ppData, int nBackward,
                       int nInclude);
    // The same by key, as a new array (null without bars) and its count.
    OVHistData* GetNewKData(int nFreq, long nDate, long nTime, long nSeqNo, int nCount, int nBackward, int nInclude,
                            int* pnCount);
    // The day's ticks of tick list 1 as history ticks: the newest nCount (nDate -1), each with the
    // quote's date (field 3), its time as HHMMSS, price (48), volume (51; none -2147483648.0) and
    // its index in the day as sequence.
    // Before the day's first tick, the newest stored ticks (the service's history at frequency 1,
    // the close as price).
    int GetNewTickData(long nDate, long nTime, int nCount, long nSeqNo, OVHistTick** ppData, int nBackward,
                       int nInclude);
    long GetHistAckDate(int nFreq);
    long GetHistDataCount(int nFreq);
private:
    int GetStoredTicks(int nCount, OVHistTick** ppData);
public:
    // 1 when the service holds restored day bars (frequency 11) of the symbol.
    BOOL IsAdjustDataAvailable();
    void RemoveHistDataType(int nFreq);
    // The trading sessions of the day, at most nMax (3): start and end in seconds after midnight
    // and the session date (the quote's date, field 3); the number of sessions.
    int GetSegDataParam(int* pStart, int* pEnd, int* pDate, int nMax);
    // Indicator data of the service. A type is supported for day and longer frequencies (8-13)
    // when the service lists it; its layout code is its line count (1-4), and type 13, the
    // opening auction, layout 2. Records of layout n are TAData_n.
    BOOL IsTADataTypeSupported(int nType, int nFreq, int* pnLayout);
    BOOL AddTADataType(int nType, int nFreq, LPCSTR pszParam);
    void RemoveTADataType(int nType, int nFreq, LPCSTR pszParam);

    // Values kept for the symbol and for its symbol type in the library's symbol file
    // (StockKeyStore.cpp): named string arrays per symbol ID, named integers per symbol type.
    // Changes are held in memory until fnUpdateSymbolFile writes the file.
    // The number of strings stored under the name for this symbol; 0 when none.
    int fnStockDataGetSizeOfStringArray(LPCSTR pszName);
    // The strings stored under the name (emptied first); FALSE when none are stored.
    BOOL fnStockDataGetStringArray(LPCSTR pszName, CStringArray& arrValues);
    // Replaces the strings under the name; FALSE (nothing changed) for an empty name or a
    // string holding a tab or a line break.
    BOOL fnStockDataSetStringArray(LPCSTR pszName, const CStringArray& arrValues);
    // The integer stored under the name for this symbol's type; nDefault when none is stored.
    int fnSymbolTypeGetInt(LPCSTR pszName, int nDefault = 0);
    // Stores an integer under the name for this symbol's type; FALSE for an empty name or a
    // name holding a tab or a line break, or while the symbol type is unknown.
    BOOL fnSymbolTypeSetInt(LPCSTR pszName, int nValue);
    // Writes the symbol file (through a temporary file that then replaces it whole); FALSE when
    // no file is set or the write fails (the old file stays).
    BOOL fnUpdateSymbolFile();

    // Inner value (StockKeyInner.cpp): a warrant reads its underlying's quote through a second
    // object of the related symbol, set up here (kind 1; the context is the caller's). FALSE
    // without a related symbol.
    BOOL SetUpInnerValueStockKey(int nKind, void* pContext);
    // Takes the underlying's quote snapshot again; FALSE without the set-up or without a quote.
    BOOL UpdateOtherQuote();
    CStockKey* GetOtherStockKey() const { return m_pOther.get(); }

    // The market table (StockAttrTrade.cpp): the number of 68-byte entries and the library's
    // table (null when empty).
    static int GetExchInfo(const OVExchEntry** ppTable);

private:
    // Event 8: a database block of the symbol changed (ID at 0, 16-bit block type at 16).
    BOOL OnDBDataChange(LPARAM lPayload);
    // Event 24: a fixed page of the symbol changed (ID at 0, 16-bit page index at 16).
    BOOL OnFixPageChange(LPARAM lPayload);
    void* FixPageSymbol();
    void* m_hFixPageSymbol = nullptr;
    std::vector<int> m_fixPagesAdded;
    std::vector<int> m_fixPagesUpdated;
    CStockDBBlocks* m_pDBBlocks = nullptr;
    std::unique_ptr<CStockKey> m_pOther;

public:
    // The Hong Kong page's reads (StockKeyHKPage.cpp). The date (yyyymmdd) of item nIndex of
    // database block nType: the item's own date when its line carries one ("date<TAB>texts"),
    // else the block's date; -1 outside the block.
    long GetDBItemDateAt(int nType, int nIndex);
    // The number of fixed pages of the symbol: pages 0, 1, ... the service describes, at most
    // OVSTOCK_MAXFIXPAGES.
    enum { OVSTOCK_MAXFIXPAGES = 64 };
    int GetFixPageAttrCount();
};

// Replaces the market table (the entries are copied); nCount <= 0 empties it.
void ovStockSetExchEntries(const OVExchEntry* pEntries, int nCount);

// The symbol file of the values above (NULL or empty: values are kept in memory only). Setting a
// file drops what was held and reads the file; a missing file gives empty stores, a line that
// cannot be read is skipped. FALSE when the file exists but cannot be read.
BOOL ovStockSetSymbolFile(LPCSTR pszPath);
CString ovStockGetSymbolFile();

// Hands a market-data event to every stock data object that is set up (hWnd: the sender's
// window). Non-zero when any object changed.
BOOL ovStockKNSDataNotify(HWND hWnd, WPARAM wCode, LPARAM lPayload);
// Frees what the library keeps for its objects (the notify list).
void ovStockFini();
// Sets where stock data objects set up from now on take their data; NULL goes back to the
// market-data client library. Returns the feed used before.
CStockFeed* ovStockSetFeed(CStockFeed* pFeed);
CStockFeed* ovStockGetFeed();
