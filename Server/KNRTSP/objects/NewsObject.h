#pragma once
// News objects: the header and lists of one news code, its pending headline index and open
// content requests, its file, and the news interface handed to the market-data object.
#include <afx.h>
#include <afxcoll.h>
#include <afxmt.h>
#include <time.h>

#include "objects/NewsBoxes.h"
#include "objects/NewsItem.h"
#include "objects/SymbolObject.h"
#include "RTProxy.h"

class CNewsItemConfig;
class CNewsHeader;
class CNewsTick;
class CRTNewsEventList;
class CPullRequest;
class CNewsObject;

// An open content request: the headline (0-based) and its content records (0-based start).
struct RTContentRequest
{
    INT32 nKey;
    INT32 nStart;
    INT32 nLength;
};

class CNewsObject : public CFeedObject
{
public:
    // Creates the boxes of the configuration; throws the user exception when one cannot be.
    CNewsObject(CFeedOwner* owner, LPCTSTR key, LPCTSTR path, CNewsItemConfig* config);
    ~CNewsObject() override;

    IRTNewsItem* GetItem() { return &m_item; }
    static CNewsObject* FromItem(IRTNewsItem* item);
    CFeedOwner* GetOwner() const { return m_pOwner; }
    CNewsItemConfig* GetConfig() const { return m_pConfig; }

    int LoadFromStore() override;
    int Store() override;
    void Release() override {}
    int Allocate() override;
    void FreeBoxes() override;
    // Loads the file, or makes empty boxes and writes it: 1 when the boxes are ready.
    int EnsureLoaded();
    // Whether Store writes the file (else the object is held in memory and the file, when
    // there is one, only read).
    BOOL IsFileKept() const { return m_bFileKept != 0; }
    void SetFileKept(BOOL keep) { m_bFileKept = keep ? 1 : 0; }

    const char* GetKey() const { return m_szCode; }     // 4 characters, blank-padded
    CString GetCode() const;                           // blanks trimmed
    // The code as the pull server knows it ("CN" appended outside region "TW").
    CString GetCodeName() const;
    CString GetDateText() const;
    CNewsHeader* GetHeader() const { return static_cast<CNewsHeader*>(m_boxes[0]); }
    CNewsTick* GetBox(int number) const;               // 1..16
    int GetBoxCount() const;
    int BoxNumberOf(const CNewsTick* box) const;       // 1-based; 0 when absent
    int GetRecordCount(int box) const;

    // Entries of pushed news (types 11, 12, 13, 15) and pulled pages (kinds 3, 4), called
    // with the object locked; events are appended.
    int ApplyNews(int type, LPCTSTR text, CRTNewsEventList* events);
    int ApplySunrise(LPCTSTR text, CRTNewsEventList* events);
    int ApplyUpdate(LPCTSTR text, CRTNewsEventList* events);
    int ApplyList(LPCTSTR text, CRTNewsEventList* events);
    int ApplyPulled(LPCTSTR text, CRTNewsEventList* events);

    void ClearBoxes();
    // Pending index to -1, open content requests dropped.
    void Reset();
    // A header of a later day: new date, lists reset, sunrise event when subscribed.
    void BeginNewDay(time_t date, CRTNewsEventList* events);
    // Sets the data flag; when it was clear the object goes to the store worker, or is
    // stored at once when there is none and storeNow asks for it.
    void MarkData(BOOL storeNow);

    int GetPending();
    void SetPending(int value);
    // The better of best and this one for the next headline poll.
    CNewsObject* PickBest(CNewsObject* best);

    // Headline pull of a list (start 0: the latest page).
    void RequestHeadlines(int start, int count, int box);
    int CheckNewsRequest(CPullRequest* request);
    int CheckNewsParams(int kind, const CStringArray& params);

    int GetDetail(int headline, char** text, int* length);
    // The open request holding record r (1-based): its position, -1 when none.
    int FindContentRequest(int record, RTContentRequest* out);
    void CloseContentRequest(int position);
    int GetContentRequestCount();

    // Users of the store hold the object while they work on it; one handed to a client stays.
    BOOL IsHeld() const { return m_nHolds > 0; }
    BOOL IsHandedOut() const { return m_bHandedOut != 0; }
    void SetHandedOut() { InterlockedExchange(&m_bHandedOut, 1); }
    // No subscription, no client reference and never handed out: the store may drop it.
    BOOL IsIdle() const;

private:
    friend class CNewsItem;
    friend class CNewsStore;
    void DeleteBoxes();
    int QueueNews(int kind, const CStringArray& params);
    BOOL IsAllowed(LPCTSTR app) const;

    CNewsItem m_item;
    CFeedOwner* m_pOwner;
    CNewsItemConfig* m_pConfig;
    char m_szCode[5];
    LONG m_nPending;
    LONG m_bFileKept;
    LONG m_nHolds;
    LONG m_bHandedOut;
    ULONGLONG m_nLastUse;       // the store's use stamp (under the store's lock)
    CBox* m_boxes[17];
    CCriticalSection m_pendingLock;
    CCriticalSection m_entryLock;
    CArray<RTContentRequest, const RTContentRequest&> m_entries;
};
