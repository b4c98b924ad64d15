#pragma once
// COrderModify: the change-quantity dialog of a working order: its number, side, symbol and open
// quantity, and the quantity to keep (lots, or shares for odd lots and overseas orders). OK
// writes the kept quantity (in shares) into the order; a quantity not below the open one, or not
// above 0, is refused and the dialog stays.
#include <afxwin.h>

#include <vector>

class COrder;

#define IDC_ORDERMODIFY_INFO 7601
#define IDC_ORDERMODIFY_QTY 7602

class COrderModify : public CDialog
{
public:
    COrderModify(COrder* pOrder, CWnd* pParent);
    void SetCreditType(int nType) { m_nCreditType = nType; }
    INT_PTR DoModal() override;
    // The open quantity in the dialog's unit.
    int GetOpenQuantity() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int Unit() const;
    COrder* m_pOrder;
    int m_nCreditType = 0;
    std::vector<WORD> m_template;
};
