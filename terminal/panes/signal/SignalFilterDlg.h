// The threshold dialogs of the signal filter page: per market (Shanghai A and B, Shenzhen A and
// B, Hong Kong, Taiwan) a check box that filters the market and its limit. The price dialog
// (328) takes limits with two decimals, kept in hundredths; the volume dialog (329) whole
// numbers. Rows of regions that are not present are disabled.
#pragma once

#include <afxwin.h>

class CSignalFilterDlg : public CDialog
{
public:
    enum { kMarkets = 6 };
    // Region flags: 1 Taiwan, 2 Hong Kong, 4 mainland.
    enum { kTaiwan = 1, kHongKong = 2, kMainland = 4 };

    int m_nFlags[kMarkets];
    int m_nLimits[kMarkets];
    int m_nRegions;

    // The region a market's row needs.
    static int RegionOf(int nMarket);
    // The text of a limit with the dialog's decimals; the value of a text, FALSE when it is no
    // number of at most that many decimals.
    CString FormatLimit(int nLimit) const;
    BOOL ParseLimit(const CString& strText, int& nLimit) const;

protected:
    CSignalFilterDlg(UINT nIDTemplate, int nMax, int nDecimals);
    BOOL OnInitDialog() override;
    // Every checked row's limit must lie in range (the box then takes the focus); the rows'
    // states and limits are taken, a cleared row's limit as 0.
    void OnOK() override;

private:
    int m_nMax;
    int m_nDecimals;
};

class CSignalPriceFilterDlg : public CSignalFilterDlg
{
public:
    enum { IDD = 328 };
    CSignalPriceFilterDlg();
};

class CSignalAvgVolFilterDlg : public CSignalFilterDlg
{
public:
    enum { IDD = 329 };
    CSignalAvgVolFilterDlg();
};
