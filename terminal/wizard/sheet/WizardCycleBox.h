// The rotation switch of a wizard display page and its seconds box (a spin box with its own
// range message): the box is enabled while the switch is on, and its range is checked in the
// page's data exchange only then.
#pragma once

#include <afxwin.h>

#include "OVSpinBox.h"

class CWizardCycleBox
{
public:
    CWizardCycleBox(int nCheck, int nEdit, int nMin, int nMax) : m_nCheck(nCheck), m_nEdit(nEdit), m_nMin(nMin), m_nMax(nMax) {}

    // The switch and the seconds shown (the page's members).
    int m_nOn = 0;
    int m_nSeconds = 0;

    // Binds the box and shows the members.
    void Fill(CWnd* pPage);
    // The switch clicked: TRUE when the command was its.
    BOOL OnCommand(CWnd* pPage, WPARAM wParam);
    // The page's data exchange: the box bound when loading, its range checked while rotating.
    void Exchange(CDataExchange* pDX);
    // The seconds to store: the box's value when it passes the page's exchange (without a box,
    // the member); FALSE keeps the stored seconds (also while the switch is off).
    BOOL ReadSeconds(CWnd* pPage, int& nSeconds);

private:
    int m_nCheck, m_nEdit, m_nMin, m_nMax;
    COVSpinBox m_box;
};
