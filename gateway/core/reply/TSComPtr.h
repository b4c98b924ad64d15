/*
 * Holds one counted COM reference and gives it back on destruction, reassignment or reuse as an
 * out parameter.
 */
#pragma once
// Owns one COM interface reference.
#include <windows.h>

#include <memory>

template <class T>
class CTSComPtr
{
public:
    CTSComPtr() : m_p(nullptr) {}
    CTSComPtr(const CTSComPtr& other) : m_p(other.m_p)
    {
        if (m_p)
            m_p->AddRef();
    }
    CTSComPtr(CTSComPtr&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
    ~CTSComPtr() { Release(); }
    CTSComPtr& operator=(const CTSComPtr& other)
    {
        // The new reference is taken before the old one is dropped, so self-assignment cannot
        // destroy the object in between.
        if (other.m_p)
            other.m_p->AddRef();
        Release();
        m_p = other.m_p;
        return *this;
    }
    CTSComPtr& operator=(CTSComPtr&& other) noexcept
    {
        // std::addressof is needed because this class's own operator& would release what other
        // holds.
        if (this != std::addressof(other)) {
            Release();
            m_p = other.m_p;
            other.m_p = nullptr;
        }
        return *this;
    }
    void Release()
    {
        if (m_p) {
            // The member is cleared before the call, so code re-entered from the object's release
            // finds null and cannot release twice.
            T* p = m_p;
            m_p = nullptr;
            p->Release();
        }
    }
    // Takes over a reference the caller owns.
    void Attach(T* p)
    {
        Release();
        m_p = p;
    }
    T* Detach()
    {
        T* p = m_p;
        m_p = nullptr;
        return p;
    }
    // For out parameters: releases what is held first.
    T** operator&()
    {
        Release();
        return &m_p;
    }
    T* operator->() const { return m_p; }
    T* Get() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p;
};
