/*
 * Keeps the pane's settings as plain members that callers read and write through inline accessors,
 * while Load, Save and CopyFrom move them to and from property nodes and other mode objects. Some
 * setters go through a shared helper that reports a change; the rest just store, so a caller that
 * needs to know must compare first. The layout has a temporary override on top of the stored
 * value. The watch list reference is held here, but registering and syncing it is passed to the
 * base class with that member as the argument.
 */
#pragma once
// CTickModeData: settings of the tick pane (mode 1): one symbol with its tick chart, volume,
// indicator and benchmarks, and rotations through sub-windows and through a watch list.
#include "BenchmarkList.h"
#include "ModeData.h"

#include <afxcoll.h>

class CTickModeData : public CModeData
{
    DECLARE_DYNCREATE(CTickModeData)

public:
    // Must stay callable without arguments, because DECLARE_DYNCREATE creates objects through the
    // default constructor.
    CTickModeData();

    void Validate() override;
    void CopyFrom(const CModeData& src) override;
    void ApplyDefaults() override;
    void ApplyParam(const CString& strParam) override;
    BOOL Save(IPropNode* pNode, int nVersion) override;
    BOOL Load(IPropNode* pNode, int nVersion) override;
    CSymbolListRef* GetWatchList() override;
    // Answers for the kind of pane, not its state: TRUE even while no list has been set.
    BOOL HasWatchList() override { return TRUE; }
    BOOL GetActiveSymbol(CString& strSymbol) override;
    BOOL SetActiveSymbol(const CString& strSymbol, BOOL bAcceptUnknown, BOOL bKeepIfKnown) override;
    BOOL CanTakeSymbol(const CString& strSymbol) override;
    // Empties the symbol only; the lock flag, watch list and benchmarks keep their values.
    void ClearActiveSymbol() override { m_strSymbolID.Empty(); }

    // Setters that answer 1 when the value changed.
    BOOL SetShowTitle(int n) { return Change(m_nShowTitle, n); }
    BOOL SetLockSymbol(int n) { return Change(m_nLockSymbol, n); }
    BOOL SetShowTab(int n) { return Change(m_nShowTab, n); }
    BOOL SetPercent(int n) { return Change(m_nPercent, n); }
    BOOL SetShowBenchmark(int n) { return Change(m_nShowBenchmark, n); }
    BOOL SetShowInd(int n) { return Change(m_nShowInd, n); }
    BOOL SetInd(int n) { return Change(m_nInd, n); }

    int GetShowTitle() const { return m_nShowTitle; }
    int GetLockSymbol() const { return m_nLockSymbol; }
    int GetSubchart() const { return m_nSubchart; }
    // Stores without a range check and without telling whether the value changed.
    void SetSubchart(int n) { m_nSubchart = n; }
    int GetShowTab() const { return m_nShowTab; }
    int GetChart() const { return m_nChart; }
    void SetChart(int n) { m_nChart = n; }
    int GetYScale() const { return m_nYScale; }
    void SetYScale(int n) { m_nYScale = n; }
    int GetPercent() const { return m_nPercent; }
    int GetYScaleL() const { return m_nYScaleL; }
    void SetYScaleL(int n) { m_nYScaleL = n; }
    int GetYScaleU() const { return m_nYScaleU; }
    void SetYScaleU(int n) { m_nYScaleU = n; }
    int GetYLabel() const { return m_nYLabel; }
    void SetYLabel(int n) { m_nYLabel = n; }
    int GetLineColor() const { return m_nLineColor; }
    void SetLineColor(int n) { m_nLineColor = n; }
    int GetShowBenchmark() const { return m_nShowBenchmark; }
    int GetVolume() const { return m_nVolume; }
    void SetVolume(int n) { m_nVolume = n; }
    int GetVolumeScale() const { return m_nVolumeScale; }
    void SetVolumeScale(int n) { m_nVolumeScale = n; }
    int GetShowInd() const { return m_nShowInd; }
    int GetInd() const { return m_nInd; }
    int GetFreqType() const { return m_nFreqType; }
    void SetFreqType(int n) { m_nFreqType = n; }
    int GetRotate() const { return m_nRotate; }
    void SetRotate(int n) { m_nRotate = n; }
    int GetCycleTime() const { return m_nCycleTime; }
    void SetCycleTime(int n) { m_nCycleTime = n; }
    int GetLineWidth() const { return m_nLineWidth; }
    void SetLineWidth(int n) { m_nLineWidth = n; }
    int GetSymbolRotate() const { return m_nSymbolRotate; }
    void SetSymbolRotate(int n) { m_nSymbolRotate = n; }
    int GetShowSymbolID() const { return m_nShowSymbolID; }
    void SetShowSymbolID(int n) { m_nShowSymbolID = n; }
    int GetSymbolCycleTime() const { return m_nSymbolCycleTime; }
    void SetSymbolCycleTime(int n) { m_nSymbolCycleTime = n; }

    int GetLayout() const { return m_nLayout; }
    void SetLayout(int n) { m_nLayout = n; }
    // A temporary layout of 0 means no override. With layout 3 and temporary 5 the result is 5;
    // after SetTemporaryLayout(0) it is 3 again, since the stored layout was never touched. Layout
    // 0 therefore cannot be forced temporarily.
    int GetActiveLayout() const { return m_nTemporaryLayout != 0 ? m_nTemporaryLayout : m_nLayout; }
    int GetTemporaryLayout() const { return m_nTemporaryLayout; }
    void SetTemporaryLayout(int n) { m_nTemporaryLayout = n; }

    // 1 or 2 only; a stored other value reads as 1 (and is stored so).
    void SetPVHFreq(int n);
    // Not const because reading may correct the stored field, so it cannot be called through a
    // const reference.
    int GetPVHFreq();
    // 0-6 only; a stored other value reads as 0 (and is stored so).
    void SetPVHZoom(int n);
    int GetPVHZoom();

    // Hands out the member itself, so edits by the caller change the settings at once. The setter
    // uses Copy because MFC arrays cannot be assigned.
    CUIntArray& GetRotatePaneIDs() { return m_arrRotatePaneID; }
    void SetRotatePaneIDs(const CUIntArray& arr) { m_arrRotatePaneID.Copy(arr); }
    CUIntArray& GetSelectRotatePaneIDs() { return m_arrSelectRotatePaneID; }
    void SetSelectRotatePaneIDs(const CUIntArray& arr) { m_arrSelectRotatePaneID.Copy(arr); }
    // Every sub-window when RotatePaneID is empty, else the selection when there is one.
    CUIntArray& GetActiveRotatePaneIDs();
    const CUIntArray& GetAllPaneIDs() const { return m_arrAllPanes; }

    // Edits through this reference bypass Change, so nothing reports them.
    CBenchmarkList& GetBenchmarkList() { return m_benchmarks; }
    // Returns a copy, which stays intact when ClearActiveSymbol empties the member.
    CString GetSymbolID() const { return m_strSymbolID; }

    // Only stores the reference; RegisterWatchList and SyncWatchList are separate calls.
    void SetWatchList(const CSymbolListRef& ref) { m_watchListID = ref; }
    // The CModeData:: prefix is required: this overload hides the base function of the same name,
    // so an unqualified call with an argument would not compile.
    int RegisterWatchList() { return CModeData::RegisterWatchList(m_watchListID); }
    void SyncWatchList() { CModeData::SyncWatchList(m_watchListID); }
    const CSymbolListRef& GetWatchListID() const { return m_watchListID; }

private:
    // The keys every node must hold, with their fields.
    struct RequiredKey
    {
        const char* pszKey;
        // A pointer to member, so one shared table serves every object through this->*pField. Only
        // int fields fit; strings, arrays and the benchmark list cannot be listed.
        int CTickModeData::*pField;
    };
    static const RequiredKey s_requiredKeys[];

    // Compares before writing and checks no range: with 1 stored, passing 1 gives FALSE, passing 2
    // stores it and gives TRUE.
    static BOOL Change(int& nField, int nValue)
    {
        if (nField == nValue)
            return FALSE;
        nField = nValue;
        return TRUE;
    }

    // The int members have no initializers here, so the constructor must set each one or it starts
    // with an indeterminate value; the strings and arrays start empty by themselves.
    int m_nShowTitle;
    int m_nLockSymbol;
    CString m_strSymbolID;
    CSymbolListRef m_watchListID;
    int m_nLayout;
    int m_nSubchart;
    int m_nShowTab;
    int m_nChart;
    int m_nYScale;
    int m_nPercent;
    int m_nYScaleL;
    int m_nYScaleU;
    int m_nYLabel;
    int m_nLineColor;
    int m_nShowBenchmark;
    int m_nVolume;
    int m_nVolumeScale;
    int m_nShowInd;
    int m_nInd;
    int m_nPVHFreq;
    int m_nPVHZoom;
    int m_nFreqType;
    CBenchmarkList m_benchmarks;
    int m_nRotate;
    int m_nCycleTime;
    int m_nLineWidth;
    CUIntArray m_arrRotatePaneID;
    CUIntArray m_arrSelectRotatePaneID;
    int m_nSymbolRotate;
    int m_nSymbolCycleTime;
    int m_nShowSymbolID;
    CUIntArray m_arrAllPanes;
    int m_nTemporaryLayout;
};
