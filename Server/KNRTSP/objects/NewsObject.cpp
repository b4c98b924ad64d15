/*
 * Holds one news code in memory: slot 0 of m_boxes is the header and slots 1 to 16 are lists,
 * filled without gaps so that loops can stop at the first null. Text enters through ApplyNews or
 * ApplyPulled, is split into numbered sections and handed to the boxes, and MarkData then sees
 * that it gets stored. The pending index steers headline polling, and the open content requests
 * record which headline asked for which records. Each of these two has its own lock, apart from
 * the object lock around the boxes and the lock around the file.
 */
#include "objects/NewsObject.h"

#include "base/FeedOwner.h"
#include "ListSplitter.h"
#include "objects/FeedEvent.h"
#include "objects/NewsBoxes.h"
#include "objects/NewsConfig.h"
#include "objects/NewsStore.h"
#include "workers/RequestQueue.h"

#include <objbase.h>
#include <stdlib.h>
#include <string.h>

CNewsObject::CNewsObject(CFeedOwner* owner, LPCTSTR key, LPCTSTR path, CNewsItemConfig* config)
    : m_item(this), m_pOwner(owner), m_pConfig(config), m_nPending(-1), m_bFileKept(1),
      m_nHolds(0), m_bHandedOut(0), m_nLastUse(0)
{
    memset(m_boxes, 0, sizeof(m_boxes));
    FixedWidthInto(key, m_szCode, 4);
    m_strPath = path;
    if (!config)
        AfxThrowUserException();
    CNewsHeader* header = static_cast<CNewsHeader*>(
        RTCreateBox(RTNewsHeaderClass(config->m_nHeaderType), RUNTIME_CLASS(CNewsHeader)));
    if (!header)
        AfxThrowUserException();
    header->Init(this, config);
    m_boxes[0] = header;
    // List i goes to slot i + 1; configured lists past the sixteenth are left out.
    for (int i = 0; i < config->GetTickCount() && i < 16; ++i) {
        CNewsTickConfig* tickConfig = config->GetTick(i);
        CNewsTick* box = static_cast<CNewsTick*>(
            RTCreateBox(RTNewsTickClass(tickConfig->m_nTickType), RUNTIME_CLASS(CNewsTick)));
        if (!box) {
            // A constructor that throws gets no destructor call, so the boxes made so far are
            // deleted here. The memset above makes the unfilled slots harmless to delete.
            DeleteBoxes();
            AfxThrowUserException();
        }
        box->Init(this, tickConfig);
        m_boxes[i + 1] = box;
    }
}

CNewsObject::~CNewsObject()
{
    DeleteBoxes();
}

void CNewsObject::DeleteBoxes()
{
    for (int i = 0; i < 17; ++i) {
        delete m_boxes[i];
        m_boxes[i] = nullptr;
    }
}

// The cast is unchecked, so a pointer that is not null must be the one GetItem gave out.
CNewsObject* CNewsObject::FromItem(IRTNewsItem* item)
{
    return item ? static_cast<CNewsItem*>(item)->m_pNews : nullptr;
}

CNewsTick* CNewsObject::GetBox(int number) const
{
    return number >= 1 && number <= 16 ? static_cast<CNewsTick*>(m_boxes[number]) : nullptr;
}

int CNewsObject::GetBoxCount() const
{
    int n = 0;
    while (n < 16 && m_boxes[n + 1])
        ++n;
    return n;
}

int CNewsObject::BoxNumberOf(const CNewsTick* box) const
{
    for (int i = 1; box && i <= 16; ++i) {
        if (m_boxes[i] == box)
            return i;
    }
    return 0;
}

int CNewsObject::GetRecordCount(int box) const
{
    if (box < 1 || box > m_pConfig->GetTickCount())
        return 0;
    CNewsTick* tick = GetBox(box);
    return tick ? tick->GetCount() : 0;
}

CString CNewsObject::GetCode() const
{
    CString code(m_szCode);
    code.Trim();
    return code;
}

CString CNewsObject::GetCodeName() const
{
    CString code = GetCode();
    if (m_pOwner && m_pOwner->GetRegionCode() != "TW")
        code += "CN";
    return code;
}

CString CNewsObject::GetDateText() const
{
    CNewsHeader* header = GetHeader();
    return header ? header->GetDateText() : CString("0");
}

// Holds are not part of this test: a held object can be idle, and DropIdle checks IsHeld
// separately before it drops one.
BOOL CNewsObject::IsIdle() const
{
    return !HasSubscription(-1) && m_nRefs <= 0 && !m_bHandedOut;
}

BOOL CNewsObject::IsAllowed(LPCTSTR app) const
{
    return m_pOwner && m_pOwner->IsAppAllowed(app ? app : "");
}

// ---------------------------------------------------------------------------------------
// Storage.

int CNewsObject::Allocate()
{
    {
        CBusyWriteLock lock(m_lock);
        int ok = 1;
        // Create stands before ok in the expression, so each box is tried even after one has
        // failed; one failure then frees them all.
        for (int i = 0; i < 17 && m_boxes[i]; ++i)
            ok = m_boxes[i]->Create() && ok;
        if (!ok) {
            FreeBoxes();
            return 0;
        }
    }
    return Store();
}

void CNewsObject::FreeBoxes()
{
    for (int i = 0; i < 17 && m_boxes[i]; ++i)
        m_boxes[i]->Free();
}

int CNewsObject::Store()
{
    CSingleLock fileLock(&m_fileLock, TRUE);
    if (m_strPath.IsEmpty() || !m_bFileKept) {
        // a code without a file is held in memory only
        InterlockedExchange(&m_bHasData, 0);
        InterlockedExchange(&m_bAllocated, 1);
        return 1;
    }
    // The old file stays whole until the new one is complete: all writing goes to a temporary
    // file, which replaces the old one only on full success. After a failure the flags keep their
    // values.
    CString temp = m_strPath + ".tmp";
    int ok = 0;
    try {
        CFile file;
        if (file.Open(temp, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
            // The configuration goes first and the boxes follow in slot order; LoadFromStore reads
            // in the same order, so a change here needs the same change there.
            ok = m_pConfig->Serialize(&file, FALSE);
            for (int i = 0; ok && i < 17 && m_boxes[i]; ++i)
                ok = m_boxes[i]->SaveLoadFile(&file, FALSE);
            file.Close();
        }
    } catch (CException* e) {
        e->Delete();
        ok = 0;
    }
    if (ok)
        ok = MoveFileExA(temp, m_strPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? 1 : 0;
    if (!ok) {
        DeleteFileA(temp);
        return 0;
    }
    InterlockedExchange(&m_bHasData, 0);
    InterlockedExchange(&m_bAllocated, 1);
    if (m_pConfig->m_pStore)
        m_pConfig->m_pStore->TrimFolder();
    return 1;
}

int CNewsObject::LoadFromStore()
{
    CSingleLock fileLock(&m_fileLock, TRUE);
    if (m_strPath.IsEmpty())
        return 0;
    int ok = 0;
    try {
        CFile file;
        if (file.Open(m_strPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
            // The file's own configuration is read and compared before a box reads anything, so a
            // file written under a different one is refused and not loaded into boxes that do not
            // fit it.
            CNewsItemConfig signature(m_pOwner, nullptr);
            ok = signature.Serialize(&file, TRUE) && signature.Equals(*m_pConfig);
            for (int i = 0; ok && i < 17 && m_boxes[i]; ++i)
                ok = m_boxes[i]->SaveLoadFile(&file, TRUE);
            file.Close();
        }
    } catch (CException* e) {
        e->Delete();
        ok = 0;
    }
    if (!ok) {
        FreeBoxes();
        return 0;
    }
    InterlockedExchange(&m_bAllocated, 1);
    return 1;
}

int CNewsObject::EnsureLoaded()
{
    CBusyWriteLock lock(m_lock);
    // A failed load falls back to empty boxes. If creating or writing those fails too,
    // m_bAllocated stays 0 and the next call starts over, which is why the boxes are freed first.
    if (!m_bAllocated) {
        FreeBoxes();
        if (!LoadFromStore())
            Allocate();
    }
    return m_bAllocated ? 1 : 0;
}

void CNewsObject::MarkData(BOOL storeNow)
{
    // The exchange lets one caller past until Store clears the flag, so ten updates in a row hand
    // the object to the store worker once.
    LONG was = InterlockedExchange(&m_bHasData, 1);
    if (was)
        return;     // already with the store worker
    // the store worker writes the file off the decoding thread; without one it is written
    // here when asked to be
    if (m_pOwner && m_pOwner->DeferStore(this))
        return;
    if (storeNow)
        Store();
}

// ---------------------------------------------------------------------------------------
// Entries.

void CNewsObject::ClearBoxes()
{
    for (int i = 0; i < 17 && m_boxes[i]; ++i)
        m_boxes[i]->Clear();
}

void CNewsObject::Reset()
{
    {
        CSingleLock lock(&m_pendingLock, TRUE);
        m_nPending = -1;
    }
    CSingleLock lock(&m_entryLock, TRUE);
    m_entries.RemoveAll();
}

void CNewsObject::BeginNewDay(time_t date, CRTNewsEventList* events)
{
    // The date goes in before the event is made, because the event takes its date text from the
    // header.
    GetHeader()->SetDate(date);
    GetHeader()->SetText(GetHeader()->GetData(), 1, m_szCode);
    for (int n = 1; n <= 16 && m_boxes[n]; ++n)
        GetBox(n)->Reset();
    Reset();
    if (IsSubscribed(-1) && events)
        events->Add(RTNEV_SUNRISE, GetCode(), GetDateText());
    MarkData(TRUE);
}

// Sections "n" 0x05 content: 0 the header, 1..16 the lists.
template <class Fn>
static void EachSection(LPCTSTR text, Fn fn)
{
    CStringArray sections;
    SplitList(text ? text : "", RT_SEP_SECTION, sections);
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
        CString content = sections[i];
        int mark = content.Find(RT_SEP_LINE);
        // Position 0 would be an empty number and -1 means no separator. At most nine digits are
        // taken, so the largest, 999999999, still fits an int. For "2" 0x05 "abc" the mark is 1,
        // the number 2 and the content "abc".
        if (mark <= 0 || mark > 9)
            continue;
        CString number = content.Left(mark);
        // Without this test atoi would turn a number such as "x" into 0 and send the content to
        // the header.
        if (number.SpanIncluding("0123456789") != number)
            continue;
        fn(atoi(number), content.Mid(mark + 1));
    }
}

int CNewsObject::ApplySunrise(LPCTSTR text, CRTNewsEventList* events)
{
    // The old day is dropped before the sections are applied, so a list without a section in the
    // text ends up empty. ApplyUpdate and ApplyList leave such lists as they are.
    ClearBoxes();
    Reset();
    BOOL setPending = IsSubscribed(-1);
    EachSection(text, [&](int n, const CString& content) {
        if (n == 0)
            GetHeader()->ApplyText(content, TRUE, FALSE, events);
        else if (GetBox(n))
            GetBox(n)->ApplyPage(content, setPending, FALSE, events);
    });
    if (IsSubscribed(-1) && events)
        events->Add(RTNEV_SUNRISE, GetCode(), GetDateText());
    MarkData(TRUE);
    return 1;
}

int CNewsObject::ApplyUpdate(LPCTSTR text, CRTNewsEventList* events)
{
    EachSection(text, [&](int n, const CString& content) {
        if (n == 0)
            GetHeader()->ApplyText(content, FALSE, FALSE, events);
        else if (GetBox(n))
            GetBox(n)->ApplyText(content, events);
    });
    MarkData(FALSE);
    return 1;
}

int CNewsObject::ApplyList(LPCTSTR text, CRTNewsEventList* events)
{
    BOOL setPending = IsSubscribed(-1);
    EachSection(text, [&](int n, const CString& content) {
        if (n == 0)
            GetHeader()->ApplyText(content, FALSE, FALSE, events);
        else if (GetBox(n))
            GetBox(n)->ApplyPage(content, setPending, FALSE, events);
    });
    MarkData(FALSE);
    return 1;
}

int CNewsObject::ApplyPulled(LPCTSTR text, CRTNewsEventList* events)
{
    // Pulled pages get FALSE where ApplyList passes the subscription state; PollStep moves the
    // pending index itself after it has pulled a numbered page.
    EachSection(text, [&](int n, const CString& content) {
        if (n == 0)
            GetHeader()->ApplyText(content, FALSE, TRUE, events);
        else if (GetBox(n))
            GetBox(n)->ApplyPage(content, FALSE, TRUE, events);
    });
    MarkData(FALSE);
    return 1;
}

int CNewsObject::ApplyNews(int type, LPCTSTR text, CRTNewsEventList* events)
{
    switch (type) {
    case 11:
        return ApplySunrise(text, events);
    case 12:
    case 15:
        return ApplyUpdate(text, events);
    case 13:
        return ApplyList(text, events);
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------
// Pending headlines and requests.

int CNewsObject::GetPending()
{
    CSingleLock lock(&m_pendingLock, TRUE);
    return m_nPending;
}

// The index is the 1-based number of the last headline still to be pulled, -1 before the first
// page and 0 when nothing is left. The value given is the first headline now present, so with 250
// pending SetPending(151) leaves 150, and a later SetPending(200) changes nothing. The index
// otherwise moves only downwards, and 0 stays until -1 starts it again.
void CNewsObject::SetPending(int value)
{
    CSingleLock lock(&m_pendingLock, TRUE);
    if (value == -1) {
        m_nPending = -1;
        return;
    }
    if (m_nPending == 0)
        return;
    if (m_nPending == -1 || m_nPending >= value)
        m_nPending = value > 0 ? value - 1 : 0;
}

// An object at -1 wins over any number, then the larger index wins, and a tie keeps the earlier
// choice. Of 150, 300 and -1 the last is picked. Objects at 0 have to be filtered out by the
// caller, as PollStep does.
CNewsObject* CNewsObject::PickBest(CNewsObject* best)
{
    if (!best)
        return this;
    int bestPending = best->GetPending();
    if (bestPending == -1)
        return best;
    int own = GetPending();
    if (own == -1 || own > bestPending)
        return this;
    return best;
}

int CNewsObject::QueueNews(int kind, const CStringArray& params)
{
    return m_pOwner ? m_pOwner->QueueNewsRequest(kind, params) : 0;
}

void CNewsObject::RequestHeadlines(int start, int count, int box)
{
    if (start >= 1 && box != 1)
        return;
    CStringArray params;
    params.Add(GetCodeName());
    params.Add(GetDateText());
    CString text;
    // Start 0 goes out as -1, which CheckNewsParams lets through without looking for a gap.
    if (start == 0) {
        params.Add("-1");
        params.Add("0");
    } else {
        text.Format("%d", start);
        params.Add(text);
        text.Format("%d", count);
        params.Add(text);
    }
    QueueNews(3, params);
}

int CNewsObject::CheckNewsRequest(CPullRequest* request)
{
    return request ? CheckNewsParams(request->m_nKind, request->m_params) : 0;
}

// Process asks this just before the pull, so a request whose records have arrived since it was
// queued is dropped. Kind 3 looks at list 1 and kind 4 at list 2. Requests count from 1 and HasGap
// from 0: start 151 with count 100 checks 100 records from index 150.
int CNewsObject::CheckNewsParams(int kind, const CStringArray& params)
{
    try {
        if (kind != 3 && kind != 4)
            return 0;
        if (params.GetSize() < 3)
            return 0;
        int start = atoi(params[2]);
        if (kind == 3 && start <= 0)
            return 1;
        int count = params.GetSize() > 3 ? atoi(params[3]) : 0;
        CNewsTick* box = GetBox(kind == 3 ? 1 : 2);
        return box && box->HasGap(start - 1, count) ? 1 : 0;
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}

int CNewsObject::FindContentRequest(int record, RTContentRequest* out)
{
    CSingleLock lock(&m_entryLock, TRUE);
    for (INT_PTR i = 0; i < m_entries.GetSize(); ++i) {
        const RTContentRequest& r = m_entries[i];
        // An entry with start 9 and length 3 holds records 10 to 12. The sum is done in 64 bits so
        // that a large start and length cannot overflow.
        if (r.nStart <= record - 1 && (long long)record - 1 < (long long)r.nStart + r.nLength) {
            if (out)
                *out = r;
            // The lock is released on return, so the position holds only until an entry is
            // removed.
            return (int)i;
        }
    }
    return -1;
}

void CNewsObject::CloseContentRequest(int position)
{
    CSingleLock lock(&m_entryLock, TRUE);
    if (position >= 0 && position < m_entries.GetSize())
        m_entries.RemoveAt(position);
}

int CNewsObject::GetContentRequestCount()
{
    CSingleLock lock(&m_entryLock, TRUE);
    return (int)m_entries.GetSize();
}

// Returns 1 in two cases: with a text block when all content records are here, or with text still
// null when a pull was asked for and the caller has to try again later. The block comes from
// CoTaskMemAlloc, so the caller frees it with CoTaskMemFree, and the length includes the closing
// zero.
int CNewsObject::GetDetail(int headline, char** text, int* length)
{
    if (text)
        *text = nullptr;
    if (length)
        *length = 0;
    CNewsTick_1* list = DYNAMIC_DOWNCAST(CNewsTick_1, GetBox(1));
    CNewsTick* contents = GetBox(2);
    if (!list || headline < 1 || headline > list->GetCount())
        return 0;
    RTNewsHeadline* h = list->GetHeadline(headline - 1);
    if (!h || h->nTime == 0)
        return 0;
    int d = h->nDetailStart;
    int c = h->nDetailCount;
    if (d < 1 || c < 1 || c > RT_MAX_NEWS_RECORDS || d > RT_MAX_NEWS_RECORDS)
        return 0;
    // The record size is compared because the records are read below through a cast to
    // RTNewsContent.
    if (contents && contents->RecordSize() == (int)sizeof(RTNewsContent) &&
        !contents->HasGap(d - 1, c)) {
        size_t size = (size_t)c * RT_NEWS_TEXT_SIZE + 1;
        char* block = (char*)CoTaskMemAlloc(size);
        if (!block)
            return 0;
        for (int i = 0; i < c; ++i) {
            const RTNewsContent* record =
                reinterpret_cast<const RTNewsContent*>(contents->GetRecord(d - 1 + i));
            memcpy(block + (size_t)i * RT_NEWS_TEXT_SIZE, record->szText, RT_NEWS_TEXT_SIZE);
        }
        block[size - 1] = '\0';
        if (text)
            *text = block;
        else
            CoTaskMemFree(block);
        if (length)
            *length = (int)size;
        return 1;
    }
    CStringArray params;
    params.Add(GetCodeName());
    params.Add(GetDateText());
    CString value;
    value.Format("%d", d);
    params.Add(value);
    value.Format("%d", c);
    params.Add(value);
    QueueNews(4, params);
    try {
        CSingleLock lock(&m_entryLock, TRUE);
        RTContentRequest request = {headline - 1, d - 1, c};
        // One entry per headline: asking again for the same one replaces its range, so repeated
        // calls do not make the list grow.
        for (INT_PTR i = 0; i < m_entries.GetSize(); ++i) {
            if (m_entries[i].nKey == request.nKey) {
                m_entries[i] = request;
                return 1;
            }
        }
        m_entries.Add(request);
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
    return 1;
}
