#pragma once
// Tick boxes: one list of fixed-size records of a symbol (time and sales, minute series,
// queues, breadth counters), one class per tick type, plus the latest record kept apart.
#include <afx.h>

#include "base/FeedHelpers.h"
#include "objects/Box.h"
#include "TickRecords.h"

class CSymbolObject;
class CTickConfig;
class CHeaderBox;
class CFieldTable;
class CTextToken;
class CTextTokenList;

// Highest tick index or line count a list accepts from the feed.
#define RT_MAX_TICK_RECORDS 1000000
// Gaps per scan (each at most RT_GAP_LIMIT records).
#define RT_GAPS_PER_SCAN 2

struct RTTickField
{
    INT16 nID;
    INT16 nOffset;
    INT8 nWidth;        // integers: 1, 2 or 4 bytes; text: characters
    INT8 nText;         // 1: blank-padded text
    INT8 nZeroAfter;    // 1: a zero byte follows the text
};

enum RTTickFlags
{
    RTTF_TRADE = 0x001,         // previous prices, direction, offers of section 300
    RTTF_FROMTICK = 0x002,      // open/high/low follow the price
    RTTF_TOTALS = 0x004,        // header total volume follows the record
    RTTF_PREVASK = 0x008,       // previous ask
    RTTF_SECOND = 0x010,        // second reference and direction from StockRS
    RTTF_ROLLPRECLOSE = 0x020,  // new day: last price becomes the previous close
    RTTF_ROLLIFCOUNT = 0x040,   // new day: cleared only when it holds records
    RTTF_QUOTE = 0x080,         // header latest quote
    RTTF_GAPS = 0x100,          // gap scan
};

struct RTTickLayout
{
    int nType;
    int nSize;
    int nInitial;
    int nGrowth;
    const RTTickField* pFields;
    int nFields;
    UINT nFlags;
    int nPriceOff;          // trade price (-1: none)
    int nTotalVolumeOff;
    int nAskOff;
    int nStockRSOff;
    int nVolumeOff;
    // summary record sources (-1: left 0)
    int sPrice, sBid, sAsk, sVolume, sTotal, sInOut, sTime;
    BOOL sPreClose, sPrePrice, sLimits;
    // latest quote sources (type 11)
    int qTime, qBid, qAsk, qVolume, qContributor;
};

class CTickBox;

// Holds the newest record of its tick box.
class CLatestRecordBox : public CBox
{
public:
    explicit CLatestRecordBox(const CTickBox* owner) : m_pOwner(owner) {}
    int DataSize() const override;

private:
    const CTickBox* m_pOwner;
};

class CTickBox : public CBox
{
    DECLARE_DYNCREATE(CTickBox)
public:
    CTickBox();
    ~CTickBox() override;

    int Create() override;
    void Clear() override;
    int DataSize() const override;
    int SaveLoadFile(CFile* file, BOOL load) override;
    int SaveLoadBuffer(CByteBuffer* buffer, BOOL load) override;

    virtual int InitialCapacity() const;
    virtual int GrowthStep() const;
    virtual int RecordSize() const;
    virtual void DayRollOver();
    // 1 when positions start..start+n-1 (n 0: to the end) are not all present.
    virtual int HasGap(int start, int n) const;
    virtual void ShiftPreviousPrice(BOOL flag);
    virtual void UpdateHeaderTotals();
    virtual int CreateLatest();
    virtual void FreeLatest();
    virtual void PushTickDirection(BOOL flag);
    virtual int AcceptPrePrices(int key, const int* values, int n);
    virtual int AcceptDirectionHistory(int key, int value, int n);
    virtual int AcceptPreviousAsk(int key, int value);
    virtual void SavePreviousAsk(BOOL flag);
    virtual void FeedSecondDirection();
    virtual void FeedSecondReference();
    virtual void FillSummary(RTTickSummary* out) const;
    // Missing ranges (1-based start, length) from the position on; returns how many.
    virtual int CollectGaps(CRTIntArray& starts, CRTIntArray& lengths, int from) const;
    virtual int SetStringInRecord(BYTE* record, int id, LPCTSTR text) const;
    virtual int SetIntInRecord(BYTE* record, int id, int value) const;
    virtual void UpdateHeaderFromTick(BOOL flag);
    virtual void UpdateHeaderLatestQuote();

    int Init(CSymbolObject* symbol, CTickConfig* config);
    void SetLatestOnly(BOOL flag) { m_bLatestOnly = flag ? 1 : 0; }
    BOOL IsLatestOnly() const { return m_bLatestOnly != 0; }
    BOOL IsTimeList() const;
    BYTE* GetLatest() const;
    BYTE* GetRecord(int position) const;    // 0-based; null outside the array
    int GetCount() const { return m_nCount; }
    int GetCapacity() const { return m_nCapacity; }
    int GetGapMark() const { return m_nGapMark; }
    CTickConfig* GetConfig() const { return m_pConfig; }
    CSymbolObject* GetSymbol() const { return m_pSymbol; }

    // Room for n records (n rounded up to whole growth steps): 1, or 0 when n is beyond
    // RT_MAX_TICK_RECORDS or the block cannot be had (the old array stays).
    int EnsureCapacity(int n);

    int ApplyIndexed(CTextToken* tokens, BOOL listWanted);
    int ApplyPositioned(CTextToken* tokens, int* position);
    int ApplyBlock(LPCTSTR text, int* start, int* lines, BOOL listWanted);
    int ApplyBlockTokens(CTextToken* tokens, int* start, int* lines, BOOL listWanted);
    int ApplyRuns(LPCTSTR text, CRTIntArray& runStarts, CRTIntArray& runLengths);

    int FirstMissingIndex() const;
    void RequestRanges(const CRTIntArray& starts, const CRTIntArray& lengths);
    void RequestAll();

protected:
    virtual const RTTickLayout& Layout() const;
    const RTTickField* FindField(int id) const;
    CHeaderBox* Header() const;
    const CFieldTable* FieldTable() const;
    BOOL HasArray() const;
    int LatestInt(int offset) const;
    BOOL IsMissing(const BYTE* record, BOOL volumeRule) const;
    void ZeroRecords(int from, int to);
    void ZeroAll();
    int StoreLine(BYTE* record, BYTE* latest, CTextTokenList* ids, CTextTokenList* values,
                  BOOL tokenForm);
    int ApplyBlockImpl(CTextToken* root, int* start, int* lines, BOOL listWanted, BOOL tokenForm);
    void CopyToLatest(int position);

    CSymbolObject* m_pSymbol;
    CTickConfig* m_pConfig;
    INT32 m_nCapacity;
    INT32 m_nCount;
    CLatestRecordBox* m_pLatest;
    INT32 m_bLatestOnly;
    INT32 m_nGapMark;
};

#define RT_DECLARE_TICK_BOX(n)                                                               \
    class CTickBox_##n : public CTickBox                                                     \
    {                                                                                        \
        DECLARE_DYNCREATE(CTickBox_##n)                                                      \
    public:                                                                                  \
        CTickBox_##n() : m_pRecs(nullptr) {}                                                 \
        RTTick##n* GetRecords() const { return m_pRecs; }                                    \
        void OnDataChanged() override { m_pRecs = reinterpret_cast<RTTick##n*>(m_pData); }   \
                                                                                             \
    protected:                                                                               \
        const RTTickLayout& Layout() const override;                                         \
                                                                                             \
    private:                                                                                 \
        RTTick##n* m_pRecs;                                                                  \
    };

RT_DECLARE_TICK_BOX(1)
RT_DECLARE_TICK_BOX(2)
RT_DECLARE_TICK_BOX(3)
RT_DECLARE_TICK_BOX(4)
RT_DECLARE_TICK_BOX(5)
RT_DECLARE_TICK_BOX(6)
RT_DECLARE_TICK_BOX(7)
RT_DECLARE_TICK_BOX(8)
RT_DECLARE_TICK_BOX(9)
RT_DECLARE_TICK_BOX(10)
RT_DECLARE_TICK_BOX(11)
RT_DECLARE_TICK_BOX(12)
RT_DECLARE_TICK_BOX(13)
RT_DECLARE_TICK_BOX(14)
RT_DECLARE_TICK_BOX(15)
RT_DECLARE_TICK_BOX(16)
RT_DECLARE_TICK_BOX(17)
RT_DECLARE_TICK_BOX(18)
RT_DECLARE_TICK_BOX(19)
RT_DECLARE_TICK_BOX(20)
RT_DECLARE_TICK_BOX(21)
RT_DECLARE_TICK_BOX(22)
RT_DECLARE_TICK_BOX(23)
RT_DECLARE_TICK_BOX(24)
RT_DECLARE_TICK_BOX(25)
RT_DECLARE_TICK_BOX(26)
RT_DECLARE_TICK_BOX(27)
RT_DECLARE_TICK_BOX(28)
RT_DECLARE_TICK_BOX(29)
RT_DECLARE_TICK_BOX(30)
RT_DECLARE_TICK_BOX(31)
RT_DECLARE_TICK_BOX(32)
