#pragma once
// The state of the keyboard's lock keys at the time of asking, for the views
// that turn a key press into typed text themselves.

namespace platform {

// Caps Lock as the keyboard has it now; GTK's keymap knows, wx does not.
// False where the toolkit cannot tell.
bool CapsLockOn();

} // namespace platform
