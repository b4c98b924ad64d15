#pragma once
// The editable cells of the order grid: check box, action buttons (sent or posted), push button,
// side radio buttons, choice boxes (order type, open/close, time in force) and the number spin
// cells for volume and price, the price cell with its limit choices at the right.
#include <XTPReportControl.h>

#include <vector>

class CTableNumSpinCtrl;
class COvtReportCtrl;

// One action button of a row: command id, icon in the grid's image list (-1 none), framed and
// pressed flags, and where it was last drawn.
struct OVT_REC_BUTTON
{
    int nID;
    int nIcon;
    BOOL bFramed;
    BOOL bPressed;
    CRect rc;
};

// A check box with an optional text after it.
class COvtRecItemCheck : public CXTPReportRecordItemText
{
    DECLARE_DYNAMIC(COvtRecItemCheck)
public:
    COvtRecItemCheck(BOOL bChecked, LPCTSTR lpszText);
    void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
    void DrawCheckBox(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect& rcItem) override;
};

// A row of image buttons; a click on a pressed one sends 1376 with its id as the point's x.
class COvtRecItemButtons : public CXTPReportRecordItem
{
    DECLARE_DYNAMIC(COvtRecItemButtons)
public:
    // The descriptors (OVT_REC_BUTTON*) are copied; the caller keeps its own.
    explicit COvtRecItemButtons(const CPtrArray* pButtons, int nButtonWidth = 38);
    void Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
    void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
    void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl = NULL) override;
    int GetButtonCount() const { return (int)m_buttons.size(); }
    // The descriptor at an index; null outside.
    OVT_REC_BUTTON* GetButton(int nIndex);
    int GetButtonWidth() const { return m_nButtonWidth; }

protected:
    // Tells the grid's parent of one pressed button; its answer.
    virtual LRESULT NotifyButton(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs, int nID);
    // The pressed buttons in order, each notified and released, until one answers non-zero.
    LRESULT WalkPressed(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs);
    std::vector<OVT_REC_BUTTON> m_buttons;
    int m_nButtonWidth;
};

// The same buttons whose click is posted to the grid's owner; the receiver frees the record.
class COvtRecItemButtonsPost : public COvtRecItemButtons
{
    DECLARE_DYNAMIC(COvtRecItemButtonsPost)
public:
    explicit COvtRecItemButtonsPost(const CPtrArray* pButtons, int nButtonWidth = 38)
        : COvtRecItemButtons(pButtons, nButtonWidth)
    {
    }
    void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;

protected:
    LRESULT NotifyButton(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs, int nID) override;
};

// One push button with a caption over the whole cell.
class COvtRecItemButton : public COvtRecItemButtons
{
    DECLARE_DYNAMIC(COvtRecItemButton)
public:
    COvtRecItemButton(LPCTSTR lpszCaption, int nID);
    void Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
    void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
    void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl = NULL) override;
    BOOL IsPressed() const { return m_bPressed; }
    CRect GetButtonRect() const { return m_rcButton; }
    int GetID() const { return m_nID; }

private:
    CString m_strButton;
    int m_nID;
    BOOL m_bPressed;
    CRect m_rcButton;
};

// The column's choices as radio buttons (the order's side).
class COvtRecItemRadio : public CXTPReportRecordItem
{
    DECLARE_DYNAMIC(COvtRecItemRadio)
public:
    explicit COvtRecItemRadio(int nIndex);
    void Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
    void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
    int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
    int GetIndex() const { return m_nIndex; }
    void SetIndex(int nIndex) { m_nIndex = nIndex; }

private:
    int m_nIndex;
    CRect m_rcLast;
};

// A caption chosen from a list, with a drawn drop button.
class COvtRecItemCombo : public CXTPReportRecordItem
{
    DECLARE_DYNAMIC(COvtRecItemCombo)
public:
    explicit COvtRecItemCombo(int nValue = 0);
    void Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
    void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
    void OnMouseMove(UINT nFlags, CPoint point, CXTPReportControl* pControl = NULL) override;
    CString GetCaption(CXTPReportColumn* pColumn) override;
    void OnBeginEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) override;
    void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCTSTR szText) override;
    int GetValue() const { return m_nValue; }
    void SetValue(int nValue) { m_nValue = nValue; }
    BOOL IsDropPressed() const { return m_bPressed; }
    CRect GetDropRect() const { return m_rcDrop; }

protected:
    // Background, caption and drop button in the rectangle of the arguments.
    void DrawCombo(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs);
    static void DrawDropButton(CDC* pDC, const CRect& rc, BOOL bPressed);
    int m_nValue;
    CRect m_rcDrop;
    BOOL m_bPressed;
    CRect m_rcEdit;
};

// Order type 0-6.
class COvtRecItemComboOT : public COvtRecItemCombo
{
    DECLARE_DYNAMIC(COvtRecItemComboOT)
public:
    explicit COvtRecItemComboOT(int nValue) : COvtRecItemCombo(nValue) {}
    CString GetCaption(CXTPReportColumn* pColumn) override;
};

// Open/close 0-2.
class COvtRecItemComboOC : public COvtRecItemCombo
{
    DECLARE_DYNAMIC(COvtRecItemComboOC)
public:
    explicit COvtRecItemComboOC(int nValue) : COvtRecItemCombo(nValue) {}
    CString GetCaption(CXTPReportColumn* pColumn) override;
};

// Time in force 'R', 'F', 'I'.
class COvtRecItemComboTIF : public COvtRecItemCombo
{
    DECLARE_DYNAMIC(COvtRecItemComboTIF)
public:
    explicit COvtRecItemComboTIF(int nValue) : COvtRecItemCombo(nValue) {}
    CString GetCaption(CXTPReportColumn* pColumn) override;
};

// A number edited with the grid's spin control; the data kind says what it is (1 price, 2 volume).
class COvtRecItemComboSpin : public COvtRecItemCombo
{
    DECLARE_DYNAMIC(COvtRecItemComboSpin)
public:
    COvtRecItemComboSpin(double dValue, int nDataKind);
    void Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
    void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
    CString GetCaption(CXTPReportColumn* pColumn) override;
    int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
    void OnBeginEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) override;
    void OnCancelEdit(CXTPReportControl* pControl, BOOL bApply) override;
    void OnValidateEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs) override;
    void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCTSTR szText) override;
    void OnInplaceButtonDown(CXTPReportInplaceButton* pButton) override;
    // Sets the spin control up for this cell of a row; 0 without a spin window.
    virtual BOOL SetupSpin(CTableNumSpinCtrl* pSpin, CXTPReportRecord* pRow);

    double GetValue() const { return m_dValue; }
    void SetValue(double dValue) { m_dValue = dValue; }
    int GetDataKind() const { return m_nDataKind; }
    // The value as the cell shows it ("%f" without trailing zeros).
    CString FormatValue() const;

protected:
    double m_dValue;
    int m_nDataKind;
};

// A volume whose spin is bounded by its first value (overseas orders).
class COvtRecItemComboSpinVol : public COvtRecItemComboSpin
{
    DECLARE_DYNAMIC(COvtRecItemComboSpinVol)
public:
    COvtRecItemComboSpinVol(double dValue, int nDataKind);
    void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCTSTR szText) override;
    BOOL SetupSpin(CTableNumSpinCtrl* pSpin, CXTPReportRecord* pRow) override;
    double GetFirstValue() const { return m_dFirstValue; }

private:
    double m_dFirstValue;
};

// The price spin with the column's price choices at its right (radio buttons when exclusive,
// check boxes otherwise); the chosen choice's data is the price type.
class COvtRecItemComboSpinRadio : public COvtRecItemComboSpin
{
    DECLARE_DYNAMIC(COvtRecItemComboSpinRadio)
public:
    COvtRecItemComboSpinRadio(double dPrice, int nPriceType, BOOL bExclusive, int nDataKind);
    void Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;
    void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
    CString GetCaption(CXTPReportColumn* pColumn) override;
    BOOL SetupSpin(CTableNumSpinCtrl* pSpin, CXTPReportRecord* pRow) override;
    int GetPriceType() const { return m_nPriceType; }
    void SetPriceType(int nType) { m_nPriceType = nType; }
    BOOL IsExclusive() const { return m_bExclusive; }
    // Choices kept out of sight (their room stays).
    void SetHideChoices(BOOL bHide) { m_bHideChoices = bHide; }
    BOOL IsHideChoices() const { return m_bHideChoices; }

private:
    int m_nPriceType;
    BOOL m_bExclusive;
    BOOL m_bHideChoices;
};
