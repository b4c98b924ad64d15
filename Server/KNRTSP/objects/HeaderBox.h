#pragma once
// Header boxes: the quote header record of a symbol, one class per header type.
#include <afx.h>
#include <afxcoll.h>
#include <time.h>

#include "HeaderFields.h"
#include "HeaderRecords.h"
#include "objects/Box.h"

class CSymbolObject;
class CItemConfig;
class CFieldTable;
class CTextToken;
class CRTEventList;

// What a header type holds and which derived updates it makes (-1: none).
struct RTHeaderLayout
{
    int nSize;
    const RTHeaderField* pFields;
    int nFields;
    BOOL bPrefix;           // the 51-byte prefix: trade, previous prices, direction
    BOOL bType1Codes;       // 3 up, 2 down, 1 equal
    int nPreCloseOff;
    int nTotalVolumeOff;
    int nSecondRefOff;
    int nSecondHistOff;
    int nPreviousAskOff;
    int nQuoteTimeOff;      // latest quote: time, bid, ask, volume, contributor
    int nQuoteBidOff;
    int nQuoteAskOff;
    int nQuoteVolumeOff;
    int nContributorOff;
};

class CHeaderBox : public CBox
{
    DECLARE_DYNCREATE(CHeaderBox)
public:
    CHeaderBox();

    int DataSize() const override { return RecordSize(); }
    virtual int RecordSize() const;
    virtual void UpdateFromTrade(int price);
    virtual void SetPreClose(int value);
    virtual void ShiftPrePrices(int price);
    virtual void SetPrePrice(int position, int value);
    virtual void SetDirectionHistory(UINT32 word);
    virtual void PushDirection(int price);
    virtual void SetPreviousAsk(int value);
    virtual void SetSecondHistory(UINT32 word);
    virtual void SetSecondReference(int value);
    virtual void PushSecondDirection(int value);
    virtual void UpdateTotalVolume(int value);
    virtual void UpdateLatestQuote(int time, int bid, int ask, int volume, const char* contributor);
    // The field widened to int32; 0 for an id the type does not read (or without a block).
    virtual int GetIntField(int id) const;
    virtual int SetStringField(int id, LPCTSTR text);
    // Stores the value truncated to the field's width: 1, or 0 for an id the type lacks.
    virtual int SetIntField(int id, int value);

    int Init(CSymbolObject* symbol, CItemConfig* item);
    CSymbolObject* GetSymbol() const { return m_pSymbol; }
    CItemConfig* GetItemConfig() const { return m_pItem; }

    void ClearChangedFields();
    BOOL IsChanged(int id) const;
    int GetChangedCount() const { return (int)m_changed.GetCount(); }

    // One header section of field-id/value pairs (0x05 between pairs, 0x06 inside).
    // A date that is not 8 characters throws the user exception (pairs before it stay).
    int ApplyPairs(LPCTSTR text, BOOL skipDateCheck, BOOL noRefresh, CRTEventList* events);
    int ApplyPairTokens(CTextToken* tokens, BOOL skipDateCheck, BOOL noRefresh,
                        CRTEventList* events);
    // Section 300: previous prices, previous ask and direction histories by tick index.
    int ApplyIndexSection(LPCTSTR text);
    int ApplyIndexTokens(CTextToken* tokens);

    void StartNewDay(time_t date);
    int IsOlderThan(time_t time, int days) const;
    CString TradingDateText() const;
    // The first four bytes: the trading date (in type 14 the date of the last new day).
    INT32 GetTradingDate() const;
    void RequestRefresh();

protected:
    virtual const RTHeaderLayout& Layout() const;
    const RTHeaderField* FindField(int id) const;
    const CFieldTable* FieldTable() const;
    int ReadAt(int offset, int width) const;
    void WriteAt(int offset, int width, int value);
    int DirectionCode(int value, int reference) const;
    void ApplyOnePair(int id, const char* value, int len, BOOL strictTime, BOOL skipDateCheck,
                      BOOL noRefresh, CRTEventList* events, BOOL catchErrors);
    void ApplyIndexEntry(int key, int code, const int* values, int n);

    CSymbolObject* m_pSymbol;
    CItemConfig* m_pItem;
    CMapWordToPtr m_changed;
};

#define RT_DECLARE_HEADER_BOX(n)                                                              \
    class CHeaderBox_##n : public CHeaderBox                                                  \
    {                                                                                         \
        DECLARE_DYNCREATE(CHeaderBox_##n)                                                     \
    public:                                                                                   \
        CHeaderBox_##n() : m_pRec(nullptr) {}                                                 \
        RTHeader##n* GetRecord() const { return m_pRec; }                                     \
        int RecordSize() const override { return (int)sizeof(RTHeader##n); }                 \
        void OnDataChanged() override { m_pRec = reinterpret_cast<RTHeader##n*>(m_pData); }   \
                                                                                              \
    protected:                                                                                \
        const RTHeaderLayout& Layout() const override;                                        \
                                                                                              \
    private:                                                                                  \
        RTHeader##n* m_pRec;                                                                  \
    };

RT_DECLARE_HEADER_BOX(1)
RT_DECLARE_HEADER_BOX(2)
RT_DECLARE_HEADER_BOX(3)
RT_DECLARE_HEADER_BOX(4)
RT_DECLARE_HEADER_BOX(5)
RT_DECLARE_HEADER_BOX(6)
RT_DECLARE_HEADER_BOX(7)
RT_DECLARE_HEADER_BOX(8)
RT_DECLARE_HEADER_BOX(9)
RT_DECLARE_HEADER_BOX(10)
RT_DECLARE_HEADER_BOX(11)
RT_DECLARE_HEADER_BOX(12)
RT_DECLARE_HEADER_BOX(13)
RT_DECLARE_HEADER_BOX(14)
RT_DECLARE_HEADER_BOX(15)
RT_DECLARE_HEADER_BOX(16)
RT_DECLARE_HEADER_BOX(17)
RT_DECLARE_HEADER_BOX(18)
RT_DECLARE_HEADER_BOX(19)
