#pragma once
// The main window's toolbars: COVToolBar keeps the bar's logical button list, expands the three
// groups (symbol-list picker 5001, symbol entry 5011, pane content 5021) into their controls and
// holds the process-wide catalogue of the buttons a user may place; CFullScreenToolBar adds the
// window buttons 6440-6442 at the right end, CMatchReportToolBar the report controls.
#include <XTPCommandBar.h>
#include <XTPCommandBars.h>
#include <XTPControlPopup.h>

class CSymbolListCombo;

// The apply button 5005 of a toolbar's list selector: the toolbar asks its site to hand the
// chosen list to the active view (wParam the toolbar).
#define WM_OVK_APPLYSYMBOLLIST 0x60D
// The list selector's controls: list kinds, lists and the apply button.
#define ID_SYMBOLLIST_KIND 5003
#define ID_SYMBOLLIST_LIST 5004
#define ID_SYMBOLLIST_APPLY 5005

// A button of the catalogue: 1 ordinary, 2 a group, 3 a control of a group.
struct OVToolButtonRecord
{
    UINT nId;
    int nKind;
};

// A combo whose drop-down list shows a limited number of rows (13 to 16).
class COVRowLimitComboBox : public CXTPControlComboBox
{
    DECLARE_DYNCREATE(COVRowLimitComboBox)
public:
    // FALSE (the limit unchanged) for a value outside 13-16.
    BOOL SetListRowLimit(int nRows);
    int GetListRowLimit() const { return m_nRowLimit; }
    // Height of the open list: item height × rows shown (at least 1) + 4.
    int GetDropDownHeight(int nItemHeight) const;
    void Copy(const CXTPControl* pOther) override;

private:
    int m_nRowLimit = 0;
};

// The window buttons of the full-screen bar: a Marlett glyph (the parameter text) on the kit's
// button face; a press sends the id to the main frame.
class COVCaptionButton : public CXTPControlButton
{
    DECLARE_DYNCREATE(COVCaptionButton)
public:
    COVCaptionButton();
    BOOL OnDrawControl(CDC* pDC) override;
};

// The label and the buttons of a group: hidden (docking-position hide flag) while their bar is
// docked upright.
class COVGroupLabel : public CXTPControlStatic
{
    DECLARE_DYNCREATE(COVGroupLabel)
public:
    void OnCalcDynamicSize(DWORD dwMode) override;
};

class COVGroupButton : public CXTPControlButton
{
    DECLARE_DYNCREATE(COVGroupButton)
public:
    void OnCalcDynamicSize(DWORD dwMode) override;
};

class COVToolBar : public CXTPToolBar
{
    DECLARE_DYNCREATE(COVToolBar)
public:
    COVToolBar();
    ~COVToolBar() override;

    // Removes the plain button of every built group's own id; 1.
    virtual int RemoveGroupPlaceholders();
    // Removes the controls of every built group and clears their built marks.
    virtual void RemoveGroups();
    // The bar's part of the create-control hook; TRUE when the request was handled.
    virtual BOOL OnCreateControl(XTP_COMMANDBARS_CREATECONTROL* pCreate);

    // Appends the expansion of an id to the control ids; the catalogue record or null.
    const OVToolButtonRecord* ExpandButtonId(UINT nId);
    CWnd* GetSymbolEntryEdit() const;
    CSymbolListCombo* GetSymbolListPicker() const { return m_pPicker; }
    void RefreshSymbolLists();
    int RefillPaneContent();
    void SizeComboToContent(CXTPControlComboBox* pCombo, int nMinWidth);

    int GetTextOption() const { return m_nTextOption; }
    void SetTextOption(int nOption) { m_nTextOption = nOption; }
    const CUIntArray& GetButtonIds() const { return m_buttonIds; }
    const CUIntArray& GetControlIds() const { return m_controlIds; }
    BOOL IsGroupBuilt(UINT nGroupId) const;

    static BOOL PASCAL IsFloating(CXTPToolBar* pBar);
    static BOOL PASCAL IsPaneModeHidden(int nMode);
    // The catalogue of the buttons offered for customising: 0 then every kind 1 and 2 id.
    static int PASCAL BuildButtonCatalogue();
    static const CUIntArray* PASCAL GetButtonCatalogue();
    static const OVToolButtonRecord* PASCAL FindButtonRecord(UINT nId);
    // The whole table (78 records) and its size.
    static const OVToolButtonRecord* PASCAL GetButtonTable(int* pnCount);
    // The expansion of an id into control ids (empty for an id not offered).
    static void PASCAL ExpandId(UINT nId, CUIntArray& ids);
    static void PASCAL SetCommandBarFont(CFont* pFont);
    static BOOL PASCAL ReloadMenuBar(CXTPMenuBar* pMenuBar);
    static BOOL PASCAL IsComboListOpen(CXTPControlComboBox* pCombo);

    int OnSpecialKey(XTPSpecialKey key) override;
    // The kit's tool tip, none where it names 9400.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // The bar's own hook runs first, then the site's (which may run it again: a second run
    // changes nothing).
    BOOL NotifyCreateControl(XTP_COMMANDBARS_CREATECONTROL* pCreate) override;

protected:
    BOOL BuildGroup(UINT nGroupId);
    CXTPControlButton* AddGroupButton(UINT nId);
    CSize MeasureText(LPCTSTR lpsz) const;
    afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnApplyList();
    DECLARE_MESSAGE_MAP()

    CUIntArray m_buttonIds;
    CUIntArray m_controlIds;
    int m_nTextOption = 0;
    BOOL m_bListGroup = FALSE;
    BOOL m_bEntryGroup = FALSE;
    BOOL m_bContentGroup = FALSE;
    CSymbolListCombo* m_pPicker = nullptr;
    CXTPControlComboBox* m_pEntryCombo = nullptr;
    CXTPControlComboBox* m_pContentCombo = nullptr;
};

class CFullScreenToolBar : public COVToolBar
{
    DECLARE_DYNCREATE(CFullScreenToolBar)
public:
    int RemoveGroupPlaceholders() override;
    void OnContextMenuAt(CPoint) override {}

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CMatchReportToolBar : public COVToolBar
{
    DECLARE_DYNCREATE(CMatchReportToolBar)
public:
    int RemoveGroupPlaceholders() override;
    void OnContextMenuAt(CPoint) override {}
};
