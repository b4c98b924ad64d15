/*
 * Paints the symbol's text pages as word-wrapped pieces stacked from top to bottom. SubscribePages
 * registers the pages with the stock key, BuildRecords reads their bytes into m_records, and
 * CutItems splits each text into pieces that DrawContent paints. On a new symbol the subscription
 * comes before the read. Later notices read the pages again, and exchange changes subscribe again
 * first.
 */
#include "TickSymbolInfoWnd.h"

#include "FontEntry.h"
#include "QuoteNotice.h"
#include "TickModeData.h"
#include "ovStock.h"

IMPLEMENT_DYNCREATE(CTickSymbolInfoWnd, CTickNoToolChildWnd)

BEGIN_MESSAGE_MAP(CTickSymbolInfoWnd, CTickNoToolChildWnd)
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {
const int kColorBG = 20;
const int kColorText = 21;
const int kTextPage = 1;
const int kMinPageBytes = 39;
} // namespace

CTickSymbolInfoWnd::CTickSymbolInfoWnd()
{
}

CTickSymbolInfoWnd::~CTickSymbolInfoWnd()
{
}

// Subscribes to every page or to none. If page 2 cannot be added or is not a text page, pages 0
// and 1 are removed again and the result is FALSE. A symbol without pages gives TRUE.
BOOL CTickSymbolInfoWnd::SubscribePages()
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return FALSE;
    const int nPages = pKey->GetFixPageAttrCount();
    for (int i = 0; i < nPages; ++i)
    {
        FixPageAttr attr;
        if (!pKey->GetFixPageAttr(i, &attr) || attr.nKind != kTextPage || !pKey->AddFixPage(i, 1))
        {
            for (int j = 0; j < i; ++j)
                pKey->RemoveFixPage(j);
            return FALSE;
        }
    }
    return TRUE;
}

// Cuts the text into at most kPieces trimmed pieces of kPieceLength bytes. A boundary inside a
// double-byte character is moved inward on both sides. If the length were 10 and a character
// filled bytes 9 and 10, the first piece would end before byte 9 and the second would start at
// byte 11, so neither holds that character.
void CTickSymbolInfoWnd::CutItems(const CString& strText, CString items[kPieces])
{
    // Where the Big5 characters start: a piece holds no half of a double-byte character.
    std::vector<bool> starts((size_t)strText.GetLength() + 1, false);
    for (int n = 0; n < strText.GetLength();)
    {
        starts[(size_t)n] = true;
        // A lead byte at the very end of the text counts as one byte, so the walk stops exactly at
        // the length.
        n += ::IsDBCSLeadByteEx(950, (BYTE)strText[n]) && n + 1 < strText.GetLength() ? 2 : 1;
    }
    // The end of the text counts as a boundary too; otherwise a piece that ends there would lose
    // its last byte. This is why the array has one entry more than the text has bytes.
    starts[(size_t)strText.GetLength()] = true;
    for (int i = 0; i < kPieces; ++i)
    {
        items[i].Empty();
        int nFirst = i * kPieceLength;
        // A remainder shorter than kPieceLength makes no piece. The difference may be negative
        // once nFirst passes the end, and that stops the loop as well.
        if (strText.GetLength() - nFirst < kPieceLength)
            break;
        int nEnd = nFirst + kPieceLength;
        if (!starts[(size_t)nFirst])
            ++nFirst;
        if (!starts[(size_t)nEnd])
            --nEnd;
        CString strPiece = strText.Mid(nFirst, nEnd - nFirst);
        strPiece.Trim();
        items[i] = strPiece;
    }
}

// Rebuilds m_records from nothing. A page with missing attributes, another kind or fewer than
// kMinPageBytes bytes empties the list and returns FALSE, so a partial set of pages is never
// painted.
BOOL CTickSymbolInfoWnd::BuildRecords()
{
    m_records.clear();
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return FALSE;
    const int nPages = pKey->GetFixPageAttrCount();
    for (int i = 0; i < nPages; ++i)
    {
        PageRecord record;
        FixPageAttr attr;
        std::vector<BYTE> bytes;
        // The size comes bounded from the attributes; the read never passes it.
        if (!pKey->GetFixPageAttr(i, &attr) || attr.nKind != kTextPage ||
            pKey->ReadFixPageBytes(i, 0, attr.nSize, bytes) < kMinPageBytes)
        {
            m_records.clear();
            return FALSE;
        }
        record.nKind = attr.nKind;
        record.nSize = attr.nSize;
        size_t nLength = 0;
        // The text ends at the first zero byte, or at the end of the buffer if there is none. The
        // bound is tested before the byte is read.
        while (nLength < bytes.size() && bytes[nLength] != 0)
            ++nLength;
        record.strText = CString(reinterpret_cast<const char*>(bytes.data()), (int)nLength);
        CutItems(record.strText, record.items);
        m_records.push_back(record);
    }
    return TRUE;
}

void CTickSymbolInfoWnd::DrawContent(CDC* pDC, const CRect& rcClient)
{
    pDC->FillSolidRect(rcClient, GetColor(kColorBG));
    if (!IsPaneInitialized())
        return;
    CTickModeData* pMode = GetTickModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetFont(0) : NULL;
    if (pFont != NULL && pFont->GetFont() != NULL)
    {
        CRect rcArea(rcClient);
        rcArea.DeflateRect(3, 3);
        CFont* pOld = pDC->SelectObject(pFont->GetFont());
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF crOld = pDC->SetTextColor(GetColor(kColorText));
        const UINT nFormat = DT_LEFT | DT_TOP | DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX;
        for (const PageRecord& record : m_records)
        {
            if (record.strText.IsEmpty())
                continue;
            for (const CString& strItem : record.items)
            {
                CRect rcNeed(rcArea.left, rcArea.top, rcArea.right, rcArea.top);
                // This call only measures: DT_CALCRECT returns the wrapped height for the area's
                // width without drawing.
                const int nHeight = pDC->DrawText(strItem, rcNeed, nFormat | DT_CALCRECT);
                CRect rcText(rcArea);
                pDC->DrawText(strItem, rcText, nFormat);
                CTickChildWnd::NotePaintedText(strItem);
                // The next piece starts below this one: a top of 3 and a height of 16 put it at
                // 19.
                rcArea.top += nHeight;
            }
        }
        pDC->SetTextColor(crOld);
        pDC->SetBkMode(nOldMode);
        pDC->SelectObject(pOld);
    }
    DrawBorder(pDC, rcClient);
}

void CTickSymbolInfoWnd::Draw(CDC* pDC)
{
    DrawContentBuffered(pDC);
}

void CTickSymbolInfoWnd::OnSymbolChanged()
{
    // The result is not needed here, because BuildRecords makes its own checks and leaves the list
    // empty on failure.
    SubscribePages();
    BuildRecords();
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickSymbolInfoWnd::OnShow(BOOL bShown)
{
    if (bShown)
        OnSymbolChanged();
}

// Clears the records and paints the empty window at once. The text returns when a notice or a new
// symbol leads to BuildRecords.
void CTickSymbolInfoWnd::RefreshNow()
{
    m_records.clear();
    if (m_hWnd != NULL)
    {
        Invalidate(FALSE);
        UpdateWindow();
    }
}

void CTickSymbolInfoWnd::OnDataNotify(const CQuoteNotice& notice, BOOL bChanged)
{
    if (!bChanged)
        return;
    switch (notice.Kind())
    {
    // An exchange change needs the pages subscribed again before they are read; the notices below
    // just read them again.
    case KNN_EXCHANGECHANGE:
    case KNN_EXCHANGESYMBOLCHANGE:
        SubscribePages();
        BuildRecords();
        break;
    case KNN_SUNRISE:
    case KNN_INFODATACHANGE:
    case KNN_SYMBOLFIXPAGECHANGE:
        BuildRecords();
        break;
    default:
        return;
    }
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickSymbolInfoWnd::OnMouseMove(UINT, CPoint)
{
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
}
