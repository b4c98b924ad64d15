#pragma once
// Symbol objects: the record boxes of one symbol (a header box, up to 16 tick boxes, up to 2
// fixed-page boxes), their subscription counters and storage groups, and the services the
// boxes ask of their symbol (new trading day, previous-price offers, pulls).
#include <afx.h>
#include <afxcoll.h>
#include <afxmt.h>
#include <time.h>

#include "BusyLock.h"
#include "base/FeedHelpers.h"
#include "RTProxy.h"

class CFeedOwner;
class CItemConfig;
class CBox;
class CHeaderBox;
class CTickBox;
class CFixPageBox;
class CRTEventList;
struct RTEvent;
class CPullRequest;
class CSymbolObject;

class CFeedObject
{
public:
    CFeedObject();
    virtual ~CFeedObject();

    BOOL IsAllocated() const { return m_bAllocated != 0; }
    virtual int LoadFromStore() { return 0; }
    virtual int Store() = 0;
    // 0..16: whether that counter is positive; negative: whether any counter is.
    virtual int IsSubscribed(int index) const;
    // The counters alone (subscription texts, releasing storage), whatever IsSubscribed adds.
    int HasSubscription(int index) const { return CFeedObject::IsSubscribed(index); }
    // Whether one of tick boxes 1..16 has a positive counter.
    BOOL HasTickSubscription() const;
    virtual void Release() = 0;
    virtual int Allocate() = 0;
    virtual void FreeBoxes() = 0;

    // Counters 0 (quotes) and 1..16 (tick boxes); fixed pages 0..1. Out of range does
    // nothing; lowering never goes below 0.
    // References of the client interface: counted, never deleting; never below 0.
    void AddClientRef();
    int ReleaseClientRef();
    void RaiseCount(int index);
    void LowerCount(int index);
    void RaiseFixCount(int index);
    void LowerFixCount(int index);
    LONG GetCount(int index) const;

    LONG m_counts[17];
    LONG m_fixCounts[2];
    LONG m_bHasData;
    LONG m_bAllocated;
    LONG m_nRefs;
    CBusyLock m_lock;
    CCriticalSection m_fileLock;
    CString m_strPath;
};

// The symbol interface handed to the market-data object.
class CSymbolItem : public IRTItem
{
public:
    explicit CSymbolItem(CSymbolObject* symbol) : m_pSymbol(symbol) {}

    void AddRef() override;
    int Release() override;
    int GetQuote(LPCTSTR app, BYTE* destination, int size) override;
    int GetTickCount(LPCTSTR app, int box) override;
    int GetTicks(LPCTSTR app, int box, int start, int count, int size, BYTE* destination) override;
    int GetFixPage(LPCTSTR app, int unused, int index, LPCTSTR selection,
                   BYTE* destination) override;
    int GetTickBoxCount() override;
    int GetFixPageCount() override;
    int GetTickId(int box) override;
    int GetBoxNumber(int tickId) override;
    int GetFixPageType(int index) override;
    void Describe(RTItemLayout* layout) override;
    void ClearBoxes() override;
    void Refresh(int tickId, int fixPageIndex) override;

    CSymbolObject* const m_pSymbol;

private:
    BOOL Allowed(LPCTSTR app) const;
};

class CSymbolObject : public CFeedObject
{
public:
    // Creates the boxes of the item's types; throws the user exception when one cannot be
    // created.
    CSymbolObject(CFeedOwner* owner, int exchange, LPCTSTR key, LPCTSTR path, CItemConfig* item,
                  LPCTSTR exchFolder);
    ~CSymbolObject() override;

    CFeedOwner* GetOwner() const { return m_pOwner; }
    IRTItem* GetItem() { return &m_item; }
    // The symbol object behind an interface handed out by GetItem.
    static CSymbolObject* FromItem(IRTItem* item);

    // With the owner's Load-list rule, always 1 for an item with a Load list.
    int IsSubscribed(int index) const override;
    CItemConfig* GetItemConfig() const { return m_pItem; }
    int GetExchange() const { return m_nExch; }
    const char* GetKey() const { return m_szID; }       // 12 characters, blank-padded
    CString GetTrimmedID() const;

    CHeaderBox* GetHeader() const { return m_pHeader; }
    CTickBox* GetTickBox(int number) const;              // 1..16; null when absent
    CFixPageBox* GetFixPage(int index) const;           // 0..1; null when absent
    int GetTickBoxCount() const;
    int BoxNumberOf(const CTickBox* box) const;         // 1-based; 0 when absent
    int GetTickId(int box) const;                       // TickID of box 1..16; -1 when none

    // First storage group: header record and latest tick records. 1, or 0 when it cannot
    // be allocated.
    int EnsureAllocated();
    // Second storage group: tick arrays and fixed pages.
    int EnsureLoaded();
    int Allocate() override;
    void FreeBoxes() override;
    int Store() override;
    void Release() override;

    void ClearBoxes();
    // New trading day: header StartNewDay, tick boxes DayRollOver, fixed pages Clear; a
    // sunrise event when subscribed (then 1).
    int BeginTradingDay(time_t date, CRTEventList* events);

    // Section 300 offers to tick box 1, 2, ... until one accepts.
    int OfferPrePrices(int key, const int* values, int n);
    int OfferDirectionHistory(int key, int value, int n);
    int OfferPreviousAsk(int key, int value);

    // Parse entries, called with the object locked (writer side); events are appended.
    // Push texts: sections "n" 0x05 content separated by 0x04.
    int ApplySunrise(LPCTSTR text, CRTEventList* events);                 // type 1
    int ApplyTicks(LPCTSTR text, CRTEventList* events);                   // type 2
    int ApplyQuote(LPCTSTR text, BOOL snapshot, CRTEventList* events);    // type 3
    int ApplyFixPage(LPCTSTR text, CRTEventList* events);                 // types 5, 6
    int ApplyTickList(LPCTSTR text, CRTEventList* events);                // type 7
    int ApplyTickArray(LPCTSTR text, CRTEventList* events);               // type 8
    // Pulled records (reply text forms).
    int ApplyPullQuote(LPCTSTR text, CRTEventList* events);               // kind 1
    int ApplyPullTicks(LPCTSTR text, CRTEventList* events);               // kind 2
    int ApplyPullFixPage(LPCTSTR text, CRTEventList* events);             // kinds 5, 6
    int ApplyPullMultiTicks(LPCTSTR text, CRTEventList* events);          // kind 7
    // Status message: pulls the quote and the subscribed lists again.
    void TakeStatus(CRTEventList* events);

    // Clears the boxes and pulls them again (TickID < 1: every subscribed box; fixed-page
    // index < 0: both pages).
    void Refresh(int tickId, int fixPageIndex);
    // The same, with the snapshot entry and ";" appended to the text instead of queued.
    void AppendSnapshotEntry(CString& text, int tickId, int fixPageIndex);
    // "ID,exchange" followed by "," and the quote list when the item has one.
    CString BuildSnapshotEntry() const;
    // The tick request of a subscribed box (1..16): 1 with the five parameters appended.
    int BuildTickRequest(int box, CStringArray& params) const;
    // Whether a queued pull is still needed; a kind-7 request keeps only its missing ranges.
    int CheckRequest(CPullRequest* request);
    int CheckRequestParams(int kind, CStringArray& params);
    // Clears every box when no counter is positive.
    void ClearIfUnsubscribed();

    BOOL HasSnapshot() const { return m_bHasSnapshot != 0; }
    BOOL HasTickList() const { return m_bHasTickList != 0; }
    void ResetSnapshotFlags();

    // Pulls through the owner's backup puller.
    void PullRange(int start, int count, int box);
    int PullRanges(const CRTIntArray& starts, const CRTIntArray& lengths, int box);

private:
    friend class CSymbolItem;
    void DeleteBoxes();
    // A box of the class (a kind of base); on failure deletes the boxes made so far and throws.
    CBox* NewBox(CRuntimeClass* cls, CRuntimeClass* base);
    BOOL IsAllowed(LPCTSTR app) const;
    int ApplyBlockSections(LPCTSTR text, BOOL snapshot, BOOL listMode, BOOL tokenForm,
                           BOOL noRefresh, CRTEventList* events);
    int ApplyTickSections(LPCTSTR text, BOOL arrayForm, CRTEventList* events);
    int ApplyFixPageSections(LPCTSTR text, BOOL tokenForm, CRTEventList* events);
    void QueueRefresh(int tickId, int fixPageIndex, CString* snapshotOut);
    RTEvent* AddEvent(CRTEventList* events, int kind) const;

    CSymbolItem m_item;

    CFeedOwner* m_pOwner;
    CItemConfig* m_pItem;
    INT16 m_nExch;
    char m_szID[13];
    CString m_strExchFolder;
    CHeaderBox* m_pHeader;
    CTickBox* m_ticks[16];
    CFixPageBox* m_fixPages[2];
    LONG m_bLoaded;         // first storage group ready
    LONG m_bHasSnapshot;
    LONG m_bHasTickList;
    CBusyLock m_storageLock;
};
