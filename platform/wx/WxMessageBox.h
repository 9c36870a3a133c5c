#pragma once
// Message boxes with the program's caption and GBK texts.

#include <string>

class wxWindow;

namespace platform {

// wxMessageBox with a GBK text and caption; style as wxMessageBox takes it
// (wxOK | wxICON_INFORMATION, wxYES_NO | wxICON_QUESTION, ...). Answers
// wxOK, wxYES, wxNO or wxCANCEL.
int ShowMessageBox(wxWindow* parent, const std::string& gbkText, const std::string& gbkCaption, long style);

// Every message box of the toolkit shows the picture of its kind
// (information, question, warning, error) from then on. GTK 3 draws a box's
// kind as no picture at all; users of the programs know a notice from a
// question by it. ShowMessageBox calls it; call it once before a box of
// the toolkit is shown some other way.
void ShowMessageBoxIcons();

} // namespace platform
