#pragma once
// News boxes: the header record of a news object (code and date) and its lists of headlines
// and content fragments.
#include <afx.h>
#include <time.h>

#include "objects/Box.h"

class CNewsObject;
class CNewsItemConfig;
class CNewsTickConfig;
class CRTNewsEventList;
class CFieldTable;

// Most headlines or content records one list holds.
#define RT_MAX_NEWS_RECORDS 100000
#define RT_NEWS_CAPACITY 150
#define RT_NEWS_MAX_RELATED 100
#define RT_NEWS_RELATED_SIZE 15
#define RT_NEWS_MAX_CATEGORIES 10
#define RT_NEWS_CATEGORY_SIZE 12
#define RT_NEWS_TEXT_SIZE 512

#pragma pack(push, 1)
struct RTNewsHeader1
{
    char szCode[4];
    INT32 nDate;
};

struct RTNewsHeadline
{
    INT32 nTime;
    char szHeadline[80];
    char cImportance;
    char szReporter[32];
    INT32 nDetailKey;
    INT32 nDetailStart;
    INT32 nDetailCount;
    INT32 nRelated;
    char related[RT_NEWS_MAX_RELATED][RT_NEWS_RELATED_SIZE];
    INT32 nCategories;
    char categories[RT_NEWS_MAX_CATEGORIES][RT_NEWS_CATEGORY_SIZE];
};

struct RTNewsContent
{
    INT32 nTime;
    char szText[RT_NEWS_TEXT_SIZE];
};
#pragma pack(pop)
static_assert(sizeof(RTNewsHeader1) == 8, "news header record is 8 bytes");
static_assert(sizeof(RTNewsHeadline) == 1757, "headline record is 1757 bytes");
static_assert(sizeof(RTNewsContent) == 516, "content record is 516 bytes");

class CNewsHeader : public CBox
{
    DECLARE_DYNCREATE(CNewsHeader)
public:
    CNewsHeader();

    int DataSize() const override { return RecordSize(); }
    virtual int RecordSize() const { return 0; }
    // One section of field/value pairs (0x05 between pairs, 0x06 inside).
    virtual int ApplyText(LPCTSTR text, BOOL snapshot, BOOL noRequest, CRTNewsEventList* events);
    // One field in the class's own layout: 1 when the class keeps it.
    virtual int SetText(BYTE* record, int field, LPCTSTR text);
    virtual int SetValue(BYTE* record, int field, INT32 value);
    virtual INT32 GetDate() const { return 0; }
    virtual CString GetCode() const { return CString(); }

    void Init(CNewsObject* news, CNewsItemConfig* config);
    // Clears the header and sets the date (0: now).
    void SetDate(time_t date);
    CString GetDateText() const;
    void ClearKeepDate();

protected:
    const CFieldTable* FieldTable() const;
    int StoreExtra(int field, int type, const CString& text, INT32 value);

    CNewsObject* m_pNews;
    CNewsItemConfig* m_pConfig;
};

class CNewsHeader_1 : public CNewsHeader
{
    DECLARE_DYNCREATE(CNewsHeader_1)
public:
    CNewsHeader_1() : m_pRec(nullptr) {}
    int RecordSize() const override { return (int)sizeof(RTNewsHeader1); }
    void OnDataChanged() override { m_pRec = reinterpret_cast<RTNewsHeader1*>(m_pData); }
    int SetText(BYTE* record, int field, LPCTSTR text) override;
    int SetValue(BYTE* record, int field, INT32 value) override;
    INT32 GetDate() const override;
    CString GetCode() const override;
    RTNewsHeader1* GetRecord() const { return m_pRec; }

private:
    RTNewsHeader1* m_pRec;
};

class CNewsTick : public CBox
{
    DECLARE_DYNCREATE(CNewsTick)
public:
    CNewsTick();

    int Create() override;
    void Clear() override;
    int DataSize() const override;
    // Capacity, record count and block length (int32 each), then the block.
    int SaveLoadFile(CFile* file, BOOL load) override;

    virtual int RecordSize() const { return 0; }
    // Pushed record: "n" 0x05 field numbers 0x05 values.
    virtual int ApplyText(LPCTSTR text, CRTNewsEventList* events);
    // Page: "s" 0x05 field numbers, then one section of values per record.
    virtual int ApplyPage(LPCTSTR text, BOOL setPending, BOOL checkGaps, CRTNewsEventList* events);
    virtual void Reset() { Clear(); }
    virtual int SetText(BYTE* record, int field, LPCTSTR text);
    virtual int SetValue(BYTE* record, int field, INT32 value);

    void Init(CNewsObject* news, CNewsTickConfig* config);
    int GetCount() const { return m_nCount; }
    int GetCapacity() const { return m_nCapacity; }
    // 0-based; null outside the records held.
    BYTE* GetRecord(int position) const;
    INT32 GetTime(int position) const;
    // 1 when records start..start+length-1 (0-based; length 0: to the end) are not all there.
    int HasGap(int start, int length) const;
    // Room for n records, rounded up to whole tens; 0 beyond RT_MAX_NEWS_RECORDS or when the
    // block cannot be had (the old one stays).
    int EnsureCapacity(int n);

protected:
    const CFieldTable* FieldTable() const;
    // Stores the values into the record by the fields' types; 0 when the counts differ.
    int StoreFields(BYTE* record, const CStringArray& fields, const CStringArray& values);
    // Pushed and page forms shared by headlines and contents; the last record written is
    // reported (0 when none).
    int ApplyPushed(LPCTSTR text, int* n);
    int ApplyPageRecords(LPCTSTR text, int* start, int* sections, int* last);
    // First empty slot from the start: 1-based start and length; 0 when none.
    int FindGap(int* start, int* length) const;
    // A record too far past the end was refused: the list may ask for the next range.
    virtual void AskBeyondEnd() {}

    CNewsObject* m_pNews;
    CNewsTickConfig* m_pConfig;
    INT32 m_nCapacity;
    INT32 m_nCount;
};

// Headlines.
class CNewsTick_1 : public CNewsTick
{
    DECLARE_DYNCREATE(CNewsTick_1)
public:
    int RecordSize() const override { return (int)sizeof(RTNewsHeadline); }
    int ApplyText(LPCTSTR text, CRTNewsEventList* events) override;
    int ApplyPage(LPCTSTR text, BOOL setPending, BOOL checkGaps, CRTNewsEventList* events) override;
    int SetText(BYTE* record, int field, LPCTSTR text) override;
    int SetValue(BYTE* record, int field, INT32 value) override;
    RTNewsHeadline* GetHeadline(int position) const
    {
        return reinterpret_cast<RTNewsHeadline*>(GetRecord(position));
    }

protected:
    void AskBeyondEnd() override;

private:
    void RequestGap(int skipStart);
};

// Content fragments.
class CNewsTick_2 : public CNewsTick
{
    DECLARE_DYNCREATE(CNewsTick_2)
public:
    int RecordSize() const override { return (int)sizeof(RTNewsContent); }
    int ApplyText(LPCTSTR text, CRTNewsEventList* events) override;
    int ApplyPage(LPCTSTR text, BOOL setPending, BOOL checkGaps, CRTNewsEventList* events) override;
    int SetText(BYTE* record, int field, LPCTSTR text) override;
    int SetValue(BYTE* record, int field, INT32 value) override;

private:
    void CheckContent(int last, CRTNewsEventList* events);
};

// Box classes by type (header 0..1, tick 0..2); null outside.
CRuntimeClass* RTNewsHeaderClass(int headerType);
CRuntimeClass* RTNewsTickClass(int tickType);
