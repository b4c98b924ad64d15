#pragma once
// Symbol objects: the record boxes of one symbol (a header box, up to 16 tick boxes, up to 2
// fixed-page boxes), their subscription counters and storage groups, and the services the
// boxes ask of their symbol (new trading day, previous-price offers, pulls).
#include <afx.h>
#include <afxcoll.h>
#include <afxmt.h>
#include <time.h>

#include "BusyLock.h"
#include "FeedHelpers.h"

class CFeedOwner;
class CItemConfig;
class CHeaderBox;
class CTickBox;
class CFixPageBox;
class CRTEventList;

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
    virtual void Release() = 0;
    virtual int Allocate() = 0;
    virtual void FreeBoxes() = 0;

    // Counters 0 (quotes) and 1..16 (tick boxes); fixed pages 0..1. Out of range does
    // nothing; lowering never goes below 0.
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

class CSymbolObject : public CFeedObject
{
public:
    // Creates the boxes of the item's types; throws the user exception when one cannot be
    // created.
    CSymbolObject(CFeedOwner* owner, int exchange, LPCTSTR key, LPCTSTR path, CItemConfig* item,
                  LPCTSTR exchFolder);
    ~CSymbolObject() override;

    CFeedOwner* GetOwner() const { return m_pOwner; }
    CItemConfig* GetItemConfig() const { return m_pItem; }
    int GetExchange() const { return m_nExch; }
    const char* GetKey() const { return m_szID; }       // 12 characters, blank-padded
    CString GetTrimmedID() const;

    CHeaderBox* GetHeader() const { return m_pHeader; }
    CTickBox* GetTickBox(int number) const;              // 1..16; null when absent
    CFixPageBox* GetFixPage(int index) const;           // 0..1; null when absent
    int GetTickBoxCount() const;
    int BoxNumberOf(const CTickBox* box) const;         // 1-based; 0 when absent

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

    // Pulls through the owner's backup puller.
    void PullRange(int start, int count, int box);
    int PullRanges(const CRTIntArray& starts, const CRTIntArray& lengths, int box);

private:
    void DeleteBoxes();

    CFeedOwner* m_pOwner;
    CItemConfig* m_pItem;
    INT16 m_nExch;
    char m_szID[13];
    CString m_strExchFolder;
    CHeaderBox* m_pHeader;
    CTickBox* m_ticks[16];
    CFixPageBox* m_fixPages[2];
    LONG m_bLoaded;         // first storage group ready
    CBusyLock m_storageLock;
};
