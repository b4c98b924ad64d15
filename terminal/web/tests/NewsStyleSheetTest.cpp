// The news pages' style sheet: its pieces exactly, colours red-green-blue whatever their bytes.
#include "NewsStyleSheet.h"

#include <gtest/gtest.h>

#include <string>

// Checks the text built by BuildNewsStyleSheet, once as a whole and once for empty-looking input.
// A COLORREF keeps red in its low byte, so RGB(0xff, 0x00, 0x01) is the number 0x0100ff; the
// expected #ff0001 fails if that number is printed as it stands.
TEST(NewsStyleSheetTest, TheSheetIsItsSixPiecesWithColoursWrittenRedGreenBlue)
{
    // The same block must appear under both BODY and TABLE, so it is written once and joined in
    // twice.
    const std::string block = "BACKGROUND: #102030;\nCOLOR: #ff0001;\nFONT-FAMILY: Face;\nFONT-SIZE: 15px;\n"
                              "     FONT-WEIGHT: normal;\n     LETTER-SPACING: 1px;\n      LINE-HEIGHT: 140%;\n"
                              "     }\n     ";
    const std::string expected = "<STYLE type=\"text/css\">\n <!--BODY{\n " + block + "<!--TABLE{\n" + block +
                                 "--></STYLE>\n";
    EXPECT_EQ(expected, std::string((LPCSTR)BuildNewsStyleSheet(RGB(0x10, 0x20, 0x30), RGB(0xff, 0x00, 0x01),
                                                               "Face", 15)));
}

TEST(NewsStyleSheetTest, GreysAndNoFaceComeOutAsGiven)
{
    // A null face must leave the family empty, and size 0 is written as 0px.
    const std::string sheet = (LPCSTR)BuildNewsStyleSheet(RGB(0, 0, 0), RGB(0xc0, 0xc0, 0xc0), nullptr, 0);
    EXPECT_NE(std::string::npos, sheet.find("BACKGROUND: #000000;\nCOLOR: #c0c0c0;\nFONT-FAMILY: ;\nFONT-SIZE: 0px;"));
}
