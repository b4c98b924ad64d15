#pragma once
// CStyleListCtrl: the folder list of the style dialogs. Folder kind 0 lists the user's style
// files ("我的式樣"), kind 1 the system styles named by strings 47302 to 47329 ("系統式樣");
// in the picture display each item shows its style's cells.
#include <OVFolderListCtrl.h>

class CStyleListCtrl : public COVFolderListCtrl
{
    DECLARE_DYNAMIC(CStyleListCtrl)
public:
    enum { KindMyStyles = 0, KindSystemStyles = 1 };
    enum { FirstStyleString = 47302, LastStyleString = 47329 };
    CStyleListCtrl();

    void SetFolderKind(int nKind) { m_nKind = nKind; }
    int GetFolderKind() const { return m_nKind; }
    // The system style names of the string table, in its order.
    static void GetSystemStyleNames(CStringArray& arrNames);

    // Code 5 draws item i's style (1 when a picture was drawn); the rest go to the owner.
    int SendNotify(int nCode, LPARAM lParam) override;
    // Kind 1 lists the system styles; kind 0 the folder.
    void Refresh(int nIndex = 0) override;

private:
    int m_nKind = KindSystemStyles;
};
