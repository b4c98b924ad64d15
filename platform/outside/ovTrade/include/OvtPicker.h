#pragma once
// The in-place pickers of the order grids: a list shown under a grid cell's drop button from
// which a price or volume is chosen. The picker is a child of the grid; a choice puts its value
// into the picker's edit and tells the grid (message 1332, wParam 1, lParam the edit's CWnd).
// What a picker lists comes from its data provider (the grid row), asked at each pop-up.
#include <afxwin.h>

#include <vector>

#define WM_OVT_PICKER_EDIT 1332

class COvtPicker;

class CPickerDataProvider
{
public:
    virtual ~CPickerDataProvider() {}
    // Fills the picker for a pop-up; non-zero when it was filled.
    virtual BOOL FillPicker(COvtPicker* pPicker) = 0;
};

class COvtPicker : public CWnd
{
    DECLARE_DYNAMIC(COvtPicker)
public:
    // A picker for a grid; the type tells the provider what the grid edits (4 overseas orders).
    COvtPicker(CWnd* pGrid, int nType, int nFlag = 0);
    ~COvtPicker() override;

    int GetPickerType() const { return m_nType; }
    int GetFlag() const { return m_nFlag; }
    CWnd* GetGrid() const { return m_pGrid; }
    // The provider asked at each pop-up (not owned; none: the picker shows what it holds).
    void SetProvider(CPickerDataProvider* pProvider) { m_pProvider = pProvider; }
    CPickerDataProvider* GetProvider() const { return m_pProvider; }

    // Shows the list under (or, without room, over) a rectangle of the screen, with the text
    // being edited; FALSE without a grid window.
    virtual BOOL Popup(const CRect& rcScreen, LPCSTR pszText);
    void Hide();
    BOOL IsShown() const { return m_hWnd != NULL && ::IsWindowVisible(m_hWnd); }
    // The picker's edit: the chosen value as text.
    CEdit* GetEdit() { return &m_edit; }
    // Takes a value as chosen: into the edit, the grid told, the list hidden.
    void Choose(LPCSTR pszValue);

    // Lines of the list: a left text, a right text and the value a click chooses (empty: none).
    struct Line
    {
        CString strLeft;
        CString strRight;
        CString strValue;
        COLORREF crText;
    };
    const std::vector<Line>& GetLines() const { return m_lines; }
    enum { LINE_HEIGHT = 16, PICKER_WIDTH = 168 };

protected:
    // Builds the lines from what the picker holds.
    virtual void BuildLines() = 0;
    BOOL CreatePicker();
    afx_msg void OnPaint();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

    CWnd* m_pGrid;
    int m_nType;
    int m_nFlag;
    CPickerDataProvider* m_pProvider;
    CEdit m_edit;
    std::vector<Line> m_lines;
};

class COvtPricePicker2 : public COvtPicker
{
    DECLARE_DYNAMIC(COvtPricePicker2)
public:
    COvtPricePicker2(CWnd* pGrid, int nType, int nFlag = 0);
    // The five best bids and asks, each entry "price;volume label".
    void SetBest5BidAsk(const CStringArray& bids, const CStringArray& asks);
    // Limit-up, limit-down, last, previous close and two further reference prices.
    void SetUpDowmPricePreClose(LPCSTR psz1, LPCSTR psz2, LPCSTR psz3, LPCSTR psz4, LPCSTR psz5, LPCSTR psz6);
    // Marked prices, each "label;price", highest first.
    void SetUserData(const CStringArray& marks);
    // 0 the full list, 1 the reference texts only.
    void SetLayoutType(int nType) { m_nLayout = nType; }
    int GetLayoutType() const { return m_nLayout; }
    const CStringArray& GetBids() const { return m_bids; }
    const CStringArray& GetAsks() const { return m_asks; }
    const CStringArray& GetUserData() const { return m_marks; }
    const CStringArray& GetRefTexts() const { return m_refs; }
    // Forgets what a provider filled in.
    void ClearData();

protected:
    void BuildLines() override;

private:
    CStringArray m_bids;
    CStringArray m_asks;
    CStringArray m_marks;
    CStringArray m_refs;
    int m_nLayout;
};

class COvtVolPicker : public COvtPicker
{
    DECLARE_DYNAMIC(COvtVolPicker)
public:
    COvtVolPicker(CWnd* pGrid, int nType, int nFlag = 0);
    // The least volume the list offers (0: one lot).
    void SetMinLotSize(int nSize) { m_nMinLot = nSize; }
    int GetMinLotSize() const { return m_nMinLot; }
    // The lot the offered volumes are multiples of.
    void SetLotSize(int nSize) { m_nLot = nSize > 0 ? nSize : 1; }
    int GetLotSize() const { return m_nLot; }
    enum { VOL_CHOICES = 10 };

protected:
    void BuildLines() override;

private:
    int m_nMinLot;
    int m_nLot;
};
