/*
 * Answers the accessibility interface for a report control with small reference-counted COM
 * objects, each holding a window handle and a row number, -1 standing for the control itself. A
 * call first turns the handle into the live control, then the number into a row, and reads from
 * those, so nothing is cached between calls. Child ids count from 1: below the control they pick
 * rows, which are given out as objects of their own, and below a row they pick visible columns,
 * which the row's object answers for. The interface is read-only here: selecting, acting and
 * renaming are refused.
 */
#include "XTPReportAccessible.h"

#include "XTPReportControl.h"

// The row is kept as a position, not as a pointer. After the control is populated again, the same
// object describes whatever row now stands at that position.
CXTPReportAccessible::CXTPReportAccessible(HWND hControl, int nRow) : m_nRefs(1), m_hControl(hControl), m_nRow(nRow)
{
}

STDMETHODIMP CXTPReportAccessible::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == NULL)
        return E_POINTER;
    // COM identity needs a query for IUnknown to give the same pointer each time, so the three
    // interfaces share one IAccessible pointer.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, __uuidof(IAccessible)))
    {
        *ppv = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = NULL;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CXTPReportAccessible::AddRef()
{
    return (ULONG)InterlockedIncrement(&m_nRefs);
}

STDMETHODIMP_(ULONG) CXTPReportAccessible::Release()
{
    // The count is kept in a local because the member can't be read once the object has deleted
    // itself.
    const LONG n = InterlockedDecrement(&m_nRefs);
    if (n == 0)
        delete this;
    return (ULONG)n;
}

STDMETHODIMP CXTPReportAccessible::GetTypeInfoCount(UINT* pctinfo)
{
    if (pctinfo == NULL)
        return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

STDMETHODIMP CXTPReportAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    if (ppTInfo != NULL)
        *ppTInfo = NULL;
    return E_NOTIMPL;
}

STDMETHODIMP CXTPReportAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    // No names are turned into ids, so Invoke has no id to serve and refuses as well.
    return E_NOTIMPL;
}

STDMETHODIMP CXTPReportAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

CXTPReportControl* CXTPReportAccessible::Control() const
{
    if (!::IsWindow(m_hControl))
        return NULL;
    // The permanent map is MFC's per-thread table of attached windows: a call from another thread,
    // or a handle now used by a window of another class, gives null here, and callers report a
    // disconnected object.
    return DYNAMIC_DOWNCAST(CXTPReportControl, CWnd::FromHandlePermanent(m_hControl));
}

CXTPReportRow* CXTPReportAccessible::Row(CXTPReportControl* pControl) const
{
    // An object can outlive its row, so the position is checked against the present count at each
    // call. With 5 rows left, an object made for row 7 gets null.
    if (pControl == NULL || m_nRow < 0 || m_nRow >= pControl->GetRowCount())
        return NULL;
    return pControl->GetRows()->GetAt(m_nRow);
}

long CXTPReportAccessible::ChildId(const VARIANT& var)
{
    // The -1 is neither CHILDID_SELF, which is 0, nor the id of a child, as those start at 1, so
    // range checks on the result reject it.
    return var.vt == VT_I4 ? var.lVal : -1;
}

HRESULT CXTPReportAccessible::Text(const CString& strText, BSTR* pbstr)
{
    if (pbstr == NULL)
        return E_POINTER;
    *pbstr = NULL;
    if (strText.IsEmpty())
        return S_FALSE;
    // The first pass only counts. The length is passed in, so no terminator is counted; in a
    // double-byte code page 4 bytes holding two characters give n = 2. SysAllocStringLen then adds
    // room for the terminator itself.
    const int n = ::MultiByteToWideChar(CP_ACP, 0, strText, strText.GetLength(), NULL, 0);
    if (n <= 0)
        return S_FALSE;
    *pbstr = ::SysAllocStringLen(NULL, (UINT)n);
    if (*pbstr == NULL)
        return E_OUTOFMEMORY;
    ::MultiByteToWideChar(CP_ACP, 0, strText, strText.GetLength(), *pbstr, n);
    return S_OK;
}

STDMETHODIMP CXTPReportAccessible::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == NULL)
        return E_POINTER;
    *ppdispParent = NULL;
    if (Control() == NULL)
        return CO_E_OBJNOTCONNECTED;
    // A row's parent is a new object for the control, and its first reference goes to the caller.
    // The control's own parent is the standard object of the same window's frame, obtained from
    // the system.
    if (m_nRow >= 0)
    {
        *ppdispParent = new CXTPReportAccessible(m_hControl, -1);
        return S_OK;
    }
    return ::AccessibleObjectFromWindow(m_hControl, (DWORD)OBJID_WINDOW, IID_IDispatch, (void**)ppdispParent);
}

STDMETHODIMP CXTPReportAccessible::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == NULL)
        return E_POINTER;
    *pcountChildren = 0;
    CXTPReportControl* pControl = Control();
    if (pControl == NULL)
        return CO_E_OBJNOTCONNECTED;
    // A row object whose row is gone leaves the count at 0 and still succeeds. A group row has no
    // cells, so it has 0 children too.
    if (m_nRow < 0)
        *pcountChildren = pControl->GetRowCount();
    else if (CXTPReportRow* pRow = Row(pControl))
        *pcountChildren = pRow->IsGroupRow() ? 0 : pControl->GetColumns()->GetVisibleColumnsCount();
    return S_OK;
}

STDMETHODIMP CXTPReportAccessible::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == NULL)
        return E_POINTER;
    *ppdispChild = NULL;
    CXTPReportControl* pControl = Control();
    if (pControl == NULL)
        return CO_E_OBJNOTCONNECTED;
    const long nChild = ChildId(varChild);
    // S_FALSE with a null pointer tells the client that the child exists but has no object: it
    // must ask this row's object, passing the child id.
    if (m_nRow >= 0)
        return nChild >= 1 && nChild <= pControl->GetColumns()->GetVisibleColumnsCount() ? S_FALSE : E_INVALIDARG;
    // Ids 1 to the row count stand for rows 0 to count - 1, so child 5 becomes an object for row
    // 4. CHILDID_SELF is refused as well.
    if (nChild < 1 || nChild > pControl->GetRowCount())
        return E_INVALIDARG;
    *ppdispChild = new CXTPReportAccessible(m_hControl, (int)nChild - 1);
    return S_OK;
}

STDMETHODIMP CXTPReportAccessible::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == NULL)
        return E_POINTER;
    *pszName = NULL;
    CXTPReportControl* pControl = Control();
    if (pControl == NULL)
        return CO_E_OBJNOTCONNECTED;
    const long nChild = ChildId(varChild);
    if (m_nRow < 0)
    {
        // Rows have their own objects, so the control's object gives no name for them by id.
        if (nChild != CHILDID_SELF)
            return E_INVALIDARG;
        CString strText;
        pControl->GetWindowText(strText);
        return Text(strText, pszName);
    }
    CXTPReportRow* pRow = Row(pControl);
    if (pRow == NULL)
        return E_INVALIDARG;
    CXTPReportColumns* pColumns = pControl->GetColumns();
    if (nChild == CHILDID_SELF)
    {
        // A group row by its group; a row by its first cell, as a list's item.
        if (pRow->IsGroupRow())
            return Text(static_cast<CXTPReportGroupRow*>(pRow)->GetCaption(), pszName);
        CXTPReportColumn* pFirst = pColumns->GetVisibleAt(0);
        CXTPReportRecordItem* pItem = pRow->GetRecord() != NULL ? pRow->GetRecord()->GetItem(pFirst) : NULL;
        return Text(pItem != NULL ? pItem->GetCaption(pFirst) : CString(), pszName);
    }
    // Child id 1 is visible column 0. An id past the last visible column gives a null column and
    // is refused below, as is any cell of a group row.
    CXTPReportColumn* pColumn = nChild >= 1 ? pColumns->GetVisibleAt((int)nChild - 1) : NULL;
    if (pColumn == NULL || pRow->IsGroupRow())
        return E_INVALIDARG;
    return Text(pColumn->GetCaption(), pszName);
}

STDMETHODIMP CXTPReportAccessible::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == NULL)
        return E_POINTER;
    *pszValue = NULL;
    CXTPReportControl* pControl = Control();
    if (pControl == NULL)
        return CO_E_OBJNOTCONNECTED;
    const long nChild = ChildId(varChild);
    CXTPReportRow* pRow = Row(pControl);
    // Two cases share this exit. The control or an existing row as a whole has no value, which is
    // a member not found; an object whose row is gone, say row 7 of 5, gets E_INVALIDARG.
    if (pRow == NULL || nChild == CHILDID_SELF)
        return m_nRow < 0 || pRow != NULL ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
    CXTPReportColumn* pColumn = nChild >= 1 ? pControl->GetColumns()->GetVisibleAt((int)nChild - 1) : NULL;
    if (pColumn == NULL || pRow->IsGroupRow())
        return E_INVALIDARG;
    CXTPReportRecordItem* pItem = pRow->GetRecord() != NULL ? pRow->GetRecord()->GetItem(pColumn) : NULL;
    // A record without an item for this column yields an empty text, so the caller gets S_FALSE
    // and a null string, not an error.
    return Text(pItem != NULL ? pItem->GetCaption(pColumn) : CString(), pszValue);
}

STDMETHODIMP CXTPReportAccessible::get_accDescription(VARIANT, BSTR* pszDescription)
{
    // The out pointer is cleared even though the call is refused, so a caller that frees it
    // regardless finds null. The other refused getters do the same.
    if (pszDescription != NULL)
        *pszDescription = NULL;
    return DISP_E_MEMBERNOTFOUND;
}

STDMETHODIMP CXTPReportAccessible::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == NULL)
        return E_POINTER;
    ::VariantInit(pvarRole);
    if (Control() == NULL)
        return CO_E_OBJNOTCONNECTED;
    const long nChild = ChildId(varChild);
    pvarRole->vt = VT_I4;
    // The role follows from the kind of object and the id: row object 4 with child 0 is a row,
    // with child 2 a cell.
    pvarRole->lVal = m_nRow < 0 ? ROLE_SYSTEM_TABLE : nChild == CHILDID_SELF ? ROLE_SYSTEM_ROW : ROLE_SYSTEM_CELL;
    return S_OK;
}

STDMETHODIMP CXTPReportAccessible::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == NULL)
        return E_POINTER;
    ::VariantInit(pvarState);
    CXTPReportControl* pControl = Control();
    if (pControl == NULL)
        return CO_E_OBJNOTCONNECTED;
    long nState = 0;
    if (m_nRow < 0)
    {
        nState = STATE_SYSTEM_FOCUSABLE | (::GetFocus() == m_hControl ? STATE_SYSTEM_FOCUSED : 0) |
                 (pControl->IsWindowVisible() ? 0 : STATE_SYSTEM_INVISIBLE);
    }
    else if (CXTPReportRow* pRow = Row(pControl))
    {
        // Selection and focus are reported on the row as a whole. A cell carries just the
        // read-only flag, which agrees with put_accValue refusing to write.
        if (ChildId(varChild) == CHILDID_SELF)
            nState = STATE_SYSTEM_SELECTABLE | (pRow->IsSelected() ? STATE_SYSTEM_SELECTED : 0) |
                     (pRow->IsFocused() ? STATE_SYSTEM_FOCUSED : 0);
        else
            nState = STATE_SYSTEM_READONLY;
    }
    else
        return E_INVALIDARG;
    pvarState->vt = VT_I4;
    pvarState->lVal = nState;
    return S_OK;
}

STDMETHODIMP CXTPReportAccessible::get_accHelp(VARIANT, BSTR* pszHelp)
{
    if (pszHelp != NULL)
        *pszHelp = NULL;
    return DISP_E_MEMBERNOTFOUND;
}

STDMETHODIMP CXTPReportAccessible::get_accHelpTopic(BSTR* pszHelpFile, VARIANT, long* pidTopic)
{
    if (pszHelpFile != NULL)
        *pszHelpFile = NULL;
    if (pidTopic != NULL)
        *pidTopic = 0;
    return DISP_E_MEMBERNOTFOUND;
}

STDMETHODIMP CXTPReportAccessible::get_accKeyboardShortcut(VARIANT, BSTR* pszKeyboardShortcut)
{
    if (pszKeyboardShortcut != NULL)
        *pszKeyboardShortcut = NULL;
    return DISP_E_MEMBERNOTFOUND;
}

STDMETHODIMP CXTPReportAccessible::get_accFocus(VARIANT* pvarChild)
{
    if (pvarChild == NULL)
        return E_POINTER;
    ::VariantInit(pvarChild);
    CXTPReportControl* pControl = Control();
    if (pControl == NULL)
        return CO_E_OBJNOTCONNECTED;
    CXTPReportRow* pFocused = pControl->GetFocusedRow();
    // Only the control's object reports focus. S_FALSE with an empty VARIANT means no focused
    // child, also for a row whose index is negative and so has no place in the list.
    if (m_nRow >= 0 || pFocused == NULL || pFocused->GetIndex() < 0)
        return S_FALSE;
    pvarChild->vt = VT_DISPATCH;
    pvarChild->pdispVal = new CXTPReportAccessible(m_hControl, pFocused->GetIndex());
    return S_OK;
}

STDMETHODIMP CXTPReportAccessible::get_accSelection(VARIANT* pvarChildren)
{
    if (pvarChildren != NULL)
        ::VariantInit(pvarChildren);
    // Clients find selected rows one at a time, through the selected flag from get_accState.
    return DISP_E_MEMBERNOTFOUND;
}

STDMETHODIMP CXTPReportAccessible::get_accDefaultAction(VARIANT, BSTR* pszDefaultAction)
{
    if (pszDefaultAction != NULL)
        *pszDefaultAction = NULL;
    return DISP_E_MEMBERNOTFOUND;
}

STDMETHODIMP CXTPReportAccessible::accSelect(long, VARIANT)
{
    return DISP_E_MEMBERNOTFOUND;
}

STDMETHODIMP CXTPReportAccessible::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                               VARIANT varChild)
{
    if (pxLeft == NULL || pyTop == NULL || pcxWidth == NULL || pcyHeight == NULL)
        return E_POINTER;
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    CXTPReportControl* pControl = Control();
    if (pControl == NULL)
        return CO_E_OBJNOTCONNECTED;
    CRect rc;
    const long nChild = ChildId(varChild);
    if (m_nRow < 0)
        pControl->GetClientRect(&rc);
    else if (CXTPReportRow* pRow = Row(pControl))
    {
        CXTPReportColumn* pColumn =
            nChild >= 1 ? pControl->GetColumns()->GetVisibleAt((int)nChild - 1) : NULL;
        // Without this test an id beyond the visible columns would fall through to the whole row's
        // rectangle.
        if (nChild != CHILDID_SELF && pColumn == NULL)
            return E_INVALIDARG;
        rc = pColumn != NULL ? pRow->GetItemRect(pColumn) : pRow->GetRect();
    }
    else
        return E_INVALIDARG;
    // Rectangles are kept in client coordinates, while the interface reports screen coordinates.
    pControl->ClientToScreen(&rc);
    *pxLeft = rc.left;
    *pyTop = rc.top;
    *pcxWidth = rc.Width();
    *pcyHeight = rc.Height();
    return S_OK;
}

STDMETHODIMP CXTPReportAccessible::accNavigate(long, VARIANT, VARIANT* pvarEndUpAt)
{
    if (pvarEndUpAt != NULL)
        ::VariantInit(pvarEndUpAt);
    return DISP_E_MEMBERNOTFOUND;
}

STDMETHODIMP CXTPReportAccessible::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == NULL)
        return E_POINTER;
    ::VariantInit(pvarChild);
    CXTPReportControl* pControl = Control();
    if (pControl == NULL)
        return CO_E_OBJNOTCONNECTED;
    CPoint pt(xLeft, yTop);
    pControl->ScreenToClient(&pt);
    CRect rcClient;
    pControl->GetClientRect(&rcClient);
    if (!rcClient.PtInRect(pt))
        return S_FALSE;
    CXTPReportRow* pRow = m_nRow < 0 ? pControl->HitTest(pt) : Row(pControl);
    // The control's object answers with the row's object, and the client then asks that object for
    // the cell under the same point.
    if (m_nRow < 0 && pRow != NULL && pRow->GetIndex() >= 0)
    {
        pvarChild->vt = VT_DISPATCH;
        pvarChild->pdispVal = new CXTPReportAccessible(m_hControl, pRow->GetIndex());
        return S_OK;
    }
    // A row's object answers only for points inside its own row, even when another row lies under
    // the point.
    if (m_nRow >= 0 && (pRow == NULL || !pRow->GetRect().PtInRect(pt)))
        return S_FALSE;
    pvarChild->vt = VT_I4;
    // This stands when nothing finer is found: the header or blank space for the control, or a
    // part of the row outside its cells.
    pvarChild->lVal = CHILDID_SELF;
    if (m_nRow >= 0)
    {
        CXTPReportColumns* pColumns = pControl->GetColumns();
        // Ids are visible positions plus one, as in get_accName: a point in the third visible
        // column is found at i = 2 and gives 3.
        for (int i = 0; i < pColumns->GetVisibleColumnsCount(); ++i)
            if (pRow->GetItemRect(pColumns->GetVisibleAt(i)).PtInRect(pt))
                pvarChild->lVal = i + 1;
    }
    return S_OK;
}

STDMETHODIMP CXTPReportAccessible::accDoDefaultAction(VARIANT)
{
    return DISP_E_MEMBERNOTFOUND;
}

STDMETHODIMP CXTPReportAccessible::put_accName(VARIANT, BSTR)
{
    return DISP_E_MEMBERNOTFOUND;
}

STDMETHODIMP CXTPReportAccessible::put_accValue(VARIANT, BSTR)
{
    return DISP_E_MEMBERNOTFOUND;
}
