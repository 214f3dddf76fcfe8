#pragma once

namespace forms {

// On X11, Qt copies a window's pixels to the display server through shared memory, and before it paints
// over pixels it copied earlier it waits for the server to have read them: a round trip to the server at
// the start of the next paint, on the path from a tick or a click to the screen. Once installed, that
// round trip is taken right after each copy instead, while the window has nothing else to do. Elsewhere
// (Wayland, offscreen) this does nothing. Installed once for the whole program, after QApplication.
void installEarlyScreenSync();

} // namespace forms
