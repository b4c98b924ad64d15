/*
 * Creates the setup pages of all kinds and files them by kind index, which is mode minus one. A
 * page goes into m_owned, from which the chooser's destructor deletes it, and into m_kinds, whose
 * order AddKindPages follows when it fills the sheet.
 */
#include "WizardPage.h"

#include "AdvPages.h"
#include "BarPages.h"
#include "QuotePages.h"
#include "TickPages.h"
#include "TSPages.h"
#include "OptionPages.h"
#include "BidAskPages.h"
#include "SignalPages.h"
#include "SectorPages.h"
#include "KChartPages.h"
#include "NewsPages.h"
#include "MultiChartPages.h"
#include "UserPanePages.h"
#include "MatchReportPages.h"

void CWizardPage::MakeKindPages()
{
    // The index is not checked here, so nKind must lie from 0 to WIZARD_KIND_COUNT - 1.
    auto add = [this](int nKind, CWizardStepPage* pPage) {
        m_owned.push_back(pPage);
        m_kinds[nKind].push_back(pPage);
    };
    add(1, new CBarLightsPage);
    add(1, new CBarDisplayPage);
    add(2, new CAdvIndicatorPage);
    add(2, new CAdvDisplayPage);
    add(3, new CQuoteListPage);
    add(3, new CQuoteColumnsPage);
    add(3, new CQuoteDisplayPage);
    // Each kind has its own vector, so only the order inside a kind matters, not that kind 0
    // follows kind 3.
    add(0, new CTickSymbolPage);
    add(0, new CTickStylePage);
    add(0, new CWizTickChartPage);
    add(0, new CTickSubchartPage);
    add(0, new CTickRotationPage);
    add(4, new CTSListPage);
    add(4, new CTSDisplayPage);
    add(4, new CTSFieldPage);
    add(5, new COptionSymbolPage);
    add(5, new COptionDisplayPage);
    add(5, new COptionFieldPage);
    add(6, new CBidAskExchangePage);
    add(6, new CBidAskDisplayPage);
    add(6, new CBidAskRotationPage);
    add(6, new CBidAskFontPage);
    add(7, new CWizSignalConditionPage);
    add(7, new CWizSignalFilterPage);
    add(7, new CWizSignalDisplayPage);
    add(8, new CSectorGroupPage);
    add(8, new CSectorDisplayPage);
    add(8, new CSectorFontPage);
    add(9, new CWizKChartGeneralPage);
    add(9, new CKChartMainTypePage);
    add(9, new CKChartOverlayPage);
    add(9, new CWizKChartSubChartPage);
    add(9, new CKChartFontPage);
    add(10, new CNewsStylePage);
    add(10, new CNewsSourcePage);
    add(11, new CMultiChartListPage);
    add(11, new CMultiChartDisplayPage);
    // Mode 13 at index 12. Its constructor passes position 1 and last TRUE, which must agree with
    // its being alone here.
    add(12, new CUserPanePage);
    add(13, new CMatchReportDisplayPage);
    add(13, new CWizMatchReportAccountPage);
}
