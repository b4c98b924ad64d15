// CParticipantRow and CBrokerQuoteLists: participant rows of tick set 9 named from the info tables;
// the colours of a quoted price.
#include "ParticipantRow.h"

#include "Lookups.h"
#include "StockFields.h"
#include "ovStock.h"

namespace {
// The broker quote records of tick set 9.
const int kBrokerSet = 9;
const int kFieldBrokerID = 68;
const int kFieldBrokerSize = 69;
const int kFieldPrice = 48;
const int kFieldSide = 71;
// The symbol ID's column in the broker info rows.
const int kInfoIDColumn = 4;

enum
{
    kColorBack = 20,
    kColorNormal = 27,
    kColorUp = 28,
    kColorDown = 29,
    kColorUpLimitBack = 31,
    kColorDownLimitBack = 33,
    kColorUpLimitText = 347,
    kColorDownLimitText = 348,
};
} // namespace

CParticipantRow::CParticipantRow() : m_nSize(0), m_nPrice(OVSTOCK_NOVALUE), m_nKind(KIND_BROKER) {}
CParticipantRow::~CParticipantRow() {}

// Puts the row back to its empty state, the kind included, so a caller that needs another kind has
// to call SetKind afterwards, as Load does.
void CParticipantRow::Reset()
{
    m_strCode.Empty();
    m_strName.Empty();
    m_strShortName.Empty();
    m_strInfo1.Empty();
    m_strInfo2.Empty();
    m_nSize = 0;
    // The empty price is OVSTOCK_NOVALUE and not 0, so GetColumnTexts leaves the price text blank
    // instead of formatting a number.
    m_nPrice = OVSTOCK_NOVALUE;
    m_nKind = KIND_BROKER;
}

void CParticipantRow::Set(LPCSTR pszCode, INT32 nSize, INT32 nPrice)
{
    m_strCode = pszCode != NULL ? pszCode : "";
    m_nSize = nSize;
    m_nPrice = nPrice;
}

// Cuts the name after its fourth double-byte character; single-byte characters before it are kept
// but not counted. Two ASCII letters followed by five double-byte characters make 12 bytes: the
// fourth pair ends at i = 9, so Left(10) remains. A name with fewer than four pairs is left as it
// is, however long.
void CParticipantRow::ShortenName(CString& strName)
{
    int nDouble = 0;
    for (int i = 0; i < strName.GetLength(); ++i) {
        const BYTE c = (BYTE)strName[i];
        // A lead byte counts only when another byte follows it, so a lone one at the end of the
        // string is not taken as a pair.
        if (c >= 0x81 && c <= 0xFE && i + 1 < strName.GetLength()) {
            ++i;
            if (++nDouble == 4) {
                strName = strName.Left(i + 1);
                return;
            }
        }
    }
}

// Looks the row up by kind and code, so SetKind and Set must come first; an empty code changes
// nothing. Bond dealers take column 1 for both names and shorten the second one, while the other
// kinds fill the short name nowhere here and read the extra texts only with bExtra.
void CParticipantRow::LookupName(CStockKey* pStock, BOOL bExtra)
{
    if (pStock == NULL || m_strCode.IsEmpty())
        return;
    char szID[OVSTOCK_MAXID + 1] = "";
    pStock->GetID(szID);
    CStringArray* pRow = NULL;
    CStockKey::GetInfoStringArray(m_nKind, m_strCode, &pRow, szID, kInfoIDColumn);
    if (m_nKind == KIND_BOND_DEALER) {
        if (pRow != NULL && pRow->GetSize() > 1) {
            m_strName = pRow->GetAt(1);
            m_strShortName = m_strName;
            ShortenName(m_strShortName);
        } else if (pRow == NULL) {
            // With no info row the code stands in for both names. A row that exists but has a
            // single column leaves the names untouched.
            m_strName = m_strCode;
            m_strShortName = m_strCode;
        }
        return;
    }
    if (pRow != NULL && pRow->GetSize() > 3) {
        m_strName = pRow->GetAt(1);
        if (bExtra) {
            m_strInfo1 = pRow->GetAt(2);
            m_strInfo2 = pRow->GetAt(3);
        }
    }
}

// The number of columns depends on the kind and the arguments: a bond dealer gives name and size,
// plus price when pStock is set; other kinds give code and size, with the two info texts between
// them when bFull is set.
void CParticipantRow::GetColumnTexts(CStringArray& arrTexts, BOOL bFull, CStockKey* pStock) const
{
    arrTexts.RemoveAll();
    CString strSize;
    strSize.Format("%d", m_nSize);
    if (m_nKind == KIND_BOND_DEALER) {
        arrTexts.Add(bFull ? m_strName : m_strShortName);
        arrTexts.Add(strSize);
        if (pStock != NULL) {
            CString strPrice;
            // A missing price still adds an empty text, so the column count stays the same.
            if (m_nPrice != OVSTOCK_NOVALUE)
                pStock->GetPriceString(m_nPrice, strPrice, 0);
            arrTexts.Add(strPrice);
        }
        return;
    }
    arrTexts.Add(m_strCode);
    if (bFull) {
        arrTexts.Add(m_strInfo1);
        arrTexts.Add(m_strInfo2);
    }
    arrTexts.Add(strSize);
}

CBrokerQuoteLists::CBrokerQuoteLists() : m_nBid(0), m_nAsk(0), m_nDropped(0) {}

void CBrokerQuoteLists::Reset()
{
    m_nBid = 0;
    m_nAsk = 0;
    m_nDropped = 0;
}

// Splits the records of the set into bid and ask rows, then names them. The result is the record
// count, not the rows kept: with MAX_ROWS + 3 records that are all bids, m_nBid stops at MAX_ROWS,
// m_nDropped becomes 3 and MAX_ROWS + 3 is returned.
int CBrokerQuoteLists::Load(CStockKey* pStock, int nKind, BOOL bExtra)
{
    Reset();
    if (pStock == NULL)
        return 0;
    const int n = pStock->GetTickCurrentIndex(kBrokerSet);
    if (n < 1)
        return 0;
    // Neither side can receive more than n records, so clearing the first n rows of both is
    // enough. Rows beyond that may hold old data, but GetRow's count check hides them.
    for (int i = 0; i < MAX_ROWS && i < n; ++i) {
        m_bid[i].Reset();
        m_bid[i].SetKind(nKind);
        m_ask[i].Reset();
        m_ask[i].SetKind(nKind);
    }
    for (int i = 0; i < n; ++i) {
        CString strCode;
        if (pStock->GetTickFieldString(kBrokerSet, i, kFieldBrokerID, strCode, 0) <= 0)
            strCode.Empty();
        const INT32 nSize = pStock->GetTickField(kBrokerSet, i, kFieldBrokerSize);
        const INT32 nPrice = pStock->GetTickField(kBrokerSet, i, kFieldPrice);
        // The side is the character '0' for a bid, not the number 0; every other value, a missing
        // one included, lands on the ask side.
        const BOOL bBid = pStock->GetTickField(kBrokerSet, i, kFieldSide) == '0';
        int& nUsed = bBid ? m_nBid : m_nAsk;
        if (nUsed >= MAX_ROWS) {
            ++m_nDropped;
            continue;
        }
        (bBid ? m_bid : m_ask)[nUsed++].Set(strCode, nSize == OVSTOCK_NOVALUE ? 0 : nSize, nPrice);
    }
    // Names come last because LookupName needs the code and kind already stored in each row.
    LoadInfo(pStock, bExtra);
    return n;
}

void CBrokerQuoteLists::LoadInfo(CStockKey* pStock, BOOL bExtra)
{
    for (int i = 0; i < m_nBid; ++i)
        m_bid[i].LookupName(pStock, bExtra);
    for (int i = 0; i < m_nAsk; ++i)
        m_ask[i].LookupName(pStock, bExtra);
}

// Side 0 reads the bid rows, any other accepted side the ask rows. The pointer leads into the
// member arrays, so the next Load overwrites what it shows.
const CParticipantRow* CBrokerQuoteLists::GetRow(int nSide, int i) const
{
    if (i < 0 || i >= GetCount(nSide))
        return NULL;
    return nSide == 0 ? &m_bid[i] : &m_ask[i];
}

// Limits are tested before the reference price, since a limit price would also count as up or
// down. With reference 100 and upper limit 110, a price of 110 gets the limit text and background,
// 105 only the up text, and 100 the normal pair.
void GetPriceColors(const CColorSet* pColors, const IStockFields* pStock, INT32 nPrice, COLORREF& clrText,
                    COLORREF& clrBack)
{
    if (pColors == NULL) {
        clrText = clrBack = 0;
        return;
    }
    int nText = kColorNormal, nBack = kColorBack;
    // A price of 0 is treated like a missing one and keeps the normal colours.
    const BOOL bPrice = nPrice != OVSTOCK_NOVALUE && nPrice != 0;
    if (pStock != NULL && bPrice) {
        const INT32 nUp = pStock->GetField(10), nDown = pStock->GetField(11), nRef = pStock->GetField(6);
        if (nUp != OVSTOCK_NOVALUE && nPrice == nUp) {
            nText = kColorUpLimitText;
            nBack = kColorUpLimitBack;
        } else if (nDown != OVSTOCK_NOVALUE && nPrice == nDown) {
            nText = kColorDownLimitText;
            nBack = kColorDownLimitBack;
        } else if (nRef != OVSTOCK_NOVALUE && nRef >= 1) {
            nText = nPrice > nRef ? kColorUp : (nPrice < nRef ? kColorDown : kColorNormal);
        }
    }
    clrText = GetSchemeColor(pColors, nText);
    clrBack = GetSchemeColor(pColors, nBack);
}

void GetPriceColors(const CColorSet* pColors, CStockKey* pStock, INT32 nPrice, COLORREF& clrText, COLORREF& clrBack)
{
    const CStockKeyFields fields(pStock);
    // The address of the local adapter is never null, so a null key has to be turned into a null
    // pointer here for the other overload to skip its field reads.
    GetPriceColors(pColors, pStock != NULL ? static_cast<const IStockFields*>(&fields) : NULL, nPrice, clrText,
                   clrBack);
}

void CParticipantRow::GetPriceColors(const CColorSet* pColors, CStockKey* pStock, COLORREF& clrText,
                                     COLORREF& clrBack) const
{
    ::GetPriceColors(pColors, pStock, m_nPrice, clrText, clrBack);
}
