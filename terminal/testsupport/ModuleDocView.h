// A document on a page link with one bare view in a parent window, as a module view's window
// sits in them; Close() destroys the view, takes it from the document and deletes both.
#pragma once

#include <afxwin.h>

#include "PageLink.h"
#include "ovDoc.h"

class CModuleDocView
{
public:
    CModuleDocView() {}
    ~CModuleDocView() { Close(); }
    CModuleDocView(const CModuleDocView&) = delete;
    CModuleDocView& operator=(const CModuleDocView&) = delete;

    // The document (deleted here, not by itself) and its view, cx by cy in the parent with id 1;
    // null when the view was not made.
    CView* Open(const CPageLink& link, CWnd* pParent, int cx = 600, int cy = 400)
    {
        m_pDoc = new CovDoc;
        m_pDoc->m_bAutoDelete = FALSE;
        m_pDoc->SetPageLink(link);
        m_pView = new CBareView;
        m_pDoc->AddView(m_pView);
        if (!m_pView->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), pParent, 1))
            return NULL;
        return m_pView;
    }
    void Close()
    {
        if (m_pView != NULL)
        {
            m_pView->DestroyWindow();
            if (m_pDoc != NULL)
                m_pDoc->RemoveView(m_pView);
            delete m_pView;
            m_pView = NULL;
        }
        delete m_pDoc;
        m_pDoc = NULL;
    }
    CovDoc* GetDoc() const { return m_pDoc; }
    CView* GetView() const { return m_pView; }

private:
    class CBareView : public CView
    {
    protected:
        void OnDraw(CDC*) override {}
        void PostNcDestroy() override {}
    };

    CovDoc* m_pDoc = NULL;
    CView* m_pView = NULL;
};
