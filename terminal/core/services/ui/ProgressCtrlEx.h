// ProgressCtrlEx: a row of blocks on a static control ("STATIC", text "ProgressCtrlEx"), either
// animated by a thread of its own (a group of lit blocks moving along the row) or showing a
// position in a range. Driven by the messages WM_USER + 1 .. WM_USER + 0x14.
#pragma once

#include <afxwin.h>

#include <atomic>

#define PCX_SETBLOCKS 0x401
#define PCX_SETPOS 0x402
#define PCX_SETGAP 0x403
#define PCX_SETINTERVAL 0x404
#define PCX_SETRANGE 0x405
#define PCX_SETMODE 0x406
#define PCX_START 0x407
#define PCX_STOP 0x408
#define PCX_STEP 0x409
#define PCX_SETMOTION 0x40A
#define PCX_SETSUBMOTION 0x40B
#define PCX_SETCOUNT 0x40C
#define PCX_SETCOLOR_FIRST 0x40D   // .. 0x411: background, blocks, second blocks, third, border
#define PCX_RECALC 0x412
#define PCX_RESET 0x413
#define PCX_SYSBACKGROUND 0x414

class ProgressCtrlEx : public CWnd
{
public:
    explicit ProgressCtrlEx(int nBlocks = 10);
    ~ProgressCtrlEx() override;

    BOOL Create(const RECT& rect, CWnd* pParent, UINT nID);

    int GetBlocks() const { return m_nBlocks; }
    int GetPos() const { return m_nPos.load(); }
    int GetStep() const { return m_nStep.load(); }
    int GetGap() const { return m_nGap; }
    UINT GetInterval() const { return m_nInterval; }
    int GetRangeLower() const { return m_nLower; }
    int GetRangeUpper() const { return m_nUpper; }
    int GetMode() const { return m_nMode; }
    int GetMotion() const { return m_nMotion; }
    int GetCount() const { return m_nCount; }
    BOOL IsAnimating() const { return m_hThread != NULL; }
    COLORREF GetColor(int nIndex) const { return nIndex >= 0 && nIndex < 5 ? m_colors[nIndex] : 0; }
    // The block rectangle i (client coordinates).
    CRect GetBlockRect(int i) const;
    // Draws the bar into a DC of the client's size.
    void DrawBar(HDC hDC);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override {}

private:
    static DWORD WINAPI AnimationProc(void* pParam);
    void Recalc();
    void ResetMotion();
    void StepOnce();
    void StartAnimation();
    void StopAnimation();
    BOOL IsLit(int i) const;

    int m_nBlocks;
    std::atomic<int> m_nStep;
    std::atomic<int> m_nPos;
    int m_nGap = 1;
    int m_cxBlock = 0;
    int m_cyBlock = 0;
    UINT m_nInterval = 100;
    int m_nMode = 1;
    int m_nLower = 0;
    int m_nUpper = 100;
    BOOL m_bSysBackground = TRUE;
    int m_nMotion = 1;
    int m_nSubMotion = 1;
    int m_nCount = 5;
    COLORREF m_colors[5];
    HANDLE m_hThread = NULL;
    std::atomic<bool> m_bRun{false};
};
