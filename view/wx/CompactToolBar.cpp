#include "view/wx/CompactToolBar.h"

#include <wx/toolbar.h>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

#ifdef __WXGTK__
namespace {
// GTK's own calls, found in the library wx already runs on (its headers are not part of the
// build). The style is added once for the screen and applies to toolbars of the class below.
const char* const kCompactClass = "kelvane-compact";
const char* const kCompactStyle = "toolbar.kelvane-compact { padding: 1px 2px; }"
                                  "toolbar.kelvane-compact button { padding: 2px; min-width: 0; min-height: 0; }"
                                  "toolbar.kelvane-compact separator { margin: 0 2px; }";
constexpr unsigned kApplicationPriority = 600;   // GTK_STYLE_PROVIDER_PRIORITY_APPLICATION

template <class F>
F Gtk(const char* sName)
{
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, sName));
}

bool AddScreenStyle()
{
    using New = void* (*)();
    using Load = int (*)(void*, const char*, long, void**);
    using Screen = void* (*)();
    using AddForScreen = void (*)(void*, void*, unsigned);
    const auto pfnNew = Gtk<New>("gtk_css_provider_new");
    const auto pfnLoad = Gtk<Load>("gtk_css_provider_load_from_data");
    const auto pfnScreen = Gtk<Screen>("gdk_screen_get_default");
    const auto pfnAdd = Gtk<AddForScreen>("gtk_style_context_add_provider_for_screen");
    if (!pfnNew || !pfnLoad || !pfnScreen || !pfnAdd || !pfnScreen())
        return false;
    void* pProvider = pfnNew();
    if (!pProvider || !pfnLoad(pProvider, kCompactStyle, -1, nullptr))
        return false;
    // The screen keeps the provider for the life of the program.
    pfnAdd(pfnScreen(), pProvider, kApplicationPriority);
    return true;
}
}
#endif

void MakeToolBarCompact(wxToolBar* pToolBar)
{
#ifdef __WXGTK__
    if (!pToolBar)
        return;
    static const bool s_bStyled = AddScreenStyle();
    if (!s_bStyled)
        return;
    using TypeOf = unsigned long (*)();
    using IsA = int (*)(void*, unsigned long);
    using Child = void* (*)(void*);
    using Context = void* (*)(void*);
    using AddClass = void (*)(void*, const char*);
    const auto pfnToolbarType = Gtk<TypeOf>("gtk_toolbar_get_type");
    const auto pfnBinType = Gtk<TypeOf>("gtk_bin_get_type");
    const auto pfnIsA = Gtk<IsA>("g_type_check_instance_is_a");
    const auto pfnChild = Gtk<Child>("gtk_bin_get_child");
    const auto pfnContext = Gtk<Context>("gtk_widget_get_style_context");
    const auto pfnAddClass = Gtk<AddClass>("gtk_style_context_add_class");
    if (!pfnToolbarType || !pfnBinType || !pfnIsA || !pfnChild || !pfnContext || !pfnAddClass)
        return;
    // wx keeps the toolbar inside a box of its own.
    void* pWidget = pToolBar->GetHandle();
    while (pWidget && !pfnIsA(pWidget, pfnToolbarType()))
        pWidget = pfnIsA(pWidget, pfnBinType()) ? pfnChild(pWidget) : nullptr;
    if (pWidget)
        pfnAddClass(pfnContext(pWidget), kCompactClass);
#else
    (void)pToolBar;
#endif
}
