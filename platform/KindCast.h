#pragma once
// The object as the wx class T when it is one, else null. wxDynamicCast casts its argument to T
// before it asks the class information, which is undefined behaviour whenever the object is of
// another class; this asks first.
#include <wx/object.h>

template <class T>
T* KindCast(wxObject* p)
{
    return p && p->IsKindOf(wxCLASSINFO(T)) ? static_cast<T*>(p) : nullptr;
}

template <class T>
const T* KindCast(const wxObject* p)
{
    return p && p->IsKindOf(wxCLASSINFO(T)) ? static_cast<const T*>(p) : nullptr;
}
