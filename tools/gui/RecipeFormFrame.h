#pragma once
// The frame both recipe settings dialogs put around their parameter group:
// "确定" and "取消" centred below it, the dialog fitted and centred on its
// parent, "确定" running the dialog's own check and pressed by Enter in any
// field, the name field focused with its text selected.

#include <functional>

class wxDialog;
class wxSizer;
class wxTextCtrl;

namespace tools::gui {

class RecipeFormFrame {
public:
    static void Finish(wxDialog& dialog, wxSizer* group, wxTextCtrl* nameEdit,
                       const std::function<void()>& confirm);
};

} // namespace tools::gui
