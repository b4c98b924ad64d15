/*
 * Paints a one-line strip with a caption, a date and the texts of one database record for the
 * current symbol. LoadRatings copies the block's dates and record pointers into matching lists and
 * finds the latest date, then BuildRotation notes which records carry it. RotateNext steps
 * m_nCurrent through those records, and DrawContent paints the record at m_nCurrent. Symbol
 * changes, showing the window and data notices ask for the block, reload it or do both, then
 * invalidate the window.
 */
#include "TickCreditRateWnd.h"

#include "FontEntry.h"
#include "QuoteNotice.h"
#include "TickModeData.h"
#include "ovStock.h"

#include <algorithm>
#include <cstdlib>
#include <mbstring.h>

IMPLEMENT_DYNCREATE(CTickCreditRateWnd, CTickNoToolChildWnd)

BEGIN_MESSAGE_MAP(CTickCreditRateWnd, CTickNoToolChildWnd)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {
const int kColorBG = 20;
const int kColorText = 21;
const UINT kCaption = 42152; // "評等："
const int kGap = 10;
} // namespace

CTickCreditRateWnd::CTickCreditRateWnd() : m_nPosition(0), m_nCurrent(0), m_nCaptionWidth(0)
{
}

CTickCreditRateWnd::~CTickCreditRateWnd()
{
}

// Returns the number of records kept, or 0 without a stock key, in which case the lists stay as
// they were.
int CTickCreditRateWnd::LoadRatings()
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return 0;
    const int n = pKey->GetDBItemCount(kBlock);
    m_records.clear();
    m_dates.RemoveAll();
    m_sortedDates.RemoveAll();
    m_nPosition = 0;
    for (int i = 0; i < n; ++i)
    {
        CStringArray* pRecord = pKey->GetDBItemStringArrayAt(kBlock, i);
        // A null record is skipped before either list grows, so an index into m_dates names the
        // same record in m_records.
        if (pRecord == NULL)
            continue;
        // The pointer is stored as the key returned it, and this class never deletes it.
        m_records.push_back(pRecord);
        CString strDate;
        strDate.Format("%ld", pKey->GetDBItemDateAt(kBlock, i));
        m_dates.Add(strDate);
    }
    if (m_dates.GetSize() > 0)
    {
        // A copy is sorted because m_dates must keep the record order: BuildRotation uses
        // positions in it as record indices.
        std::vector<CString> sorted(m_dates.GetData(), m_dates.GetData() + m_dates.GetSize());
        std::sort(sorted.begin(), sorted.end(), [](const CString& a, const CString& b) {
            // The dates are compared as text. For dates of eight digits this gives calendar order,
            // so "20240105" sorts before "20240212".
            return _mbscmp(reinterpret_cast<const unsigned char*>((LPCTSTR)a),
                           reinterpret_cast<const unsigned char*>((LPCTSTR)b)) < 0;
        });
        for (const CString& s : sorted)
            m_sortedDates.Add(s);
        m_strLatest = sorted.back();
        BuildRotation();
    }
    return (int)m_records.size();
}

// Collects the indices of the records dated m_strLatest. With the dates 20240105, 20240212 and
// 20240212 the rotation becomes 1, 2. LoadRatings must set m_strLatest first.
void CTickCreditRateWnd::BuildRotation()
{
    if (m_strLatest.IsEmpty())
        return;
    m_rotation.clear();
    for (INT_PTR i = 0; i < m_dates.GetSize(); ++i)
        if (m_dates[i].CompareNoCase(m_strLatest) == 0)
            m_rotation.push_back((UINT)i);
}

// Turns a number such as 20240105 into "2024/01/05". Zero, a negative number or a number without
// exactly eight digits gives an empty string.
CString CTickCreditRateWnd::FormatRatingDate(int nDate)
{
    CString strDate;
    strDate.Format("%d", nDate);
    if (nDate <= 0 || strDate.GetLength() != 8)
        return CString();
    return strDate.Left(4) + "/" + strDate.Mid(4, 2) + "/" + strDate.Mid(6);
}

// Draws one text at the left edge of rc and moves that edge past the text and nGap, so successive
// calls lay the pieces out from left to right. The returned width leaves out the gap. Without a
// font nothing is drawn, rc keeps its place and the result is 0.
int CTickCreditRateWnd::DrawPiece(CDC* pDC, CRect& rc, int nFontKind, const CString& strText, int nGap)
{
    CTickModeData* pMode = GetTickModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetFont(nFontKind) : NULL;
    if (pFont == NULL || pFont->GetFont() == NULL)
        return 0;
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->SetTextColor(GetColor(kColorText));
    const int nWidth = pDC->GetTextExtent(strText).cx;
    CRect rcText(rc);
    pDC->DrawText(strText, rcText, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    CTickChildWnd::NotePaintedText(strText);
    // The old color, mode and font go back into the context, and the font selected here is
    // deselected again.
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOld);
    rc.left += nWidth + nGap;
    return nWidth;
}

void CTickCreditRateWnd::DrawContent(CDC* pDC, const CRect& rcClient)
{
    pDC->FillSolidRect(rcClient, GetColor(kColorBG));
    if (!IsPaneInitialized())
        return;
    CRect rc(rcClient);
    rc.DeflateRect(3, 3);
    CString strCaption;
    strCaption.LoadString(kCaption);
    m_nCaptionWidth = DrawPiece(pDC, rc, 0, strCaption, 0);
    CStockKey* pKey = GetStockKey();
    // A date of -1 stands for no record, and a missing key is treated the same way. The strip then
    // shows just the caption and the border.
    const long nDate = pKey != NULL ? pKey->GetDBItemDateAt(kBlock, m_nCurrent) : -1;
    if (nDate != -1)
    {
        DrawPiece(pDC, rc, 1, IsBlankValues() ? CString("--") : FormatRatingDate((int)nDate), kGap);
        // The index is checked against the list because it is kept apart from it and may point
        // past the end after a reload.
        const CStringArray* pRecord =
            m_nCurrent >= 0 && m_nCurrent < (int)m_records.size() ? m_records[(size_t)m_nCurrent] : NULL;
        if (pRecord != NULL && pRecord->GetSize() <= kMaxTexts)
        {
            const int n = (int)pRecord->GetSize();
            // With more than two texts the last one is not drawn: four texts show three, while two
            // texts show both.
            const int nShown = n > 2 ? n - 1 : n;
            for (int i = 0; i < nShown; ++i)
            {
                const CString& strText = pRecord->GetAt(i);
                // The font follows the stored text even when "--" is painted in its place. A text
                // that starts with a nonzero number, such as "12", takes font 1; "AA" or "0" takes
                // font 0.
                DrawPiece(pDC, rc, atol(strText) != 0 ? 1 : 0, IsBlankValues() ? CString("--") : strText, kGap);
            }
        }
    }
    DrawBorder(pDC, rcClient);
}

void CTickCreditRateWnd::Draw(CDC* pDC)
{
    DrawContentBuffered(pDC);
}

void CTickCreditRateWnd::OnSymbolChanged()
{
    if (FindTickPane() == NULL && GetOwnerPane() == NULL)
        return;
    // The update request goes out before LoadRatings, which reads the block's count and items.
    if (CStockKey* pKey = GetStockKey())
        pKey->UpdateDBData(kBlock);
    LoadRatings();
    // Record 0 is shown until RotateNext picks one from the rotation.
    m_nCurrent = 0;
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickCreditRateWnd::OnShow(BOOL bShown)
{
    if (bShown)
        OnSymbolChanged();
}

// Switches the values to "--", reloads the block, and calls UpdateWindow so that the repaint
// happens now and not when the message queue gets to it.
void CTickCreditRateWnd::RefreshNow()
{
    SetBlankValues(TRUE);
    if (m_hWnd != NULL)
        Invalidate(FALSE);
    OnSymbolChanged();
    if (m_hWnd != NULL)
        UpdateWindow();
}

void CTickCreditRateWnd::OnDataNotify(const CQuoteNotice& notice, BOOL bChanged)
{
    CStockKey* pKey = GetStockKey();
    if (!bChanged || pKey == NULL)
        return;
    switch (notice.Kind())
    {
    // An exchange change just requests the block again. The lists are reloaded when
    // KNN_DBDATACHANGE arrives.
    case KNN_EXCHANGECHANGE:
    case KNN_EXCHANGESYMBOLCHANGE:
        pKey->UpdateDBData(kBlock);
        break;
    case KNN_SUNRISE:
        pKey->UpdateDBData(kBlock);
        LoadRatings();
        break;
    case KNN_DBDATACHANGE:
        LoadRatings();
        break;
    default:
        // Other notices leave before the invalidate, so they cause no repaint.
        return;
    }
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickCreditRateWnd::RotateNext()
{
    if (m_rotation.empty())
        return;
    if (m_rotation.size() == 1)
    {
        m_nPosition = 0;
        m_nCurrent = (int)m_rotation[0];
    }
    else
    {
        // The position is raised after use and may equal the list size, so it is wrapped before
        // the next read. A rotation of 1, 2 shows record 1, then 2, then 1 again.
        if (m_nPosition >= (int)m_rotation.size())
            m_nPosition = 0;
        m_nCurrent = (int)m_rotation[(size_t)m_nPosition];
        ++m_nPosition;
    }
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickCreditRateWnd::OnMouseMove(UINT, CPoint)
{
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
}
