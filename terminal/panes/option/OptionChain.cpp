/*
 * Turns a list of ids with attribute text into option chains and works out which rows to show.
 * Build parses the ids into items and fills two tables, one keyed by year and month and one by
 * strike, and pairs calls with puts so that equal indexes match within an entry. A view borrows
 * raw pointers to one entry's items, so it must be refilled after Build or Clear destroys them.
 * Sorting a view and the scrolling arithmetic leave the tables untouched.
 */
#include "OptionChain.h"

#include <algorithm>
#include <string.h>

#include "QuoteSort.h"
#include "ovStock.h"

COptionItem::COptionItem() : nPosition(-1), nYear(0), bCall(0)
{
    // The zero fill also terminates the texts: ParseItem copies with a limit one below each
    // buffer's size, so the last byte stays zero.
    memset(szID, 0, sizeof(szID));
    memset(szMonth, 0, sizeof(szMonth));
    memset(szStrike, 0, sizeof(szStrike));
    for (int c = 0; c < OPTION_MAX_COLUMNS; ++c)
    {
        values[c] = -1;
        changed[c] = 0;
        countdown[c] = -1;
    }
}

CString COptionItem::GetMonthKey() const
{
    CString str;
    str.Format("%d/%s", nYear, szMonth);
    return str;
}

void COptionItem::ClearMarks()
{
    for (int c = 0; c < OPTION_MAX_COLUMNS; ++c)
    {
        changed[c] = 0;
        countdown[c] = -1;
    }
}

void COptionView::Fill(const COptionEntry& entry)
{
    calls.clear();
    puts.clear();
    for (const auto& p : entry.calls)
    {
        // Marks live in the item rather than the view, so filling one view also resets them for
        // another view on the same entry.
        p->ClearMarks();
        calls.push_back(p.get());
    }
    for (const auto& p : entry.puts)
    {
        p->ClearMarks();
        puts.push_back(p.get());
    }
}

// ---- parsing and comparing

static int CountDecimals(const char* p)
{
    // Counts whatever follows the point, digits or not: "12.50" gives 2 and "12" gives 0.
    // ReadStrike is what refuses stray characters.
    const char* pDot = strchr(p, '.');
    return pDot != NULL ? (int)strlen(pDot + 1) : 0;
}

// Reads a decimal as an integer scaled by 10^nDecimals, so strikes compare exactly without
// floating point. "12.5" with two decimals gives whole 12 and fraction 5, padded to 50, hence
// 1250. At most nine whole digits and nine decimals keep the result below 10^18, which fits a long
// long. On failure llValue is 0.
BOOL COptionChain::ReadStrike(const char* pszText, int nDecimals, long long& llValue)
{
    llValue = 0;
    if (pszText == NULL || *pszText == '\0' || nDecimals < 0 || nDecimals > 9)
        return FALSE;
    const char* p = pszText;
    const BOOL bNegative = *p == '-';
    if (bNegative)
        ++p;
    long long llWhole = 0;
    int nDigits = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
    {
        if (++nDigits > 9)
            return FALSE; // too long to read in range: refused rather than wrapped
        llWhole = llWhole * 10 + (*p - '0');
    }
    long long llFraction = 0;
    int nFraction = 0;
    if (*p == '.')
        for (++p; *p >= '0' && *p <= '9'; ++p)
        {
            // Digits beyond nDecimals are skipped, not rounded, but must still be digits for the
            // text to be accepted.
            if (nFraction < nDecimals)
            {
                llFraction = llFraction * 10 + (*p - '0');
                ++nFraction;
            }
        }
    // Trailing characters, a lone sign or a lone point are refused, while "5." passes.
    if (*p != '\0' || (nDigits == 0 && nFraction == 0))
        return FALSE;
    for (; nFraction < nDecimals; ++nFraction)
        llFraction *= 10;
    long long llScale = 1;
    for (int i = 0; i < nDecimals; ++i)
        llScale *= 10;
    llValue = llWhole * llScale + llFraction;
    if (bNegative)
        llValue = -llValue;
    return TRUE;
}

// Both texts are read at the larger of their decimal counts, so "12.5" and "12.50" both become
// 1250 and compare equal. Unreadable texts go after readable ones and are ordered among themselves
// as text, which gives the sorts a consistent order.
int COptionChain::CompareStrikeText(const char* a, const char* b)
{
    const int d = std::max(CountDecimals(a), CountDecimals(b));
    long long va = 0, vb = 0;
    const BOOL bA = ReadStrike(a, std::min(d, 9), va), bB = ReadStrike(b, std::min(d, 9), vb);
    if (!bA || !bB)
    {
        if (bA != bB)
            return bA ? -1 : 1;
        const int n = strcmp(a, b);
        return n < 0 ? -1 : (n > 0 ? 1 : 0);
    }
    return va < vb ? -1 : (va > vb ? 1 : 0);
}

std::unique_ptr<COptionItem> COptionChain::ParseItem(const CString& strID, const CString& strText)
{
    CString strYear, strMonth, strStrike, strSide;
    if (!CStockKey::ParseExtAttr(strText, "V1", strYear) || !CStockKey::ParseExtAttr(strText, "V2", strMonth) ||
        !CStockKey::ParseExtAttr(strText, "V3", strStrike) || !CStockKey::ParseExtAttr(strText, "V4", strSide))
        return nullptr;
    strYear.Trim();
    strMonth.Trim();
    strStrike.Trim();
    strSide.Trim();
    long long llStrike = 0;
    // Overlong texts are refused, not shortened. The strike is read merely to prove it is a
    // number; its text is what gets stored. Eight characters also keep its decimals within
    // ReadStrike's limit.
    if (strYear.IsEmpty() || strMonth.IsEmpty() || strStrike.IsEmpty() || strSide.IsEmpty() ||
        strMonth.GetLength() > 2 || strStrike.GetLength() > 8 || strID.GetLength() > 15 ||
        !ReadStrike(strStrike, CountDecimals(strStrike), llStrike))
        return nullptr;
    std::unique_ptr<COptionItem> pItem(new COptionItem);
    strncpy(pItem->szID, strID, sizeof(pItem->szID) - 1);
    pItem->nYear = atoi(strYear);
    strncpy(pItem->szMonth, strMonth, sizeof(pItem->szMonth) - 1);
    strncpy(pItem->szStrike, strStrike, sizeof(pItem->szStrike) - 1);
    // Any non-empty side other than "C", in either case, makes the item a put.
    pItem->bCall = strSide.CompareNoCase("C") == 0;
    return pItem;
}

// ---- tables

void COptionChain::Clear()
{
    m_months.clear();
    m_strikes.clear();
}

const COptionEntry* COptionChain::GetMonth(int i) const
{
    return i >= 0 && i < (int)m_months.size() ? m_months[i].get() : NULL;
}

const COptionEntry* COptionChain::GetStrike(int i) const
{
    return i >= 0 && i < (int)m_strikes.size() ? m_strikes[i].get() : NULL;
}

int COptionChain::FindEntry(int nType, const CString& strKey) const
{
    // Keys must match as exact text. A strike entry carries the spelling of the item that created
    // it, so "12.5" does not find an entry stored as "12.50".
    for (int i = 0; i < GetEntryCount(nType); ++i)
        if (GetEntry(nType, i)->strKey == strKey)
            return i;
    return -1;
}

static int CompareMonth(const COptionItem& a, const COptionItem& b)
{
    if (a.nYear != b.nYear)
        return a.nYear < b.nYear ? -1 : 1;
    const int n = strcmp(a.szMonth, b.szMonth);
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

void COptionChain::GroupByMonth(std::vector<std::unique_ptr<COptionItem>>& items, BOOL bCall)
{
    // Sorting before distributing means each push_back leaves an entry's side in strike order,
    // which PairSides depends on.
    std::stable_sort(items.begin(), items.end(), [](const std::unique_ptr<COptionItem>& a,
                                                   const std::unique_ptr<COptionItem>& b) {
        const int n = CompareMonth(*a, *b);
        return n != 0 ? n < 0 : CompareStrikeText(a->szStrike, b->szStrike) < 0;
    });
    for (auto& pItem : items)
    {
        const CString strKey = pItem->GetMonthKey();
        auto it = std::lower_bound(m_months.begin(), m_months.end(), strKey,
                                   [](const std::unique_ptr<COptionEntry>& e, const CString& k) {
                                       return strcmp(e->strKey, k) < 0;
                                   });
        if (it == m_months.end() || (*it)->strKey != strKey)
        {
            std::unique_ptr<COptionEntry> pEntry(new COptionEntry);
            pEntry->strKey = strKey;
            // Inserting may reallocate the vector, so the returned iterator replaces the old one.
            it = m_months.insert(it, std::move(pEntry));
        }
        (bCall ? (*it)->calls : (*it)->puts).push_back(std::move(pItem));
    }
    // The items have been moved into the table, leaving null pointers here.
    items.clear();
}

void COptionChain::GroupByStrike(std::vector<std::unique_ptr<COptionItem>>& items, BOOL bCall)
{
    std::stable_sort(items.begin(), items.end(), [](const std::unique_ptr<COptionItem>& a,
                                                   const std::unique_ptr<COptionItem>& b) {
        const int n = CompareStrikeText(a->szStrike, b->szStrike);
        return n != 0 ? n < 0 : CompareMonth(*a, *b) < 0;
    });
    for (auto& pItem : items)
    {
        // The search compares by value, so differently spelled equal strikes share one entry.
        auto it = std::lower_bound(m_strikes.begin(), m_strikes.end(), pItem->szStrike,
                                   [](const std::unique_ptr<COptionEntry>& e, const char* k) {
                                       return CompareStrikeText(e->strKey, k) < 0;
                                   });
        if (it == m_strikes.end() || CompareStrikeText((*it)->strKey, pItem->szStrike) != 0)
        {
            std::unique_ptr<COptionEntry> pEntry(new COptionEntry);
            pEntry->strKey = pItem->szStrike;
            it = m_strikes.insert(it, std::move(pEntry));
        }
        (bCall ? (*it)->calls : (*it)->puts).push_back(std::move(pItem));
    }
    items.clear();
}

// Merges two sorted sides, keeping items that have a partner. Rows before i are paired; the
// smaller unmatched item is erased and i stays put. Calls 10, 11, 12 against puts 10, 12 lose the
// 11 and end with two rows. An entry with one side empty stays in the table with no rows.
void COptionChain::PairSides(std::vector<std::unique_ptr<COptionEntry>>& table, BOOL bByMonth)
{
    for (auto& pEntry : table)
    {
        auto& calls = pEntry->calls;
        auto& puts = pEntry->puts;
        size_t i = 0;
        while (i < calls.size() && i < puts.size())
        {
            const int n = bByMonth ? CompareStrikeText(calls[i]->szStrike, puts[i]->szStrike)
                                   : CompareMonth(*calls[i], *puts[i]);
            if (n == 0)
                ++i;
            else if (n < 0)
                calls.erase(calls.begin() + i);
            else
                puts.erase(puts.begin() + i);
        }
        // One side has run out, so whatever the other holds from i onwards has no partner.
        calls.resize(std::min(calls.size(), i));
        puts.resize(std::min(puts.size(), i));
    }
}

int COptionChain::Build(const CStringArray& ids, const AttrReader& readAttr)
{
    Clear();
    std::vector<std::unique_ptr<COptionItem>> calls, puts;
    for (INT_PTR i = 0; i < ids.GetSize(); ++i)
    {
        CString strText;
        if (!readAttr(ids[i], strText))
            continue;
        strText.Trim();
        if (strText.IsEmpty())
            continue;
        std::unique_ptr<COptionItem> pItem = ParseItem(ids[i], strText.Left(128));
        if (!pItem)
            continue;
        // The index refers to the incoming id list, so skipped ids leave gaps in the positions.
        pItem->nPosition = (int)i;
        (pItem->bCall ? calls : puts).push_back(std::move(pItem));
    }
    // Counted before grouping empties both vectors, so the result includes items that pairing
    // later drops.
    const int nKept = (int)(calls.size() + puts.size());
    // The strike table holds its own copies.
    std::vector<std::unique_ptr<COptionItem>> callCopies, putCopies;
    // Copying has to precede GroupByMonth, which moves the originals away. Separate copies also
    // let pairing drop an item from one table and keep it in the other.
    for (const auto& p : calls)
        callCopies.emplace_back(new COptionItem(*p));
    for (const auto& p : puts)
        putCopies.emplace_back(new COptionItem(*p));
    GroupByMonth(calls, TRUE);
    GroupByMonth(puts, FALSE);
    // Both sides must be grouped first, or the calls would find no partners and be erased.
    PairSides(m_months, TRUE);
    GroupByStrike(callCopies, TRUE);
    GroupByStrike(putCopies, FALSE);
    PairSides(m_strikes, FALSE);
    return nKept;
}

// ---- rows

int COptionChain::NextRotationRow(int nFirst, int nCount, int nVisible)
{
    if (nCount <= nVisible || nVisible <= 0)
        return nFirst;
    if (nFirst + nVisible >= nCount)
        return 0;
    // The last page is pulled back to stay full: with 10 rows and 4 visible, the first row goes 0,
    // 4, 6 and then 0 again.
    return std::min(nFirst + nVisible, nCount - nVisible);
}

int COptionChain::ScrollRow(int nCode, int nFirst, int nCount, int nVisible, int nThumb)
{
    switch (nCode)
    {
    case SB_LINEUP:
        return std::max(nFirst - 1, 0);
    case SB_LINEDOWN:
        return nFirst + nVisible < nCount ? nFirst + 1 : nFirst;
    case SB_PAGEUP:
        return std::max(nFirst - nVisible, 0);
    case SB_PAGEDOWN:
        // The outer max covers lists shorter than the window, where nCount - nVisible is negative.
        return std::max(std::min(nFirst + nVisible, nCount - nVisible), 0);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return nThumb;
    default:
        return nFirst;
    }
}

void COptionChain::SortView(COptionView& view, const std::vector<double>& keys, BOOL bDescending)
{
    const int n = view.GetRowCount();
    // Keys belong to rows in the view's current order; on a size mismatch the view is left as it
    // was.
    if ((int)keys.size() != n || (int)view.puts.size() != n)
        return;
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i)
        order[i] = i;
    // Sorting row indexes instead of items lets one order move calls and puts together, so pairs
    // stay intact. An order of 1, 2, 0 puts old row 1 first on both sides. Rows that compare equal
    // keep their sequence.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return CompareQuoteSortItems(QuoteSortNumber, bDescending, QuoteSortItem{"", keys[a]},
                                     QuoteSortItem{"", keys[b]}) < 0;
    });
    std::vector<COptionItem*> calls(n), puts(n);
    for (int i = 0; i < n; ++i)
    {
        calls[i] = view.calls[order[i]];
        puts[i] = view.puts[order[i]];
    }
    view.calls.swap(calls);
    view.puts.swap(puts);
}
