// The size of the game's window as the player left it, kept from run to run. The settings
// record is 40 fixed bytes with no room for it, so it lives beside it in a file of its own,
// "data\window.cfg": one line, the inside's width and height in pixels ("1612 1212").
#pragma once

/// The size last saved; false when there is none or the file does not hold one (a warning
/// then), and the caller picks a size of its own.
bool LoadWindowSize(int* width, int* height);
/// Writes the size (whole and atomically); a size outside the sane range is not written.
void SaveWindowSize(int width, int height);
/// A width and height a window may have: 320..16384 each.
bool SaneWindowSize(int width, int height);
