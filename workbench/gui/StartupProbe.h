#pragma once
// The start-up benchmark's probe. A program started with
// LADIX_STARTUP_PROBE=<CLOCK_MONOTONIC in nanoseconds when it was started> in
// its environment writes a line to standard output at each phase of its
// start-up it marks ("phase=<name> ms=<since start> cpu_ms=<processor time>
// rss_kib=<resident now>") and, at the first paint of the window the
// benchmark waits for, the line "painted ms=<since start> cpu_ms=<processor
// time> peak_rss_kib=<peak resident>", and then ends at once. Without the variable each call only tests a flag read once.

namespace workbench::gui::startup_probe {

// A phase of the start-up reached.
void Mark(const char* phase);
// The window the start-up is timed to has painted its first frame: reports
// and ends the process when the probe is on.
void Painted();

} // namespace workbench::gui::startup_probe
