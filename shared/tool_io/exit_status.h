// The exit statuses of every program of the toolkit, so that a script can
// tell a finished run from a failed one.
#pragma once

// The run did its work (or the user chose to stop before anything was done).
inline constexpr int kStatusDone = 0;
// The run's main work failed; an error box said what failed.
inline constexpr int kStatusFailed = 1;
// A bad command line, or an answers file that ran out or did not fit.
inline constexpr int kStatusBadUsage = 2;
