// CModePropertySheet: the base of the pane settings sheets. Caption "<mode name>設定"; OK and
// Cancel read "完成(&K)" and "取消(&C)" at the tab control's right edge (no Apply or Help);
// the default-value buttons "使用預設值" (5052) and "設為預設值" (5051) at the tab control's
// top right, whose height the tab row takes. One sheet of a kind is open at a time: a new
// sheet whose kind identifier names an open one (in any process) closes that one as if
// cancelled, with the boxes and pop-ups it owns.
#pragma once

#include <afxdlgs.h>

#include <initializer_list>
#include <memory>
#include <type_traits>
#include <vector>

#include "DialogGuard.h"
#include "LayoutFile.h"
#include "ModalHookOf.h"
#include "ModePropertyPage.h"
#include "OVIconButton.h"
#include "ModeData.h"
#include "PageRecord.h"


#define ID_MODESHEET_STORE_DEFAULTS 5051
#define ID_MODESHEET_USE_DEFAULTS 5052
#define IDS_MODESHEET_OK 36041
#define IDS_MODESHEET_CANCEL 36042
#define IDS_MODESHEET_TITLE 36043
#define IDS_MODESHEET_CONFIRM 36044
// The command of the first page key; key i sends 1115 + i.
#define ID_MODESHEET_FIRST_PAGE_KEY 1115

// The named mutex of one sheet kind and the error of its creation (183: a sheet of the kind
// was open already).
class CSheetInstanceLock
{
public:
    explicit CSheetInstanceLock(LPCTSTR pszName);
    ~CSheetInstanceLock();
    HANDLE GetHandle() const { return m_hMutex; }
    DWORD GetError() const { return m_dwError; }

private:
    CSheetInstanceLock(const CSheetInstanceLock&) = delete;
    CSheetInstanceLock& operator=(const CSheetInstanceLock&) = delete;
    HANDLE m_hMutex;
    DWORD m_dwError;
};

class CModePropertySheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CModePropertySheet)
public:
    // pszKind: the sheet kind's fixed identifier (empty: no guard); nMode: the pane mode 1-14
    // whose name the caption shows.
    CModePropertySheet(LPCTSTR pszKind, CWnd* pParentWnd, int nMode);
    ~CModePropertySheet() override;

    void AddPage(CPropertyPage* pPage) { CPropertySheet::AddPage(pPage); }
    // 0 before the sheet is shown: no default-value buttons (the tab row grows all the same).
    void SetShowDefaultButtons(int nShow) { m_nShowDefaultButtons = nShow; }
    int GetShowDefaultButtons() const { return m_nShowDefaultButtons; }
    // Page keys (set before the sheet is shown): zero-size buttons at the sheet's top left whose
    // mnemonics switch the pages; the one of caption i ("(&G)" ...) sends command 1115 + i,
    // which shows page i.
    void SetPageKeys(std::initializer_list<LPCTSTR> captions) { m_pageKeyCaptions.assign(captions.begin(), captions.end()); }
    const CString& GetTitle() const { return m_strTitle; }
    // The window the sheet was made for (its parent).
    CWnd* GetOwnerWnd() const { return m_pParentWnd; }
    // The pane mode of the sheet's settings (1-14).
    int GetMode() const { return m_nMode; }
    UINT GetGuardMessage() const { return m_nGuardMsg; }
    const CSheetInstanceLock* GetGuard() const { return m_pGuard; }

    // FALSE when a page slot is empty or a shown page refuses its values.
    BOOL ValidatePages();
    // Asks "確定設為預設值嗎?" with Yes and No; FALSE only for No.
    BOOL ConfirmStoreDefaults();

    BOOL OnInitDialog() override;
    // Commands 5052 and 5051; the base does nothing.
    virtual BOOL OnUseDefaults() { return FALSE; }
    virtual BOOL OnStoreDefaults() { return FALSE; }
    // "使用預設值" of a sheet over copy, settings of mode nMode: after Yes to "確定使用預設值嗎?"
    // the copy takes the stored defaults of the mode and the shown pages reload; FALSE for No.
    BOOL UseStoredDefaults(CModeData& copy, int nMode);
    // "設為預設值": the shown pages store their values (FALSE when one refuses), after Yes the
    // copy becomes the mode's stored defaults (Init set) and they are written; FALSE for No or
    // when the write fails.
    BOOL StoreAsDefaults(CModeData& copy, int nMode);
    // What a sheet does beyond the above: on the copy that has just taken the stored defaults
    // (before their repair step), and on the mode's defaults that have just taken the copy
    // (before the Init flag is set and they are written). The base does nothing.
    virtual void OnDefaultsTaken(CModeData& copy) { (void)copy; }
    virtual void OnDefaultsStoring(CModeData& defaults) { (void)defaults; }

    // The kind message: 0 answers its number; WM_COMMAND closes the windows the sheet owns and
    // sends the command (lValue) to the sheet, answering 1; anything else answers 0.
    LRESULT OnKindMessage(WPARAM nRequest, LPARAM lValue);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnUseDefaultsCommand();
    afx_msg void OnStoreDefaultsCommand();
    DECLARE_MESSAGE_MAP()

    COVIconButton m_btnUseDefaults;
    COVIconButton m_btnStoreDefaults;
    CString m_strTitle;
    CString m_strUseDefaults;
    CString m_strStoreDefaults;
    CSheetInstanceLock* m_pGuard;
    UINT m_nGuardMsg;
    int m_nMode;
    int m_nShowDefaultButtons;
    std::vector<CString> m_pageKeyCaptions;
    std::vector<std::unique_ptr<CButton>> m_pageKeys;

private:
    // Destroys Apply and Help, puts Cancel on the tab control's right edge with OK left of it.
    void ArrangeButtonRow();
    // Creates the two default-value buttons of the size given; FALSE when either fails.
    BOOL CreateDefaultButtons(const CSize& size);
    // Makes the tab row as tall as the buttons and moves what lies below it down.
    void GrowTabRow(int nButtonHeight);
};

// A pane's settings sheet over its own working copy of the pane's settings (TData). TSheet is
// the sheet class itself; each sheet class has one modal hook (CModalHookOf), with which tests
// answer the sheet without a person. When TData is a mode's settings (a CModeData), the
// default-value buttons take and store the stored defaults of the sheet's mode.
template <class TSheet, class TData>
class CModeSheetOf : public CModePropertySheet, public CModalHookOf<TSheet>
{
public:
    CModeSheetOf(LPCTSTR pszKind, CWnd* pParentWnd, int nMode) : CModePropertySheet(pszKind, pParentWnd, nMode) {}
    TData& GetData() { return m_data; }
    INT_PTR DoModal() override
    {
        INT_PTR nResult = IDCANCEL;
        if (CModalHookOf<TSheet>::RunModalHook(static_cast<TSheet&>(*this), nResult))
            return nResult;
        return CModePropertySheet::DoModal();
    }
    BOOL OnUseDefaults() override
    {
        if constexpr (std::is_base_of<CModeData, TData>::value)
            return UseStoredDefaults(m_data, GetMode());
        else
            return FALSE;
    }
    BOOL OnStoreDefaults() override
    {
        if constexpr (std::is_base_of<CModeData, TData>::value)
            return StoreAsDefaults(m_data, GetMode());
        else
            return FALSE;
    }

protected:
    TData m_data; // before the derived sheet's pages, which point at it
};

// Options of a sheet run on a copy (the pane frame's settings tools): no default-value buttons,
// and the copy taken back whatever the sheet's result (OK or Cancel).
#define MODESHEET_NO_DEFAULT_BUTTONS 0x1
#define MODESHEET_ANY_RESULT 0x2

// Runs a pane's settings sheet (or dialog) on a working copy of its settings: the sheet's copy
// takes the font settings, then the whole settings; on OK (any result with
// MODESHEET_ANY_RESULT) the copy takes the sheet's values back the same way. TSheet has a
// constructor of the owner, GetData() of the copy's type and a DoModal.
template <class TSheet, class TData>
BOOL RunModeSheetOnCopy(CWnd* pOwner, TData& copy, UINT nOptions = 0)
{
    TSheet sheet(pOwner);
    if constexpr (std::is_base_of<CModeData, TData>::value)
        sheet.GetData().CopyFontSettings(copy);
    sheet.GetData().CopyFrom(copy);
    if constexpr (std::is_base_of<CModePropertySheet, TSheet>::value)
        if (nOptions & MODESHEET_NO_DEFAULT_BUTTONS)
            sheet.SetShowDefaultButtons(0);
    const INT_PTR nResult = sheet.DoModal();
    if ((nOptions & MODESHEET_ANY_RESULT) ? nResult == 0 : nResult != IDOK)
        return FALSE;
    if constexpr (std::is_base_of<CModeData, TData>::value)
        copy.CopyFontSettings(sheet.GetData());
    copy.CopyFrom(sheet.GetData());
    return TRUE;
}

// A pane's settings command: refused on a locked page, without settings, without a page unless
// bWithoutPage, or while another sheet is open; otherwise run() edits a working copy of the
// settings. TRUE when run() accepted the copy, which the caller then applies.
template <class TData, class TRun>
BOOL EditPaneSettingsOnCopy(CWnd* pPane, const CPageRecord* pPage, const TData* pMode, TData& copy, TRun run,
                            BOOL bWithoutPage = FALSE)
{
    if (pMode == NULL || (pPage == NULL && !bWithoutPage) || (pPage != NULL && pPage->m_nLocked))
        return FALSE;
    CDialogGuard guard;
    if (!guard.CheckSingle(pPane))
        return FALSE;
    if constexpr (std::is_base_of<CModeData, TData>::value)
        copy.CopyFontSettings(*pMode);
    copy.CopyFrom(*pMode);
    return run(copy);
}
