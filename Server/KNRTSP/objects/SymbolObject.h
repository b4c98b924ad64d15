#pragma once
// Symbol objects: the record boxes of one symbol (a header box, up to 16 tick boxes, up to 2
// fixed-page boxes), their subscription counters and storage groups, and the services the
// boxes ask of their symbol (new trading day, previous-price offers, pulls).
#include <afx.h>
#include <afxcoll.h>
#include <afxmt.h>
#include <time.h>

#include "base/FeedHelpers.h"
#include "BusyLock.h"
#include "objects/FeedObject.h"
#include "objects/SymbolItem.h"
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
