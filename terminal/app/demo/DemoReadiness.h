// What the demo waits for before it shows or captures the program: the main frame logged in (its
// title shows the connected state) and the start page's first quotes painted. It looks at the
// running program from another process, through window texts: the frame's title and the texts
// the quote grids and the symbol-detail windows answer to WM_GETTEXT (what they last painted),
// and for the K-line chart the pixels it put on the screen.
#pragma once

#include <afxwin.h>

#include <vector>

class CDemoReadiness
{
public:
    enum Page
    {
        kQuotePage,  // a quote table: grids 8050-8054
        kDetailPage, // the symbol detail: quote detail (control 2) and trade list (control 3)
        kKLinePage,  // the K-line pane: its candle chart (control 101) beside the zoom buttons
        kHKPage,     // a Hong Kong module page: its page pane (control 9676) and the windows in it
        kReportPage, // the fills report page: its report (control 9690) once the order account is verified
        kReportSplitPage, // the same, split: the symbol pane (control 9696) below it shows a price
        kWizardPage, // the quote table ready, then its pane-setup wizard on the kind's columns page
    };

    // strConnected: the connected state as the title shows it ("已連線"); candleColors: the
    // colours a candle may be painted in (the K-line page).
    CDemoReadiness(Page page, const CString& strConnected,
                   const std::vector<COLORREF>& candleColors = std::vector<COLORREF>());

    // One look at the program's first visible main frame: TRUE when it is ready; otherwise
    // Missing() says what is not there yet.
    // On the wizard page, once the quote table is ready, its pane frame gets the frame's wizard
    // command (6102, "欄框設定精靈"), once; the wizard's pages are then left with Next (once a
    // page) until the quote table kind's columns page shows the pane's column set (combo box
    // 1241) and its number of grids (combo box 1243).
    BOOL Check();
    const CString& Missing() const { return m_strMissing; }

    // The report page: while its verification panel (control 9707) waits with empty fields,
    // Check() fills in this account and password (edits 1121 and 1122) and presses Enter in the
    // password edit, once. A page that shows neither panel nor report (the page opened before
    // the login allowed it) gets the frame's home command (6480), once. The split report page,
    // once verified, gets the view's split command (6252), once, and waits for the symbol pane's
    // quote window (control 2) to show a last price.
    void SetOrderAccount(const CString& strAccount, const CString& strPassword);

    // The checks on painted texts.
    // A quote grid's rows ("row<TAB>text<TAB>..." a line): at least one row, and every row shows
    // its quote: a price (a number with a decimal point), and "--" in fewer than half its cells
    // (a row still waiting shows "--" in every value cell; a symbol that lacks a value, as an
    // index its bid and ask, shows "--" there for good).
    static BOOL QuoteRowsReady(const CString& strPainted, CString& strMissing);
    // The quote detail's texts (a caption, then its value, one a line) show a price after the
    // last-price caption, and the trade list painted at least one trade with a price.
    static BOOL DetailReady(const CString& strQuote, const CString& strTrades, const CString& strLastCaption,
                            CString& strMissing);
    static BOOL IsPrice(const CString& strText);
    // One of the Hong Kong page's windows (what each painted, a caption then its value, one a
    // line) shows a price after the last-price caption.
    static BOOL HKPageReady(const std::vector<CString>& painted, const CString& strLastCaption,
                            CString& strMissing);
    // The chart's pixels (top-down rows of 0x00RRGGBB) show candles: pixels of a candle colour
    // in at least kMinCandleColumns columns below the title band (the title line may show a
    // price in the same colours).
    enum
    {
        kMinCandleColumns = 20,
        kTitleBand = 24
    };
    static BOOL CandlesPainted(const DWORD* pPixels, int cx, int cy, const std::vector<COLORREF>& candleColors,
                               CString& strMissing);

    // The frame window (class "OVKMainWnd") the last Check() looked at; null when none.
    HWND GetFrame() const { return m_hFrame; }

private:
    BOOL CheckQuotePage();
    BOOL CheckDetailPage();
    BOOL CheckKLinePage();
    BOOL CheckHKPage();
    BOOL CheckReportPage();
    BOOL CheckReportSplit(HWND hReport);
    BOOL CheckWizard();

    Page m_page;
    CString m_strConnected;
    CString m_strMissing;
    HWND m_hFrame;
    // The rising and falling candle colours of every colour preset.
    std::vector<COLORREF> m_candleColors;
    CString m_strAccount;
    CString m_strPassword;
    BOOL m_bAccountTyped;
    BOOL m_bHomeSent;
    BOOL m_bSplitSent;
    BOOL m_bWizardSent;
    // The wizard page Next was pressed on.
    HWND m_hNextPressedOn;
};
