// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The front end's sections of the playtest dump: every menu's state and the printed texts.
#include "engine/internal/world_state.h"
#include "menus/internal/exit_menu.h"
#include "menus/internal/help_menu.h"
#include "menus/internal/main_menu.h"
#include "menus/internal/opt_menu.h"
#include "menus/internal/start_game_menu.h"
#include "playtest/dump_sections.h"
#include "scene/program.h"
#include "scores/internal/exit_game_menu.h"
#include "scores/internal/record_input_menu.h"
#include "scores/internal/records_menu.h"
#include "state/game_state.h"

namespace {

// A menu's Shown flag is only set by some menus; whether its first panel is on screen tells
// every menu apart the same way, and after an engine reopening too.
bool MeshShown(iHandle mesh) {
    // The handle is an index into the world's mesh list, and zero or less is never on screen. The
    // bounds check must come before the indexing: with 5 entries, handles 1 to 4 are looked up and
    // 5 is refused unread. A mesh that is not alive counts as hidden, whatever its shown flag
    // says.
    const auto& meshes = engine::CurrentWorld().meshes;
    return mesh > 0 && size_t(mesh) < meshes.size() && meshes[size_t(mesh)].alive && meshes[size_t(mesh)].shown;
}

// Reads `count` values from `levels` with no check of its own, so the number each caller passes
// must not exceed the length of its array. Items carry a null key because array elements have no
// name.
void Fades(JsonOut& out, const char* key, const long double* levels, int count) {
    out.BeginArray(key);
    for (int i = 0; i < count; ++i) out.Number(nullptr, levels[i]);
    out.EndArray();
}

// Opens the object of one menu; false (after writing {"present": false}) when the start-up has
// not made it yet.
bool BeginMenu(JsonOut& out, const char* key, const void* menu) {
    // The object is opened in both cases, but a null menu also closes it here. A caller must
    // therefore return at once on false, and write its members and call EndObject itself on true;
    // anything else leaves the JSON nesting unbalanced.
    out.BeginObject(key);
    out.Bool("present", menu != nullptr);
    if (menu == nullptr) out.EndObject();
    return menu != nullptr;
}

// Unlike the other menus here, this one writes neither a "visible" key nor a "fades" array.
void DumpMainMenu(JsonOut& out, const TProgram& program) {
    if (!BeginMenu(out, "main", &program.Menus.MainMenu)) return;
    const TMainMenu& m = program.Menus.MainMenu;
    out.Int("item", m.Item);
    out.Int("wheel_item", m.WheelItem);
    out.Number("wheel_angle", m.WheelAngle);
    out.Number("wheel_target", m.WheelTarget);
    // At rest and, further down, monitor ready are answers the menu works out itself, so the dump
    // follows the menu's own rule instead of comparing angles or heights here.
    out.Bool("wheel_at_rest", m.WheelAtRest());
    out.Number("wheel_bob_phase", m.WheelBobPhase);
    out.Int("wheel_bob", m.WheelBob);
    out.Number("monitor_y", m.MonitorY);
    out.Int("monitor_rising", m.MonitorRising);
    out.Bool("monitor_ready", m.MonitorReady());
    out.Number("arrow_phase", m.ArrowPhase);
    out.Number("web_site_phase", m.WebSitePhase);
    out.Number("tell_a_friend_phase", m.TellAFriendPhase);
    out.Number("subscribe_phase", m.SubscribePhase);
    out.Number("lid_angle", m.LidAngle);
    out.Int("lid_opening", m.LidOpening);
    out.Number("lid_timer", m.LidTimer);
    out.Number("glint_timer", m.GlintTimer);
    out.Number("glint_fade", program.Menus.MainMenu.GlintFade);
    out.EndObject();
}

// Draws on three places: the menu for selection and fades, the program's state for the difficulty,
// and the game for the level sets.
void DumpStartGameMenu(JsonOut& out, const TProgram& program) {
    if (!BeginMenu(out, "start_game", &program.Menus.StartGameMenu)) return;
    const TStartGameMenu& m = program.Menus.StartGameMenu;
    out.Bool("visible", MeshShown(m.PlayBase));
    out.Int("selected", m.SelectedItem);
    out.Int("mode", m.Mode);
    // The difficulty is held in the program's state, not in the menu, so it is written whether or
    // not this menu is on screen.
    out.Int("difficulty", program.State.Difficulty);
    out.Int("confirmed", m.Confirmed);
    Fades(out, "fades", m.Fade, 4);
    // The set's line, there only with a choice of sets (a dump of one set is as before).
    const TLevelSets& sets = program.Game.Sets;
    // With a count of 1 none of the four keys below is written, so whoever reads the dump must
    // treat them as optional.
    if (sets.Count() > 1) {
        out.Int("level_sets", sets.Count());
        out.Int("level_set", sets.Chosen);
        out.String("level_set_name", program.Game.LevelSetName);
        out.Number("level_set_message", m.LevelSetMessageSeconds);
    }
    out.EndObject();
}

// The panel behind "yes" stands for the whole menu: "visible" follows that one mesh, so it must be
// shown and hidden together with the rest.
void DumpExitMenu(JsonOut& out, const TProgram& program) {
    if (!BeginMenu(out, "exit", &program.Menus.ExitMenu)) return;
    const TExitMenu& m = program.Menus.ExitMenu;
    out.Bool("visible", MeshShown(m.YesBase));
    out.Int("selected", m.SelectedItem);
    out.Int("confirmed", m.Confirmed);
    Fades(out, "fades", m.Fade, 2);
    out.EndObject();
}

// Writes both "visible", taken from the engine's mesh, and "shown", the menu's own flag. They come
// from different sources and can differ.
void DumpHelpMenu(JsonOut& out, const TProgram& program) {
    if (!BeginMenu(out, "help", &program.Menus.HelpMenu)) return;
    const THelpMenu& m = program.Menus.HelpMenu;
    out.Bool("visible", MeshShown(m.PrevBase));
    out.Int("shown", m.Shown);
    out.Int("selected", m.SelectedItem);
    out.Int("page", m.Page);
    Fades(out, "fades", m.Fade, 2);
    out.EndObject();
}

// Visibility is judged by the first tab's panel alone, whichever page is open.
void DumpOptionsMenu(JsonOut& out, const TProgram& program) {
    if (!BeginMenu(out, "options", &program.Menus.OptMenu)) return;
    const TOptMenu& m = program.Menus.OptMenu;
    out.Bool("visible", MeshShown(m.TabBase[0]));
    out.Int("shown", m.Shown);
    out.Int("selected", m.SelectedItem);
    out.Int("page", m.Page);
    out.Int("tab_cursor", m.TabCursor);
    out.Int("resolution_arrow", m.ResolutionArrow);
    out.Int("depth_arrow", m.DepthArrow);
    out.Int("display_changed", m.DisplayChanged);
    out.Int("music_drag", m.MusicDrag);
    out.Int("sound_drag", m.SoundDrag);
    out.Int("music_step_tick", m.MusicStepTick);
    out.Int("sound_step_tick", m.SoundStepTick);
    // The 9 has to follow the length of the menu's Fade array; a larger number would read past its
    // end.
    Fades(out, "fades", m.Fade, 9);
    out.EndObject();
}

// This menu belongs to the scores, not to the front end's menus, but is written into the same
// "menus" object. Its first panel decides "visible".
void DumpRecordsMenu(JsonOut& out, const TProgram& program) {
    if (!BeginMenu(out, "records", &program.Scores.RecordsMenu)) return;
    const TRecordsMenu& m = program.Scores.RecordsMenu;
    out.Bool("visible", MeshShown(m.Panels[0]));
    out.Int("shown", m.Shown);
    out.Int("selected", m.SelectedItem);
    out.Int("table", m.TableIndex);
    out.Int("view", m.View);
    Fades(out, "fades", m.Fades, 7);
    out.EndObject();
}

void DumpNameEntry(JsonOut& out, const TProgram& program) {
    if (!BeginMenu(out, "name_entry", &program.Scores.RecordInputMenu)) return;
    const TRecordInputMenu& m = program.Scores.RecordInputMenu;
    out.Bool("visible", MeshShown(m.Backdrop));
    out.Int("selected", m.SelectedItem);
    out.String("name", m.Name);
    out.String("country", m.Country);
    // The rank is kept by the scores, beside the menu, and is written even while the name entry is
    // hidden.
    out.Int("new_record_rank", program.Scores.NewRecordRank);
    out.Int("caret_visible", m.CaretVisible);
    out.Number("caret_time", m.CaretTime);
    out.Number("caret_interval", m.CaretInterval);
    // The two levels are separate fields, so they are copied into an array that Fades can walk.
    // The order is part of the output: OK first, cancel second. The element type must stay long
    // double, since Fades takes a pointer to it.
    const long double fades[2] = {m.FadeOk, m.FadeCancel};
    Fades(out, "fades", fades, 2);
    out.EndObject();
}

// Besides the menu's own state, this object carries what the scores know about sending a result:
// the server's host, whether sending is possible now, and whether the result was stored without
// asking.
void DumpExitGameMenu(JsonOut& out, const TProgram& program) {
    if (!BeginMenu(out, "exit_game", &program.Scores.ExitGameMenu)) return;
    const TExitGameMenu& m = program.Scores.ExitGameMenu;
    out.Bool("visible", MeshShown(m.Backdrop));
    out.Int("selected", m.SelectedItem);
    const long double fades[2] = {m.Fade1, m.Fade2};
    Fades(out, "fades", fades, 2);
    // The score server the sending and the online-table link use (data\server.cfg).
    out.String("server_host", program.Scores.Server.Host);
    out.Bool("can_send_results", program.Scores.CanSendResults());
    out.Bool("stored_without_asking", program.Scores.StoredWithoutAsking);
    out.EndObject();
}

// Turns a font handle into a name that does not depend on the handle's number. Zero is refused in
// each test, so a text without a font never matches an asset field that is itself zero; it becomes
// "other". If two fields held the same handle, the first test would win.
const char* FontName(const TProgram& program, iHandle font) {
    if (font != 0 && font == program.Assets.MenuFont) return "menu";
    if (font != 0 && font == program.Assets.HudFont) return "hud";
    if (font != 0 && font == program.Assets.RecordsFont) return "records";
    return "other";
}

}  // namespace

// Writes into the "menus" object that DumpState has opened. Each call opens and closes its own
// object, so the calls do not depend on each other and their order only sets the order of the
// keys.
void DumpMenusSection(JsonOut& out, const TProgram& program) {
    DumpMainMenu(out, program);
    DumpStartGameMenu(out, program);
    DumpExitMenu(out, program);
    DumpHelpMenu(out, program);
    DumpOptionsMenu(out, program);
    DumpRecordsMenu(out, program);
    DumpNameEntry(out, program);
    DumpExitGameMenu(out, program);
}

// The caller has already opened the array, so each text is an object without a key. No texts leave
// the array empty.
void DumpTextsSection(JsonOut& out, const TProgram& program) {
    for (const engine::PrintedText& line : engine::CurrentWorld().texts) {
        out.BeginObject();
        out.String("text", line.text);
        out.Float("x", line.position.x);
        out.Float("y", line.position.y);
        out.Float("width", line.size.x);
        out.Float("height", line.size.y);
        out.Float("spacing", line.spacing);
        out.String("font", FontName(program, line.font));
        out.BeginArray("color");
        // Red, green, blue, alpha, in that order; readers tell the channels apart only by
        // position.
        for (float channel : {line.color.r, line.color.g, line.color.b, line.color.a}) out.Float(nullptr, channel);
        out.EndArray();
        out.EndObject();
    }
}
