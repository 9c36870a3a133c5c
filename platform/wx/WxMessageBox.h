#pragma once
// Message boxes with the program's caption and GBK texts.

#include <string>

class wxWindow;

namespace platform {

// wxMessageBox with a GBK text and caption; style as wxMessageBox takes it
// (wxOK | wxICON_INFORMATION, wxYES_NO | wxICON_QUESTION, ...). Answers
// wxOK, wxYES, wxNO or wxCANCEL.
int ShowMessageBox(wxWindow* parent, const std::string& gbkText, const std::string& gbkCaption, long style);

} // namespace platform
