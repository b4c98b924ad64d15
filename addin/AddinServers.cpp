// The data servers of the add-in: started on the first command, with the process's title and
// symbol-list services.
#include "Addin.h"

#include "ovSymbol.h"
#include "ovTitle.h"

namespace
{
// One set per module.
COVTitleMgr* g_pTitleMgr = nullptr;
COVSymbolListMgr* g_pSymbolListMgr = nullptr;
CSymbolTableMgr* g_pSymbolTableMgr = nullptr;

// Deletes the object in the slot, if there is one, and hands the slot ownership of p. With a null
// p it just empties the slot.
template <class T>
void Replace(T*& slot, T* p)
{
    delete slot;
    slot = p;
}
} // namespace

int CAddin::EnsureServers()
{
    HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // A started notify window stands for the whole set-up, so a repeated call leaves the managers
    // alone and only puts the cursor back.
    if (m_notifyWnd.IsStarted()) {
        SetCursor(old);
        return 1;
    }
    m_notifyWnd.Start();
    m_fieldTable.LoadFieldTable(AddinInstance());
    const CString folder = AddinFolder();
    COVTitleMgr* title = new COVTitleMgr();
    title->Init(folder);
    Replace(g_pTitleMgr, title);
    COVSymbolListMgr* lists = new COVSymbolListMgr();
    lists->Init(folder, 1);
    Replace(g_pSymbolListMgr, lists);
    CSymbolTableMgr* table = new CSymbolTableMgr();
    table->Init();
    Replace(g_pSymbolTableMgr, table);
    m_bManagersCreated = TRUE;
    SetCursor(old);
    return 1;
}

void CAddin::ReleaseManagers()
{
    if (!m_bManagersCreated) return;
    // The template argument is spelled out because T cannot be deduced from nullptr.
    Replace<COVTitleMgr>(g_pTitleMgr, nullptr);
    Replace<COVSymbolListMgr>(g_pSymbolListMgr, nullptr);
    Replace<CSymbolTableMgr>(g_pSymbolTableMgr, nullptr);
    m_bManagersCreated = FALSE;
}
