// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The message box and opening a file or address with the desktop's default program.
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/internal/platform_internal.h"
#include "platform/log.h"
#include "platform/platform.h"

extern char** environ;

namespace platform {
namespace {

bool (*openHandler)(const std::string&) = nullptr;

/// xdg-open with an argument vector: the target is never seen by a shell. The child is
/// reaped by a detached thread so that no zombie stays behind; nobody waits for it.
bool SpawnXdgOpen(const std::string& target) {
    if (target.empty() || target[0] == '-') {
        // A leading dash would reach xdg-open as an option.
        LogWarning("refusing to open \"%s\"", target.c_str());
        return false;
    }
    char program[] = "xdg-open";
    std::string argument = target;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        LogWarning("cannot start xdg-open for \"%s\"", target.c_str());
        return false;
    }
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace

MessageBoxAnswer AskYesNo(const std::string& caption, const std::string& text) {
    if (!Headless() && internal::EnsureVideo()) {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        };
        SDL_MessageBoxData data{};
        data.flags = SDL_MESSAGEBOX_WARNING;
        data.window = nullptr;
        data.title = caption.c_str();
        data.message = text.c_str();
        data.numbuttons = 2;
        data.buttons = buttons;
        int pressed = 0;
        if (SDL_ShowMessageBox(&data, &pressed) == 0)
            return pressed == 1 ? MessageBoxAnswer::Yes : MessageBoxAnswer::No;
        LogWarning("cannot show a message box: %s", SDL_GetError());
    }
    LogInfo("%s: %s (answered No)", caption.c_str(), text.c_str());
    return MessageBoxAnswer::No;
}

bool OpenWithDefaultProgram(const std::string& target) {
    if (openHandler) return openHandler(target);
    return SpawnXdgOpen(target);
}

void SetOpenHandler(bool (*handler)(const std::string& target)) { openHandler = handler; }

}  // namespace platform
