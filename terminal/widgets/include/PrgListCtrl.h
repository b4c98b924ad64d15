// CPrgListCtrl: a report list with a progress bar and an icon button in each row (IDs
// 6800 + row and 6850 + row); a button's click reaches the list's parent as WM_COMMAND. Its
// rows are not sorted by a heading click.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <vector>

#include "SizedListCtrl.h"

class CPrgListCtrl : public CSizedListCtrl
{
public:
    enum { ProgressBase = 6800, ButtonBase = 6850, MaxRows = 50, ButtonBitmap = 97 };
    CPrgListCtrl();
    ~CPrgListCtrl() override;

    void SetProgressColumn(int nCol) { m_nProgressCol = nCol; }
    void SetButtonColumn(int nCol) { m_nButtonCol = nCol; }
    int GetProgressColumn() const { return m_nProgressCol; }
    int GetButtonColumn() const { return m_nButtonCol; }
    // One progress bar and one button per row, for the first MaxRows rows only (their IDs
    // would run into the next range); the count made.
    int CreateRowControls();
    void DeleteRowControls();
    // Empties the list with its row controls.
    BOOL DeleteAllItems();
    CProgressCtrl* GetProgress(int nRow) const;
    CButton* GetButton(int nRow) const;
    // Puts the row controls over their cells.
    void PositionRowControls();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<CProgressCtrl*> m_progress;
    std::vector<CButton*> m_buttons;
    HBITMAP m_hBitmap;
    int m_nProgressCol;
    int m_nButtonCol;
};
