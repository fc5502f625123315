// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The screen section of the playtest dump: the layout of screen_layout.h as JSON, every box
// [x0, y0, x1, y1] in the picture's pixels (x right, y down from the top-left corner).
#include <cmath>

#include "playtest/dump_sections.h"
#include "playtest/screen_layout.h"

namespace {

void Box(JsonOut& out, const char* key, const TPixelBox& b) {
    out.BeginArray(key);
    for (float v : {b.x0, b.y0, b.x1, b.y1}) out.Float(nullptr, std::round(v * 10) / 10);
    out.EndArray();
}

void Drawn(JsonOut& out, const char* key, const char* handle, const std::vector<TDrawnBox>& list) {
    out.BeginArray(key);
    for (const TDrawnBox& d : list) {
        out.BeginObject();
        out.String("menu", d.menu);
        out.String("name", d.name);
        out.String("role", d.role);
        out.Int(handle, d.handle);
        Box(out, "box", d.box);
        Box(out, "ink", d.ink);
        out.EndObject();
    }
    out.EndArray();
}

}  // namespace

void DumpScreenSection(JsonOut& out, const TProgram& program) {
    const TScreenLayout layout = ScreenLayout(program);
    out.Int("width", layout.width);
    out.Int("height", layout.height);
    Drawn(out, "panels", "mesh", layout.panels);
    Drawn(out, "sprites", "sprite", layout.sprites);
    out.BeginArray("texts");
    for (const TTextBox& t : layout.texts) {
        out.BeginObject();
        out.String("text", t.text);
        Box(out, "box", t.box);
        out.EndObject();
    }
    out.EndArray();
    out.BeginArray("buttons");
    for (const TButtonBox& b : layout.buttons) {
        out.BeginObject();
        out.String("menu", b.menu);
        out.String("name", b.name);
        out.Int("button", b.button);
        Box(out, "region", b.region);
        out.Bool("has_drawing", b.hasDrawing);
        out.Bool("drawn_shown", b.drawingShown);
        if (b.drawingShown) Box(out, "drawn", b.drawn);
        out.EndObject();
    }
    out.EndArray();
}
