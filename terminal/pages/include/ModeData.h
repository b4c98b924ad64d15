#pragma once
// CModeData: the settings of one pane mode of a page cell (fonts, Init flag, and what the
// subclasses add: watch list, symbol, columns, switches), saved as the attributes of the
// mode's "Mode" node. The subclasses are created by run-time class from the mode table.
#include <afxwin.h>

#include "FontSetting.h"
#include "PropIO.h"
#include "SymbolListRef.h"

class CQuoteDataMgr;
class COVSymbolListMgr;

// Pane modes 0 (unassigned) to 14; the pane record keeps one object for each of 1 to 14.
#define PANE_MODE_COUNT 15

// Pane commands of the font size.
#define ID_FONT_LARGER CFontSetting::CmdLargerFont
#define ID_FONT_SMALLER CFontSetting::CmdSmallerFont
#define ID_FONT_DEFAULT CFontSetting::CmdDefaultFont

// Field of the symbol table that holds a symbol's kind; kind 5 marks option-chain symbols.
#define SYMBOL_FIELD_KIND 110
#define SYMBOL_KIND_OPTION 5

class CModeData : public CObject
{
    DECLARE_DYNCREATE(CModeData)

public:
    CModeData();
    ~CModeData() override;

    // The run-time class of a mode's settings (null for mode 0 and outside 1-14) and a new
    // object of it (the caller deletes it).
    static CRuntimeClass* GetModeClass(int nMode);
    static CModeData* CreateForMode(int nMode);

    virtual void Validate();
    virtual void CopyFrom(const CModeData& src);
    virtual void ApplyDefaults();
    // The list part (before the first ";") and the mode part (after it).
    virtual void ApplyParam(const CString& strParam);
    virtual void ApplyListParam(const CString& strParam);
    virtual void ApplyModeParam(const CString& strParam);
    virtual BOOL Save(IPropNode* pNode, int nVersion);
    virtual BOOL Load(IPropNode* pNode, int nVersion);
    virtual CSymbolListRef* GetWatchList();
    virtual BOOL HasWatchList();
    virtual BOOL AcceptsListType(int nType);
    virtual BOOL GetSymbol(CString& strSymbol);
    virtual BOOL GetActiveSymbol(CString& strSymbol);
    virtual BOOL SetActiveSymbol(const CString& strSymbol, BOOL bAcceptUnknown, BOOL bKeepIfKnown);
    virtual BOOL CanTakeSymbol(const CString& strSymbol);
    virtual void ClearActiveSymbol();
    virtual BOOL QueryTitleListID(CString& strID);
    // The main-chart style of a frequency (0 the close-price line); the K-line settings answer
    // it, other modes draw no main chart and give 1.
    virtual int GetChartType(int nFreq);
    // Whether the K-line sheet shows page i (0-3); the K-line settings answer it, others give 0.
    virtual int GetShowPan(int i) const;
    // The LockSymbol setting of the modes that keep their symbol fixed (tick, quote, time and
    // sales, K-line, multi-chart); others give 0.
    virtual int GetLockSymbol() const;

    // Walks the sub-groups of every group of a kind, in the manager's order, until the visitor
    // answers TRUE for the sub-group's name and symbol IDs; TRUE when it did.
    static BOOL FindNamedSubGroup(int nKind, BOOL (*pfnVisit)(const CString& strName, const CString& strIDs, void* pContext),
                                  void* pContext);

    // The main frame holding the window is in full screen without its toolbar; FALSE without
    // a main frame.
    static BOOL IsBareFullScreen(const CWnd* pWnd);

    // Fonts.
    int GetFontSize() const;
    void SetFontSize(int nSize);
    CString GetTextFontFace() const;
    void SetTextFontFace(const char* pszFace);
    CString GetDigitFontFace() const;
    void SetDigitFontFace(const char* pszFace);
    // Kinds 0 text, 1 digits, 2 bold digits. The Get... fonts stay the font manager's, the
    // New... ones are the caller's; NULL when no font can be made.
    CFontEntry* GetFont(int nKind);
    CFontEntry* NewFont(int nKind);
    CFontEntry* GetLargerFont(int nKind);
    CFontEntry* NewLargerFont(int nKind);
    CFontEntry* GetSmallerFont(int nKind);
    CFontEntry* NewSmallerFont(int nKind);
    const CFontSetting& GetFontSetting() const { return m_fontSetting; }
    void CopyFontSettings(const CModeData& src);

    // Commands 6105 to 6107; 1 when the size changed.
    BOOL IncreaseFontSize();
    BOOL DecreaseFontSize();
    BOOL ResetFontSize();
    BOOL CanEnlargeFont() const;
    BOOL CanShrinkFont() const;
    void OnUpdateFontSize(CCmdUI* pCmdUI);

    int GetInit() const { return m_nInit; }
    int SetInit(int nInit);
    BOOL SaveInit(IPropNode* pNode, int nVersion);
    // A node without "Init" sets the flag.
    BOOL LoadInit(IPropNode* pNode, int nVersion);

    // Windows that draw with an embedded object set this: the fonts then use the fixed faces.
    int GetUseDefaultFaces() const { return m_nUseDefaultFaces; }
    void SetUseDefaultFaces(int nUse) { m_nUseDefaultFaces = nUse; }

    // Watch lists of the list-holding subclasses.
    BOOL CheckWatchList(CSymbolListRef& ref);
    int RegisterWatchList(CSymbolListRef& ref);
    void SyncWatchList(CSymbolListRef& ref);

    // The symbol table's kind of a symbol; 0 when the symbol is unknown or there is no manager.
    static BOOL LookUpSymbolKind(const CString& strSymbol, int& nKind);
    static BOOL IsKnownSymbol(const CString& strSymbol);

protected:
    // Runs the writes or reads of one node; 0 when one of them failed.
    template <class TBody> static BOOL Exchange(IPropNode* pNode, TBody body)
    {
        CPropIO io(pNode);
        try
        {
            body(io);
            return TRUE;
        }
        catch (long)
        {
            return FALSE;
        }
        catch (CException* e)
        {
            e->Delete();
            return FALSE;
        }
    }
    // The three font keys: written only while Init is set; read with their defaults.
    void SaveFonts(CPropIO& io);
    void LoadFonts(CPropIO& io);

    // The rule of the list panes: a known option-chain symbol is refused, another known one
    // is stored unless kept, an unknown one only when accepted.
    static BOOL StoreListSymbol(CString& strTarget, const CString& strSymbol, BOOL bAcceptUnknown,
                                BOOL bKeepIfKnown);
    // 1 and out := value when the value is not empty, else 0.
    static BOOL CopyIfSet(const CString& strValue, CString& strOut);
    // Has the manager check the list, then hands it out.
    CSymbolListRef* CheckedWatchList(CSymbolListRef& ref)
    {
        CheckWatchList(ref);
        return &ref;
    }
    // The list part of a parameter after its first "|": a valid reference replaces ref.
    static BOOL ParseListPart(const CString& strPart, CSymbolListRef& ref);

    static CQuoteDataMgr* QuoteData();
    static COVSymbolListMgr* SymbolLists();
    // Walks the sub-groups of every group of a kind, in the manager's order, until the visitor
    // answers TRUE for the sub-group's symbol IDs; TRUE when it did.
    static BOOL FindSubGroup(int nKind, BOOL (*pfnVisit)(const CString& strIDs, void* pContext), void* pContext);

private:
    CFontSetting m_fontSetting;
    int m_nInit;
    int m_nUseDefaultFaces;
};
