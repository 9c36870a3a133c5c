#pragma once
// A one-line text field takes a paste up to its first line end: a block of
// lines (grid cells copied, a paragraph) pasted into a name or number field
// would otherwise leave the line ends in it, where nothing shows them and
// nothing that reads the field expects them.

class wxString;
class wxTextCtrl;

namespace platform {

// From now on, for every one-line field of the program (text fields, the
// text of editable drop-down lists and spin fields, a grid cell's or a
// list's in-place editor). Each program calls it as its main window is
// made; calling it again changes nothing.
void OneLineFieldsPasteTheirFirstLine();

// A digit field's change refused: the field takes back `kept`, the text it
// last accepted, with the caret where the refused text came in. The caret
// stood after what came in, a typed key or a whole paste, and goes back by
// all of it (at least the one character typed over a selection). Called
// from the field's own change handler, for one-line fields only.
void TakeBackRefusedText(wxTextCtrl& field, const wxString& kept);

} // namespace platform
