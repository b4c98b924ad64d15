#pragma once
// COvLineWidthComboBox: an owner-drawn drop-down list (CBS_OWNERDRAWFIXED with strings) whose
// entries are line widths: each entry is drawn as a horizontal line as thick as the number of
// its text ("1" to "5"), in the highlight colours when selected.
#include <afxwin.h>

class COvLineWidthComboBox : public CComboBox
{
    DECLARE_DYNAMIC(COvLineWidthComboBox)
public:
    COvLineWidthComboBox();
    ~COvLineWidthComboBox() override;

    // The width an entry's text stands for: its number, 1 for text that is none or below 1.
    static int WidthOfText(LPCTSTR pszText);
    // Draws entry nItem (-1 the empty field) into the rectangle of the DC.
    void DrawEntry(CDC* pDC, int nItem, const RECT& rc, BOOL bSelected);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
};
