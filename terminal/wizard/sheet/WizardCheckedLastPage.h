// A kind's last page whose leaving may be refused by the page's own data exchange: Next and Back
// go back to their places only once the page may be left.
#pragma once

#include "WizardStepPage.h"

template <class TPage> class CWizardCheckedLastPage : public TPage
{
public:
    using TPage::TPage;

    BOOL OnKillActive() override
    {
        if (!CModePropertyPage::OnKillActive())
            return FALSE;
        this->RestoreWizardButtons();
        return TRUE;
    }
};
