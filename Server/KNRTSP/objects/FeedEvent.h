#pragma once
// Events collected while a symbol object is locked and raised after it is unlocked.
#include <afx.h>
#include <afxcoll.h>

enum RTEventKind
{
    RTEV_SUNRISE = 1,
    RTEV_TICK = 3,
    RTEV_SYMBOL = 4,
    RTEV_TICKLIST = 5,
    RTEV_FIXPAGE = 7,
    RTEV_TICKARRAY = 8,
};

struct RTEvent
{
    int nKind;
    CString strID;          // symbol id, blanks trimmed
    INT16 nExch;
    INT16 nValue;           // symbol type, box number or fixed-page index
    INT16 nCount;
    INT16 nTickID[16];
    INT32 nIndex[16];
    BYTE summary[44];       // tick change: summary record of tick box 1
    INT32 bPulled;
    INT32 nStart;
    INT32 nTotal;
    CString strText;        // fixed-page offsets

    RTEvent();
};

// News events: kind 1 sunrise, 2 headline, 3 headline list, 4 content.
enum RTNewsEventKind
{
    RTNEV_SUNRISE = 1,
    RTNEV_HEADLINE = 2,
    RTNEV_HEADLINES = 3,
    RTNEV_CONTENT = 4,
};

struct RTNewsEvent
{
    int nKind;
    CString strCode;        // news code, blanks trimmed
    CString strDate;        // yyyymmdd of the news header
    INT32 nValue1;          // headline number; list start; headline of the content
    INT32 nValue2;          // list count

    RTNewsEvent() : nKind(0), nValue1(0), nValue2(0) {}
};

// Owns its records.
class CRTEventList
{
public:
    CRTEventList() {}
    ~CRTEventList() { RemoveAll(); }
    RTEvent* Add(int kind);
    int GetCount() const { return (int)m_events.GetSize(); }
    RTEvent* GetAt(int index) const;
    void RemoveAll();

private:
    CPtrArray m_events;
    CRTEventList(const CRTEventList&) = delete;
    CRTEventList& operator=(const CRTEventList&) = delete;
};

// Owns its records.
class CRTNewsEventList
{
public:
    CRTNewsEventList() {}
    ~CRTNewsEventList() { RemoveAll(); }
    RTNewsEvent* Add(int kind, LPCTSTR code, LPCTSTR date, int value1 = 0, int value2 = 0);
    int GetCount() const { return (int)m_events.GetSize(); }
    RTNewsEvent* GetAt(int index) const;
    void RemoveAll();

private:
    CPtrArray m_events;
    CRTNewsEventList(const CRTNewsEventList&) = delete;
    CRTNewsEventList& operator=(const CRTNewsEventList&) = delete;
};
