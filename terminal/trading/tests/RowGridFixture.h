#pragma once
// An order grid in a hidden parent with a view's captions, for the row tests: a row is added to
// the grid and its cells are read by caption, through the grid's column as drawing reads them.
#include <gtest/gtest.h>
#include <ovTrade.h>

#include <ctime>

#include "OvtReportCol.h"
#include "OvtReportCtrl.h"
#include "TradeColorTable.h"

struct ROW_GRID_CAPTION
{
    int nItem;
    const char* pszCaption;
};

class RowGridFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_strColors = InstallTradeColorTable();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 900, 300), NULL, 0));
        ASSERT_TRUE(m_grid.CreateGrid(&m_parent, 6947, CRect(0, 0, 880, 280), 32, 16, 68));
    }
    void TearDown() override
    {
        m_grid.DestroyWindow();
        m_parent.DestroyWindow();
        CDealMgr::oColor.SetColor(m_strColors);
    }
    // The view's columns: column i shows the item of its entry.
    template <size_t N> void SetCaptions(const ROW_GRID_CAPTION (&captions)[N]) { SetCaptions(captions, N); }
    void SetCaptions(const ROW_GRID_CAPTION* pCaptions, size_t nCount)
    {
        m_grid.ResetContent();
        m_grid.GetRecords()->RemoveAll();
        m_grid.Populate();
        for (size_t i = 0; i < nCount; ++i)
        {
            const ROW_GRID_CAPTION& c = pCaptions[i];
            COvtReportCol* pColumn = new COvtReportCol;
            pColumn->SetItemIndex(c.nItem);
            pColumn->SetCaption(c.pszCaption);
            pColumn->SetWidth(60);
            m_grid.AddColumn(pColumn);
        }
    }
    // Adds the row to the grid (which owns it from then on) and shows it.
    template <class T> T* Add(T* pRow)
    {
        m_grid.AddRecord(pRow);
        m_grid.Populate();
        return pRow;
    }
    CXTPReportColumn* Column(const char* pszCaption)
    {
        CXTPReportColumns* pColumns = m_grid.GetColumns();
        for (int i = 0; i < pColumns->GetCount(); ++i)
            if (pColumns->GetAt(i)->GetCaption() == pszCaption)
                return pColumns->GetAt(i);
        ADD_FAILURE() << "no column " << pszCaption;
        return NULL;
    }
    CXTPReportRecordItem* Item(CXTPReportRecord* pRow, const char* pszCaption)
    {
        CXTPReportColumn* pColumn = Column(pszCaption);
        return pColumn != NULL ? pRow->GetItem(pColumn->GetItemIndex()) : NULL;
    }
    // What drawing takes for the row's cell under the caption.
    XTP_REPORTRECORDITEM_METRICS Metrics(CXTPReportRecord* pRow, const char* pszCaption)
    {
        XTP_REPORTRECORDITEM_DRAWARGS args;
        args.pControl = &m_grid;
        args.pColumn = Column(pszCaption);
        args.pItem = Item(pRow, pszCaption);
        XTP_REPORTRECORDITEM_METRICS metrics;
        metrics.strText = "(no cell)";
        if (args.pItem != NULL)
            args.pItem->GetItemMetrics(&args, &metrics);
        return metrics;
    }
    CString Text(CXTPReportRecord* pRow, const char* pszCaption) { return Metrics(pRow, pszCaption).strText; }
    // The same by the column's place, for captions that repeat under column groups.
    XTP_REPORTRECORDITEM_METRICS MetricsAt(CXTPReportRecord* pRow, int nColumn)
    {
        XTP_REPORTRECORDITEM_DRAWARGS args;
        args.pControl = &m_grid;
        args.pColumn = m_grid.GetColumns()->GetAt(nColumn);
        args.pItem = args.pColumn != NULL ? pRow->GetItem(args.pColumn->GetItemIndex()) : NULL;
        XTP_REPORTRECORDITEM_METRICS metrics;
        metrics.strText = "(no cell)";
        if (args.pItem != NULL)
            args.pItem->GetItemMetrics(&args, &metrics);
        return metrics;
    }

    static time_t LocalTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
    {
        struct tm t = {};
        t.tm_year = nYear - 1900;
        t.tm_mon = nMonth - 1;
        t.tm_mday = nDay;
        t.tm_hour = nHour;
        t.tm_min = nMin;
        t.tm_sec = nSec;
        t.tm_isdst = -1;
        return mktime(&t);
    }

    CWnd m_parent;
    COvtReportCtrl m_grid;
    CString m_strColors;
};
