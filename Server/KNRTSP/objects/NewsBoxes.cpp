/*
 * Holds news in byte blocks: a header with date and code, a list of headlines and a list of
 * content records. Feed text arrives as field ids with values, is converted by the type in the
 * field table and written by the SetText and SetValue of the class concerned. A list takes either
 * one pushed record or a page of them. A record time of 0 means the record has not arrived; gap
 * requests and the completion of content requests rest on that. Init has to come first, since the
 * field table is reached through the news object.
 */
#include "objects/NewsBoxes.h"

#include "base/FeedHelpers.h"
#include "base/FeedOwner.h"
#include "bytes/FieldTokens.h"
#include "frames/FieldTable.h"
#include "ListSplitter.h"
#include "objects/FeedEvent.h"
#include "objects/NewsConfig.h"
#include "objects/NewsObject.h"

#include <stdlib.h>
#include <string.h>

IMPLEMENT_DYNCREATE(CNewsHeader, CBox)
IMPLEMENT_DYNCREATE(CNewsHeader_1, CNewsHeader)
IMPLEMENT_DYNCREATE(CNewsTick, CBox)
IMPLEMENT_DYNCREATE(CNewsTick_1, CNewsTick)
IMPLEMENT_DYNCREATE(CNewsTick_2, CNewsTick)

namespace {

// Text cut or blank-padded to the field width.
void PutText(char* field, int width, LPCTSTR text)
{
    // The field gets no terminator: "AB" in a width of 4 becomes AB and two blanks, and null text
    // gives blanks only. Readers have to use the width.
    int n = text ? (int)strlen(text) : 0;
    if (n > width)
        n = width;
    memset(field, ' ', (size_t)width);
    if (n > 0)
        memcpy(field, text, (size_t)n);
}

// Converts a value by field type; 0 for a type that is not stored or a bad date.
int ConvertValue(int type, const CString& piece, INT32& value)
{
    // Text ends up in the default branch and gives 0, so callers must deal with text fields before
    // they call this.
    switch (type) {
    case RTFT_INT:
        value = RTParseInt(piece, piece.GetLength());
        return 1;
    case RTFT_DATE:
        try {
            value = (INT32)RTTokenDate(piece, piece.GetLength());
        } catch (CException* e) {
            // Caught here so that a bad date costs only its own field and not the rest of the
            // message.
            e->Delete();
            return 0;
        }
        return 1;
    case RTFT_TIME:
        value = RTTokenTime(piece, piece.GetLength());
        return 1;
    case RTFT_CHAR:
        // An empty piece becomes a blank. The signed cast makes bytes above 127 negative, so 0xE9
        // is passed on as -23.
        value = piece.IsEmpty() ? ' ' : (INT32)(signed char)piece[0];
        return 1;
    default:
        return 0;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------
// Header.

CNewsHeader::CNewsHeader() : m_pNews(nullptr), m_pConfig(nullptr)
{
}

// Both pointers are borrowed and not deleted here. Without the news object there is no field
// table, and ApplyText returns 0.
void CNewsHeader::Init(CNewsObject* news, CNewsItemConfig* config)
{
    m_pNews = news;
    m_pConfig = config;
}

const CFieldTable* CNewsHeader::FieldTable() const
{
    return m_pNews && m_pNews->GetOwner() ? m_pNews->GetOwner()->GetFieldTable() : nullptr;
}

// The plain header has no fields of its own. The 0 tells ApplyText to try the extra fields
// instead.
int CNewsHeader::SetText(BYTE*, int, LPCTSTR)
{
    return 0;
}

int CNewsHeader::SetValue(BYTE*, int, INT32)
{
    return 0;
}

void CNewsHeader::SetDate(time_t date)
{
    Clear();
    if (date == 0)
        date = time(nullptr);
    // Goes through the virtual SetValue, so only a class that knows field 3 keeps the date. It
    // must follow Clear, which would otherwise remove it.
    if (m_pData)
        SetValue(m_pData, 3, (INT32)date);
}

CString CNewsHeader::GetDateText() const
{
    INT32 date = GetDate();
    if (date == 0)
        return "0";
    return FormatDate((time_t)date, TRUE);
}

// Date and code are copied out first because both are read from the block that Clear resets. An
// empty code is not written back, as PutText would turn it into blanks.
void CNewsHeader::ClearKeepDate()
{
    INT32 date = GetDate();
    CString code = GetCode();
    Clear();
    if (m_pData) {
        SetValue(m_pData, 3, date);
        if (!code.IsEmpty())
            SetText(m_pData, 1, code);
    }
}

// Extra fields lie behind the fixed record in the order of m_headerEx, so an offset is the sum of
// the widths before it. With a fixed record of 8 bytes and extras of 4 and 10, the second one
// starts at 12.
int CNewsHeader::StoreExtra(int field, int type, const CString& text, INT32 value)
{
    if (!m_pConfig || !m_pData)
        return 0;
    const CFieldTable* table = FieldTable();
    long long offset = RecordSize();
    for (INT_PTR i = 0; i < m_pConfig->m_headerEx.GetSize(); ++i) {
        int id = (int)m_pConfig->m_headerEx[i];
        int width = table ? table->GetSize(id) : -1;
        // An unknown width ends the search, since the offsets of all later fields depend on it.
        if (width <= 0)
            return 0;
        if (id == field) {
            if (offset + width > m_nLength)
                return 0;
            BYTE* p = m_pData + offset;
            if (type == RTFT_TEXT)
                PutText((char*)p, width, text);
            else
                RTWriteInt(p, width >= 4 ? 4 : width, value);
            return 1;
        }
        offset += width;
    }
    return 0;
}

// Applies field and value pairs one by one; pairs that are incomplete, unknown or cannot be
// converted are skipped, and the result is still 1. It is 0 only without a field table.
int CNewsHeader::ApplyText(LPCTSTR text, BOOL snapshot, BOOL noRequest, CRTNewsEventList* events)
{
    const CFieldTable* table = FieldTable();
    if (!table)
        return 0;
    CStringArray pairs;
    SplitList(text ? text : "", RT_SEP_LINE, pairs);
    for (INT_PTR i = 0; i < pairs.GetSize(); ++i) {
        CStringArray pieces;
        SplitList(pairs[i], RT_SEP_PART, pieces);
        if (pieces.GetSize() != 2)
            continue;
        int field = RTParseInt(pieces[0], pieces[0].GetLength());
        int type = table->GetType(field);
        if (type < 0)
            continue;
        INT32 value = 0;
        if (type != RTFT_TEXT && !ConvertValue(type, pieces[1], value))
            continue;
        // Field 3 is the date. The new day starts before the date is stored, and a snapshot never
        // starts one.
        if (field == 3 && !snapshot && m_pNews && !RTSameLocalDay((time_t)GetDate(), (time_t)value)) {
            m_pNews->BeginNewDay((time_t)value, events);
            if (!noRequest)
                m_pNews->RequestHeadlines(0, 0, 1);
        }
        // Tested only here, so a changed date starts a new day even if the header has no block.
        if (!m_pData)
            continue;
        int kept = type == RTFT_TEXT ? SetText(m_pData, field, pieces[1])
                                     : SetValue(m_pData, field, value);
        // The class's own record comes first; the configured extra fields get only what it
        // refuses.
        if (!kept)
            StoreExtra(field, type, pieces[1], value);
    }
    return 1;
}

int CNewsHeader_1::SetText(BYTE* record, int field, LPCTSTR text)
{
    if (!record || field != 1)
        return 0;
    PutText(reinterpret_cast<RTNewsHeader1*>(record)->szCode, 4, text);
    return 1;
}

int CNewsHeader_1::SetValue(BYTE* record, int field, INT32 value)
{
    if (!record || field != 3)
        return 0;
    reinterpret_cast<RTNewsHeader1*>(record)->nDate = value;
    return 1;
}

INT32 CNewsHeader_1::GetDate() const
{
    return m_pRec ? m_pRec->nDate : 0;
}

CString CNewsHeader_1::GetCode() const
{
    // A zero first byte means the code was never written. Otherwise all four characters are
    // returned, padding blanks included.
    if (!m_pRec || m_pRec->szCode[0] == '\0')
        return CString();
    return CString(m_pRec->szCode, 4);
}

// ---------------------------------------------------------------------------------------
// Lists.

CNewsTick::CNewsTick() : m_pNews(nullptr), m_pConfig(nullptr), m_nCapacity(0), m_nCount(0)
{
}

void CNewsTick::Init(CNewsObject* news, CNewsTickConfig* config)
{
    m_pNews = news;
    m_pConfig = config;
}

const CFieldTable* CNewsTick::FieldTable() const
{
    return m_pNews && m_pNews->GetOwner() ? m_pNews->GetOwner()->GetFieldTable() : nullptr;
}

// Multiplies in 64 bits so that a large capacity cannot wrap round; -1 reports a size above the
// box limit.
int CNewsTick::DataSize() const
{
    long long size = (long long)RecordSize() * (long long)m_nCapacity;
    if (size < 0 || size > RT_MAX_BOX_BYTES)
        return -1;
    return (int)size;
}

int CNewsTick::Create()
{
    // Set before Allocate, because DataSize is computed from the capacity.
    m_nCapacity = RT_NEWS_CAPACITY;
    m_nCount = 0;
    return Allocate();
}

void CNewsTick::Clear()
{
    CBox::Clear();
    m_nCount = 0;
}

// Positions are 0-based and end at m_nCount, so code that adds a record has to raise the count
// before it asks for the address.
BYTE* CNewsTick::GetRecord(int position) const
{
    int size = RecordSize();
    if (!m_pData || size <= 0 || position < 0 || position >= m_nCount || position >= m_nCapacity)
        return nullptr;
    return m_pData + (size_t)position * (size_t)size;
}

// Reads the first four bytes of the record as its time. A missing record gives 0 too, and so looks
// like one that has not arrived.
INT32 CNewsTick::GetTime(int position) const
{
    BYTE* record = GetRecord(position);
    return record ? RTReadInt(record, 4) : 0;
}

// start is 0-based, and a length of 0 or less means up to the end of the list. A range past the
// end counts as a gap: with 5 records, start 3 and length 3 end at 6, so the answer is 1.
int CNewsTick::HasGap(int start, int length) const
{
    if (start < 0 || start >= m_nCount)
        return 1;
    long long end = length > 0 ? (long long)start + length : (long long)m_nCount;
    if (end > m_nCount)
        return 1;
    for (int i = start; i < (int)end; ++i) {
        if (GetTime(i) == 0)
            return 1;
    }
    return 0;
}

int CNewsTick::EnsureCapacity(int n)
{
    if (n < 0 || n > RT_MAX_NEWS_RECORDS)
        return 0;
    // A large enough capacity is not sufficient by itself: the block must exist too, unless
    // records have no size.
    if (n <= m_nCapacity && (m_pData || RecordSize() == 0))
        return 1;
    // Rounds up to full tens, so 23 gives 30 and 30 stays 30; this saves a regrow for each single
    // record.
    int capacity = (n + 9) / 10 * 10;
    if (capacity < m_nCapacity)
        capacity = m_nCapacity;
    int size = RecordSize();
    long long bytes = (long long)capacity * size;
    if (bytes > RT_MAX_BOX_BYTES)
        return 0;
    if (bytes == 0) {
        m_nCapacity = capacity;
        return 1;
    }
    if (!Regrow(bytes))
        return 0;
    // Changed only after Regrow has succeeded, so that the capacity never promises more than the
    // block holds. OnDataChanged follows because the block may have moved.
    m_nCapacity = capacity;
    OnDataChanged();
    return 1;
}

// Writes or reads a 12-byte head (capacity, count, block length) followed by the block. File
// exceptions are turned into a result of 0.
int CNewsTick::SaveLoadFile(CFile* file, BOOL load)
{
    if (!file)
        return 0;
    try {
        BYTE head[12];
        if (!load) {
            RTWriteInt(head, 4, m_nCapacity);
            RTWriteInt(head + 4, 4, m_nCount);
            RTWriteInt(head + 8, 4, m_nLength);
            file->Write(head, 12);
            if (m_nLength > 0)
                file->Write(m_pData, (UINT)m_nLength);
            return 1;
        }
        // The old content goes before anything is read, so a failed load leaves an empty list and
        // not the former one.
        Free();
        m_nCount = 0;
        if (file->Read(head, 12) != 12)
            return 0;
        int capacity = RTReadInt(head, 4);
        int count = RTReadInt(head + 4, 4);
        int length = RTReadInt(head + 8, 4);
        if (capacity < 0 || capacity > RT_MAX_NEWS_RECORDS || count < 0 || count > capacity)
            return 0;
        m_nCapacity = capacity;
        // The length must match the size computed from the capacity and this class's record size,
        // so a file with records of another size is refused.
        if (length != DataSize() || !Allocate())
            return 0;
        if (length > 0 && (int)file->Read(m_pData, (UINT)length) != length) {
            Free();
            return 0;
        }
        // Set last, so that records become visible only after the whole block has been read.
        m_nCount = count;
        return 1;
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}

int CNewsTick::ApplyText(LPCTSTR, CRTNewsEventList*)
{
    return 1;
}

int CNewsTick::ApplyPage(LPCTSTR, BOOL, BOOL, CRTNewsEventList*)
{
    return 1;
}

int CNewsTick::SetText(BYTE*, int, LPCTSTR)
{
    return 0;
}

int CNewsTick::SetValue(BYTE*, int, INT32)
{
    return 0;
}

// The two arrays run in parallel: values[i] belongs to the id in fields[i]. Unknown ids and values
// that cannot be converted are skipped and do not change the result.
int CNewsTick::StoreFields(BYTE* record, const CStringArray& fields, const CStringArray& values)
{
    if (fields.GetSize() != values.GetSize())
        return 0;
    const CFieldTable* table = FieldTable();
    if (!table || !record)
        return 0;
    for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
        int field = RTParseInt(fields[i], fields[i].GetLength());
        int type = table->GetType(field);
        if (type < 0)
            continue;
        if (type == RTFT_TEXT) {
            SetText(record, field, values[i]);
        } else {
            INT32 value = 0;
            if (ConvertValue(type, values[i], value))
                SetValue(record, field, value);
        }
    }
    return 1;
}

// Takes one record: its 1-based position, the field ids and the values. *nOut is n only when the
// record was stored. A position of 0 or less empties the list and returns 1 with *nOut at 0, which
// callers must tell apart from a stored record.
int CNewsTick::ApplyPushed(LPCTSTR text, int* nOut)
{
    *nOut = 0;
    CString rest(text ? text : "");
    int n = CutInt(rest, RT_SEP_LINE);
    CStringArray sections;
    SplitList(rest, RT_SEP_LINE, sections, SPLIT_KEEP_EMPTY);
    if (sections.GetSize() != 2)
        return 0;
    if (n <= 0) {
        Clear();
        return 1;
    }
    if (IsBeyondWindow(n, m_nCount)) {
        AskBeyondEnd();
        return 0;
    }
    if (!EnsureCapacity(n))
        return 0;
    // Has to precede GetRecord(n - 1), which refuses positions at or above the count. The count is
    // set to n even if it was higher before.
    m_nCount = n;
    CStringArray fields, values;
    SplitList(sections[0], RT_SEP_PART, fields);
    // Empty values are kept, as dropping one would shift all later values to the wrong field.
    SplitList(sections[1], RT_SEP_PART, values, SPLIT_KEEP_EMPTY);
    if (fields.GetSize() != values.GetSize())
        return 0;
    if (!StoreFields(GetRecord(n - 1), fields, values))
        return 0;
    *nOut = n;
    return 1;
}

// Takes a page: the 1-based position of its first record, the field ids, then one line per record.
// Five lines starting at 11 hold 3 records, 11 to 13. The out values are also valid for the
// records stored before a failure.
int CNewsTick::ApplyPageRecords(LPCTSTR text, int* startOut, int* sectionsOut, int* lastOut)
{
    *startOut = *sectionsOut = *lastOut = 0;
    CStringArray lines;
    SplitList(text ? text : "", RT_SEP_LINE, lines);
    if (lines.GetSize() < 3)
        return 0;
    int s = RTParseInt(lines[0], lines[0].GetLength());
    long long sections = lines.GetSize() - 2;
    // Worked out in 64 bits, so a huge start cannot overflow and slip past the limit test.
    long long last = (long long)s + sections - 1;
    if (s <= 0 || last > RT_MAX_NEWS_RECORDS)
        return 0;
    if (IsBeyondWindow(s, m_nCount)) {
        AskBeyondEnd();
        return 0;
    }
    if (!EnsureCapacity((int)last))
        return 0;
    *startOut = s;
    *sectionsOut = (int)sections;
    CStringArray fields;
    SplitList(lines[1], RT_SEP_PART, fields);
    int oldCount = m_nCount;
    for (int j = 0; j < (int)sections; ++j) {
        CStringArray values;
        SplitList(lines[j + 2], RT_SEP_PART, values, SPLIT_KEEP_EMPTY);
        int index = s + j;          // 1-based
        if (values.GetSize() != fields.GetSize()) {
            // records stored so far stay visible
            if (index - 1 > m_nCount)
                m_nCount = index - 1;
            return 0;
        }
        if (index > m_nCount)
            m_nCount = index;
        StoreFields(GetRecord(index - 1), fields, values);
        *lastOut = index;
    }
    // A page never shortens the list; a resent early page leaves the later records in place.
    m_nCount = oldCount > (int)last ? oldCount : (int)last;
    return 1;
}

// Finds the first run of records with time 0 and gives its start 1-based. Times 5, 0, 0, 7 give
// start 2 and length 2. Without a gap the out values are left as they were.
int CNewsTick::FindGap(int* start, int* length) const
{
    for (int i = 0; i < m_nCount; ++i) {
        if (GetTime(i) != 0)
            continue;
        int j = i + 1;
        while (j < m_nCount && GetTime(j) == 0)
            ++j;
        *start = i + 1;
        *length = j - i;
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------
// Headlines.

int CNewsTick_1::SetText(BYTE* record, int field, LPCTSTR text)
{
    RTNewsHeadline* h = reinterpret_cast<RTNewsHeadline*>(record);
    if (!h)
        return 0;
    switch (field) {
    case 86:
        PutText(h->szHeadline, (int)sizeof(h->szHeadline), text);
        return 1;
    case 88:
        PutText(h->szReporter, (int)sizeof(h->szReporter), text);
        return 1;
    case 92: {
        CStringArray ids;
        SplitList(text ? text : "", ',', ids);
        int n = 0;
        // The new list replaces the old one completely. Used slots are padded with blanks, unused
        // ones stay zero, and ids beyond the maximum are dropped.
        memset(h->related, 0, sizeof(h->related));
        for (INT_PTR i = 0; i < ids.GetSize() && n < RT_NEWS_MAX_RELATED; ++i) {
            CString id = ids[i];
            id.Trim();
            if (id.IsEmpty())
                continue;
            PutText(h->related[n], RT_NEWS_RELATED_SIZE, id);
            ++n;
        }
        h->nRelated = n;
        return 1;
    }
    default:
        return 0;
    }
}

int CNewsTick_1::SetValue(BYTE* record, int field, INT32 value)
{
    RTNewsHeadline* h = reinterpret_cast<RTNewsHeadline*>(record);
    if (!h)
        return 0;
    switch (field) {
    case 47:
        h->nTime = value;
        return 1;
    case 87:
        h->cImportance = (char)value;
        return 1;
    case 89:
        h->nDetailKey = value;
        return 1;
    case 90:
        h->nDetailStart = value;
        return 1;
    case 91:
        h->nDetailCount = value;
        return 1;
    default:
        return 0;
    }
}

// Asks for the first gap only while nothing is pending. skipStart keeps a page from asking again
// for a gap at its own start, which the answer evidently did not fill; 0 skips nothing, as starts
// are 1-based.
void CNewsTick_1::RequestGap(int skipStart)
{
    if (!m_pNews || m_pNews->GetPending() != 0)
        return;
    int start = 0, length = 0;
    if (!FindGap(&start, &length) || start == skipStart)
        return;
    m_pNews->RequestHeadlines(start, length, m_pNews->BoxNumberOf(this));
}

// Called when a record lies too far past the end. With pending at -1 only the pending position is
// set; at 0 the records after the last one are requested; with any other value a request is
// already under way and nothing happens.
void CNewsTick_1::AskBeyondEnd()
{
    if (!m_pNews)
        return;
    int pending = m_pNews->GetPending();
    if (pending == -1)
        m_pNews->SetPending(m_nCount + RT_GAP_LIMIT + 1);    // the poll walks down the window
    else if (pending == 0)
        m_pNews->RequestHeadlines(m_nCount + 1, RT_GAP_LIMIT, m_pNews->BoxNumberOf(this));
}

int CNewsTick_1::ApplyText(LPCTSTR text, CRTNewsEventList* events)
{
    int n = 0;
    if (!ApplyPushed(text, &n))
        return 0;
    // The list was cleared, so there is no headline to report and no gap to look for.
    if (n <= 0)
        return 1;
    RequestGap(0);
    if (m_pNews && m_pNews->IsSubscribed(-1) && events)
        events->Add(RTNEV_HEADLINE, m_pNews->GetCode(), m_pNews->GetDateText(), n);
    return 1;
}

int CNewsTick_1::ApplyPage(LPCTSTR text, BOOL setPending, BOOL checkGaps, CRTNewsEventList* events)
{
    int s = 0, sections = 0, last = 0;
    if (!ApplyPageRecords(text, &s, &sections, &last))
        return 0;
    int c = s + sections - 1;
    if (setPending && m_pNews) {
        int k = 0;
        // Looks down from the end of the page for the highest missing headline. If the page covers
        // 21 to 30 and 1 to 20 are missing, k is 20 and pending becomes 21; with nothing missing
        // it becomes 0.
        for (int i = c; i >= 1; --i) {
            if (GetTime(i - 1) == 0) {
                k = i;
                break;
            }
        }
        // headlines 1..k may be missing
        m_pNews->SetPending(k > 0 ? k + 1 : 0);
    }
    // Comes after SetPending because RequestGap holds back while something is pending.
    if (checkGaps)
        RequestGap(s);
    if (m_pNews && m_pNews->IsSubscribed(-1) && events)
        events->Add(RTNEV_HEADLINES, m_pNews->GetCode(), m_pNews->GetDateText(), s, sections);
    return 1;
}

// ---------------------------------------------------------------------------------------
// Contents.

int CNewsTick_2::SetText(BYTE* record, int field, LPCTSTR text)
{
    RTNewsContent* c = reinterpret_cast<RTNewsContent*>(record);
    if (!c || field != 94)
        return 0;
    PutText(c->szText, RT_NEWS_TEXT_SIZE, text);
    return 1;
}

int CNewsTick_2::SetValue(BYTE* record, int field, INT32 value)
{
    RTNewsContent* c = reinterpret_cast<RTNewsContent*>(record);
    if (!c || field != 47)
        return 0;
    c->nTime = value;
    return 1;
}

// Reports a content request as complete once each of its records has a time. last is the 1-based
// position just stored. Until then the request stays open and is tested again with the next
// record.
void CNewsTick_2::CheckContent(int last, CRTNewsEventList* events)
{
    if (!m_pNews || last <= 0 || !m_pNews->IsSubscribed(-1))
        return;
    RTContentRequest request;
    int position = m_pNews->FindContentRequest(last, &request);
    if (position < 0)
        return;
    // A length of 0 is passed as 1, because HasGap would take 0 as "to the end of the list".
    if (HasGap(request.nStart, request.nLength > 0 ? request.nLength : 1))
        return;
    if (events)
        events->Add(RTNEV_CONTENT, m_pNews->GetCode(), m_pNews->GetDateText(), request.nKey + 1);
    m_pNews->CloseContentRequest(position);
}

int CNewsTick_2::ApplyText(LPCTSTR text, CRTNewsEventList* events)
{
    int n = 0;
    if (!ApplyPushed(text, &n))
        return 0;
    CheckContent(n, events);
    return 1;
}

// The pending and gap flags are ignored: contents are fetched by request, and only completeness is
// checked here.
int CNewsTick_2::ApplyPage(LPCTSTR text, BOOL, BOOL, CRTNewsEventList* events)
{
    int s = 0, sections = 0, last = 0;
    if (!ApplyPageRecords(text, &s, &sections, &last))
        return 0;
    CheckContent(last, events);
    return 1;
}

// Type 0 gives the plain header, which stores no fields of its own; an unknown type gives null,
// which the caller has to test.
CRuntimeClass* RTNewsHeaderClass(int headerType)
{
    switch (headerType) {
    case 0:
        return RUNTIME_CLASS(CNewsHeader);
    case 1:
        return RUNTIME_CLASS(CNewsHeader_1);
    default:
        return nullptr;
    }
}

// Types 1 and 2 are headlines and contents; type 0 is a plain list that accepts text without
// storing it.
CRuntimeClass* RTNewsTickClass(int tickType)
{
    switch (tickType) {
    case 0:
        return RUNTIME_CLASS(CNewsTick);
    case 1:
        return RUNTIME_CLASS(CNewsTick_1);
    case 2:
        return RUNTIME_CLASS(CNewsTick_2);
    default:
        return nullptr;
    }
}
