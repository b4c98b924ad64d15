// Times the symbol-detail title line: 1,000 quote notifications, each changing the price,
// change and volume and repainting the title into a memory DC. Prints each run and the median.
#include <afxwin.h>

#include "BenchProgram.h"
#include "ColorSet.h"
#include "DibCanvas.h"
#include "FakeStockFields.h"
#include "TickTitle.h"

#include <cstdio>
#include <cstdlib>

CBenchProgram theApp("ovkticktitle_bench");

int main(int argc, char** argv)
{
    const int nRuns = theApp.Start(argc, argv, 15);
    const int nNotifications = 1000;

    CColorSet colors;
    // Lays the colours out as a grid of 20 per row: entry 25 becomes (70, 22, 99).
    for (int i = 0; i < CColorSet::ColorCount; i++)
        colors.SetColor(i, RGB(10 + (i % 20) * 12, 10 + (i / 20) * 12, 99));
    CFont textFont, digitFont;
    textFont.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    digitFont.CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    CFakeStockFields stock;
    // Field 6 holds the 100 that the changes below are measured from; fields 10 and 11 hold 110
    // and 90, the ends of the price range used.
    stock.Set(5, 0).Set(6, 100).Set(10, 110).Set(11, 90).Set(13, 1).Set(128, 1).Set(82, 100);
    stock.Set(47, 93015, "09:30:15");

    // The input keeps pointers to the stock, fonts and colours, so later changes to the stock
    // reach the next draw without refilling it.
    TickTitleInput in;
    in.pStock = &stock;
    in.strSymbol = "TSMC(2330)";
    in.crSymbol = RGB(255, 255, 0);
    in.nTickCount = 10;
    in.pTextFont = &textFont;
    in.pDigitFont = &digitFont;
    in.nFontSize = 12;
    in.pColors = &colors;

    CDibCanvas canvas(600, 24);
    const CRect rcTitle(0, 0, 600, 24);
    DrawTickTitle(canvas.DC(), rcTitle, in); // fonts measured once outside the timing

    CBenchRuns figures("title repaints", "ms per 1,000 notifications");
    figures.FlushGdi().Runs(nRuns, nNotifications, nNotifications / 1000.0, [&](int n) {
        const int i = n % nNotifications;
        // Prices cycle through 90 to 110. With a base of 100 the difference is also the
        // percentage: price 90 gives "-10.00%", stored in field 79 as -1000.
        const int nPrice = 90 + i % 21;
        CString str;
        str.Format("%d.00", nPrice);
        stock.Set(48, nPrice, str);
        str.Format("%+d.00", nPrice - 100);
        stock.Set(78, nPrice - 100, str);
        str.Format("%.2f%%", (nPrice - 100) * 1.0);
        stock.Set(79, (nPrice - 100) * 100, str);
        // Differs from the previous notification even when the price cycle repeats.
        stock.Set(52, 1000 + i);
        DrawTickTitle(canvas.DC(), rcTitle, in);
    });
    // Milliseconds per 1,000 notifications equal microseconds per notification, so the median
    // needs no conversion.
    figures.Print(CBenchRuns::Format("%.1f us each", figures.Median()).c_str());
    return 0;
}
