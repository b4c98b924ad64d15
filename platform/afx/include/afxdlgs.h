#pragma once
// Standard dialogs: the common dialogs of comdlg32 (file, colour, font) and property sheets
// built on comctl32's PropertySheet.
#include "afxwin.h"
#include "afxcoll.h"
#include <commdlg.h>
#include <prsht.h>

class CTabCtrl;
class CPropertySheet;

// Buttons of property sheets and wizards
#ifndef ID_APPLY_NOW
#define ID_APPLY_NOW 0x3021
#endif
#ifndef ID_WIZBACK
#define ID_WIZBACK 0x3023
#endif
#ifndef ID_WIZNEXT
#define ID_WIZNEXT 0x3024
#endif
#ifndef ID_WIZFINISH
#define ID_WIZFINISH 0x3025
#endif
#ifndef AFX_IDD_FILEOPEN
#define AFX_IDD_FILEOPEN 28676
#endif
#ifndef AFX_IDD_FILESAVE
#define AFX_IDD_FILESAVE 28677
#endif
#ifndef AFX_IDD_FONT
#define AFX_IDD_FONT 28678
#endif
#ifndef AFX_IDD_COLOR
#define AFX_IDD_COLOR 28679
#endif

/////////////////////////////////////////////////////////////////////////////
// CCommonDialog: the object is attached to the system dialog's window while it runs
// (for Explorer file dialogs: to the child dialog that holds the program's controls).

class CCommonDialog : public CDialog
{
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);
    virtual ~CCommonDialog();

protected:
    // The system dialog ends itself: no EndDialog here.
    void OnOK() override;
    void OnCancel() override;

    // Arranges for the next common dialog run on this thread to attach pDlg to its window.
    static void PASCAL PrepareHook(CCommonDialog* pDlg);
    static void PASCAL EndHook();

    // Runs the system dialog (run() gives its BOOL) owned by the window PreModal gives, stored in
    // hOwner first. With bOwnerModal the owner is disabled meanwhile and the focus given back.
    template <class Run>
    INT_PTR RunSystemDialog(HWND& hOwner, BOOL bOwnerModal, Run run)
    {
        HWND hWndFocus = ::GetFocus();
        hOwner = PreModal();
        const BOOL bEnableOwner = bOwnerModal && hOwner != NULL && ::IsWindowEnabled(hOwner);
        if (bEnableOwner)
            ::EnableWindow(hOwner, FALSE);
        PrepareHook(this);
        BOOL bResult = run();
        EndHook();
        if (bEnableOwner)
            ::EnableWindow(hOwner, TRUE);
        if (bOwnerModal && ::IsWindow(hWndFocus))
            ::SetFocus(hWndFocus);
        PostModal();
        if (m_hWnd != NULL && !::IsWindow(m_hWnd))
            Detach();
        return bResult ? IDOK : IDCANCEL;
    }

    DECLARE_MESSAGE_MAP()
    friend UINT_PTR CALLBACK AfxCommDlgProc(HWND, UINT, WPARAM, LPARAM);
};

// Hook procedure of the common dialogs run by these classes.
UINT_PTR CALLBACK AfxCommDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

/////////////////////////////////////////////////////////////////////////////
// CFileDialog: the Explorer-style open and save dialogs

class CFileDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    OPENFILENAME m_ofn;

    // The filter separates descriptions and patterns with '|' ("Text (*.txt)|*.txt||");
    // it is converted to the system's NUL-separated, double-NUL-terminated form.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = NULL, LPCTSTR lpszFileName = NULL,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = NULL,
                         CWnd* pParentWnd = NULL, DWORD dwSize = 0);
    virtual ~CFileDialog();

    INT_PTR DoModal() override;

    // Results (also while the dialog is up)
    CString GetPathName() const;
    CString GetFileName() const;    // name with extension, no folder
    CString GetFileExt() const;     // extension without the dot
    CString GetFileTitle() const;   // name without extension
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    // Multiple selection (OFN_ALLOWMULTISELECT): the full path of each file chosen.
    POSITION GetStartPosition() const { return (POSITION)m_ofn.lpstrFile; }
    CString GetNextPathName(POSITION& pos) const;

    // While the dialog is up (Explorer style)
    CString GetFolderPath() const;
    void SetControlText(int nID, LPCSTR lpsz);
    void HideControl(int nID);
    void SetDefExt(LPCSTR lpsz);
    void SetTemplate(UINT nWin3ID, UINT nWin4ID);
    void SetTemplate(LPCTSTR lpWin3ID, LPCTSTR lpWin4ID);

protected:
    BOOL m_bOpenFileDialog;
    CString m_strFilter;            // the converted filter (with its NULs)
    TCHAR m_szFileTitle[_MAX_FNAME + _MAX_EXT];
    TCHAR m_szFileName[_MAX_PATH * 8];
    OPENFILENAME* m_pofnTemp;       // the system's structure while OnFileNameOK runs

    virtual UINT OnShareViolation(LPCTSTR lpszPathName);
    // Non-zero rejects the name the user gave and keeps the dialog open.
    virtual BOOL OnFileNameOK();
    virtual void OnInitDone();
    virtual void OnFileNameChange();
    virtual void OnFolderChange();
    virtual void OnTypeChange();
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

/////////////////////////////////////////////////////////////////////////////
// CColorDialog

class CColorDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CColorDialog)
public:
    CHOOSECOLOR m_cc;

    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = NULL);
    virtual ~CColorDialog();

    INT_PTR DoModal() override;
    void SetCurrentColor(COLORREF clr);
    COLORREF GetColor() const { return m_cc.rgbResult; }
    static COLORREF* PASCAL GetSavedCustomColors();

protected:
    // Non-zero rejects the colour and keeps the dialog open.
    virtual BOOL OnColorOK();
    friend UINT_PTR CALLBACK AfxCommDlgProc(HWND, UINT, WPARAM, LPARAM);
};

/////////////////////////////////////////////////////////////////////////////
// CFontDialog

class CFontDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFontDialog)
public:
    CHOOSEFONT m_cf;
    LOGFONT m_lf;

    explicit CFontDialog(LPLOGFONT lplfInitial = NULL, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* pdcPrinter = NULL, CWnd* pParentWnd = NULL);
    virtual ~CFontDialog();

    INT_PTR DoModal() override;
    void GetCurrentFont(LPLOGFONT lplf);
    CString GetFaceName() const { return CString(m_cf.lpLogFont->lfFaceName); }
    CString GetStyleName() const { return CString(m_cf.lpszStyle); }
    int GetSize() const { return m_cf.iPointSize; }   // tenths of a point
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return (int)m_cf.lpLogFont->lfWeight; }
    BOOL IsStrikeOut() const { return m_cf.lpLogFont->lfStrikeOut ? TRUE : FALSE; }
    BOOL IsUnderline() const { return m_cf.lpLogFont->lfUnderline ? TRUE : FALSE; }
    BOOL IsBold() const { return m_cf.lpLogFont->lfWeight == FW_BOLD; }
    BOOL IsItalic() const { return m_cf.lpLogFont->lfItalic ? TRUE : FALSE; }

protected:
    TCHAR m_szStyleName[64];
};

/////////////////////////////////////////////////////////////////////////////
// CPropertyPage: one page of a property sheet, a child dialog the sheet creates when the
// page is first shown.  Data exchange runs when the page is left (OnKillActive) and shown
// again (OnSetActive); OnApply runs for every created page when OK or Apply is pressed.

UINT CALLBACK AfxPropPageCallback(HWND hWnd, UINT message, LPPROPSHEETPAGE pPropPage);

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0, DWORD dwSize = sizeof(PROPSHEETPAGE));
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0, DWORD dwSize = sizeof(PROPSHEETPAGE));
    virtual ~CPropertyPage();
    void Construct(UINT nIDTemplate, UINT nIDCaption = 0);
    void Construct(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);

    PROPSHEETPAGE m_psp;

    void CancelToClose();
    void SetModified(BOOL bChanged = TRUE);
    LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);

    // Overridables
    virtual BOOL OnApply();          // OK or Apply: default calls OnOK
    virtual void OnReset();          // Cancel: default calls OnCancel
    void OnOK() override;            // nothing by default
    void OnCancel() override;        // nothing by default
    virtual BOOL OnSetActive();      // FALSE keeps the page from being shown
    virtual BOOL OnKillActive();     // FALSE keeps the page (data exchange failed)
    virtual BOOL OnQueryCancel();    // FALSE refuses Cancel
    virtual LRESULT OnWizardBack();  // 0 next page, -1 stay, or a page's template id
    virtual LRESULT OnWizardNext();
    virtual BOOL OnWizardFinish();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL CheckAutoCenter() override;

protected:
    CString m_strCaption;
    BOOL m_bFirstSetActive;

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT MapWizardResult(LRESULT lToMap);
    CPropertySheet* GetParentSheet();

    DECLARE_MESSAGE_MAP()

private:
    void CommonConstruct(LPCTSTR lpszTemplateName, UINT nIDCaption);
    friend UINT CALLBACK AfxPropPageCallback(HWND, UINT, LPPROPSHEETPAGE);
    friend class CPropertySheet;
};

/////////////////////////////////////////////////////////////////////////////
// CPropertySheet

class CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    virtual ~CPropertySheet();
    void Construct(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    void Construct(LPCTSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);

    // Modeless sheet (dwStyle -1: the standard sheet style)
    virtual BOOL Create(CWnd* pParentWnd = NULL, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);
    // Modal sheet: IDOK or IDCANCEL (ID_WIZFINISH for a finished wizard)
    virtual INT_PTR DoModal();

    PROPSHEETHEADER m_psh;

    // Pages
    int GetPageCount() const;
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage);
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);

    // Appearance and wizards
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    CTabCtrl* GetTabControl() const;
    void EnableStackedTabs(BOOL bStacked) { m_bStacked = bStacked; }
    void SetWizardMode();
    void SetWizardButtons(DWORD dwFlags);
    void SetFinishText(LPCTSTR lpszText);
    BOOL IsWizard() const { return (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97)) != 0; }
    void MapDialogRect(LPRECT lpRect) const;

    // Operations
    BOOL PressButton(int nButton);   // PSBTN_OK, PSBTN_APPLYNOW, PSBTN_CANCEL, PSBTN_NEXT ...
    void EndDialog(int nEndID);

    // Overridables
    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL ContinueModal() override;

protected:
    CPtrArray m_pages;
    CString m_strCaption;
    CWnd* m_pParentWnd;
    BOOL m_bStacked;
    BOOL m_bModeless;

    void CommonConstruct(CWnd* pParentWnd, UINT iSelectPage);
    void BuildPropPageArray();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    PROPSHEETPAGE* m_pPageArray;   // copies of the pages' m_psp handed to the system
    BOOL m_bModalEndedByCall;      // EndDialog ended the modal loop (its id is the result)
    friend class CPropertyPage;
};
