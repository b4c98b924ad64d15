#pragma once
// CParticipantRow: one row of a participant table (a broker or another member: identifier, names,
// quantity, price) named from the stock library's info tables; the two sides of at most 20 rows
// read from tick set 9, and the colours a quoted price is drawn in.
#include <afxwin.h>
#include <afxcoll.h>

class CColorSet;
class CStockKey;
class IStockFields;

class CParticipantRow
{
public:
    // Info kinds: the emerging board's brokers and the bond dealers.
    enum { KIND_BROKER = 1, KIND_BOND_DEALER = 5 };

    CParticipantRow();
    virtual ~CParticipantRow();

    // Texts, quantity and price emptied (the price without a value), kind 1.
    void Reset();
    void SetKind(int nKind) { m_nKind = nKind; }
    int GetKind() const { return m_nKind; }
    void Set(LPCSTR pszCode, INT32 nSize, INT32 nPrice);
    INT32 GetQuantity() const { return m_nSize; }
    INT32 GetPrice() const { return m_nPrice; }
    const CString& GetIdentifier() const { return m_strCode; }
    const CString& GetName() const { return m_strName; }
    const CString& GetShortName() const { return m_strShortName; }
    const CString& GetInfo1() const { return m_strInfo1; }
    const CString& GetInfo2() const { return m_strInfo2; }

    // Names the row from the info table of its kind (the row of its code for the stock's
    // symbol). Kind 5: the name and the short name (the code without a row); other kinds: the
    // name, and with bExtra the two information texts, from a row of more than three texts.
    void LookupName(CStockKey* pStock, BOOL bExtra);
    // The texts of the row's columns. Kind 5: the name (bFull) or the short name, the size and,
    // with a stock, the price (empty without one); other kinds: the code, with bFull the two
    // information texts, then the size.
    void GetColumnTexts(CStringArray& arrTexts, BOOL bFull, CStockKey* pStock) const;
    // The colours of the row's price against the stock's limits and reference (below); without a
    // stock the pair of the normal price on the background, without a scheme both 0.
    void GetPriceColors(const CColorSet* pColors, CStockKey* pStock, COLORREF& clrText, COLORREF& clrBack) const;
    // Cuts a Big5 name after its fourth double-byte character.
    static void ShortenName(CString& strName);

private:
    CString m_strCode;
    CString m_strName;
    CString m_strShortName;
    CString m_strInfo1;
    CString m_strInfo2;
    INT32 m_nSize;
    INT32 m_nPrice;
    int m_nKind;
};

// The bid and the ask rows of a symbol's broker quotes: at most 20 a side.
class CBrokerQuoteLists
{
public:
    enum { MAX_ROWS = 20 };

    CBrokerQuoteLists();
    // No rows in use.
    void Reset();
    // Reads tick set 9: side '0' quotes fill the bid rows, the others the ask rows, each given
    // the kind; quotes past 20 on a side are dropped. Then the rows in use are named
    // (LookupName). Returns the quotes read.
    int Load(CStockKey* pStock, int nKind, BOOL bExtra);
    // Names the rows in use again (the info table arrived).
    void LoadInfo(CStockKey* pStock, BOOL bExtra);
    int GetCount(int nSide) const { return nSide == 0 ? m_nBid : m_nAsk; }
    // Row i of a side (0 bid, 1 ask); null outside the rows in use.
    const CParticipantRow* GetRow(int nSide, int i) const;
    // Quotes of the last Load that did not fit.
    int GetDropped() const { return m_nDropped; }

private:
    CParticipantRow m_bid[MAX_ROWS];
    CParticipantRow m_ask[MAX_ROWS];
    int m_nBid;
    int m_nAsk;
    int m_nDropped;
};

// Scheme colours of a quoted price: 347 on 31 at the up limit (field 10), 348 on 33 at the
// down limit (field 11), else 28 above, 29 below and 27 at the reference price (field 6), and 27
// for a price of 0 or without a value or reference, on 20. Without a scheme both are 0.
void GetPriceColors(const CColorSet* pColors, const IStockFields* pStock, INT32 nPrice, COLORREF& clrText,
                    COLORREF& clrBack);
void GetPriceColors(const CColorSet* pColors, CStockKey* pStock, INT32 nPrice, COLORREF& clrText, COLORREF& clrBack);
