// The submission thread: its exchange with the score server on the worker, and the hand-over
// of the outcome to the main thread.
#include "scores/conn_thread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>

#include "game/game.h"
#include "menus/menus.h"
#include "state/game_state.h"
#include "scene/music.h"
#include "scene/scene_objects.h"
#include "state/settings.h"
#include "scores/record_input_menu.h"
#include "scores/records_menu.h"

namespace {

/// The sending runs at the lowest priority, as a background chore beside the game.
void LowerThisThreadsPriority() {
    const pid_t tid = static_cast<pid_t>(::syscall(SYS_gettid));
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), 19);  // failure only means normal priority
}

/// Back to the menus after the sending, as after a game: menu camera, game reset, the
/// monitor menus hidden, the wheel one face on with the monitor coming down.
void ReturnAfterSending() {
    iCameraLocationSet(Camera, MakeVec3(0, 10, 0));
    iCameraLookAt(Camera, MakeVec3(0, 10, 10), 1);
    if (Game && Game->BuiltFlag) Game->ResetGame();
    SetGameState(gsMainMenu);
    PlayMusic("1");
    if (ExitMenu) ExitMenu->Hide();
    if (RecordsMenu) RecordsMenu->Hide();
    if (StartGameMenu) StartGameMenu->Hide();
    if (HelpMenu) HelpMenu->Hide();
    if (OptMenu) OptMenu->Hide();
    if (MainMenu) {
        if (MainMenu->Item > 6) MainMenu->Item = MainMenu->WheelItem;
        MainMenu->RotateNext();
        MainMenu->LowerMonitor();
    }
}

/// Closing the window in "Please wait..." must not keep the program waiting on the network.
void AbortAtExit() {
    if (ConnThrd) ConnThrd->Abort();
}

}  // namespace

TConnThrd::TConnThrd(THttpClient* client) : Client(client), Server(ServerConfig()) {}

TConnThrd::~TConnThrd() { Join(); }

void TConnThrd::Resume() {
    if (Worker.joinable() || Result.load() != Idle) return;  // one run per object
    Result.store(Running);
    Worker = std::thread([this] {
        LowerThisThreadsPriority();
        Execute();
    });
}

void TConnThrd::Execute() {
    if (Client == nullptr) {
        Result.store(Failed, std::memory_order_release);
        return;
    }
    const std::string base = "http://" + Server.Host;
    std::string reply;
    if (!Client->Get(base + kVersionQuery, &reply)) reply.clear();
    std::string p;
    if (Client->Aborted() || !ParseVersionReply(reply, &p)) {
        Result.store(Failed, std::memory_order_release);
        return;
    }
    const std::string payload = BuildPayload(Input, Server.Key, p);
    const std::string encoded = EncodeGroups(EncodeBits(payload), Server.Alphabet);
    std::string ignored;
    Client->Get(base + kSubmissionQuery + encoded, &ignored);  // its outcome changes nothing
    Result.store(Done, std::memory_order_release);
}

bool TConnThrd::ApplyOutcome() {
    if (Applied) return false;
    const uint8_t result = Result.load(std::memory_order_acquire);
    if (result != Failed && result != Done) return false;
    Applied = true;
    Join();
    if (result == Failed)
        SetGameState(gsSendFailed);
    else
        ReturnAfterSending();
    return true;
}

void TConnThrd::Join() {
    if (Worker.joinable() && Worker.get_id() != std::this_thread::get_id()) Worker.join();
}

void TConnThrd::Abort() {
    if (Client) Client->Abort();
    Join();
}

void StartSendingResult() {
    static bool joinRegistered = false;
    if (!joinRegistered) {
        std::atexit(AbortAtExit);
        joinRegistered = true;
    }
    if (HttpClient == nullptr) HttpClient = new THttpClient();
    delete ConnThrd;  // joins the previous attempt
    ConnThrd = new TConnThrd(HttpClient);
    ConnThrd->Input.Difficulty = Difficulty;
    ConnThrd->Input.Name = RecordInputMenu ? RecordInputMenu->Name : std::string();
    ConnThrd->Input.Score = Game ? Game->GetScore() : 0;
    ConnThrd->Input.Country = LiveSettings.LastCountry.Str();
    SetGameState(gsSendingResult);
    ConnThrd->Resume();
}
