// CTickBATableHKDataWnd: the base of the Hong Kong page's queue windows. It keeps the broker queue
// of the pane's symbol (tick series 9) in step with the pane's data notices and turns it into two
// display lists per side: broker numbers ("0042"), a row with an empty text for a level without
// brokers and the separators "-1s", "+1s" between levels, and the matching broker names. It draws
// nothing itself.
#pragma once

#include "BrokerQueueData.h"
#include "TickNoToolChildWnd.h"

class CTickBATableHKDataWnd : public CTickNoToolChildWnd
{
    DECLARE_DYNCREATE(CTickBATableHKDataWnd)
public:
    CTickBATableHKDataWnd();
    ~CTickBATableHKDataWnd() override;

    void Draw(CDC* pDC) override;          // nothing
    void OnSymbolChanged() override;       // the lists again from the series
    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;
    void OnLayoutChange() override;        // nothing
    void OnColorsChanged() override;       // invalidate
    void OnShow(BOOL bShown) override;     // reload when shown
    void RefreshNow() override;            // reload and update at once
    void PrintDraw(CDC* pDC, int nScale) override; // nothing
    // The window's parts from the client rectangle, on every size change; nothing here.
    virtual void Relayout();

    // Loads the queue and builds both sides; FALSE without a key or when the queue does not load
    // (the lists are empty then). Without a broker table the lists stay empty, but TRUE.
    BOOL RebuildBrokerLists();
    // The display rows of a side: one a level (or its brokers) and a separator between levels.
    int CountRows(int nSide) const;
    // The broker-table entry naming a number ("0040", "0049", name); null when none does.
    const CStringArray* FindBrokerName(const CString& strNumber) const;

    const CBrokerQueueData& GetQueueData() const { return m_queue; }
    const CStringArray& GetNumbers(int nSide) const { return nSide == 0 ? m_bidNumbers : m_askNumbers; }
    const CStringArray& GetNames(int nSide) const { return nSide == 0 ? m_bidNames : m_askNames; }
    BOOL IsRebuildPending() const { return m_bRebuildPending; }

    // A broker number as at least four digits, zeros on the left.
    static CString PadBrokerNumber(const CString& strNumber);

protected:
    void EmptyLists();

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point); // the arrow cursor
    DECLARE_MESSAGE_MAP()

    void BuildSide(int nSide);

    CBrokerQueueData m_queue;
    CPtrArray* m_pBrokerTable;
    CStringArray m_bidNumbers;
    CStringArray m_askNumbers;
    CStringArray m_bidNames;
    CStringArray m_askNames;
    BOOL m_bRebuildPending;
};
