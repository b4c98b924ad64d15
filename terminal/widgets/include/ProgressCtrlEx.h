#pragma once
// CProgressCtrlEx: an animated block progress bar. A lit block runs along a row of blocks,
// drawn by the bar's own worker thread every step; Stop ends the thread and waits for it.
#include <afxwin.h>

class CProgressCtrlEx : public CStatic
{
public:
    // nBlocks: blocks in the row (at least 1); pData: the caller's value, kept as given.
    CProgressCtrlEx(int nBlocks, void* pData);
    ~CProgressCtrlEx() override;

    void SetStepTime(UINT nMs) { m_nStepMs = nMs > 0 ? nMs : 1; }
    UINT GetStepTime() const { return m_nStepMs; }
    // Background, lit block and frame colours, and the colour of the unlit blocks' edge.
    void SetColors(COLORREF clrBack, COLORREF clrBlock, COLORREF clrFrame, COLORREF clrEdge);
    // A frame around the bar in the frame colour.
    void SetShowFrame(int nOn) { m_bFrame = nOn != 0; }
    // The lit block runs back at the end instead of starting over.
    void SetBounce(int nOn) { m_bBounce = nOn != 0; }
    // The unlit blocks are drawn with an edge.
    void SetBlockEdges(int nOn) { m_bEdges = nOn != 0; }

    // Takes over a control of the dialog (subclassing it); FALSE when it is missing.
    BOOL Attach(CWnd* pParent, UINT nID);
    // Starts the worker thread; FALSE without a window or when running already.
    BOOL Start();
    // Asks the thread to end and waits for it (it ends within a step).
    void Stop();
    BOOL IsRunning() const { return m_hThread != NULL; }
    int GetPosition() const { return m_nPos; }
    int GetBlockCount() const { return m_nBlocks; }
    void* GetData() const { return m_pData; }
    // Draws the bar at the current position.
    void DrawBar(CDC* pDC, const CRect& rc) const;
    // The rectangle of block i within the bar rectangle.
    CRect GetBlockRect(const CRect& rc, int nBlock) const;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    static DWORD WINAPI ThreadProc(LPVOID pParam);
    void Advance();

    int m_nBlocks;
    void* m_pData;
    UINT m_nStepMs = 100;
    COLORREF m_clrBack = RGB(255, 255, 255);
    COLORREF m_clrBlock = RGB(0, 0, 128);
    COLORREF m_clrFrame = RGB(128, 128, 128);
    COLORREF m_clrEdge = 0;
    bool m_bFrame = false;
    bool m_bBounce = false;
    bool m_bEdges = false;
    volatile LONG m_nPos = 0;
    volatile LONG m_nDir = 1;
    HANDLE m_hThread = NULL;
    HANDLE m_hStop = NULL;
};
