/*
 * Applies feed updates to fixed pages and copies parts of them out. SplitUpdate checks that the
 * attribute type matches and a block exists, then cuts the update into records; the subclass
 * applies each one and notes it in the changed list. That list has the form Read accepts as a
 * selection, so a reader can fetch just what changed. The text and token forms of an update end in
 * the same ApplyRow or ApplyRange. Records that do not fit are skipped without failing the update.
 */
#include "objects/FixPageBox.h"

#include "base/FeedHelpers.h"
#include "bytes/FieldTokens.h"
#include "bytes/TextToken.h"
#include "ListSplitter.h"
#include "objects/FeedConfig.h"

#include <string.h>

IMPLEMENT_DYNCREATE(CFixPageBox, CBox)
IMPLEMENT_DYNCREATE(CFixPageBox_1, CFixPageBox)
IMPLEMENT_DYNCREATE(CFixPageBox_2, CFixPageBox)

// Copies n bytes of the page, or blanks them when copy is 0.
static void CopyOrBlank(BYTE* destination, const BYTE* source, int n, BOOL copy)
{
    // Blanks take the same length as the data would, so positions in the destination do not depend
    // on copy.
    if (copy)
        memcpy(destination, source, (size_t)n);
    else
        memset(destination, ' ', (size_t)n);
}

CFixPageBox::CFixPageBox() : m_pSymbol(nullptr), m_pConfig(nullptr)
{
}

int CFixPageBox::Init(CSymbolObject* symbol, CFixPageConfig* config)
{
    m_pSymbol = symbol;
    m_pConfig = config;
    return 1;
}

int CFixPageBox::GetAttrType() const
{
    return m_pConfig ? m_pConfig->m_nAttrType : -1;
}

int CFixPageBox::PageCount() const
{
    return m_pConfig ? m_pConfig->m_nCount : 0;
}

int CFixPageBox::PageSize() const
{
    return m_pConfig ? m_pConfig->m_nSize : 0;
}

int CFixPageBox::DataSize() const
{
    long long size = (long long)PageCount() * PageSize();
    if (size < 0)
        return 0;
    // An oversized page reports one byte more than the limit: the value fits an int and is still
    // recognisable as too large.
    return size > RT_MAX_BOX_BYTES ? RT_MAX_BOX_BYTES + 1 : (int)size;
}

int CFixPageBox::SaveLoadFile(CFile* file, BOOL load)
{
    try {
        return CBox::SaveLoadFile(file, load);
    } catch (CException* e) {
        // MFC exceptions are thrown as pointers and must be deleted by whoever catches them; the
        // caller sees only a 0.
        e->Delete();
        return 0;
    }
}

BOOL CFixPageBox::SplitUpdate(LPCTSTR text, CStringArray& records) const
{
    CString rest(text ? text : "");
    int type = CutInt(rest, RT_SEP_LINE);
    if (type != GetAttrType() || !m_pData)
        return FALSE;
    SplitList(rest, RT_SEP_LINE, records);
    return TRUE;
}

BOOL CFixPageBox::SplitUpdate(CTextToken* tokens, CTextTokenList*& records) const
{
    CTextTokenList* head = tokens ? tokens->Split(RT_SEP_LINE, 1) : nullptr;
    // Two tokens are required, the type and everything behind it. The block test sits here so that
    // ApplyRow and ApplyRange can use m_pData unchecked.
    if (!head || head->GetCount() != 2 || head->GetAt(0)->GetInt() != GetAttrType() || !m_pData)
        return FALSE;
    // This may give a null list although the result is TRUE, which is why the callers test records
    // in their loops.
    records = head->GetAt(1)->Split(RT_SEP_LINE, 0);
    return TRUE;
}

int CFixPageBox::ApplyTokens(CTextToken*, CString&)
{
    // The base page accepts no updates, and its 0 is the same answer as for a wrong type.
    return 0;
}

int CFixPageBox::ApplyText(LPCTSTR, CString&)
{
    return 0;
}

int CFixPageBox::Read(LPCTSTR, BYTE*, int, BOOL)
{
    return 0;
}

// ---------------------------------------------------------------------------------------
// Row page.

void CFixPageBox_1::ApplyRow(int row, const char* text, int len, BOOL hasNumber, int number,
                             CString& changed)
{
    int size = PageSize();
    if (row < 0 || row >= PageCount() || len > size)
        return;
    BYTE* p = m_pData + (size_t)row * size;
    // The block can be shorter than the configured page, so the row must also end inside
    // m_nLength: row 3 of 80 bytes needs 320.
    if ((long long)(row + 1) * size > m_nLength)
        return;
    // Clearing the whole row first removes the rest of a longer old text. A text of exactly size
    // bytes leaves no NUL behind it.
    memset(p, 0, (size_t)size);
    if (len > 0)
        memcpy(p, text, (size_t)len);
    // Written after the text, so the number takes the last two bytes even where the text reaches
    // them.
    if (hasNumber && size >= 2)
        RTWriteInt(p + size - 2, 2, number);
    if (changed.IsEmpty())
        changed.Format("%d", row);
    else
        changed.AppendFormat(",%d", row);
}

int CFixPageBox_1::ApplyText(LPCTSTR text, CString& changed)
{
    CStringArray records;
    if (!SplitUpdate(text, records))
        return 0;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        CFieldTokens parts(RT_SEP_PART);
        parts.Split(records[i]);
        if (parts.GetCount() == 0)
            continue;
        // Parts are row, text and an optional number: 3, ABC and 7 put ABC into row 3 and 7 at its
        // end. A row alone clears that row, and the number counts only with exactly three parts.
        CString value = parts.GetCount() > 1 ? parts.GetText(1) : CString();
        BOOL hasNumber = parts.GetCount() == 3;
        ApplyRow(parts.GetInt(0), value, value.GetLength(), hasNumber,
                 hasNumber ? parts.GetInt(2) : 0, changed);
    }
    return 1;
}

int CFixPageBox_1::ApplyTokens(CTextToken* tokens, CString& changed)
{
    CTextTokenList* records = nullptr;
    if (!SplitUpdate(tokens, records))
        return 0;
    for (int i = 0; records && i < records->GetCount(); ++i) {
        CTextTokenList* parts = records->GetAt(i)->Split(RT_SEP_PART, 0);
        if (!parts || parts->GetCount() == 0)
            continue;
        // A null value stands for empty text, so a record with only a row clears it as in
        // ApplyText.
        CTextToken* value = parts->GetAt(1);
        BOOL hasNumber = parts->GetCount() == 3;
        ApplyRow(parts->GetAt(0)->GetInt(), value ? value->GetPtr() : "",
                 value ? value->GetLength() : 0, hasNumber,
                 hasNumber ? parts->GetAt(2)->GetInt() : 0, changed);
    }
    return 1;
}

int CFixPageBox_1::Read(LPCTSTR selection, BYTE* destination, int size, BOOL copy)
{
    if (!m_pData)
        return 0;
    // Without a usable destination nothing is written, and the result just tells that the page has
    // a block.
    if (!destination || size <= 0)
        return 1;
    CString sel(selection ? selection : "");
    if (sel.IsEmpty()) {
        int n = m_nLength < size ? m_nLength : size;
        CopyOrBlank(destination, m_pData, n, copy);
        return 1;
    }
    int rowSize = PageSize();
    CRTIntArray rows;
    SplitInts(sel, ',', FALSE, rows);
    long long at = 0;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        // Only whole rows are written: with 20-byte rows and size 50, "3,4,5" yields rows 3 and 4.
        if (at + rowSize > size)
            break;
        int row = rows[i];
        if (row >= 0 && row < PageCount() && (long long)(row + 1) * rowSize <= m_nLength)
            CopyOrBlank(destination + at, m_pData + (size_t)row * rowSize, rowSize, copy);
        // Advances for an invalid row too, leaving its slot untouched, so the n-th slot belongs to
        // the n-th row of the selection.
        at += rowSize;
    }
    return 1;
}

// ---------------------------------------------------------------------------------------
// Offset page.

void CFixPageBox_2::Clear()
{
    if (!m_pData || m_nLength <= 0)
        return;
    memset(m_pData, ' ', (size_t)m_nLength);
    // The closing NUL keeps the blanked page a terminated string.
    m_pData[m_nLength - 1] = 0;
}

void CFixPageBox_2::ApplyRange(int offset, const char* text, int len, CString& changed)
{
    int limit = PageCount() < m_nLength ? PageCount() : m_nLength;
    // Using >= reserves the last byte for the NUL. With a limit of 100, offset 95 takes 4 bytes
    // (95 to 98) but not 5.
    if (offset < 0 || len < 0 || (long long)offset + len >= limit)
        return;
    if (len > 0)
        memcpy(m_pData + offset, text, (size_t)len);
    // An empty text at a valid offset changes no byte but is still listed, with length 0.
    if (changed.IsEmpty())
        changed.Format("%d;%d", offset, len);
    else
        changed.AppendFormat(",%d;%d", offset, len);
}

int CFixPageBox_2::ApplyText(LPCTSTR text, CString& changed)
{
    CStringArray records;
    if (!SplitUpdate(text, records))
        return 0;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        CString record = records[i];
        int offset = CutInt(record, RT_SEP_PART);
        if (offset < 0)
            continue;   // no offset
        ApplyRange(offset, record, record.GetLength(), changed);
    }
    return 1;
}

int CFixPageBox_2::ApplyTokens(CTextToken* tokens, CString& changed)
{
    CTextTokenList* records = nullptr;
    if (!SplitUpdate(tokens, records))
        return 0;
    for (int i = 0; records && i < records->GetCount(); ++i) {
        CTextTokenList* parts = records->GetAt(i)->Split(RT_SEP_PART, 1);
        // A range record needs both offset and text, whereas a row record may do with the row
        // alone.
        if (!parts || parts->GetCount() != 2)
            continue;
        CTextToken* value = parts->GetAt(1);
        ApplyRange(parts->GetAt(0)->GetInt(), value->GetPtr(), value->GetLength(), changed);
    }
    return 1;
}

int CFixPageBox_2::Read(LPCTSTR selection, BYTE* destination, int size, BOOL copy)
{
    if (!m_pData)
        return 0;
    if (!destination || size <= 0)
        return 1;
    CString sel(selection ? selection : "");
    int limit = PageCount() < m_nLength ? PageCount() : m_nLength;
    if (sel.IsEmpty()) {
        // The whole page includes the last byte, which a range cannot reach.
        int n = limit < size ? limit : size;
        CopyOrBlank(destination, m_pData, n, copy);
        return 1;
    }
    CStringArray pairs;
    SplitList(sel, ',', pairs);
    long long at = 0;
    for (INT_PTR i = 0; i < pairs.GetSize(); ++i) {
        CRTIntArray pair;
        SplitInts(pairs[i], ';', FALSE, pair);
        if (pair.GetSize() < 2)
            continue;
        int offset = pair[0], len = pair[1];
        // Unlike in the row page, a bad range takes no room: the next valid one follows directly
        // on the last copied.
        if (offset < 0 || len < 0 || (long long)offset + len >= limit)
            continue;
        if (at + len > size)
            break;
        CopyOrBlank(destination + at, m_pData + offset, len, copy);
        // For "34;5,40;2", bytes 34 to 38 land at 0 to 4 and bytes 40 and 41 at 5 and 6.
        at += len;
    }
    return 1;
}
