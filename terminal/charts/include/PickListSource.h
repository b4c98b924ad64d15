// CPickListSource: what a pick list (CPickListDlg) shows and where its choice goes: the item
// texts, the title, the selected index, and loading from and applying to K-line settings. The
// base holds nothing to choose; CFreqListSource picks the frequency (1-13) and
// CChartTypeListSource the main-chart style (0-5) of every frequency.
#pragma once

#include <afxwin.h>

class CKChartModeData;

#define IDS_PICKLIST_FREQ_TITLE 47360
#define IDS_PICKLIST_TYPE_TITLE 47361
#define IDS_PICKLIST_TYPE_FIRST 47370
#define KCHART_CHART_TYPE_COUNT 6

class CPickListSource
{
public:
    virtual ~CPickListSource() {}
    // -1: nothing selected.
    virtual int GetSel() { return -1; }
    virtual void SetSel(int nIndex) { (void)nIndex; }
    virtual void Load(CKChartModeData* pMode) { (void)pMode; }
    virtual void Apply(CKChartModeData* pMode) { (void)pMode; }
    virtual void Fill() {}

    int GetCount() const { return (int)m_items.GetSize(); }
    CString GetItem(int i) const { return i >= 0 && i < GetCount() ? m_items[i] : CString(); }
    const CString& GetTitle() const { return m_strTitle; }

    // "%-3d%s%s" of i + 1, two spaces and the name for an index within n items; else the name.
    static CString FormatItem(int i, int n, const CString& strName);

protected:
    CStringArray m_items;
    CString m_strTitle;
};

class CFreqListSource : public CPickListSource
{
public:
    CFreqListSource() : m_nFreq(1) {}
    int GetSel() override { return m_nFreq - 1; }
    // Indexes 0-12 choose frequencies 1-13; others are ignored.
    void SetSel(int nIndex) override;
    void Load(CKChartModeData* pMode) override;
    void Apply(CKChartModeData* pMode) override;
    void Fill() override;
    int GetFreq() const { return m_nFreq; }

private:
    int m_nFreq;
};

class CChartTypeListSource : public CPickListSource
{
public:
    CChartTypeListSource() : m_nType(1) {}
    int GetSel() override { return m_nType; }
    // Indexes 0-5 choose the style; others are ignored.
    void SetSel(int nIndex) override;
    void Load(CKChartModeData* pMode) override;
    // The style for all 13 frequencies.
    void Apply(CKChartModeData* pMode) override;
    void Fill() override;
    int GetChartType() const { return m_nType; }

private:
    int m_nType;
};
