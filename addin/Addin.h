#pragma once
// CAddin: the spreadsheet add-in object (coclass Addin). At connection it adds the popup and the
// command bar "泰洛ZM" with the three commands, binds their Click events and restores the bar's
// visibility; its commands start the data servers and write the link formulas.
#include "AddinDispatch.h"
#include "AddinNotifyWnd.h"
#include "FieldTable.h"
#include "ovkcom.h"

#include "AddinDesigner.h"
#include "ZMAddin.h"

class CAddin;

// A Click sink of one control (the button-event interface, Click is dispatch id 1).
class CAddinButtonSink : public IDispatch
{
public:
    typedef void (CAddin::*Handler)(IDispatch* pCtrl, VARIANT_BOOL* pCancelDefault);
    static const DWORD kNoCookie = 0xFEFEFEFE;

    void Bind(CAddin* pAddin, Handler handler)
    {
        m_pAddin = pAddin;
        m_handler = handler;
    }
    // Advises the sink to the control's button events; the HRESULT.
    HRESULT Advise(IDispatch* pControl);
    // Unadvises; the cookie becomes kNoCookie.
    HRESULT Unadvise();
    DWORD Cookie() const { return m_dwCookie; }

    STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
    STDMETHOD_(ULONG, AddRef)() override { return 2; } // lives in the add-in object
    STDMETHOD_(ULONG, Release)() override { return 1; }
    STDMETHOD(GetTypeInfoCount)(UINT* pCount) override;
    STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo** pp) override;
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    STDMETHOD(Invoke)(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override;

private:
    CAddin* m_pAddin = nullptr;
    Handler m_handler = nullptr;
    IConnectionPoint* m_pPoint = nullptr;
    DWORD m_dwCookie = kNoCookie;
};

// The dispatch part of IDTExtensibility2, from its own type library (resource TYPELIB 2).
class CAddinExtensibilityDispatch : public IDTExtensibility2
{
public:
    STDMETHOD(GetTypeInfoCount)(UINT* pCount) override;
    STDMETHOD(GetTypeInfo)(UINT index, LCID, ITypeInfo** pp) override;
    STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    STDMETHOD(Invoke)(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                      UINT* argErr) override;
};

class CAddin : public CComObjectRoot,
               public CComDispatchImpl<IAddin>,
               public CAddinExtensibilityDispatch,
               public ISupportErrorInfo
{
public:
    CAddin();
    ~CAddin();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv)
    {
        return ComQueryInterfaces<IAddin, ComVia<IDispatch, IAddin>, IDTExtensibility2, ISupportErrorInfo>(this, riid,
                                                                                                              ppv);
    }
    void FinalRelease();

    // IDTExtensibility2
    STDMETHOD(OnConnection)(IDispatch* Application, ext_ConnectMode ConnectMode, IDispatch* AddInInst,
                            SAFEARRAY** custom) override;
    STDMETHOD(OnDisconnection)(ext_DisconnectMode RemoveMode, SAFEARRAY** custom) override;
    STDMETHOD(OnAddInsUpdate)(SAFEARRAY** custom) override;
    STDMETHOD(OnStartupComplete)(SAFEARRAY** custom) override;
    STDMETHOD(OnBeginShutdown)(SAFEARRAY** custom) override;
    // ISupportErrorInfo
    STDMETHOD(InterfaceSupportsErrorInfo)(REFIID riid) override;

    // Data servers (started on the first command).
    int EnsureServers();
    void ReleaseManagers();

    // Commands.
    void OnQuoteWizardClick(IDispatch* pCtrl, VARIANT_BOOL* pCancelDefault);
    void OnKDataClick(IDispatch* pCtrl, VARIANT_BOOL* pCancelDefault);
    void OnHistDataClick(IDispatch* pCtrl, VARIANT_BOOL* pCancelDefault);
    // 1 when every cell of the area shows an empty text; else shows string 105 and answers 0.
    int CheckFreeRange(int nFirstColumn, int nFirstRow, int nRowCount, int nColumnCount);
    // "AA7" for (7, 27); letters up to the sheet's last column (XFD); empty outside the sheet.
    static CString CellAddress(int nRow, int nColumn);
    // Whether an area starting at (row, column) fits the sheet and the 16-bit counts; shows
    // string 105 and answers FALSE when it does not.
    BOOL CheckAreaFits(int nRow, int nColumn, int nRowCount, int nColumnCount);

    CAddinNotifyWnd& NotifyWnd() { return m_notifyWnd; }
    CFieldTable& FieldTable() { return m_fieldTable; }
    BOOL IsConnected() const { return m_bConnected; }
    BOOL ManagersCreated() const { return m_bManagersCreated; }

private:
    void RemoveOldMenus();
    BOOL CreateCommandBar();
    BOOL AddButton(IDispatch* pBar, UINT nBitmapID, IDispatch** ppDest, const char* pszCaption);
    BOOL CreateMenu();
    void AddMenuItem(IDispatch* pMenuControls, IDispatch** ppDest, const char* pszCaption);
    BOOL ReadToolbarVisible();
    BOOL SaveToolbarVisible(BOOL bVisible);
    void ShowOccupied();
    void ReleaseObjects();
    // A range of one cell, or the cell resized.
    IDispatch* CellRange(int nRow, int nColumn);
    void WriteCell(int nRow, int nColumn, const char* pszValue);
    void WriteFormula(int nRow, int nColumn, int nRows, int nColumns, const char* pszFormula);
    BOOL ActiveCell(int& nRow, int& nColumn);

    CAddinButtonSink m_sinks[6];
    IDispatch* m_pApp = nullptr;
    IDispatch* m_pMenuPopup = nullptr;
    IDispatch* m_pMenuItems[3] = {};
    IDispatch* m_pBar = nullptr;
    IDispatch* m_pButtons[3] = {};
    BOOL m_bConnected = FALSE;
    BOOL m_bManagersCreated = FALSE;
    CAddinNotifyWnd m_notifyWnd;
    CFieldTable m_fieldTable;
    BOOL m_bToolbarVisible = FALSE;
};

// Puts a button face on the clipboard; light grey of the key colour turns the button face colour.
BOOL PutFaceOnClipboard(HBITMAP hBitmap, COLORREF crKey);
