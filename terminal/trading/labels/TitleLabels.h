// The labels of the trading title and balance views: each a styled static with a fixed style
// and height, button text on the parent's own background.
//   CTitleCaptionLabel    bold, 20   the title views' caption (1157)
//   CAccountNameLabel     bold, 18   the account-name line (1158)
//   CBalanceCaptionLabel  bold, 16   the balance views' list captions and update-time line
//   CBankAccountLabel     12, the dialog font's weight   bank-account captions and values
// The status line's CStatusLabel (bold, 12) is in the widgets library.
#pragma once

#include "StyledStatic.h"

// Bold and height as given, system colours.
class CTitleLabelBase : public CStyledStatic
{
protected:
    CTitleLabelBase(int nSetMask, int nHeight);
};

class CTitleCaptionLabel : public CTitleLabelBase
{
public:
    CTitleCaptionLabel() : CTitleLabelBase(StyleBold, 20) {}
};

class CAccountNameLabel : public CTitleLabelBase
{
public:
    CAccountNameLabel() : CTitleLabelBase(StyleBold, 18) {}
};

class CBalanceCaptionLabel : public CTitleLabelBase
{
public:
    CBalanceCaptionLabel() : CTitleLabelBase(StyleBold, 16) {}
};

class CBankAccountLabel : public CTitleLabelBase
{
public:
    CBankAccountLabel() : CTitleLabelBase(0, 12) {}
};
