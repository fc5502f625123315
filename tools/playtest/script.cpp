// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
#include "playtest/script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <sstream>

namespace {

// Turns the text of a playtest script into a list of timed actions. ParseScript cuts a line into
// words, checks its "at FRAME" part, finds the verb in kVerbs and hands the line to that verb's
// reader, which checks the arguments and pushes one or more copies of the action. The readers turn
// key and button names into codes through the name lookups and their tables. A reader answers with
// an empty string or a complaint; ParseScript puts the line number before the complaint and stops
// there. Once the last line is read, the list is put in frame order.
struct KeyName {
    const char* name;
    int32_t code;
};

// Names are matched without regard to case.
constexpr KeyName kKeyNames[] = {
    {"Esc", 1},         {"Escape", 1},     {"Minus", 12},     {"Equals", 13},     {"Backspace", 14},    {"Back", 14},
    {"Tab", 15},        {"LBracket", 26},  {"RBracket", 27},  {"Enter", 28},      {"Return", 28},       {"LCtrl", 29},
    {"Ctrl", 29},       {"LControl", 29},  {"Semicolon", 39}, {"Apostrophe", 40}, {"Grave", 41},        {"LShift", 42},
    {"Shift", 42},      {"Backslash", 43}, {"Comma", 51},     {"Period", 52},     {"Slash", 53},        {"RShift", 54},
    {"Multiply", 55},   {"LAlt", 56},      {"Alt", 56},       {"Space", 57},      {"CapsLock", 58},     {"NumLock", 69},
    {"ScrollLock", 70}, {"Numpad7", 71},   {"Numpad8", 72},   {"Numpad9", 73},    {"Subtract", 74},     {"Numpad4", 75},
    {"Numpad5", 76},    {"Numpad6", 77},   {"Add", 78},       {"Numpad1", 79},    {"Numpad2", 80},      {"Numpad3", 81},
    {"Numpad0", 82},    {"Decimal", 83},   {"F11", 87},       {"F12", 88},        {"NumpadEnter", 156}, {"RCtrl", 157},
    {"RControl", 157},  {"Divide", 181},   {"SysRq", 183},    {"RAlt", 184},      {"Pause", 197},       {"Home", 199},
    {"Up", 200},        {"PgUp", 201},     {"PageUp", 201},   {"Left", 203},      {"Right", 205},       {"End", 207},
    {"Down", 208},      {"PgDn", 209},     {"PageDown", 209}, {"Insert", 210},    {"Delete", 211},      {"LWin", 219},
    {"RWin", 220},      {"Apps", 221},     {"Sleep", 223},
};

// A game pad's buttons by SDL's names, with the d-pad's short forms.
constexpr const char* kPadButtonNames[] = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "leftshoulder",
    "rightshoulder",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
};

// The letter rows of the keyboard, by scan code.
constexpr const char* kLetterRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
// The scan code of the first key of each row in kLetterRows; codes run on by one along a row, so
// the two arrays must keep the same order. S is the second key of the second row: 30 + 1 = 31.
constexpr int32_t kLetterRowStart[] = {16, 30, 44};

// The playing field between its side walls and from the bat's line to the top wall, with
// some room past the line (world units, as the dump gives positions).
constexpr float kFieldHalfWidth = 77, kFieldCentreZ = -200, kFieldHalfDepth = 60;

// Walks both strings until one ends or a character differs. The casts matter because std::tolower
// is undefined for negative values, which a plain char can hold.
bool EqualNoCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != 0; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both must end together, or a mere beginning would match: "Back" is not "Backspace".
    return i == a.size() && b[i] == 0;
}

// Base 10, and the whole word must be a number: "12x" fails because strtol stops at the x. A sign
// is accepted, so callers check the range themselves.
bool ParseInt(const std::string& text, long* value) {
    // strtol would stop at once on an empty string, right at its closing zero, and the test below
    // would take that for a good 0.
    if (text.empty()) return false;
    char* end = nullptr;
    *value = std::strtol(text.c_str(), &end, 10);
    return end != nullptr && *end == 0;
}

// The same whole-word rule as ParseInt, for fractions. strtof also reads words such as "nan" and
// "inf" as numbers.
bool ParseFloat(const std::string& text, float* value) {
    if (text.empty()) return false;
    char* end = nullptr;
    *value = std::strtof(text.c_str(), &end);
    return end != nullptr && *end == 0;
}

}  // namespace

// Compares exactly, so "Left" is refused, unlike the key and pad names, which match in either
// case.
int32_t MouseButtonFromName(const std::string& name) {
    if (name == "left") return 0;
    if (name == "right") return 1;
    return -1;
}

// The answer is the name's place in kPadButtonNames, so the order of that table is part of its
// meaning: moving an entry changes the button it stands for.
int32_t PadButtonFromName(const std::string& name) {
    for (int32_t i = 0; i < int32_t(std::size(kPadButtonNames)); ++i)
        if (EqualNoCase(name, kPadButtonNames[i])) return i;
    // Short forms of "dpup" to "dpright", which stand at places 11 to 14 of the table; the two
    // must be changed together.
    static constexpr KeyName kArrows[] = {{"up", 11}, {"down", 12}, {"left", 13}, {"right", 14}};
    for (const KeyName& arrow : kArrows)
        if (EqualNoCase(name, arrow.name)) return arrow.code;
    return -1;
}

// Tries the forms in turn: plain number, digit row, function key, letter, then the table of names.
// No form yields 0 for a known key, which leaves 0 free to mean unknown.
int32_t KeyCodeFromName(const std::string& name) {
    long number = 0;
    // A bare number is final, even when out of range: "300" gives 0 without a look at the names.
    // It also means "7" is scan code 7, while the key with a 7 on it is "Key7", 2 + 6 = 8.
    if (ParseInt(name, &number)) return number >= 1 && number <= 255 ? int32_t(number) : 0;
    // The digit row: Key1 .. Key9, Key0.
    if (name.size() == 4 && EqualNoCase(name.substr(0, 3), "Key") && std::isdigit(static_cast<unsigned char>(name[3])))
        return name[3] == '0' ? 11 : 2 + (name[3] - '1');
    // F1 to F9 follow one another from 59, so F5 is 59 + 4 = 63. F10 has its own line below
    // because its name is longer, and F11 and F12 are in the table since their codes do not follow
    // on.
    if (name.size() == 2 && (name[0] == 'F' || name[0] == 'f') && name[1] >= '1' && name[1] <= '9')
        return 59 + (name[1] - '1');
    if (EqualNoCase(name, "F10")) return 68;
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
        const char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
        for (int row = 0; row < 3; ++row) {
            // The search is given the row's length, so it ends before the closing zero and answers
            // null when the letter is in another row. E is at place 2 of the first row: 16 + 2 =
            // 18.
            const char* at = std::char_traits<char>::find(kLetterRows[row],
                                                          std::char_traits<char>::length(kLetterRows[row]), letter);
            if (at != nullptr) return kLetterRowStart[row] + int32_t(at - kLetterRows[row]);
        }
    }
    for (const KeyName& key : kKeyNames)
        if (EqualNoCase(name, key.name)) return key.code;
    return 0;
}

namespace {

/// One line of the script being read: its words ("at", the frame, the verb and what follows)
/// and its text as written.
struct ScriptLine {
    // At least three words, as ParseScript has checked; the arguments start at w[3], and each
    // reader must check the size before it reads them. All three members are references to
    // ParseScript's locals and hold for the one call.
    const std::vector<std::string>& w;
    // The comment has been cut off already, but the spacing between words is still there, which
    // ReadType needs.
    const std::string& text;
    // The same string as w[2], for the readers that serve several verbs.
    const std::string& verb;
};

/// Each reader turns a line into its actions, pushed in delivery order; `action` comes with
/// its frame. An empty answer is a line understood, anything else says what is wrong.
using VerbReader = std::string (*)(const ScriptLine& line, ScriptAction& action, std::vector<ScriptAction>* actions);

using platform::EventType;

/// A button of "VERB BUTTON [down|up]" (w checked already): pressed and let go, or with
/// down or up only pressed or only let go.
void PushPress(const std::vector<std::string>& w, int32_t button, EventType press, EventType release,
               ScriptAction& action, std::vector<ScriptAction>* actions) {
    // Both events of a tap carry the same button. The list takes copies, so changing the type
    // after the first push leaves the pushed press as it was.
    action.event.value = button;
    const bool tap = w.size() == 4;
    // With four words the test ends at tap and w[4], which is not there, is not read. With five,
    // the caller has made sure that anything but "down" is "up".
    action.event.type = tap || w[4] == "down" ? press : release;
    actions->push_back(action);
    if (tap) {
        action.event.type = release;
        actions->push_back(action);
    }
}

// Serves press, release and tap. A press alone leaves the key down until a later release line,
// while a tap pushes down and up on the same frame.
std::string ReadKey(const ScriptLine& line, ScriptAction& action, std::vector<ScriptAction>* actions) {
    const std::vector<std::string>& w = line.w;
    const std::string& verb = line.verb;
    if (w.size() != 4) return verb + " takes one key";
    const int32_t code = KeyCodeFromName(w[3]);
    if (code == 0) return "unknown key \"" + w[3] + "\"";
    action.event.value = code;
    action.event.type = verb == "release" ? EventType::KeyUp : EventType::KeyDown;
    actions->push_back(action);
    if (verb == "tap") {
        action.event.type = EventType::KeyUp;
        actions->push_back(action);
    }
    return {};
}

std::string ReadPad(const ScriptLine& line, ScriptAction& action, std::vector<ScriptAction>* actions) {
    const std::vector<std::string>& w = line.w;
    // "pad BUTTON" taps it; "pad BUTTON down" / "pad BUTTON up" hold and let go.
    if (w.size() != 4 && w.size() != 5) return "pad takes a button, then down or up if held";
    const int32_t button = PadButtonFromName(w[3]);
    if (button < 0) return "unknown pad button \"" + w[3] + "\"";
    if (w.size() == 5 && w[4] != "down" && w[4] != "up") return "pad BUTTON takes down or up";
    PushPress(w, button, EventType::PadButtonDown, EventType::PadButtonUp, action, actions);
    return {};
}

std::string ReadAxis(const ScriptLine& line, ScriptAction& action, std::vector<ScriptAction>* actions) {
    const std::vector<std::string>& w = line.w;
    float value = 0;
    // Both flags stay false unless there are five words, and the check below then ends before it
    // reads w[4].
    const bool x = w.size() == 5 && (w[3] == "x" || w[3] == "leftx");
    const bool y = w.size() == 5 && (w[3] == "y" || w[3] == "lefty");
    if ((!x && !y) || !ParseFloat(w[4], &value) || value < -1 || value > 1)
        return "axis takes x or y (the left stick) and a value between -1 and 1";
    action.event.type = EventType::PadAxis;
    action.event.value = int32_t(x ? platform::PadAxis::LeftX : platform::PadAxis::LeftY);
    // The stick's position goes into event.x for either axis; event.value tells which axis it is.
    action.event.x = value;
    actions->push_back(action);
    return {};
}

std::string ReadPlug(const ScriptLine& line, ScriptAction& action, std::vector<ScriptAction>* actions) {
    const std::string& verb = line.verb;
    if (line.w.size() != 3) return verb + " takes nothing";
    action.event.type = verb == "plug" ? EventType::PadAdded : EventType::PadRemoved;
    actions->push_back(action);
    return {};
}

// Serves focus, minimize and restore by building one sequence with parts left out. "minimize"
// gives Minimized, then AppActivate 0; "restore" gives Restored, Activate, AppActivate 1; "focus
// in" is the same without Restored, and "focus out" is AppActivate 0 alone.
std::string ReadFocus(const ScriptLine& line, ScriptAction& action, std::vector<ScriptAction>* actions) {
    const std::vector<std::string>& w = line.w;
    const std::string& verb = line.verb;
    // As the window system reports them: minimising takes the focus away, restoring
    // (or clicking the window again) activates it and gives the focus back.
    const bool out = verb == "minimize" || (w.size() == 4 && w[3] == "out");
    // The conditional picks which check applies: focus needs exactly one word, out or in, and the
    // other two verbs take none.
    if (verb == "focus" ? w.size() != 4 || (w[3] != "out" && w[3] != "in") : w.size() != 3)
        return verb == "focus" ? "focus takes out or in" : verb + " takes nothing";
    if (verb != "focus") {
        action.event.type = out ? EventType::Minimized : EventType::Restored;
        actions->push_back(action);
    }
    if (!out) {
        action.event.type = EventType::Activate;
        actions->push_back(action);
    }
    action.event.type = EventType::AppActivate;
    action.event.value = out ? 0 : 1;
    actions->push_back(action);
    return {};
}

std::string ReadMove(const ScriptLine& line, ScriptAction& action, std::vector<ScriptAction>* actions) {
    const std::vector<std::string>& w = line.w;
    float x = 0, y = 0;
    if (w.size() != 5 || !ParseFloat(w[3], &x) || !ParseFloat(w[4], &y) || x < 0 || x > 1 || y < 0 || y > 1)
        return "move takes X Y between 0 and 1";
    action.event.type = EventType::MouseMove;
    action.event.x = x;
    action.event.y = y;
    actions->push_back(action);
    return {};
}

std::string ReadClick(const ScriptLine& line, ScriptAction& action, std::vector<ScriptAction>* actions) {
    const std::vector<std::string>& w = line.w;
    // "click BUTTON" presses and lets go; "click BUTTON down" / "click BUTTON up" hold
    // it and let it go (a drag: the moves between them happen with it held).
    const int32_t button = w.size() >= 4 ? MouseButtonFromName(w[3]) : -1;
    if ((w.size() != 4 && w.size() != 5) || button < 0) return "click takes left or right, then down or up if held";
    if (w.size() == 5 && w[4] != "down" && w[4] != "up") return "click BUTTON takes down or up";
    PushPress(w, button, EventType::MouseButtonDown, EventType::MouseButtonUp, action, actions);
    return {};
}

std::string ReadPlaced(const ScriptLine& line, ScriptAction& action, std::vector<ScriptAction>* actions) {
    const std::vector<std::string>& w = line.w;
    const std::string& verb = line.verb;
    // A monster of a kind put at a point of the field, or a bonus that starts falling there.
    long kind = 0;
    // Monsters come in kinds 1 to 3, falling bonuses in kinds 1 to 17; the limit also goes into
    // the message.
    const long kinds = verb == "monster" ? 3 : 17;
    if (w.size() != 6 || !ParseInt(w[3], &kind) || kind < 1 || kind > kinds || !ParseFloat(w[4], &action.x) ||
        !ParseFloat(w[5], &action.z))
        return verb + " takes a kind 1.." + std::to_string(kinds) + " and a point X Z of the field";
    // Written as "not within" because a NaN compares false with everything and is refused this
    // way. The edges belong to the field: Z -260 is exactly 60 from the centre and passes, -261
    // does not.
    if (!(std::fabs(action.x) <= kFieldHalfWidth) || !(std::fabs(action.z - kFieldCentreZ) <= kFieldHalfDepth))
        return verb + ": the point lies outside the field (X -77..77, Z -260..-140)";
    (verb == "monster" ? action.monster : action.drop) = int(kind);
    actions->push_back(action);
    return {};
}

// Works on the line's text rather than its words, since splitting would lose runs of spaces inside
// the typed text. Spaces at either end are dropped, and a '#' cannot be typed because it starts a
// comment.
std::string ReadType(const ScriptLine& line, ScriptAction& action, std::vector<ScriptAction>* actions) {
    // The rest of the line after "type ", spaces included.
    const size_t at = line.text.find("type");
    std::string typed = line.text.substr(at + 4);
    while (!typed.empty() && typed.front() == ' ') typed.erase(typed.begin());
    while (!typed.empty() && (typed.back() == ' ' || typed.back() == '\r')) typed.pop_back();
    if (typed.empty()) return "type takes some text";
    // One event for each byte, all on the same frame, so "type ab" gives two. Going through
    // unsigned char keeps bytes above 127 from turning negative.
    for (unsigned char c : typed) {
        action.event.type = EventType::TextInput;
        action.event.value = c;
        actions->push_back(action);
    }
    return {};
}

std::string ReadBonus(const ScriptLine& line, ScriptAction& action, std::vector<ScriptAction>* actions) {
    const std::vector<std::string>& w = line.w;
    long kind = 0;
    if (w.size() != 4 || !ParseInt(w[3], &kind) || kind < 1 || kind > 17) return "bonus takes a kind 1..17";
    // No event type is set here; a bonus other than 0 is what marks the action.
    action.bonus = int(kind);
    actions->push_back(action);
    return {};
}

std::string ReadClose(const ScriptLine& line, ScriptAction& action, std::vector<ScriptAction>* actions) {
    if (line.w.size() != 3) return "close takes nothing";
    action.event.type = EventType::Close;
    actions->push_back(action);
    return {};
}

// A word of the script and its reader. The word is matched exactly, capitals included.
struct Verb {
    const char* name;
    VerbReader read;
};

// A reader that stands here more than once tells its verbs apart by line.verb, so a new verb for
// it needs a look inside the reader too.
constexpr Verb kVerbs[] = {
    {"press", ReadKey},      {"release", ReadKey},   {"tap", ReadKey},     {"pad", ReadPad},
    {"axis", ReadAxis},      {"plug", ReadPlug},     {"unplug", ReadPlug}, {"focus", ReadFocus},
    {"minimize", ReadFocus}, {"restore", ReadFocus}, {"move", ReadMove},   {"click", ReadClick},
    {"monster", ReadPlaced}, {"drop", ReadPlaced},   {"type", ReadType},   {"bonus", ReadBonus},
    {"close", ReadClose},
};

}  // namespace

// On failure the list still holds what the lines before the bad one pushed, not yet sorted, so the
// caller should use it only after true. On success error is left untouched.
bool ParseScript(const std::string& text, std::vector<ScriptAction>* actions, std::string* error) {
    actions->clear();
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) {
        *error = "script line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    while (std::getline(lines, line)) {
        // Counted before anything is skipped, so blank and comment lines count too and the number
        // in a message is the one an editor shows.
        ++lineNumber;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;

        long frame = 0;
        // The size is tested first, which makes w[0], w[1] and later w[2] good to read.
        if (w.size() < 3 || w[0] != "at" || !ParseInt(w[1], &frame) || frame < 0)
            return fail("expected \"at FRAME ACTION ...\"");
        // A fresh action for each line, so nothing set by an earlier line's reader carries over.
        ScriptAction action;
        action.frame = int(frame);
        const std::string& verb = w[2];
        const Verb* known =
            std::find_if(std::begin(kVerbs), std::end(kVerbs), [&](const Verb& v) { return verb == v.name; });
        if (known == std::end(kVerbs)) return fail("unknown action \"" + verb + "\"");
        const std::string why = known->read(ScriptLine{w, line, verb}, action, actions);
        if (!why.empty()) return fail(why);
    }
    // The sort has to be stable: the two halves of a tap share a frame, and an unstable sort could
    // deliver the release before the press.
    std::stable_sort(actions->begin(), actions->end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.frame < b.frame; });
    return true;
}
