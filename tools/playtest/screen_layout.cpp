// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Where the panels, sprites, printed lines and pointer regions lie in the picture, and the
// check of their places (screen_layout.h).
#include "playtest/screen_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/gl/gl_math.h"
#include "engine/internal/layout_query.h"
#include "engine/internal/world_state.h"
#include "menus/internal/exit_menu.h"
#include "menus/internal/help_menu.h"
#include "menus/internal/main_menu.h"
#include "menus/internal/opt_menu.h"
#include "menus/internal/pointer_regions.h"
#include "menus/internal/start_game_menu.h"
#include "scene/program.h"
#include "scores/internal/exit_game_menu.h"
#include "scores/internal/record_input_menu.h"
#include "scores/internal/records_menu.h"

namespace {

using engine::WorldState;

using TBox = TPixelBox;

// Inside out on purpose: the first point given to Add becomes both corners. Adding x = 5 gives
// min(1e30, 5) = 5 and max(-1e30, 5) = 5. A box still in this state holds no place and must not
// reach the layout.
constexpr TBox kEmpty{1e30f, 1e30f, -1e30f, -1e30f};

// Grows the box to take in the point. Points may come in any order, which lets callers pass
// corners without sorting them after y is flipped.
void Add(TBox* b, float x, float y) {
    b->x0 = std::min(b->x0, x), b->x1 = std::max(b->x1, x);
    b->y0 = std::min(b->y0, y), b->y1 = std::max(b->y1, y);
}

/// What a panel is to the layout: a frame holds texts, a button is pressed, a lit picture
/// lies over its button (highlights, chosen marks), a picture stands on its own, the scene
/// is the background behind everything.
struct TNamed {
    iHandle handle;
    const char* menu;
    // A string of its own, as NameArray builds names at run time; the menu and role are literals
    // and are kept as pointers.
    std::string name;
    const char* role;
};

// Numbers count from 1 while the array counts from 0: handles[0] of "mode" becomes "mode 1".
// `count` must not exceed the array's length.
void NameArray(std::vector<TNamed>& out, const iHandle* handles, int count, const char* menu, const char* name,
               const char* role) {
    for (int i = 0; i < count; ++i)
        out.push_back({handles[i], menu, std::string(name) + " " + std::to_string(i + 1), role});
}

// The table is built anew from the program's present handles on each call, so it holds no stale
// ones. A mesh that is not listed here gets no panel in the layout. The menu names must match
// those of GroupMenu, so that a button and its panels carry the same one.
std::vector<TNamed> NamedMeshes(const TProgram& p) {
    std::vector<TNamed> n;
    const auto add = [&](iHandle h, const char* menu, const char* name, const char* role) {
        n.push_back({h, menu, name, role});
    };
    add(p.Background.Backdrop, "main", "backdrop", "scene");
    add(p.Background.Title, "main", "title", "picture");
    const TStartGameMenu& s = p.Menus.StartGameMenu;
    add(s.PlayBase, "start_game", "play", "button");
    add(s.PlayLit, "start_game", "play lit", "lit");
    add(s.Title, "start_game", "title", "picture");
    NameArray(n, s.ModeBase, 3, "start_game", "mode", "button");
    NameArray(n, s.ModeMark, 3, "start_game", "mode mark", "lit");
    NameArray(n, s.ModeLit, 3, "start_game", "mode lit", "lit");
    const TExitMenu& e = p.Menus.ExitMenu;
    add(e.YesBase, "exit", "yes", "button");
    add(e.NoBase, "exit", "no", "button");
    add(e.YesLit, "exit", "yes lit", "lit");
    add(e.NoLit, "exit", "no lit", "lit");
    const THelpMenu& h = p.Menus.HelpMenu;
    NameArray(n, h.Pages, 6, "help", "page", "frame");
    add(h.PrevBase, "help", "previous", "button");
    add(h.NextBase, "help", "next", "button");
    add(h.PrevLit, "help", "previous lit", "lit");
    add(h.NextLit, "help", "next lit", "lit");
    const TOptMenu& o = p.Menus.OptMenu;
    // The plates the pages stand on hold their texts; a page's own picture lays its labels
    // and wells on them.
    NameArray(n, o.Plates, 2, "options", "plate", "frame");
    NameArray(n, o.Backgrounds, 3, "options", "page", "decor");
    add(o.ApplyBase, "options", "apply", "button");
    add(o.ApplyLit, "options", "apply lit", "lit");
    add(o.DefaultKeysBase, "options", "default keys", "button");
    add(o.DefaultKeysLit, "options", "default keys lit", "lit");
    NameArray(n, o.TabBase, 3, "options", "tab", "button");
    NameArray(n, o.TabActive, 3, "options", "tab active", "lit");
    NameArray(n, o.TabHover, 3, "options", "tab lit", "lit");
    // The switches are drawn in the page's picture; these mark the value chosen.
    NameArray(n, o.ItemBase, 4, "options", "item mark", "lit");
    NameArray(n, o.ItemLit, 4, "options", "item lit", "lit");
    add(o.ResolutionLeft, "options", "resolution left lit", "lit");
    add(o.ResolutionRight, "options", "resolution right lit", "lit");
    add(o.DepthLeft, "options", "colour left lit", "lit");
    add(o.DepthRight, "options", "colour right lit", "lit");
    add(o.MusicRowLit, "options", "music row lit", "lit");
    add(o.SoundRowLit, "options", "sound row lit", "lit");
    add(o.MusicKnob, "options", "music knob", "lit");
    add(o.SoundKnob, "options", "sound knob", "lit");
    // Runs parallel to RecordsMenu.Panels, index for index. DrawingOf picks its panels by the same
    // indices (1 clear, 3 online table, 5, 8 and 11 the tables, 14 and 16 the views), so a change
    // of order here must be made there too.
    static const char* const kRecords[18] = {
        "backdrop",     "clear",       "clear lit", "online table", "online table lit", "table 1",
        "table 1 mark", "table 1 lit", "table 2",   "table 2 mark", "table 2 lit",      "table 3",
        "table 3 mark", "table 3 lit", "view 1-5",  "view 1-5 lit", "view 6-10",        "view 6-10 lit"};
    const TRecordsMenu& r = p.Scores.RecordsMenu;
    for (int i = 0; i < 18; ++i) {
        const std::string name = kRecords[i];
        // The role follows from the name: "table 2" is a button, while "table 2 mark" and "table 2
        // lit" are lit pictures over it. A new name with " lit" or " mark" in it takes that role
        // as well.
        const char* role = i == 0 ? "frame"
                           : name.find(" lit") != std::string::npos || name.find(" mark") != std::string::npos
                               ? "lit"
                               : "button";
        add(r.Panels[i], "records", kRecords[i], role);
    }
    const TRecordInputMenu& ne = p.Scores.RecordInputMenu;
    add(ne.Backdrop, "name_entry", "backdrop", "frame");
    add(ne.NameHighlight, "name_entry", "name field lit", "lit");
    add(ne.CountryHighlight, "name_entry", "country field lit", "lit");
    add(ne.OkBase, "name_entry", "OK", "button");
    add(ne.CancelBase, "name_entry", "cancel", "button");
    add(ne.OkOverlay, "name_entry", "OK lit", "lit");
    add(ne.CancelOverlay, "name_entry", "cancel lit", "lit");
    const TExitGameMenu& eg = p.Scores.ExitGameMenu;
    add(eg.Backdrop, "exit_game", "backdrop", "frame");
    add(eg.Button1Base, "exit_game", "yes", "button");
    add(eg.Button2Base, "exit_game", "no", "button");
    add(eg.Button1Overlay, "exit_game", "yes lit", "lit");
    add(eg.Button2Overlay, "exit_game", "no lit", "lit");
    // The in-game display: a strip whose counters sit in wells from edge to edge.
    add(p.Game.GamePanel, "game", "display panel", "display");
    NameArray(n, p.Game.IndicatorMeshes, kIndicators, "game", "indicator", "picture");
    return n;
}

std::vector<TNamed> NamedSprites(const TProgram& p) {
    return {{p.Assets.CursorSprite, "main", "cursor", "scene"},
            {p.Game.PauseSprite, "game", "pause", "picture"},
            {p.Game.CongratulationsSprite, "game", "congratulations", "picture"},
            {p.Game.GameOverSprite, "game", "game over", "picture"}};
}

const TNamed* Find(const std::vector<TNamed>& names, iHandle handle) {
    // Handle 0 means no object, and several unset members may hold it at once, so it never
    // matches. If a handle is listed twice, the first entry wins.
    for (const TNamed& n : names)
        if (n.handle == handle && handle != 0) return &n;
    return nullptr;
}

/// The picture's size and the screen plane (x -16..16, y -12..12 up) over it.
struct TPicture {
    int width = 806, height = 606;
    // Linear from the plane to pixels: in a picture 806 wide, x = -16 gives 0, x = 0 gives 403 and
    // x = 16 gives 806.
    float PxX(float x) const { return (x + engine::kPlaneHalfWidth) / (2 * engine::kPlaneHalfWidth) * float(width); }
    // Plane y points up and pixel y down, hence the subtraction: at a height of 606, y = 12 gives
    // 0 and y = -12 gives 606.
    float PxY(float y) const { return (engine::kPlaneHalfHeight - y) / (2 * engine::kPlaneHalfHeight) * float(height); }
    // Takes two opposite corners in either order. Plane(-16, -12, 0, 0) in an 806 x 606 picture
    // gives x 0..403 and y 303..606, the lower left quarter.
    TBox Plane(float x0, float y0, float x1, float y1) const {
        TBox b = kEmpty;
        Add(&b, PxX(x0), PxY(y0));
        Add(&b, PxX(x1), PxY(y1));
        return b;
    }
};

// Slot 0 is passed over, as handles count from 1. The result points into the world's own list and
// is null when no camera is alive; ScreenLayout then leaves out what needs projecting.
const engine::CameraObject* FirstCamera(const WorldState& world) {
    for (size_t c = 1; c < world.cameras.size(); ++c)
        if (world.cameras[c].alive) return &world.cameras[c];
    return nullptr;
}

/// The pixels a part of a unit quad mesh covers: local x from u0 - 0.5 to u1 - 0.5, y from
/// 0.5 - v1 to 0.5 - v0 (the quad's uvs run across and down its picture).
bool ProjectQuad(const WorldState& world, const engine::CameraObject& camera, const TPicture& pic,
                 const engine::MeshObject& mesh, const float uv[4], TBox* out) {
    const engine::ModelTransform t = engine::MeshTransform(world, mesh);
    // The viewport's width and height are shares of the picture, so a camera with shares 1 and 1
    // has the aspect 806 / 606, about 1.33.
    const float aspect = float(pic.width) * camera.viewport[2] / (float(pic.height) * camera.viewport[3]);
    TBox b = kEmpty;
    // All four corners are projected, because a turned or tilted quad can have its extreme point
    // at any of them. The result is the upright box around the projected shape, not the shape
    // itself.
    for (float u : {uv[0], uv[2]})
        for (float v : {uv[1], uv[3]}) {
            const glm::vec3 p(t.model * glm::vec4(u - 0.5f, 0.5f - v, 0, 1));
            glm::vec2 s;
            // One corner that cannot be projected spoils the whole box. `out` is written only at
            // the end, so it keeps its old value on failure.
            if (!engine::ProjectToScreenPlane(camera, aspect, p, &s)) return false;
            Add(&b, pic.PxX(s.x), pic.PxY(s.y));
        }
    *out = b;
    return true;
}

// Tells by the end of the source name, in any case of letters, whether the mesh is the unit quad
// ProjectQuad takes for granted; another shape would be measured wrongly. The length test comes
// first because the subtraction is unsigned and would wrap for a short name.
bool IsQuadMesh(const std::string& source) {
    std::string lower(source);
    for (char& c : lower) c = char(std::tolower((unsigned char)c));
    const std::string quad = "sprite.x";
    return lower.size() >= quad.size() && lower.compare(lower.size() - quad.size(), quad.size(), quad) == 0;
}

// Two opposite corners are enough to take in a whole box. `b` must be filled: the corners of
// kEmpty would stretch the result to 1e30.
void Unite(TBox* into, const TBox& b) {
    Add(into, b.x0, b.y0);
    Add(into, b.x1, b.y1);
}

/// The mesh's quad and its opaque part in pixels; false when it cannot be projected.
bool MeshBoxes(const WorldState& world, const engine::CameraObject& camera, const TPicture& pic, iHandle handle,
               TBox* box, TBox* ink) {
    // Tests that the mesh is alive but not that it is shown, since AddButtons also asks for the
    // place of hidden name-entry fields. Callers that want only visible meshes ask MeshShown
    // first.
    if (handle <= 0 || size_t(handle) >= world.meshes.size()) return false;
    const engine::MeshObject& m = world.meshes[size_t(handle)];
    if (!m.alive) return false;
    const float whole[4] = {0, 0, 1, 1};
    // Starts as the whole quad, so the ink equals the full box wherever TextureInkBox leaves these
    // bounds alone.
    float uv[4] = {0, 0, 1, 1};
    engine::TextureInkBox(m.texture, uv);
    return ProjectQuad(world, camera, pic, m, whole, box) && ProjectQuad(world, camera, pic, m, uv, ink);
}

/// The monitor's screen opening as Monit.x has it (model units, scaled by the mesh): the
/// monitor menus lie in front of it.
constexpr float kMonitorScreenHalfWidth = 313, kMonitorScreenTop = 132, kMonitorScreenBottom = -162;

// A mesh with alpha 0 counts as hidden even when its shown flag is set. The range tests must stay
// in front, as they guard the indexing.
bool MeshShown(const WorldState& world, iHandle h) {
    return h > 0 && size_t(h) < world.meshes.size() && world.meshes[size_t(h)].alive && world.meshes[size_t(h)].shown &&
           world.meshes[size_t(h)].alpha > 0;
}

/// The runs of opaque cells of a picture's texture, row by row.
void AddCells(TDrawnBox& d, const WorldState& world, const engine::CameraObject& camera, const TPicture& pic) {
    // Indexes without a check: AddPanels has already tested the handle when it stored this entry.
    const engine::MeshObject& m = world.meshes[size_t(d.handle)];
    // One word for each of 16 rows, top row first, with bit x for column x.
    uint16_t cells[16];
    if (!engine::TextureInkCells(m.texture, cells)) return;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16;) {
            if (!(cells[y] & (1u << x))) {
                ++x;
                continue;
            }
            // Neighbouring opaque cells become one box. With bits 1, 2, 4, 5 and 6 set, the row
            // gives the runs 1..3 and 4..7, so u goes from 0.0625 to 0.1875 and from 0.25 to
            // 0.4375.
            int end = x;
            while (end < 16 && (cells[y] & (1u << end))) ++end;
            const float uv[4] = {x / 16.0f, y / 16.0f, end / 16.0f, (y + 1) / 16.0f};
            TBox b;
            if (ProjectQuad(world, camera, pic, m, uv, &b)) d.cells.push_back(b);
            x = end;
        }
}

void AddMonitorScreen(TScreenLayout& layout, const TProgram& program, const WorldState& world,
                      const engine::CameraObject& camera, const TPicture& pic) {
    const iHandle monitor = program.Assets.MonitorMesh;
    if (!MeshShown(world, monitor) || camera.location.z < -1) return;  // not the menu camera
    const engine::MeshObject& m = world.meshes[size_t(monitor)];
    const float aspect = float(pic.width) * camera.viewport[2] / (float(pic.height) * camera.viewport[3]);
    TBox b = kEmpty;
    for (float x : {-kMonitorScreenHalfWidth, kMonitorScreenHalfWidth})
        for (float y : {kMonitorScreenBottom, kMonitorScreenTop}) {
            // Only the mesh's scale and location are applied, with the opening taken as flat at
            // the mesh's own depth. At a scale of 0.05 the half width of 313 becomes 15.65 to each
            // side of its location.
            const glm::vec3 p(m.location.x + x * m.scale.x, m.location.y + y * m.scale.y, m.location.z);
            glm::vec2 s;
            if (!engine::ProjectToScreenPlane(camera, aspect, p, &s)) return;
            Add(&b, pic.PxX(s.x), pic.PxY(s.y));
        }
    // The opening has no texture to measure, so the same box serves as its full extent and its
    // ink, and its cells stay empty.
    layout.panels.push_back({"main", "monitor screen", "frame", int(monitor), b, b, {}});
}

void AddPanels(TScreenLayout& layout, const TProgram& program, const WorldState& world,
               const engine::CameraObject& camera, const TPicture& pic) {
    const std::vector<TNamed> names = NamedMeshes(program);
    AddMonitorScreen(layout, program, world, camera, pic);
    for (size_t i = 1; i < world.meshes.size(); ++i) {
        // MeshShown goes first because it also throws out dead slots before their source is read.
        if (!MeshShown(world, iHandle(i)) || !IsQuadMesh(world.meshes[i].source)) continue;
        const TNamed* n = Find(names, iHandle(i));
        TBox box, ink;
        if (n == nullptr || !MeshBoxes(world, camera, pic, iHandle(i), &box, &ink)) continue;
        layout.panels.push_back({n->menu, n->name, n->role, int(i), box, ink, {}});
        // The cells go into the entry just stored, so this must follow the push_back. Only
        // pictures standing on their own get them; other roles keep just the two boxes.
        if (std::string(n->role) == "picture") AddCells(layout.panels.back(), world, camera, pic);
    }
}

// Sprites lie directly in the screen plane, so they need no camera and no projection.
void AddSprites(TScreenLayout& layout, const TProgram& program, const WorldState& world, const TPicture& pic) {
    const std::vector<TNamed> names = NamedSprites(program);
    for (size_t i = 1; i < world.sprites.size(); ++i) {
        const engine::SpriteObject& s = world.sprites[i];
        if (!s.alive || !s.shown || !(s.alpha > 0)) continue;
        const float hw = s.scale.x / 2, hh = s.scale.y / 2;
        float uv[4] = {0, 0, 1, 1};
        engine::TextureInkBox(s.texture, uv);
        // Turns a uv part into plane coordinates; v runs down from the sprite's top edge, so the
        // larger v gives the lower y. For a sprite at 0, 0 with scale 8 x 4, the part {0.25, 0,
        // 0.75, 0.5} covers x -2..2 and y 0..2.
        const auto part = [&](const float* p) {
            return pic.Plane(s.location.x - hw + p[0] * s.scale.x, s.location.y + hh - p[3] * s.scale.y,
                             s.location.x - hw + p[2] * s.scale.x, s.location.y + hh - p[1] * s.scale.y);
        };
        const TNamed* n = Find(names, iHandle(i));
        // Unlike a mesh, a sprite without a name is still reported, for example as "sprite 7" with
        // an empty menu and the role "scene".
        layout.sprites.push_back({n ? n->menu : "",
                                  n ? n->name : "sprite " + std::to_string(i),
                                  n ? n->role : "scene",
                                  int(i),
                                  pic.Plane(s.location.x - hw, s.location.y - hh, s.location.x + hw, s.location.y + hh),
                                  part(uv),
                                  {}});
    }
}

void AddTexts(TScreenLayout& layout, const WorldState& world, const TPicture& pic) {
    for (const engine::PrintedText& line : world.texts) {
        float b[4];
        // A line for which the engine gives no box is left out.
        if (engine::PrintedTextBox(line, b)) layout.texts.push_back({line.text, pic.Plane(b[0], b[1], b[2], b[3])});
    }
}

// ---- Buttons --------------------------------------------------------------------------------

const char* GroupMenu(RegionGroup g) {
    // The quit and clear questions share one menu name because both are drawn with the exit menu's
    // yes and no panels. There is no default case; a group not listed ends at the empty string.
    switch (g) {
        case RegionGroup::MainControls: return "main";
        case RegionGroup::OptionsTabs:
        case RegionGroup::OptionsPage1:
        case RegionGroup::OptionsPage2:
        case RegionGroup::OptionsPage3: return "options";
        case RegionGroup::Help: return "help";
        case RegionGroup::QuitQuestion:
        case RegionGroup::ClearQuestion: return "exit";
        case RegionGroup::Records: return "records";
        case RegionGroup::StartGame:
        case RegionGroup::LevelSet: return "start_game";
        case RegionGroup::NameEntry: return "name_entry";
        case RegionGroup::ExitGame: return "exit_game";
    }
    return "";
}

/// The panels that draw a region's button (none: drawn in its page's picture or in 3D).
std::vector<iHandle> DrawingOf(const TProgram& p, const PointerRegion& r) {
    // Buttons count from 1 within their group, so the array lookups below subtract the group's
    // first number. They do not check the range and rely on the regions' numbering.
    const int b = r.Button;
    const TOptMenu& o = p.Menus.OptMenu;
    const TRecordsMenu& rec = p.Scores.RecordsMenu;
    switch (r.Group) {
        case RegionGroup::OptionsTabs: return {o.TabBase[b - 1]};
        case RegionGroup::OptionsPage1:  // the switches and arrows are in the page's picture
            if (b == 7) return {o.ApplyBase};
            return {};
        case RegionGroup::OptionsPage2:
            if (b == 5) return {o.DefaultKeysBase};
            return {};
        case RegionGroup::Help: return {b == 1 ? p.Menus.HelpMenu.PrevBase : p.Menus.HelpMenu.NextBase};
        case RegionGroup::QuitQuestion:
        case RegionGroup::ClearQuestion: return {b == 1 ? p.Menus.ExitMenu.YesBase : p.Menus.ExitMenu.NoBase};
        case RegionGroup::Records:
            if (b == 1) return {rec.Panels[1]};
            if (b == 2) return {rec.Panels[3]};
            // Two panels draw this one region; AddButtons unites their boxes and calls the drawing
            // shown only if both are.
            if (b == 3) return {rec.Panels[14], rec.Panels[16]};
            // Each table has three panels in a row (plain, mark, lit), so buttons 4, 5 and 6 lead
            // to panels 5, 8 and 11.
            if (b >= 4 && b <= 6) return {rec.Panels[5 + 3 * (b - 4)]};
            return {};
        case RegionGroup::StartGame:
            // Button 1 is play; buttons 2 to 4 are the modes, at indices 0 to 2.
            return {b == 1 ? p.Menus.StartGameMenu.PlayBase : p.Menus.StartGameMenu.ModeBase[b - 2]};
        case RegionGroup::NameEntry: {
            const TRecordInputMenu& ne = p.Scores.RecordInputMenu;
            const iHandle all[4] = {ne.NameHighlight, ne.CountryHighlight, ne.OkBase, ne.CancelBase};
            return {all[b - 1]};
        }
        case RegionGroup::ExitGame:
            return {b == 1 ? p.Scores.ExitGameMenu.Button1Base : p.Scores.ExitGameMenu.Button2Base};
        // The main controls, the third options page and the level set have no panel of their own.
        default: return {};
    }
}

/// A region made of four bounds along the axes, as a box in menu space; false for the
/// slanted ones (the main menu's arrows and link plates).
bool RegionRect(const PointerRegion& r, float* x0, float* y0, float* x1, float* y1) {
    // Each half plane keeps the points where A*x + B*y + C >= 0. With B = 0, A = 2 and C = 10 that
    // is x >= -5, a left bound; with A = -1 and C = 7 it is x <= 7, a right bound. The outputs may
    // be partly written when the result is false.
    if (r.Count != 4) return false;
    // Four planes need not be four different sides: two left bounds would leave another side
    // unset, so each side is ticked off separately.
    bool got[4] = {};
    for (uint8_t i = 0; i < r.Count; ++i) {
        const HalfPlane& h = r.Planes[i];
        if (h.B == 0 && h.A > 0)
            *x0 = float(-h.C / h.A), got[0] = true;
        else if (h.B == 0 && h.A < 0)
            *x1 = float(-h.C / h.A), got[1] = true;
        else if (h.A == 0 && h.B > 0)
            *y0 = float(-h.C / h.B), got[2] = true;
        else if (h.A == 0 && h.B < 0)
            *y1 = float(-h.C / h.B), got[3] = true;
        else
            return false;
    }
    return got[0] && got[1] && got[2] && got[3];
}

void AddButtons(TScreenLayout& layout, const TProgram& program, const WorldState& world,
                const engine::CameraObject& camera, const TPicture& pic) {
    // LivePointerRegions only reads the front end (its contexts take it by reference).
    for (const PointerRegion* r : LivePointerRegions(const_cast<TFrontEnd&>(program.Menus))) {
        if (r->Group == RegionGroup::MainControls) continue;  // the wheel and plates are 3D
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (!RegionRect(*r, &x0, &y0, &x1, &y1)) continue;
        TButtonBox b;
        b.menu = GroupMenu(r->Group);
        b.name = r->Name;
        b.button = r->Button;
        b.region = pic.Plane(x0, y0, x1, y1);  // menu space runs over the window as the plane does
        const std::vector<iHandle> drawing = DrawingOf(program, *r);
        // A name-entry field is drawn into the backdrop; its lit strip shows only while it is
        // chosen, so its place stands for the field's drawing even while hidden.
        const bool field = r->Group == RegionGroup::NameEntry && r->Button <= 2;
        b.hasDrawing = !drawing.empty();
        // Starts true if there is a panel to look for; one that is hidden or cannot be projected
        // then turns it false for the whole button.
        b.drawingShown = b.hasDrawing;
        b.drawn = kEmpty;
        for (iHandle h : drawing) {
            TBox box, ink;
            // A field skips the test for being shown, but MeshBoxes still demands a live mesh.
            if ((!field && !MeshShown(world, h)) || !MeshBoxes(world, camera, pic, h, &box, &ink)) {
                b.drawingShown = false;
                continue;
            }
            // Unites the ink and not the full quads, so transparent margins do not count as part
            // of the drawn button.
            Unite(&b.drawn, ink);
        }
        // Drops a union of only some of the panels, and the inside-out start value when none was
        // added. `hasDrawing` stays as it was, which tells a hidden drawing from a button that has
        // none.
        if (!b.drawingShown) b.drawn = TBox{};
        layout.buttons.push_back(b);
    }
}

}  // namespace

TScreenLayout ScreenLayout(const TProgram& program) {
    TScreenLayout layout;
    const WorldState& world = engine::CurrentWorld();
    int w = 0, h = 0;
    // If the engine has no picture size to give, the layout keeps its default one. The size is
    // copied to `pic` below, so all boxes share the pixel grid that the layout reports.
    if (engine::PictureSize(&w, &h)) layout.width = w, layout.height = h;
    TPicture pic;
    pic.width = layout.width;
    pic.height = layout.height;
    const engine::CameraObject* camera = FirstCamera(world);
    // Panels need a camera to be projected; sprites and printed lines do not, so they are still
    // reported without one.
    if (camera != nullptr) AddPanels(layout, program, world, *camera, pic);
    AddSprites(layout, program, world, pic);
    AddTexts(layout, world, pic);
    // Regions lie in the plane, but their drawings are meshes, so buttons wait for a camera as
    // well.
    if (camera != nullptr) AddButtons(layout, program, world, *camera, pic);
    return layout;
}
