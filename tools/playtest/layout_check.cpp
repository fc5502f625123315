// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The check of a screen layout (screen_layout.h): every line in its frame, nothing on top of
// anything else that is read or pressed, every pointer region over its button, all of it on
// the picture.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "playtest/screen_layout.h"

namespace {

/// Slack for boxes that merely touch: a pixel's rounding of the projection and of the font.
constexpr float kTouch = 1.0f;

float Overlap(float a0, float a1, float b0, float b1) { return std::min(a1, b1) - std::max(a0, b0); }

/// The area two boxes share, 0 when they only touch.
float SharedArea(const TPixelBox& a, const TPixelBox& b) {
    const float w = Overlap(a.x0, a.x1, b.x0, b.x1), h = Overlap(a.y0, a.y1, b.y0, b.y1);
    return w > 0 && h > 0 ? w * h : 0;
}

bool Overlaps(const TPixelBox& a, const TPixelBox& b) {
    return Overlap(a.x0, a.x1, b.x0, b.x1) > kTouch && Overlap(a.y0, a.y1, b.y0, b.y1) > kTouch;
}

bool Inside(const TPixelBox& in, const TPixelBox& outer, float slack) {
    return in.x0 >= outer.x0 - slack && in.y0 >= outer.y0 - slack && in.x1 <= outer.x1 + slack &&
           in.y1 <= outer.y1 + slack;
}

bool Contains(const TPixelBox& b, float x, float y) { return x > b.x0 && x < b.x1 && y > b.y0 && y < b.y1; }

TPixelBox Clip(const TPixelBox& b, const TPixelBox& to) {
    return {std::max(b.x0, to.x0), std::max(b.y0, to.y0), std::min(b.x1, to.x1), std::min(b.y1, to.y1)};
}

bool HasRim(const TDrawnBox& holder) { return holder.role == "frame" && holder.name != "monitor screen"; }

/// Where a frame's lines may go: inside its rim, which the panels' pictures draw 3.5 % of the
/// panel's shorter side wide (at least 2 pixels on the screen), with 2 pixels of air so that
/// a line does not read as sitting on it. A button's label may use the whole face, the
/// monitor's lines its whole opening.
TPixelBox Opening(const TDrawnBox& holder) {
    if (!HasRim(holder)) return holder.ink;
    const float rim = std::max(2.0f, 0.035f * std::min(holder.ink.Width(), holder.ink.Height())) + 2.0f;
    return {holder.ink.x0 + rim, holder.ink.y0 + rim, holder.ink.x1 - rim, holder.ink.y1 - rim};
}

std::string Describe(const TPixelBox& b) {
    char s[96];
    std::snprintf(s, sizeof s, "(%.0f, %.0f)-(%.0f, %.0f)", b.x0, b.y0, b.x1, b.y1);
    return s;
}

std::string Name(const TDrawnBox& d) { return d.menu + " " + d.name; }

/// The panels that count for the layout: what holds text, is pressed or stands on its own.
std::vector<const TDrawnBox*> Drawn(const TScreenLayout& layout, const char* role) {
    std::vector<const TDrawnBox*> out;
    for (const auto* list : {&layout.panels, &layout.sprites})
        for (const TDrawnBox& d : *list)
            if (d.role == role) out.push_back(&d);
    return out;
}

/// The frame or button a line lies on: the smallest that holds the line's middle (a table's
/// line on the monitor's screen belongs to the table even where it runs off it), else the one
/// that shares most of it, the smaller of two that share as much.
const TDrawnBox* HolderOf(const TTextBox& text, const std::vector<const TDrawnBox*>& holders,
                          const TPixelBox& picture) {
    const float midX = (text.box.x0 + text.box.x1) / 2, midY = (text.box.y0 + text.box.y1) / 2;
    const TDrawnBox* under = nullptr;
    for (const TDrawnBox* h : holders)
        if (Contains(Clip(h->ink, picture), midX, midY) &&
            (under == nullptr || h->ink.Width() * h->ink.Height() < under->ink.Width() * under->ink.Height()))
            under = h;
    if (under != nullptr) return under;
    const TDrawnBox* best = nullptr;
    float bestArea = 0, bestSize = 0;
    for (const TDrawnBox* h : holders) {
        const float area = SharedArea(text.box, Clip(h->ink, picture));
        const float size = h->ink.Width() * h->ink.Height();
        if (area <= 0) continue;
        if (best == nullptr || area > bestArea * 1.01f || (area >= bestArea * 0.99f && size < bestSize)) {
            best = h;
            bestArea = std::max(area, bestArea);
            bestSize = size;
        }
    }
    return best;
}

/// How far a region's edges may lie from its button's drawing: a tenth of the button's size
/// (the regions are the game's, the pictures ours), at least 6 pixels.
float EdgeSlack(float size) { return std::max(6.0f, 0.1f * size); }

/// One check of a screen layout: its panels by role, the panel each line lies on, and the
/// faults found, in the order the checks run.
struct LayoutCheck {
    explicit LayoutCheck(const TScreenLayout& checked);
    void Fault(const std::string& what) { faults.push_back(what); }
    void OnPicture();
    /// Fills holderOf; the checks after it read it.
    void LinesOnHolders();
    void ButtonsInFrames();
    void NothingOnTop();
    void PicturesCover();
    void TypedLinesOnButtons();
    void RegionsOverButtons();

    const TScreenLayout& layout;
    const TPixelBox picture;
    std::vector<const TDrawnBox*> frames, buttons, pictures;
    std::vector<const TDrawnBox*> holderOf;  ///< by line of layout.texts; null for a line on no panel
    std::vector<std::string> faults;
};

LayoutCheck::LayoutCheck(const TScreenLayout& checked)
    : layout(checked), picture{0, 0, float(checked.width), float(checked.height)} {
    frames = Drawn(layout, "frame");  // and the display strips
    for (const TDrawnBox* d : Drawn(layout, "display")) frames.push_back(d);
    buttons = Drawn(layout, "button");
    pictures = Drawn(layout, "picture");
}

void LayoutCheck::OnPicture() {
    // On the picture: the monitor's opening reaches above it by design (its glass is seen
    // through the top of the window), everything else seen shows whole. (A panel wholly off
    // the picture is not seen: the menus' title stays shown behind the game camera.)
    for (const std::vector<const TDrawnBox*>* group : {&frames, &buttons, &pictures})
        for (const TDrawnBox* d : *group)
            if (d->name != "monitor screen" && SharedArea(d->ink, picture) > 0 && !Inside(d->ink, picture, kTouch))
                Fault(Name(*d) + " " + Describe(d->ink) + " lies outside the window");
    for (const TTextBox& t : layout.texts)
        if (!Inside(t.box, picture, kTouch))
            Fault("\"" + t.text + "\" " + Describe(t.box) + " lies outside the window");
}

void LayoutCheck::LinesOnHolders() {
    // Every line in the frame or on the button it lies on.
    std::vector<const TDrawnBox*> holders = frames;
    holders.insert(holders.end(), buttons.begin(), buttons.end());
    holderOf.assign(layout.texts.size(), nullptr);
    for (size_t i = 0; i < layout.texts.size(); ++i) {
        const TTextBox& t = layout.texts[i];
        const TDrawnBox* h = HolderOf(t, holders, picture);
        holderOf[i] = h;
        if (h == nullptr) {
            Fault("\"" + t.text + "\" " + Describe(t.box) + " lies on no panel");
            continue;
        }
        const TPixelBox opening = Clip(Opening(*h), picture);
        if (!Inside(t.box, opening, HasRim(*h) ? 0 : kTouch))
            Fault("\"" + t.text + "\" " + Describe(t.box) + " leaves " + Name(*h) + " " + Describe(opening));
    }
}

void LayoutCheck::ButtonsInFrames() {
    // A button on a frame of its menu (its middle on it), or on the monitor's screen, lies
    // inside it; a tab standing on a page's edge is not on the page.
    for (const TDrawnBox* b : buttons)
        for (const TDrawnBox* f : frames) {
            if (f->menu != b->menu && f->name != "monitor screen") continue;
            const TPixelBox inner = Clip(f->ink, picture);
            if (Contains(inner, (b->ink.x0 + b->ink.x1) / 2, (b->ink.y0 + b->ink.y1) / 2) &&
                !Inside(b->ink, inner, kTouch))
                Fault(Name(*b) + " " + Describe(b->ink) + " sticks out of " + Name(*f) + " " + Describe(inner));
        }
}

void LayoutCheck::NothingOnTop() {
    // Nothing read or pressed on top of another.
    for (size_t i = 0; i < layout.texts.size(); ++i)
        for (size_t j = i + 1; j < layout.texts.size(); ++j)
            if (Overlaps(layout.texts[i].box, layout.texts[j].box))
                Fault("\"" + layout.texts[i].text + "\" and \"" + layout.texts[j].text + "\" overlap");
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j)
            if (Overlaps(buttons[i]->ink, buttons[j]->ink))
                Fault(Name(*buttons[i]) + " and " + Name(*buttons[j]) + " overlap");
    for (size_t i = 0; i < layout.texts.size(); ++i)
        for (const TDrawnBox* b : buttons)
            if (b != holderOf[i] && Overlaps(layout.texts[i].box, b->ink))
                Fault("\"" + layout.texts[i].text + "\" runs into " + Name(*b));
}

void LayoutCheck::PicturesCover() {
    for (const TDrawnBox* p : pictures) {
        const auto covers = [&](const TPixelBox& what) {
            if (p->cells.empty()) return Overlaps(p->ink, what);
            for (const TPixelBox& c : p->cells)
                if (Overlaps(c, what)) return true;
            return false;
        };
        for (const TDrawnBox* b : buttons)
            if (covers(b->ink)) Fault(Name(*p) + " covers " + Name(*b));
        for (const TTextBox& t : layout.texts)
            if (covers(t.box)) Fault(Name(*p) + " covers \"" + t.text + "\"");
    }
}

void LayoutCheck::TypedLinesOnButtons() {
    // A line whose middle lies where the pointer presses a button is that button's (a typed
    // name in its field): it lies inside the button's drawing.
    for (const TTextBox& t : layout.texts)
        for (const TButtonBox& b : layout.buttons)
            if (b.drawingShown && Contains(b.region, (t.box.x0 + t.box.x1) / 2, (t.box.y0 + t.box.y1) / 2) &&
                !Inside(t.box, b.drawn, 0))
                Fault("\"" + t.text + "\" " + Describe(t.box) + " lies in " + b.menu + " " + b.name +
                      "'s pointer region but not on its drawing " + Describe(b.drawn));
}

void LayoutCheck::RegionsOverButtons() {
    // Every live region over its button, and on the picture.
    for (const TButtonBox& b : layout.buttons) {
        const std::string name = b.menu + " " + b.name;
        if (!Inside(b.region, picture, kTouch)) Fault(name + "'s pointer region lies outside the window");
        if (!b.hasDrawing) continue;
        if (!b.drawingShown) {
            Fault(name + "'s pointer region " + Describe(b.region) + " is live but its button is not drawn");
            continue;
        }
        const float sx = EdgeSlack(b.drawn.Width()), sy = EdgeSlack(b.drawn.Height());
        if (std::fabs(b.region.x0 - b.drawn.x0) > sx || std::fabs(b.region.x1 - b.drawn.x1) > sx ||
            std::fabs(b.region.y0 - b.drawn.y0) > sy || std::fabs(b.region.y1 - b.drawn.y1) > sy)
            Fault(name + "'s pointer region " + Describe(b.region) + " does not match its drawing " +
                  Describe(b.drawn));
    }
}

}  // namespace

std::vector<std::string> LayoutFaults(const TScreenLayout& layout) {
    LayoutCheck check(layout);
    check.OnPicture();
    check.LinesOnHolders();
    check.ButtonsInFrames();
    check.NothingOnTop();
    check.PicturesCover();
    check.TypedLinesOnButtons();
    check.RegionsOverButtons();
    return std::move(check.faults);
}
