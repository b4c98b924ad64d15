#pragma once
// COvtReportCol: a column of the order grid; the grid's grouped header lays out only columns of
// this class. Init sets it up from a view's column definition (ten values) with fresh edit
// options; a column may own an in-place picker. The kinds decide how their cells are edited and
// which choices they offer: check boxes, order types, sides, volumes, prices with limit choices
// and prices with a market choice.
#include <XTPReportControl.h>

class COvtPicker;

class COvtReportCol : public CXTPReportColumn
{
    DECLARE_DYNCREATE(COvtReportCol)
public:
    COvtReportCol();
    ~COvtReportCol() override;

    // Item index, caption, width, reserved, icon (-1 none), sortable, alignment (0 left, 1
    // centre, 2 right), editable (also free typing), visible, auto-size; returns 1.
    virtual BOOL Init(int nItemIndex, LPCTSTR lpszCaption, int nWidth, int nReserved, int nIcon, BOOL bSortable,
                      int nAlignment, BOOL bEditable, BOOL bVisible = TRUE, BOOL bAutoSize = TRUE);
    // Takes over a picker (the previous one is deleted); 0 for none.
    BOOL SetPicker(COvtPicker* pPicker);
    COvtPicker* GetPicker() const { return m_pPicker; }

private:
    COvtPicker* m_pPicker;
};

// Check boxes: no typing, not resized.
class COvtRepColCheck : public COvtReportCol
{
    DECLARE_DYNCREATE(COvtRepColCheck)
public:
    BOOL Init(int nItemIndex, LPCTSTR lpszCaption, int nWidth, int nReserved, int nIcon, BOOL bSortable,
              int nAlignment, BOOL bEditable, BOOL bVisible = TRUE, BOOL bAutoSize = TRUE) override;
};

// Order types: chosen from the cell's list with a drop button.
class COvtRepColOT : public COvtReportCol
{
    DECLARE_DYNCREATE(COvtRepColOT)
public:
    BOOL Init(int nItemIndex, LPCTSTR lpszCaption, int nWidth, int nReserved, int nIcon, BOOL bSortable,
              int nAlignment, BOOL bEditable, BOOL bVisible = TRUE, BOOL bAutoSize = TRUE) override;
};

// Sides: buy ('B') and sell ('S') as radio buttons.
class COvtRepColBS : public COvtReportCol
{
    DECLARE_DYNCREATE(COvtRepColBS)
public:
    BOOL Init(int nItemIndex, LPCTSTR lpszCaption, int nWidth, int nReserved, int nIcon, BOOL bSortable,
              int nAlignment, BOOL bEditable, BOOL bVisible = TRUE, BOOL bAutoSize = TRUE) override;
};

// Volumes: typed or stepped, with a drop button for the picker.
class COvtRepColVol : public COvtReportCol
{
    DECLARE_DYNCREATE(COvtRepColVol)
public:
    BOOL Init(int nItemIndex, LPCTSTR lpszCaption, int nWidth, int nReserved, int nIcon, BOOL bSortable,
              int nAlignment, BOOL bEditable, BOOL bVisible = TRUE, BOOL bAutoSize = TRUE) override;
};

// Prices with the price choices of a mode: 0 market only, any other limit, limit-up, limit-down.
class COvtRepColPrice : public COvtReportCol
{
    DECLARE_DYNCREATE(COvtRepColPrice)
public:
    COvtRepColPrice();
    BOOL Init(int nItemIndex, LPCTSTR lpszCaption, int nWidth, int nReserved, int nIcon, BOOL bSortable,
              int nAlignment, BOOL bEditable, BOOL bVisible = TRUE, BOOL bAutoSize = TRUE) override;
    // Replaces the choices by those of the mode; 1.
    virtual BOOL SetPriceMode(int nMode);
    // Shows the mode's choices again, or removes them all; 1.
    virtual BOOL ShowPriceChoices(BOOL bShow);
    int GetPriceMode() const { return m_nPriceMode; }

private:
    int m_nPriceMode;
};

// Prices with an optional market choice (data 5).
class COvtRepColPriceMK : public COvtReportCol
{
    DECLARE_DYNCREATE(COvtRepColPriceMK)
public:
    BOOL Init(int nItemIndex, LPCTSTR lpszCaption, int nWidth, int nReserved, int nIcon, BOOL bSortable,
              int nAlignment, BOOL bEditable, BOOL bVisible = TRUE, BOOL bAutoSize = TRUE) override;
    void AddMarketChoice(BOOL bAdd);
};
