// A test's quote-data manager with a small symbol table.
#pragma once

#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "ovSymbol.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

// A quote-data manager whose symbol table lists 2330.TW and IDX.TW under exchange 1 and
// FOREIGN.XX under exchange 9; the user is entitled to exchange 1 only.
class CQuoteTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "frame mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        m_mgr.reset(new CQuoteDataMgr);
        ASSERT_TRUE(m_mgr->Create(&m_parent, 1001));
        m_mgr->Init();
        CSymbolTableMgr* pTable = m_mgr->GetSymbolTable();
        ASSERT_TRUE(pTable != NULL);
        Add(pTable, 1, "2330.TW");
        Add(pTable, 1, "IDX.TW");
        Add(pTable, 9, "FOREIGN.XX");
        CStringArray arrExch;
        arrExch.Add("1");
        pTable->SetAuthorizedExch(arrExch);
        m_pOld = SwapQuoteDataMgr(m_mgr.get());
    }
    void TearDown() override
    {
        SwapQuoteDataMgr(m_pOld);
        if (m_mgr)
        {
            m_mgr->Fini();
            m_mgr->DestroyWindow();
        }
        m_parent.DestroyWindow();
    }
    static void Add(CSymbolTableMgr* pTable, int nExch, const char* pszID)
    {
        std::string cell(pszID);
        cell.resize(15, ' ');
        ASSERT_TRUE(pTable->AddSymbols(nExch, cell.c_str(), 1));
    }

    CWnd m_parent;
    std::unique_ptr<CQuoteDataMgr> m_mgr;
    CQuoteDataMgr* m_pOld = NULL;
};
