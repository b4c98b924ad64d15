// CStockKey's fixed pages: extended-attribute records, page layouts, row reads and the change
// events of event 24; the info data texts; the row lists of a change (CParamParser).
#include "StockLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {
const int kPayloadIDLength = 16;
const int kPayloadPage = 16;
// A page holds at most this many bytes.
const long kMaxPageBytes = 1L << 20;
} // namespace

namespace {

// A number of at most six digits with an optional minus sign; advances p. FALSE when malformed.
BOOL ReadNumber(const char*& p, long& n)
{
    while (*p == ' ')
        ++p;
    const BOOL bNegative = *p == '-';
    if (bNegative)
        ++p;
    if (!isdigit((unsigned char)*p))
        return FALSE;
    n = 0;
    while (isdigit((unsigned char)*p) && n < 1000000)
        n = n * 10 + (*p++ - '0');
    if (isdigit((unsigned char)*p))
        return FALSE;
    if (bNegative)
        n = -n;
    while (*p == ' ')
        ++p;
    return TRUE;
}

// The offset form "off;len,off;len": pairs with a negative offset or length are dropped.
BOOL ParseOffsetPairs(const char* p, std::vector<std::pair<int, int>>& pairs)
{
    while (*p != '\0') {
        long nOffset = 0, nLength = 0;
        if (!ReadNumber(p, nOffset) || *p++ != ';' || !ReadNumber(p, nLength)) {
            pairs.clear();
            return FALSE;
        }
        if (nOffset >= 0 && nLength >= 0)
            pairs.emplace_back((int)nOffset, (int)nLength);
        if (*p == ',')
            ++p;
        else if (*p != '\0') {
            pairs.clear();
            return FALSE;
        }
    }
    return !pairs.empty();
}

} // namespace

BOOL CParamParser::fnParseParam(LPCSTR pszText)
{
    m_pairs.clear();
    if (pszText == NULL)
        return FALSE;
    if (strchr(pszText, ';') != NULL)
        return ParseOffsetPairs(pszText, m_pairs);
    std::vector<int> numbers;
    const char* p = pszText;
    while (*p != '\0') {
        long n = 0;
        if (*p == '-' || !ReadNumber(p, n)) {
            numbers.clear();
            break;
        }
        numbers.push_back((int)n);
        if (*p == ',')
            ++p;
        else if (*p != '\0') {
            numbers.clear();
            break;
        }
    }
    if (numbers.empty())
        return FALSE;
    // Rows that follow one another make one pair; a row named again in its run adds nothing.
    for (int nRow : numbers) {
        if (!m_pairs.empty()) {
            std::pair<int, int>& last = m_pairs.back();
            if (nRow >= last.first && nRow < last.first + last.second)
                continue;
            if (nRow == last.first + last.second) {
                ++last.second;
                continue;
            }
        }
        m_pairs.emplace_back(nRow, 1);
    }
    return TRUE;
}

BOOL CParamParser::fnGetParamPair(int nIndex, int& nFirst, int& nCount) const
{
    if (nIndex < 0 || nIndex >= (int)m_pairs.size())
        return FALSE;
    nFirst = m_pairs[nIndex].first;
    nCount = m_pairs[nIndex].second;
    return TRUE;
}

void* CStockKey::FixPageSymbol()
{
    if (m_hFixPageSymbol == nullptr && !m_strID.IsEmpty())
        m_hFixPageSymbol = ovStockGetFeed()->OpenSymbol(m_strID);
    return m_hFixPageSymbol;
}

BOOL CStockKey::ReadExtendAttr(std::vector<OVExtendAttr>& records)
{
    records.clear();
    std::vector<BYTE> bytes;
    if (m_strID.IsEmpty() || !ovStockGetFeed()->GetExtendAttrs(m_strID, bytes))
        return FALSE;
    const size_t n = bytes.size() / sizeof(OVExtendAttr);
    records.resize(n);
    if (n > 0)
        memcpy(records.data(), bytes.data(), n * sizeof(OVExtendAttr));
    // Each text ends within its record.
    for (OVExtendAttr& r : records)
        r.szText[sizeof(r.szText) - 1] = '\0';
    return n > 0;
}

BOOL CStockKey::AddFixPage(int nPage, int /*nFlag*/)
{
    void* h = FixPageSymbol();
    if (h == nullptr || nPage < 0 || !ovStockGetFeed()->AddFixPage(h, nPage))
        return FALSE;
    if (std::find(m_fixPagesAdded.begin(), m_fixPagesAdded.end(), nPage) == m_fixPagesAdded.end())
        m_fixPagesAdded.push_back(nPage);
    return TRUE;
}

void CStockKey::RemoveFixPage(int nPage)
{
    auto it = std::find(m_fixPagesAdded.begin(), m_fixPagesAdded.end(), nPage);
    if (it == m_fixPagesAdded.end() || m_hFixPageSymbol == nullptr)
        return;
    m_fixPagesAdded.erase(it);
    m_fixPagesUpdated.erase(std::remove(m_fixPagesUpdated.begin(), m_fixPagesUpdated.end(), nPage),
                            m_fixPagesUpdated.end());
    ovStockGetFeed()->RemoveFixPage(m_hFixPageSymbol, nPage);
}

BOOL CStockKey::GetFixPageAttr(int nPage, FixPageAttr* pAttr)
{
    void* h = FixPageSymbol();
    if (pAttr == NULL || h == nullptr || nPage < 0)
        return FALSE;
    int nKind = 0, nRows = 0, nRowLength = 0;
    if (!ovStockGetFeed()->GetFixPageLayout(h, nPage, &nKind, &nRows, &nRowLength))
        return FALSE;
    // A row of a row page holds at least its colour flag; an offset page is a text of one-byte
    // rows. The page stays within its bound.
    if (nRows < 0 || nRowLength < (nKind == 0 ? 2 : 1) || (long long)nRows * nRowLength > kMaxPageBytes)
        return FALSE;
    pAttr->nKind = nKind;
    pAttr->nRows = nRows;
    pAttr->nRowLength = nRowLength;
    pAttr->nSize = nRows * nRowLength;
    return TRUE;
}

int CStockKey::ReadFixPageField(int nPage, int nFirst, int nCount, std::vector<BYTE>& out)
{
    out.clear();
    FixPageAttr attr;
    if (nFirst < 0 || nCount <= 0 || !GetFixPageAttr(nPage, &attr) || attr.nRowLength <= 0)
        return 0;
    m_fixPagesUpdated.erase(std::remove(m_fixPagesUpdated.begin(), m_fixPagesUpdated.end(), nPage),
                            m_fixPagesUpdated.end());
    std::vector<BYTE> bytes;
    const int n = ovStockGetFeed()->GetFixPageRows(m_hFixPageSymbol, nPage, nFirst, nCount, bytes);
    if (n <= 0)
        return n;
    // Only whole rows, never more than were asked for nor more than the feed gave.
    size_t nBytes = std::min<size_t>((size_t)n, bytes.size());
    nBytes = std::min<size_t>(nBytes, (size_t)nCount * attr.nRowLength);
    nBytes -= nBytes % attr.nRowLength;
    out.assign(bytes.begin(), bytes.begin() + nBytes);
    return (int)nBytes;
}

int CStockKey::ReadFixPageBytes(int nPage, int nOffset, int nLength, std::vector<BYTE>& out)
{
    out.clear();
    FixPageAttr attr;
    if (nOffset < 0 || nLength <= 0 || !GetFixPageAttr(nPage, &attr) || attr.nRowLength <= 0 ||
        (long long)nOffset + nLength > (long long)attr.nSize)
        return 0;
    // The rows that hold the range, then the range out of them.
    const int nFirstRow = nOffset / attr.nRowLength;
    const int nLastRow = (nOffset + nLength - 1) / attr.nRowLength;
    std::vector<BYTE> rows;
    const int n = ReadFixPageField(nPage, nFirstRow, nLastRow - nFirstRow + 1, rows);
    if (n <= 0)
        return n;
    const size_t nSkip = (size_t)(nOffset - nFirstRow * attr.nRowLength);
    if (rows.size() <= nSkip)
        return 0;
    const size_t nTake = std::min<size_t>((size_t)nLength, rows.size() - nSkip);
    out.assign(rows.begin() + nSkip, rows.begin() + nSkip + nTake);
    return (int)nTake;
}

BOOL CStockKey::IsFixPageUpdated(int nPage) const
{
    return std::find(m_fixPagesUpdated.begin(), m_fixPagesUpdated.end(), nPage) != m_fixPagesUpdated.end();
}

BOOL CStockKey::OnFixPageChange(LPARAM lPayload)
{
    if (lPayload == 0 || m_strID.IsEmpty())
        return FALSE;
    const BYTE* p = reinterpret_cast<const BYTE*>(lPayload);
    char szID[kPayloadIDLength + 1];
    memcpy(szID, p, kPayloadIDLength);
    szID[kPayloadIDLength] = '\0';
    if (m_strID.CompareNoCase(szID) != 0)
        return FALSE;
    INT16 nPage;
    memcpy(&nPage, p + kPayloadPage, sizeof(nPage));
    if (std::find(m_fixPagesAdded.begin(), m_fixPagesAdded.end(), (int)nPage) == m_fixPagesAdded.end())
        return FALSE;
    if (!IsFixPageUpdated(nPage))
        m_fixPagesUpdated.push_back(nPage);
    return TRUE;
}

BOOL CStockKey::GetInfoDataText(int nType, CString& strText)
{
    strText.Empty();
    return nType >= 0 && ovStockGetFeed()->GetInfoData(nType, strText) && !strText.IsEmpty();
}

void CStockKey::RemoveInfoData(int nType)
{
    // Off the library's list and out of its tables: adding the type again asks the service anew.
    std::vector<int>& types = StockLib().infoTypes;
    types.erase(std::remove(types.begin(), types.end(), nType), types.end());
    StockLib().infoRows.erase(nType);
    StockLib().infoTablesFresh.erase(nType);
    ovStockGetFeed()->RemoveInfoData(nType);
}
