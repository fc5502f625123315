// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Where things are drawn on the screen, in the picture's pixels, and the check that nothing
// of the menus and dialogs is out of its place. Taken from what the engine holds after a
// frame (the meshes and sprites shown, the lines printed, the fonts' letters, the pictures'
// opaque parts) and from the menus' own pointer-region tables, so it reads what the player
// sees rather than what a menu meant to draw.
#pragma once

#include <string>
#include <vector>

class TProgram;

/// A box in the picture's pixels: x right, y down from the top-left corner.
struct TPixelBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
};

/// A panel (a quad of the 3D scene) or a sprite of the screen plane that is shown.
struct TDrawnBox {
    std::string menu;  ///< the dump's name of the menu it belongs to ("records"), "game", "main"
    std::string name;  ///< "clear", "backdrop", "mode 2", ...
    /// What it is to the layout: "frame" holds texts within its rim, "display" holds them
    /// edge to edge (the in-game display's strip), "button" is pressed, "lit" lies over its
    /// button (highlights, chosen marks), "decor" is laid on a frame (a page's labels and
    /// wells), "picture" stands on its own, "scene" is background.
    std::string role;
    int handle = 0;  ///< the engine's mesh or sprite handle
    TPixelBox box;   ///< the whole quad
    TPixelBox ink;   ///< the part of its picture that is at least half opaque
    /// For a picture: its opaque parts more closely, runs of the 16 x 16 cells of its picture
    /// (a title's words leave the corner of its box clear); empty: the ink box.
    std::vector<TPixelBox> cells;
};

struct TTextBox {
    std::string text;
    TPixelBox box;  ///< what its letters cover
};

/// A live pointer region of a monitor menu or a dialog and the drawing of its button.
struct TButtonBox {
    std::string menu, name;
    int button = 0;           ///< the selection number it sets
    TPixelBox region;         ///< where the pointer selects it
    bool hasDrawing = false;  ///< a panel draws it (else its page's picture does)
    bool drawingShown = false;
    TPixelBox drawn;  ///< the opaque part of that panel (both toggles for the view toggle)
};

struct TScreenLayout {
    int width = 806, height = 606;
    std::vector<TDrawnBox> panels;  ///< the monitor's screen opening first (a frame), then the quads
    std::vector<TDrawnBox> sprites;
    std::vector<TTextBox> texts;  ///< in print order
    std::vector<TButtonBox> buttons;
};

/// The layout after the last frame. The bubbles, light beams and other unnamed quads of the
/// background are left out; so are the main menu's own controls (3D meshes, slanted regions).
TScreenLayout ScreenLayout(const TProgram& program);

/// What is out of place, one line each (empty: nothing): a printed line that leaves the frame
/// or button it lies on (a frame keeps its rim clear) or lies on none, two lines, two buttons,
/// a line and a button or a picture and either that overlap, a pointer region that does not
/// match its button's drawing (or is live without one), anything outside the picture.
std::vector<std::string> LayoutFaults(const TScreenLayout& layout);
