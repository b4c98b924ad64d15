/*
 * Implements the cells of a report: their captions, drawing, clicks, sorting and in-place editing,
 * with text, number and date-time variants. Drawing runs from Draw through GetItemMetrics to
 * OnDrawCaption and records where the check box and the links landed; OnClick later tests the
 * mouse position against those rectangles. Editing runs from OnBeginEdit, which places the buttons
 * and the edit window, to OnValidateEdit, which hands accepted text to the virtual OnEditChanged
 * and then notifies the parent. The variants replace GetCaption and Compare, so the shared code
 * works on the formatted text without knowing the value type.
 */
#include "XTPReportControl.h"

#include <algorithm>
#include <stdlib.h>
#include <string.h>

IMPLEMENT_DYNAMIC(CXTPReportRecordItem, CCmdTarget)
IMPLEMENT_DYNAMIC(CXTPReportRecordItemText, CXTPReportRecordItem)
IMPLEMENT_DYNAMIC(CXTPReportRecordItemNumber, CXTPReportRecordItem)
IMPLEMENT_DYNAMIC(CXTPReportRecordItemDateTime, CXTPReportRecordItem)

XTP_REPORTRECORDITEM_ARGS::XTP_REPORTRECORDITEM_ARGS(CXTPReportControl* pCtl, CXTPReportRow* pR, CXTPReportColumn* pCol)
    : pControl(pCtl), pRow(pR), pColumn(pCol), pItem(NULL), rcItem(0, 0, 0, 0)
{
    // Without a record or a column there is no cell to look up, so pItem stays NULL and rcItem
    // stays empty. pItem can also be NULL with a valid rectangle, when the record has no item for
    // the column.
    if (pRow != NULL && pRow->GetRecord() != NULL && pColumn != NULL)
    {
        pItem = pRow->GetRecord()->GetItem(pColumn);
        rcItem = pRow->GetItemRect(pColumn);
    }
}

// ---- choices and edit options

CXTPReportRecordItemConstraint* CXTPReportRecordItemConstraints::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_items[(size_t)nIndex] : NULL;
}

CXTPReportRecordItemConstraint* CXTPReportRecordItemConstraints::Add(LPCTSTR lpszCaption, DWORD_PTR dwData)
{
    CXTPReportRecordItemConstraint* pConstraint = new CXTPReportRecordItemConstraint;
    pConstraint->m_strConstraint = lpszCaption != NULL ? lpszCaption : "";
    pConstraint->m_dwData = dwData;
    // Taken before the push_back, so the count is the zero-based position the new entry is about
    // to get.
    pConstraint->m_nIndex = GetCount();
    m_items.push_back(pConstraint);
    return pConstraint;
}

void CXTPReportRecordItemConstraints::RemoveAll()
{
    for (CXTPReportRecordItemConstraint* p : m_items)
        delete p;
    m_items.clear();
}

CXTPReportRecordItemEditOptions::CXTPReportRecordItemEditOptions()
    : m_bAllowEdit(TRUE), m_bConstraintEdit(FALSE), m_bSelectTextOnEdit(FALSE), m_dwEditStyle(0)
{
}

CXTPReportRecordItemEditOptions::~CXTPReportRecordItemEditOptions()
{
    RemoveButtons();
}

CXTPReportRecordItemConstraint* CXTPReportRecordItemEditOptions::AddConstraint(LPCTSTR lpszConstraint, DWORD_PTR dwData)
{
    return m_constraints.Add(lpszConstraint, dwData);
}

CXTPReportRecordItemConstraint* CXTPReportRecordItemEditOptions::FindConstraint(DWORD_PTR dwData)
{
    // With duplicate data values the entry added first wins.
    for (int i = 0; i < m_constraints.GetCount(); ++i)
        if (m_constraints.GetAt(i)->m_dwData == dwData)
            return m_constraints.GetAt(i);
    return NULL;
}

CXTPReportRecordItemConstraint* CXTPReportRecordItemEditOptions::FindConstraint(LPCTSTR lpszConstraint)
{
    if (lpszConstraint == NULL)
        return NULL;
    // The match is exact and case-sensitive, and OnValidateEdit relies on it to accept or reject
    // typed text.
    for (int i = 0; i < m_constraints.GetCount(); ++i)
        if (m_constraints.GetAt(i)->m_strConstraint == lpszConstraint)
            return m_constraints.GetAt(i);
    return NULL;
}

CXTPReportInplaceButton* CXTPReportRecordItemEditOptions::AddComboButton()
{
    CXTPReportInplaceButton* pButton = new CXTPReportInplaceButton(XTP_ID_REPORT_COMBOBUTTON);
    arrInplaceButtons.Add(pButton);
    return pButton;
}

CXTPReportInplaceButton* CXTPReportRecordItemEditOptions::AddExpandButton()
{
    CXTPReportInplaceButton* pButton = new CXTPReportInplaceButton(XTP_ID_REPORT_EXPANDBUTTON);
    arrInplaceButtons.Add(pButton);
    return pButton;
}

CXTPReportInplaceButton* CXTPReportRecordItemEditOptions::GetButton(int nIndex) const
{
    return nIndex >= 0 && nIndex < arrInplaceButtons.GetSize() ? arrInplaceButtons[nIndex] : NULL;
}

void CXTPReportRecordItemEditOptions::RemoveButtons()
{
    for (INT_PTR i = 0; i < arrInplaceButtons.GetSize(); ++i)
    {
        CXTPReportInplaceButton* pButton = arrInplaceButtons[i];
        // The window goes first, while the button object is still whole and its overridden
        // handlers can still run; deleting the object first would leave that to the base class
        // destructor.
        if (pButton->GetSafeHwnd() != NULL)
            pButton->DestroyWindow();
        delete pButton;
    }
    arrInplaceButtons.RemoveAll();
}

// ---- the base cell

CXTPReportRecordItem::CXTPReportRecordItem()
    : m_pRecord(NULL), m_bEditable(TRUE), m_bFocusable(TRUE), m_bHasCheckbox(FALSE), m_bChecked(FALSE),
      m_nIconIndex(XTP_REPORT_NOICON), m_nAlignment(-1), m_clrText(XTP_REPORT_COLOR_DEFAULT),
      m_clrBackground(XTP_REPORT_COLOR_DEFAULT), m_rcGlyph(0, 0, 0, 0), m_pEditOptions(NULL)
{
}

CXTPReportRecordItem::~CXTPReportRecordItem()
{
    delete m_pEditOptions;
}

int CXTPReportRecordItem::GetIndex() const
{
    return m_pRecord != NULL ? m_pRecord->IndexOf(this) : -1;
}

CXTPReportRecordItemEditOptions* CXTPReportRecordItem::CreateEditOptions()
{
    // Created on first use and kept until the item is destroyed. From then on GetEditOptions
    // returns this object in place of the column's, with no merging: a new, empty set hides the
    // combo button that the column offers.
    if (m_pEditOptions == NULL)
        m_pEditOptions = new CXTPReportRecordItemEditOptions;
    return m_pEditOptions;
}

CXTPReportRecordItemEditOptions* CXTPReportRecordItem::GetEditOptions(CXTPReportColumn* pColumn)
{
    if (m_pEditOptions != NULL)
        return m_pEditOptions;
    return pColumn != NULL ? pColumn->GetEditOptions() : NULL;
}

int CXTPReportRecordItem::AddHyperlink(int nHyperTextBegin, int nHyperTextLen)
{
    // The range is not checked against the caption, which may change later; OnDrawCaption fits it
    // to the text at each drawing. The empty rectangle below keeps the link from being hit until
    // it has been drawn.
    if (nHyperTextBegin < 0 || nHyperTextLen <= 0)
        return -1;
    CXTPReportHyperlink link = {nHyperTextBegin, nHyperTextLen, CRect(0, 0, 0, 0)};
    m_hyperlinks.push_back(link);
    return (int)m_hyperlinks.size() - 1;
}

CXTPReportHyperlink* CXTPReportRecordItem::GetHyperlinkAt(int nIndex)
{
    // The result points at the stored element, so do not hold it across AddHyperlink, which may
    // move the elements.
    return nIndex >= 0 && nIndex < GetHyperlinksCount() ? &m_hyperlinks[(size_t)nIndex] : NULL;
}

int CXTPReportRecordItem::HitTestHyperlink(CPoint ptClient) const
{
    // Uses the client rectangles left by the last drawing. Where links overlap, the one added
    // first is reported.
    for (size_t i = 0; i < m_hyperlinks.size(); ++i)
        if (m_hyperlinks[i].m_rcHyperSpot.PtInRect(ptClient))
            return (int)i;
    return -1;
}

void CXTPReportRecordItem::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics)
{
    // The order of the steps sets the priority, since later ones overwrite earlier ones: paint
    // manager defaults, column and item alignment, icon and caption, then the record's hook, then
    // the item's own colours, and last the selection. A record can therefore replace the text,
    // icon or alignment, but not a colour set on the item itself.
    CXTPReportControl* pControl = pDrawArgs->pControl;
    CXTPReportPaintManager* pPaint = pControl != NULL ? pControl->GetPaintManager() : NULL;
    if (pPaint != NULL)
    {
        pMetrics->pFont = pPaint->GetTextFont();
        pMetrics->clrForeground = pPaint->m_clrWindowText;
    }
    pMetrics->nColumnAlignment = pDrawArgs->pColumn != NULL ? pDrawArgs->pColumn->GetAlignment() : DT_LEFT;
    if (m_nAlignment != -1)
        pMetrics->nColumnAlignment = m_nAlignment;
    pMetrics->nItemIcon = m_nIconIndex;
    pMetrics->strText = GetCaption(pDrawArgs->pColumn);
    if (m_pRecord != NULL)
        m_pRecord->GetItemMetrics(pDrawArgs, pMetrics);
    if (m_clrText != XTP_REPORT_COLOR_DEFAULT)
        pMetrics->clrForeground = m_clrText;
    if (m_clrBackground != XTP_REPORT_COLOR_DEFAULT)
        pMetrics->clrBackground = m_clrBackground;
    // a selected row shows the selection colours over the record's own
    CXTPReportRow* pRow = pDrawArgs->pRow;
    // A non-NULL pPaint implies a non-NULL pControl, which the focus test below depends on.
    if (pPaint != NULL && pRow != NULL && pRow->IsSelected() && !pPaint->m_bHideSelection)
    {
        const BOOL bFocused = pControl->GetSafeHwnd() != NULL && ::GetFocus() == pControl->GetSafeHwnd();
        pMetrics->clrBackground = bFocused ? pPaint->m_clrHighlight : pPaint->m_clrSelectedRowNoFocus;
        pMetrics->clrForeground = bFocused ? pPaint->m_clrHighlightText : pPaint->m_clrWindowText;
    }
}

void CXTPReportRecordItem::Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs)
{
    CDC* pDC = pDrawArgs->pDC;
    if (pDC == NULL)
        return;
    XTP_REPORTRECORDITEM_METRICS metrics;
    GetItemMetrics(pDrawArgs, &metrics);
    if (metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT)
        pDC->FillSolidRect(pDrawArgs->rcItem, metrics.clrBackground);

    // The steps below move the left edge of this copy as they use up space, while the caller's
    // rectangle keeps the full cell. With a left edge of 0, the check box moves it to 16 and a
    // 16-pixel icon then moves it to 36, where the caption area begins.
    XTP_REPORTRECORDITEM_DRAWARGS args = *pDrawArgs;
    if (m_bHasCheckbox)
        DrawCheckBox(&args, args.rcItem);
    CImageList* pImages = args.pControl != NULL ? args.pControl->GetImageList() : NULL;
    if (metrics.nItemIcon != XTP_REPORT_NOICON && pImages != NULL && pImages->GetSafeHandle() != NULL)
    {
        IMAGEINFO info = {};
        // An index that the image list does not have fails here, and the caption then keeps the
        // space of the icon.
        if (pImages->GetImageInfo(metrics.nItemIcon, &info))
        {
            const int cx = info.rcImage.right - info.rcImage.left, cy = info.rcImage.bottom - info.rcImage.top;
            pImages->Draw(pDC, metrics.nItemIcon,
                          CPoint(args.rcItem.left + 2, args.rcItem.top + (args.rcItem.Height() - cy) / 2), ILD_TRANSPARENT);
            args.rcItem.left += cx + 4;
        }
    }
    args.nTextAlign = metrics.nColumnAlignment;
    OnDrawCaption(&args, &metrics);
}

void CXTPReportRecordItem::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics)
{
    CXTPReportPaintManager* pPaint = pDrawArgs->pControl != NULL ? pDrawArgs->pControl->GetPaintManager() : NULL;
    if (pPaint != NULL)
        pPaint->DrawItemCaption(pDrawArgs, pMetrics);
    if (m_hyperlinks.empty() || pDrawArgs->pDC == NULL)
        return;
    // Hyperlinks over the caption: their text again, underlined in the link colour.
    CDC* pDC = pDrawArgs->pDC;
    // Selected before measuring, since the widths below decide where the links go.
    CFont* pOld = pMetrics->pFont != NULL ? pDC->SelectObject(pMetrics->pFont) : NULL;
    CRect rcText = pDrawArgs->rcItem;
    rcText.DeflateRect(3, 0);
    const CString& strText = pMetrics->strText;
    const int cxAll = pDC->GetTextExtent(strText).cx;
    // The start of the text is worked out anew from the 3-pixel inset and the alignment. It has to
    // agree with where DrawItemCaption puts the caption, or the links would not cover their own
    // words. DT_LEFT is zero and cannot be tested as a flag, so it is the fall-through case.
    // Centred text of 40 pixels in a width of 100 starts 30 pixels in.
    int x0 = rcText.left;
    if (pMetrics->nColumnAlignment & DT_RIGHT)
        x0 = rcText.right - cxAll;
    else if (pMetrics->nColumnAlignment & DT_CENTER)
        x0 = rcText.left + (rcText.Width() - cxAll) / 2;
    LOGFONT lf = {};
    if (pMetrics->pFont != NULL)
        pMetrics->pFont->GetLogFont(&lf);
    lf.lfUnderline = TRUE;
    CFont fontLink;
    fontLink.CreateFontIndirect(&lf);
    CFont* pPrev = pDC->SelectObject(&fontLink);
    // on a selected row the links take the selection's text colour
    const BOOL bSelected = pDrawArgs->pRow != NULL && pDrawArgs->pRow->IsSelected() && pPaint != NULL && !pPaint->m_bHideSelection;
    const COLORREF clrLink = bSelected && pMetrics->clrForeground != XTP_REPORT_COLOR_DEFAULT
                                 ? pMetrics->clrForeground
                                 : (pPaint != NULL ? pPaint->m_clrHyperlink : RGB(0, 0, 255));
    const COLORREF clrOld = pDC->SetTextColor(clrLink);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    for (CXTPReportHyperlink& link : m_hyperlinks)
    {
        // Cleared first, so a link that no longer falls inside the text stops reacting to clicks
        // at its old place.
        link.m_rcHyperSpot.SetRectEmpty();
        if (link.m_nHyperTextBegin >= strText.GetLength())
            continue;
        // Cuts the link at the end of the text: in the caption "See help", a link at 4 with length
        // 10 gets min(10, 8 - 4) = 4 characters, "help".
        const int nLen = std::min(link.m_nHyperTextLen, strText.GetLength() - link.m_nHyperTextBegin);
        const int xStart = x0 + pDC->GetTextExtent(strText.Left(link.m_nHyperTextBegin)).cx;
        const CString strLink = strText.Mid(link.m_nHyperTextBegin, nLen);
        const CSize sz = pDC->GetTextExtent(strLink);
        CRect rcLink(xStart, rcText.top + (rcText.Height() - sz.cy) / 2, xStart + sz.cx, 0);
        rcLink.bottom = rcLink.top + sz.cy;
        // Limits the hot spot to the text area of the cell, so it cannot take clicks that belong
        // to a neighbouring column.
        rcLink.IntersectRect(rcLink, rcText);
        pDC->DrawText(strLink, CRect(rcLink), DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_NOCLIP);
        link.m_rcHyperSpot = rcLink;
    }
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    // fontLink must be out of the device context before it is destroyed at the end of this method.
    // Fonts go back in the reverse order of their selection.
    pDC->SelectObject(pPrev);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

void CXTPReportRecordItem::DrawCheckBox(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect& rcItem)
{
    const BOOL bEditable = IsEditable() && (pDrawArgs->pColumn == NULL || pDrawArgs->pColumn->IsEditable());
    const int nGlyph = bEditable ? (m_bChecked ? XTP_REPORT_GLYPH_CHECK_SET : XTP_REPORT_GLYPH_CHECK_CLEAR)
                                 : (m_bChecked ? XTP_REPORT_GLYPH_CHECK_SET_RO : XTP_REPORT_GLYPH_CHECK_CLEAR_RO);
    // A 12-pixel box, 2 pixels in from the left and centred vertically: in a row 20 pixels high it
    // starts 4 pixels down.
    CRect rcGlyph(rcItem.left + 2, rcItem.top + (rcItem.Height() - 12) / 2, rcItem.left + 14, 0);
    rcGlyph.bottom = rcGlyph.top + 12;
    CXTPReportPaintManager* pPaint = pDrawArgs->pControl != NULL ? pDrawArgs->pControl->GetPaintManager() : NULL;
    if (pPaint != NULL && pDrawArgs->pDC != NULL)
        pPaint->DrawGlyph(pDrawArgs->pDC, rcGlyph, nGlyph);
    // Kept for OnClick, which toggles the check only for a point inside this rectangle.
    m_rcGlyph = rcGlyph;
    // rcItem is a reference, so this moves the caller's left edge and the icon and caption follow
    // after the box.
    rcItem.left = rcGlyph.right + 2;
}

void CXTPReportRecordItem::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs)
{
    CXTPReportControl* pControl = pClickArgs->pControl;
    if (pControl == NULL)
        return;
    // Links are tested before the editing rights, so they also work in read-only cells. The index
    // of the link goes to the parent with the notification, and the click neither toggles nor
    // edits anything.
    const int nLink = HitTestHyperlink(pClickArgs->ptClient);
    if (nLink >= 0)
    {
        pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn, XTP_NM_REPORT_HYPERLINK,
                                      &pClickArgs->ptClient, nLink);
        return;
    }
    const BOOL bEditable = IsEditable() && pControl->IsAllowEdit() &&
                           (pClickArgs->pColumn == NULL || pClickArgs->pColumn->IsEditable()) &&
                           (m_pRecord == NULL || m_pRecord->IsEditable());
    if (m_bHasCheckbox && m_rcGlyph.PtInRect(pClickArgs->ptClient))
    {
        if (bEditable)
        {
            // The state changes before the notification, so a handler that reads the item sees the
            // new value.
            m_bChecked = !m_bChecked;
            pControl->RedrawControl();
            pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn, XTP_NM_REPORT_CHECKED,
                                          &pClickArgs->ptClient);
        }
        // A click on the box ends here even when the cell is read-only, so it does not open the
        // editor.
        return;
    }
    if (bEditable && pControl->IsEditOnClick())
        pControl->EditItem(pClickArgs);
}

void CXTPReportRecordItem::OnMouseMove(UINT, CPoint, CXTPReportControl*) {}

CString CXTPReportRecordItem::GetCaption(CXTPReportColumn*)
{
    return m_strCaption;
}

int CXTPReportRecordItem::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem)
{
    // A missing item sorts before an existing one.
    if (pItem == NULL)
        return 1;
    // Compares the formatted captions byte by byte and case-sensitively, so "10" comes before "9".
    // The number and date-time cells compare their values instead.
    return strcmp(GetCaption(pColumn), pItem->GetCaption(pColumn));
}

void CXTPReportRecordItem::OnBeginEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs)
{
    CXTPReportControl* pControl = pItemArgs != NULL ? pItemArgs->pControl : NULL;
    if (pControl == NULL || !IsEditable())
        return;
    CXTPReportRecordItemEditOptions* pOptions = GetEditOptions(pItemArgs->pColumn);
    if (pOptions == NULL)
        return;
    CRect rc = pItemArgs->rcItem;
    // Places the buttons from the right edge inwards, so the last one in the array is outermost.
    // In a cell from 0 to 100 with two buttons, the second gets 84 to 100, the first 68 to 84, and
    // 0 to 68 is left for the edit window. The max keeps a button inside a cell narrower than 16
    // pixels.
    for (INT_PTR i = pOptions->arrInplaceButtons.GetSize() - 1; i >= 0; --i)
    {
        CXTPReportInplaceButton* pButton = pOptions->arrInplaceButtons[i];
        CRect rcButton(std::max(rc.left, rc.right - 16), rc.top, rc.right, rc.bottom);
        pButton->Create(pItemArgs, rcButton);
        pControl->AddInplaceButton(pButton);
        rc.right = rcButton.left;
    }
    // m_bAllowEdit governs the edit window alone; the buttons are already placed, so a cell can
    // offer a list without free typing.
    if (pOptions->m_bAllowEdit && pControl->GetInplaceEdit() != NULL)
    {
        XTP_REPORTRECORDITEM_ARGS args = *pItemArgs;
        args.rcItem = rc;
        pControl->GetInplaceEdit()->Create(&args);
    }
}

void CXTPReportRecordItem::OnCancelEdit(CXTPReportControl* pControl, BOOL bApply)
{
    CXTPReportInplaceEdit* pEdit = pControl != NULL ? pControl->GetInplaceEdit() : NULL;
    if (pEdit == NULL)
        return;
    // Validation reads the text from the edit window, so it has to come before HideWindow.
    if (bApply && pEdit->GetItem() == this && pEdit->GetSafeHwnd() != NULL)
        OnValidateEdit(pEdit->GetItemArgs());
    // Tested again because OnValidateEdit notifies the parent, whose handler could have moved the
    // editor to another item.
    if (pEdit->GetItem() == this)
        pEdit->HideWindow();
}

void CXTPReportRecordItem::OnValidateEdit(XTP_REPORTRECORDITEM_ARGS* pItemArgs)
{
    CXTPReportControl* pControl = pItemArgs != NULL ? pItemArgs->pControl : NULL;
    CXTPReportInplaceEdit* pEdit = pControl != NULL ? pControl->GetInplaceEdit() : NULL;
    if (pEdit == NULL || pEdit->GetSafeHwnd() == NULL || pEdit->GetItem() != this)
        return;
    CString strText;
    pEdit->GetWindowText(strText);
    CXTPReportRecordItemEditOptions* pOptions = GetEditOptions(pItemArgs->pColumn);
    // In constraint mode, text that matches no entry is dropped without a notification and the
    // cell keeps its old value.
    if (pOptions != NULL && pOptions->m_bConstraintEdit && pOptions->FindConstraint(strText) == NULL)
        return;
    // Compares with the displayed text, not the stored value. A number 1.234 shown as "1.23" keeps
    // its full precision when the user leaves it untouched, whereas typing "1.230" counts as a
    // change and stores 1.23.
    if (strText == GetCaption(pItemArgs->pColumn))
        return;
    // Stores the value through the override of the cell type before the parent is told, so its
    // handler reads the new one.
    OnEditChanged(pItemArgs, strText);
    pControl->SendMessageToParent(pItemArgs->pRow, this, pItemArgs->pColumn, XTP_NM_REPORT_VALUECHANGED, NULL);
    pControl->RedrawControl();
}

void CXTPReportRecordItem::OnEditChanged(XTP_REPORTRECORDITEM_ARGS*, LPCTSTR szText)
{
    m_strCaption = szText != NULL ? szText : "";
}

void CXTPReportRecordItem::OnInplaceButtonDown(CXTPReportInplaceButton* pButton)
{
    if (pButton == NULL)
        return;
    XTP_REPORTRECORDITEM_ARGS* pArgs = pButton->GetItemArgs();
    CXTPReportControl* pControl = pArgs->pControl;
    if (pControl == NULL)
        return;
    // A non-zero answer from the parent suppresses the default action. Only the combo button has
    // one, opening the list; for the expand button the notification is all that happens.
    if (pControl->SendMessageToParent(pArgs->pRow, this, pArgs->pColumn, XTP_NM_REPORT_INPLACEBUTTONDOWN, NULL) != 0)
        return;
    if (pButton->GetID() == XTP_ID_REPORT_COMBOBUTTON && pControl->GetInplaceList() != NULL)
        pControl->GetInplaceList()->Create(pArgs, pArgs->rcItem);
}

// ---- text, number and date-time cells

CXTPReportRecordItemText::CXTPReportRecordItemText(LPCTSTR lpszText) : m_strText(lpszText != NULL ? lpszText : "") {}

CString CXTPReportRecordItemText::GetCaption(CXTPReportColumn*)
{
    // An explicit caption takes precedence over the stored text and its format.
    if (!m_strCaption.IsEmpty())
        return m_strCaption;
    if (m_strFormatString.IsEmpty() || m_strFormatString == "%s")
        return m_strText;
    CString str;
    // The format receives a single string argument, so it may hold one %s and no other conversion
    // that takes an argument.
    str.Format(m_strFormatString, (LPCTSTR)m_strText);
    return str;
}

void CXTPReportRecordItemText::OnEditChanged(XTP_REPORTRECORDITEM_ARGS*, LPCTSTR szText)
{
    m_strText = szText != NULL ? szText : "";
    // A caption left in place would go on hiding the newly entered text, because GetCaption
    // prefers it.
    m_strCaption.Empty();
}

CXTPReportRecordItemNumber::CXTPReportRecordItemNumber(double dValue) : m_dValue(dValue)
{
    m_strFormatString = "%f";
}

CXTPReportRecordItemNumber::CXTPReportRecordItemNumber(double dValue, LPCTSTR lpszFormat) : m_dValue(dValue)
{
    // A NULL or empty format falls back to six decimals, so 2.5 reads "2.500000".
    m_strFormatString = lpszFormat != NULL && *lpszFormat != 0 ? lpszFormat : "%f";
}

CString CXTPReportRecordItemNumber::GetCaption(CXTPReportColumn*)
{
    if (!m_strCaption.IsEmpty())
        return m_strCaption;
    CString str;
    // The argument is a double, so the format needs a floating-point conversion such as %.2f; %d
    // would misread it.
    str.Format(m_strFormatString, m_dValue);
    return str;
}

int CXTPReportRecordItemNumber::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem)
{
    // Gives NULL for a NULL item as well as for another cell type, and the base method handles
    // both.
    CXTPReportRecordItemNumber* pNumber = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, pItem);
    if (pNumber == NULL)
        return CXTPReportRecordItem::Compare(pColumn, pItem);
    // By value 9 sorts before 10, which their captions would reverse. Comparing instead of
    // subtracting keeps differences below 1 from being lost in the int result.
    return m_dValue < pNumber->m_dValue ? -1 : (m_dValue > pNumber->m_dValue ? 1 : 0);
}

void CXTPReportRecordItemNumber::OnEditChanged(XTP_REPORTRECORDITEM_ARGS*, LPCTSTR szText)
{
    // strtod reads the leading number and ignores the rest: "12 kg" gives 12, and text without a
    // number gives 0.
    m_dValue = szText != NULL ? strtod(szText, NULL) : 0.0;
    m_strCaption.Empty();
}

CXTPReportRecordItemDateTime::CXTPReportRecordItemDateTime(const COleDateTime& odtValue) : m_odtValue(odtValue)
{
    m_strFormatString = "%Y/%m/%d %H:%M:%S";
}

CString CXTPReportRecordItemDateTime::GetCaption(CXTPReportColumn*)
{
    if (!m_strCaption.IsEmpty())
        return m_strCaption;
    return m_odtValue.Format(m_strFormatString);
}

int CXTPReportRecordItemDateTime::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem)
{
    CXTPReportRecordItemDateTime* pTime = DYNAMIC_DOWNCAST(CXTPReportRecordItemDateTime, pItem);
    if (pTime == NULL)
        return CXTPReportRecordItem::Compare(pColumn, pItem);
    // A DATE counts days with the time of day as the fraction, so two times on the same day are
    // told apart, whatever the display format leaves out.
    const DATE a = m_odtValue.m_dt, b = pTime->m_odtValue.m_dt;
    return a < b ? -1 : (a > b ? 1 : 0);
}
