#include "screeneditor/gui/CompactControls.h"

#include "platform/wx/GtkFunction.h"

#include <wx/window.h>

#include <cstring>

namespace vyra::gui {

namespace {

// Text keeps two pixels from an entry's frame; the indicator of a radio or
// check box keeps the size of the small font.
constexpr const char* kRule =
    "entry { padding: 0 2px; min-height: 0; }"
    "button { padding: 0 2px; min-height: 0; min-width: 0; }"
    "combobox box, combobox cellview { padding: 0; min-height: 0; }"
    "checkbutton, radiobutton { padding: 0; min-height: 0; }"
    "check, radio { min-width: 10px; min-height: 10px; margin: 0 3px 0 0; padding: 0; }";

// Above the theme and the application's own settings.
constexpr unsigned kPriority = 800;

using Callback = void (*)(void*, void*);

void* Provider()
{
    using New = void* (*)();
    using Load = int (*)(void*, const char*, long, void**);
    static void* provider = [] {
        const auto create = platform::GtkFunction<New>("gtk_css_provider_new");
        const auto load = platform::GtkFunction<Load>("gtk_css_provider_load_from_data");
        if (create == nullptr || load == nullptr)
            return static_cast<void*>(nullptr);
        void* p = create();
        void* error = nullptr;
        load(p, kRule, static_cast<long>(std::strlen(kRule)), &error);
        return p;
    }();
    return provider;
}

void AddTo(void* widget, void*)
{
    using Context = void* (*)(void*);
    using AddProvider = void (*)(void*, void*, unsigned);
    using ContainerType = unsigned long (*)();
    using IsA = int (*)(void*, unsigned long);
    using ForAll = void (*)(void*, Callback, void*);
    static const auto context = platform::GtkFunction<Context>("gtk_widget_get_style_context");
    static const auto add = platform::GtkFunction<AddProvider>("gtk_style_context_add_provider");
    static const auto containerType = platform::GtkFunction<ContainerType>("gtk_container_get_type");
    static const auto isA = platform::GtkFunction<IsA>("g_type_check_instance_is_a");
    static const auto forAll = platform::GtkFunction<ForAll>("gtk_container_forall");
    void* provider = Provider();
    if (widget == nullptr || provider == nullptr || context == nullptr || add == nullptr)
        return;
    add(context(widget), provider, kPriority);
    // A caption longer than its box is cut with an ellipsis instead of
    // asking for more width than the box has.
    using LabelType = unsigned long (*)();
    using Ellipsize = void (*)(void*, int);
    static const auto labelType = platform::GtkFunction<LabelType>("gtk_label_get_type");
    static const auto ellipsize = platform::GtkFunction<Ellipsize>("gtk_label_set_ellipsize");
    constexpr int kEllipsizeEnd = 3;
    if (labelType != nullptr && ellipsize != nullptr && isA != nullptr && isA(widget, labelType()) != 0)
        ellipsize(widget, kEllipsizeEnd);
    if (containerType != nullptr && isA != nullptr && forAll != nullptr && isA(widget, containerType()) != 0)
        forAll(widget, &AddTo, nullptr);
}

} // namespace

void CompactControls::Apply(wxWindow& control)
{
#ifdef __WXGTK__
    AddTo(control.GetHandle(), nullptr);
#else
    (void)control;
#endif
}

void CompactControls::ApplyToChildren(wxWindow& dialog)
{
    for (wxWindow* child : dialog.GetChildren())
        Apply(*child);
}

} // namespace vyra::gui
