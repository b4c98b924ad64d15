#include "XTPPaintManager.h"

#include <commctrl.h>

#include <memory>

IMPLEMENT_DYNAMIC(CXTPImageManager, CCmdTarget)
IMPLEMENT_DYNAMIC(CXTPPaintManager, CCmdTarget)

CXTPImageManager::CXTPImageManager() = default;

CXTPImageManager::~CXTPImageManager()
{
    RemoveAll();
}

void CXTPImageManager::RemoveAll()
{
    for (auto& icons : m_icons)
    {
        for (auto& entry : icons)
            ::DestroyIcon(entry.second);
        icons.clear();
    }
}

BOOL CXTPImageManager::SetIcon(HICON hIcon, UINT nIDCommand, int cx, XTPImageState state)
{
    if (hIcon == NULL || (state != xtpImageNormal && state != xtpImageDisabled))
        return FALSE;
    HICON hCopy = (HICON)::CopyImage(hIcon, IMAGE_ICON, cx, cx, 0);
    if (hCopy == NULL)
        return FALSE;
    HICON& slot = m_icons[state][Key(nIDCommand, cx)];
    if (slot != NULL)
        ::DestroyIcon(slot);
    slot = hCopy;
    return TRUE;
}

BOOL CXTPImageManager::SetIcon(UINT nIDResourceIcon, UINT nIDCommand, int cx, XTPImageState state)
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nIDResourceIcon), RT_GROUP_ICON);
    HICON hIcon = (HICON)::LoadImage(hInst, MAKEINTRESOURCE(nIDResourceIcon), IMAGE_ICON, cx, cx, 0);
    if (hIcon == NULL)
        return FALSE;
    BOOL bOk = SetIcon(hIcon, nIDCommand, cx, state);
    ::DestroyIcon(hIcon);
    return bOk;
}

namespace {
struct ToolBarResource
{
    WORD wVersion;
    WORD wWidth;
    WORD wHeight;
    WORD wItemCount;
    WORD items[1];
};
}

BOOL PASCAL CXTPImageManager::LoadToolBarResource(UINT nIDResource, std::vector<UINT>& ids, int& cx)
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nIDResource), MAKEINTRESOURCE(241));
    HRSRC hRsrc = ::FindResource(hInst, MAKEINTRESOURCE(nIDResource), MAKEINTRESOURCE(241));
    if (hRsrc == NULL)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInst, hRsrc);
    const ToolBarResource* pData = hGlobal ? static_cast<const ToolBarResource*>(::LockResource(hGlobal)) : nullptr;
    if (pData == nullptr || pData->wVersion != 1 ||
        ::SizeofResource(hInst, hRsrc) < sizeof(WORD) * (4u + pData->wItemCount))
        return FALSE;
    ids.assign(pData->items, pData->items + pData->wItemCount);
    cx = pData->wWidth;
    return TRUE;
}

BOOL CXTPImageManager::SetIcons(UINT nIDResource, XTPImageState state)
{
    std::vector<UINT> ids;
    int cx = 16;
    if (!LoadToolBarResource(nIDResource, ids, cx) || ids.empty())
        return FALSE;
    return SetIcons(nIDResource, ids.data(), (int)ids.size(), cx, state);
}

BOOL CXTPImageManager::SetIcons(UINT nIDBitmap, const UINT* pCommands, int nCount, int cx, XTPImageState state)
{
    if (pCommands == NULL || nCount <= 0)
        return FALSE;
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCE(nIDBitmap), RT_BITMAP);
    HIMAGELIST hList = ImageList_LoadImage(hInst, MAKEINTRESOURCE(nIDBitmap), cx, 0, m_clrMask, IMAGE_BITMAP,
                                           LR_CREATEDIBSECTION);
    if (hList == NULL)
        return FALSE;
    int nImages = ImageList_GetImageCount(hList);
    int nImage = 0;
    BOOL bOk = TRUE;
    for (int i = 0; i < nCount && bOk; ++i)
    {
        if (pCommands[i] == 0)
            continue;
        if (nImage >= nImages)
        {
            bOk = FALSE;
            break;
        }
        HICON hIcon = ImageList_GetIcon(hList, nImage++, ILD_TRANSPARENT);
        bOk = SetIcon(hIcon, pCommands[i], cx, state);
        if (hIcon != NULL)
            ::DestroyIcon(hIcon);
    }
    ImageList_Destroy(hList);
    return bOk;
}

HICON CXTPImageManager::GetIcon(UINT nIDCommand, XTPImageState state, int cx) const
{
    if (state != xtpImageNormal && state != xtpImageDisabled)
        return NULL;
    auto it = m_icons[state].find(Key(nIDCommand, cx));
    return it != m_icons[state].end() ? it->second : NULL;
}

BOOL CXTPImageManager::Draw(HDC hDC, UINT nIDCommand, CPoint pt, XTPImageState state, int cx) const
{
    HICON hIcon = GetIcon(nIDCommand, state, cx);
    if (hIcon != NULL)
        return ::DrawIconEx(hDC, pt.x, pt.y, hIcon, cx, cx, 0, NULL, DI_NORMAL);
    hIcon = GetIcon(nIDCommand, xtpImageNormal, cx);
    if (hIcon == NULL)
        return FALSE;
    if (state == xtpImageDisabled)
        return ::DrawState(hDC, NULL, NULL, (LPARAM)hIcon, 0, pt.x, pt.y, cx, cx, DST_ICON | DSS_DISABLED);
    return ::DrawIconEx(hDC, pt.x, pt.y, hIcon, cx, cx, 0, NULL, DI_NORMAL);
}

/////////////////////////////////////////////////////////////////////////////
// CXTPPaintManager

CXTPPaintManager::CXTPPaintManager()
{
    NONCLIENTMETRICS ncm = {};
    ncm.cbSize = sizeof(ncm);
    LOGFONT lf = {};
    if (::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        lf = ncm.lfMenuFont;
    else
        ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    m_fontRegular.CreateFontIndirect(&lf);
}

CXTPPaintManager::~CXTPPaintManager() = default;

namespace {
std::unique_ptr<CXTPPaintManager>& SharedSlot()
{
    static std::unique_ptr<CXTPPaintManager> s_pManager;
    return s_pManager;
}
}

CXTPPaintManager* PASCAL CXTPPaintManager::Shared()
{
    std::unique_ptr<CXTPPaintManager>& slot = SharedSlot();
    if (!slot)
        slot.reset(new CXTPPaintManager);
    return slot.get();
}

void PASCAL CXTPPaintManager::SetTheme(int nTheme)
{
    Shared()->m_nTheme = nTheme;
}

void CXTPPaintManager::SetCommandBarsFontIndirect(const LOGFONT* pLogFont)
{
    if (pLogFont == NULL)
        return;
    CFont font;
    if (!font.CreateFontIndirect(pLogFont))
        return;
    m_fontRegular.DeleteObject();
    m_fontRegular.Attach(font.Detach());
}

void CXTPPaintManager::FillStatusBar(HDC hDC, const CRect& rc) const
{
    HBRUSH hBrush = ::CreateSolidBrush(GetBarFaceColor());
    ::FillRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
}
