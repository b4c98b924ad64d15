/*
 * Converts drawn tools to text and back, and keeps several keyed groups of them in one cell text.
 * A cell is a run of sections, each a "[key]" header followed by tools joined with '|'. A tool has
 * five fields joined with ':', and the last holds its points, joined with ';', each as
 * date#time#price. Nothing is escaped: symbol IDs and keys holding a separator as a character of
 * its own are refused instead. LoadSection and ReplaceSection find a section by its header and
 * read or swap what lies up to the next '['.
 */
#include "ToolStore.h"

#include "ListSplitter.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Characters a symbol ID or section key may not hold: they separate the text's parts.
const char kToolSeparators[] = ":|[]";
const char kKeySeparators[] = "[]";

bool IsTrailByte(BYTE b)
{
    // The first range includes '[', ']' and '|', so a separator's byte value may be the second
    // half of a character. That is why IsCleanText steps over whole characters.
    return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE);
}

// No control character, none of pszForbidden outside double-byte characters and no broken
// double-byte character (a lead byte at the end or before a byte that cannot trail).
bool IsCleanText(const char* p, int nLen, const char* pszForbidden)
{
    const char* pEnd = p + nLen;
    while (p < pEnd)
    {
        // Unsigned, because a plain char may be negative from 0x80 up and would then pass for a
        // control character.
        BYTE b = (BYTE)*p;
        if (CString::IsLeadByte((char)b))
        {
            if (p + 1 >= pEnd || !IsTrailByte((BYTE)p[1]))
                return false;
            p += 2;
            continue;
        }
        if (b < 0x20 || b == 0x7F || strchr(pszForbidden, (char)b) != NULL)
            return false;
        ++p;
    }
    return true;
}

// "-?[0-9]+" within [nMin, nMax].
bool ParseInt(const CString& strText, long long nMin, long long nMax, long long& nValue)
{
    const char* p = strText;
    bool bNegative = (*p == '-');
    if (bNegative)
        ++p;
    // Refuses an empty text as well as a lone minus sign.
    if (*p == '\0')
        return false;
    long long n = 0;
    for (; *p; ++p)
    {
        if (*p < '0' || *p > '9')
            return false;
        n = n * 10 + (*p - '0');
        // With the range -32768 to 32767, the digits 32768 pass here because they are valid after
        // a minus sign, and the last check refuses them without one. 32769 stops at once.
        if (n > nMax + 1 && n > -nMin) // beyond either bound: stop before overflow
            return false;
    }
    if (bNegative)
        n = -n;
    if (n < nMin || n > nMax)
        return false;
    nValue = n;
    return true;
}

bool ParseInt32(const CString& strText, INT32& nValue)
{
    long long n = 0;
    if (!ParseInt(strText, INT32_MIN, INT32_MAX, n))
        return false;
    nValue = (INT32)n;
    return true;
}

// "-?[0-9]+(.[0-9]*)?", finite.
bool ParsePrice(const CString& strText, double& dValue)
{
    // The format is checked by hand because strtod also takes leading blanks, exponents,
    // hexadecimal and "inf". "5." passes, while ".5" and "-.5" do not.
    const char* psz = strText;
    const char* p = psz;
    if (*p == '-')
        ++p;
    if (*p < '0' || *p > '9')
        return false;
    while (*p >= '0' && *p <= '9')
        ++p;
    if (*p == '.')
        ++p;
    while (*p >= '0' && *p <= '9')
        ++p;
    if (*p != '\0')
        return false;
    char* pStop = NULL;
    double d = strtod(psz, &pStop);
    // strtod must stop where the check did, which it would not if the locale used another decimal
    // sign. A very long run of digits turns into infinity and is refused.
    if (pStop != p || !std::isfinite(d))
        return false;
    dValue = d;
    return true;
}

// Finds the section header of the key; -1 when absent.
int FindHeader(const CString& strCellText, const CString& strHeader)
{
    if (strCellText.IsEmpty())
        return -1;
    // The brackets are part of the search text, so key "A" does not match the section "[AB]".
    return strCellText.Find((LPCTSTR)strHeader);
}

} // namespace

// ---------------------------------------------------------------------------
// CFieldJoiner

CFieldJoiner::CFieldJoiner(char chSeparator)
    : m_chGroupSeparator(chSeparator), m_chSeparator(chSeparator), m_bGrouped(FALSE), m_nFields(0)
{
}

CFieldJoiner::CFieldJoiner(char chGroupSeparator, char chSeparator)
    : m_chGroupSeparator(chGroupSeparator), m_chSeparator(chSeparator), m_bGrouped(TRUE), m_nFields(0)
{
}

// Puts the separator in front of every field but the first. In grouped mode fields 4, 7, 10 and so
// on get the group separator, so six fields come out as "a#b#c;d#e#f".
void CFieldJoiner::BeginField()
{
    ++m_nFields;
    if (m_nFields == 1)
        return;
    if (m_bGrouped && (m_nFields - 1) % 3 == 0)
        m_strText += m_chGroupSeparator;
    else
        m_strText += m_chSeparator;
}

void CFieldJoiner::AddInt(int nValue)
{
    BeginField();
    m_strText.AppendFormat("%d", nValue);
}

void CFieldJoiner::AddDouble(double dValue)
{
    BeginField();
    // Keeps six decimals; anything finer is lost in the text.
    m_strText.AppendFormat("%f", dValue);
}

void CFieldJoiner::AddText(const CString& strText)
{
    BeginField();
    m_strText += strText;
}

// ---------------------------------------------------------------------------

void SplitFields(const CString& strText, CStringArray& out, char chSeparator)
{
    SplitList(strText, strText.GetLength(), chSeparator, out);
}

BOOL CanFormatTool(const CToolObject& tool)
{
    size_t nLen = strnlen(tool.m_szSymbolID, CToolObject::kSymbolSize);
    // An ID that fills the buffer without a final zero is refused.
    if (nLen >= (size_t)CToolObject::kSymbolSize)
        return FALSE;
    if (!IsCleanText(tool.m_szSymbolID, (int)nLen, kToolSeparators))
        return FALSE;
    for (const ToolPoint& pt : tool.m_points)
    {
        // Infinity and NaN would be written as words that ParsePrice does not read.
        if (!std::isfinite(pt.m_dPrice))
            return FALSE;
    }
    return TRUE;
}

// An empty result means that the tool cannot be written. A good one looks like
// "3:ABC:0:1:10#20#1.500000;..." with the points at the end.
CString FormatTool(const CToolObject& tool)
{
    if (!CanFormatTool(tool))
        return CString();
    CFieldJoiner points(';', '#');
    for (const ToolPoint& pt : tool.m_points)
    {
        points.AddInt(pt.m_nDate);
        points.AddInt(pt.m_nTime);
        points.AddDouble(pt.m_dPrice);
    }
    CFieldJoiner fields(':');
    fields.AddInt(tool.m_nType);
    fields.AddText(tool.GetSymbolID());
    fields.AddInt(tool.m_nFreq);
    fields.AddInt(tool.m_nAllSymbols);
    fields.AddText(points.GetText());
    return fields.GetText();
}

BOOL ParseTool(const CString& strToolText, CToolObject& tool)
{
    // Empty fields are kept: an empty symbol ID is a field of its own.
    CStringArray fields;
    SplitList(strToolText, strToolText.GetLength(), ':', fields, SPLIT_KEEP_EMPTY | SPLIT_KEEP_LAST_EMPTY);
    // The field count is exact, so a stray ':' anywhere makes the tool unreadable.
    if (fields.GetSize() != 5)
        return FALSE;

    // Everything is read into a local object, and the caller's tool changes only after the last
    // check has passed.
    CToolObject parsed;
    long long nType = 0;
    if (!ParseInt(fields[0], INT16_MIN, INT16_MAX, nType))
        return FALSE;
    parsed.m_nType = (INT16)nType;
    const CString& strSymbol = fields[1];
    if (strSymbol.GetLength() >= CToolObject::kSymbolSize ||
        !IsCleanText(strSymbol, strSymbol.GetLength(), kToolSeparators) || !parsed.SetSymbolID(strSymbol))
        return FALSE;
    if (!ParseInt32(fields[2], parsed.m_nFreq) || !ParseInt32(fields[3], parsed.m_nAllSymbols))
        return FALSE;

    CStringArray points;
    SplitFields(fields[4], points, ';');
    // Too few points refuse the tool, while surplus ones are ignored and are gone once it is
    // formatted again.
    if (points.GetSize() < CToolObject::kPointCount)
        return FALSE;
    for (int i = 0; i < CToolObject::kPointCount; ++i)
    {
        CStringArray parts;
        SplitFields(points[i], parts, '#');
        ToolPoint& pt = parsed.m_points[i];
        if (parts.GetSize() != 3 || !ParseInt32(parts[0], pt.m_nDate) || !ParseInt32(parts[1], pt.m_nTime) ||
            !ParsePrice(parts[2], pt.m_dPrice))
            return FALSE;
    }
    tool = parsed;
    return TRUE;
}

CString FormatTools(const CToolList& list)
{
    CFieldJoiner tools('|');
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
    {
        CString strTool = FormatTool(list.GetNext(pos));
        // Tools that cannot be written are left out without notice, so the text may hold fewer
        // tools than the list.
        if (!strTool.IsEmpty())
            tools.AddText(strTool);
    }
    return tools.GetText();
}

// Without this check a key containing a bracket would break the search for headers and section
// ends.
BOOL IsValidSectionKey(const CString& strKey)
{
    return !strKey.IsEmpty() && IsCleanText(strKey, strKey.GetLength(), kKeySeparators);
}

namespace {

// Parses every item of a section body; FALSE on the first malformed one or too many.
BOOL ParseToolsText(const CString& strToolsText, CToolList& tools)
{
    CStringArray items;
    SplitFields(strToolsText, items, '|');
    if (items.GetSize() > kMaxToolsPerSection)
        return FALSE;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
    {
        CToolObject tool;
        // The items before the malformed one are already in the list at this point, so a caller
        // must not use the list after FALSE.
        if (!ParseTool(items[i], tool))
            return FALSE;
        tools.AddTail(tool);
    }
    return TRUE;
}

} // namespace

BOOL IsValidToolsText(const CString& strToolsText)
{
    // Points after the third are not read: the brackets are checked over the whole text.
    if (!IsCleanText(strToolsText, strToolsText.GetLength(), kKeySeparators))
        return FALSE;
    CToolList tools;
    return ParseToolsText(strToolsText, tools);
}

// Appends to the list without clearing it. A section that is absent counts as success and adds
// nothing; FALSE means a bad key, too many tools or at least one unreadable tool.
BOOL LoadSection(const CString& strKey, const CString& strCellText, CToolList& list)
{
    if (!IsValidSectionKey(strKey))
        return FALSE;
    CString strHeader = "[" + strKey + "]";
    int nHeader = FindHeader(strCellText, strHeader);
    if (nHeader < 0)
        return TRUE;
    int nBody = nHeader + strHeader.GetLength();
    // The next '[' ends the body, which works because ReplaceSection accepts no tools text with a
    // bracket in it.
    int nNext = strCellText.Find('[', nBody);
    CString strBody = nNext < 0 ? strCellText.Mid(nBody) : strCellText.Mid(nBody, nNext - nBody);

    CStringArray items;
    SplitFields(strBody, items, '|');
    // Too many items refuse the whole section before anything is added to the list.
    if (items.GetSize() > kMaxToolsPerSection)
        return FALSE;
    // A tool that does not read is left out; the others load.
    BOOL bAll = TRUE;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
    {
        CToolObject tool;
        if (ParseTool(items[i], tool))
            list.AddTail(tool);
        else
            bAll = FALSE;
    }
    return bAll;
}

// Swaps one section and keeps the others in place: putting t4 under B turns "[A]t1[B]t2[C]t3" into
// "[A]t1[B]t4[C]t3", and an empty text removes the section, giving "[A]t1[C]t3". strResult is set
// only when TRUE is returned.
BOOL ReplaceSection(const CString& strKey, const CString& strCellText, const CString& strToolsText,
                    CString& strResult)
{
    if (!IsValidSectionKey(strKey) || (!strToolsText.IsEmpty() && !IsValidToolsText(strToolsText)))
        return FALSE;
    CString strHeader = "[" + strKey + "]";
    CString strSection = strToolsText.IsEmpty() ? CString() : strHeader + strToolsText;
    if (strCellText.IsEmpty())
    {
        strResult = strSection;
        return TRUE;
    }
    int nHeader = FindHeader(strCellText, strHeader);
    if (nHeader < 0)
    {
        // A new section goes at the end; when the tools text is empty, strSection is empty too and
        // the cell stays as it was.
        strResult = strCellText + strSection;
        return TRUE;
    }
    int nNext = strCellText.Find('[', nHeader + strHeader.GetLength());
    CString strRest = nNext < 0 ? CString() : strCellText.Mid(nNext);
    strResult = strCellText.Left(nHeader) + strSection + strRest;
    return TRUE;
}

// A refused key or tools text gives the cell back unchanged, which the caller cannot tell from a
// replacement that made no difference.
CString ReplaceSection(const CString& strKey, const CString& strCellText, const CString& strToolsText)
{
    CString strResult;
    if (!ReplaceSection(strKey, strCellText, strToolsText, strResult))
        return strCellText;
    return strResult;
}
