#pragma once
// CMenuIconButton: the "顯示選擇" button of the page dialogs, an icon button with a small
// downward arrow at its right end that shows a click opens a menu (the owning dialog opens it
// when the button's command arrives).
#include <OVIconButton.h>

class CMenuIconButton : public COVIconButton
{
public:
    // The arrow stands centred in the rightmost ArrowWidth pixels.
    enum { ArrowWidth = 12 };

    CMenuIconButton();
    ~CMenuIconButton() override;

    // The button as the base draws it, then the arrow: the tip at the vertical centre and
    // rows of 3, 5 and 7 pixels above it, in the window-text colour.
    void Draw(HDC hDC, const RECT& rc) const override;
    // The arrow's tip for a button rectangle (with the pressed offset).
    POINT GetArrowTip(const RECT& rc) const;
    // The popup menu the button keeps (empty until its owner fills it).
    HMENU GetMenu() const { return m_hMenu; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HMENU m_hMenu;
    int m_nPressedOffset;
};
