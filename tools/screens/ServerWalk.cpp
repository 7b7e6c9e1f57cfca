/*
 * Walks the client from its server list to the login window and on into the world, in two ways.
 * ServerWalk runs a game server that answers by its own steps and logs the requests, which Logged
 * and LoggedAround search. The peer functions leave the answers to the test, which sends each
 * frame itself: ConnectToPeer, then LogInThroughPeer, then the records that place the player. Both
 * wait by ticking the client until its global windows and flags show the expected state.
 * listedPeer decides whether a peer login is played by hand on the windows or set up directly.
 */
#include "ServerWalk.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

#include "CrowdSteps.h"
#include "GameServer.h"
#include "LoginSteps.h"
#include "ServerList.h"
#include "WalkInput.h"
#include "WorldSteps.h"
#include "login/LH_MinKeyboard.h"
#include "login/SM_KeyBoard.h"
#include "login/Se_IDPassored.h"
#include "login/Se_SelectServer.h"
#include "map/Map.h"
#include "net/FConnect.h"
#include "platform/Keys.h"
#include "platform/Platform.h"
#include "runtime/Big5Text.h"
#include "runtime/ClientGlobals.h"
#include "runtime/MemoLines.h"
#include "shell/FCtrl.h"
#include "shell/Form1.h"
#include "shell/ft_Agree.h"
#include "support/GameServerPeer.h"
#include "support/PeerMessages.h"
#include "support/PeerReplies.h"
#include "text/PngWriter.h"
#include "widgets/CL_ComboBox.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_FixedButton.h"
#include "widgets/Se_SelectText.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace screens {

namespace {
constexpr int kW = 1024;
constexpr int kH = 768;

constexpr const char* kAccount = "Tester";
constexpr const char* kPassword = "KV9";

// As a player at the login window: the account typed, the password keyed on the on-screen
// keyboard, the login button pressed.
bool KeyInLogin(TForm1& Form, platform::Platform& Client) {
  ClickThenRun(Form, Client, *Se_IDPassored->AccountBox);
  // A second login finds the last account in the box.
  for (size_t n = Se_IDPassored->AccountBox->GetText().size(); n > 0; --n) Key(Form, platform::VK_BACK);
  Type(Form, kAccount);
  Key(Form, platform::VK_RETURN);
  if (!RunUntil(Form, Client, "the keyboard opens for the password",
                [] { return SM_KeyBoard && SM_KeyBoard->Visible; }))
    return false;
  // The keys are searched afresh for each character by what KeyChar gives for their Tag, so their
  // places on the keyboard do not matter. The break leaves one click per character: "KV9" takes
  // three.
  for (const char* ch = kPassword; *ch; ++ch)
    for (TSe_Button* key : SM_KeyBoard->Keys)
      if (TLH_MinKeyboard::KeyChar(key->Tag) == *ch) {
        ClickThenRun(Form, Client, *key);
        break;
      }
  ClickThenRun(Form, Client, *Se_IDPassored->LoginButton);
  return true;
}

}  // namespace

// X is kept by reference and must outlive the walk.
ServerWalk::ServerWalk(const XScreen& X, std::string ToolName, std::string Out)
    : Tool(std::move(ToolName)), x_(X), out_(std::move(Out)) {}

int ServerWalk::Run(const std::string& Folder) {
  testserver::ListAndFeed list(testserver::DefaultServers());
  // requests_ is shared between this callback and the walk's lookups, so each side takes mutex_
  // before touching it.
  testserver::GameServer game({}, [this](const std::string& hex) {
    std::lock_guard lock(mutex_);
    requests_.push_back(hex);
  });
  testserver::AddLoginSteps(game);
  AddSteps(game);
  Game = &game;
  // The port is known only once the game server exists, and the settings must be in Folder before
  // the client starts on it.
  list.WriteClientSettings(Folder, game.Port(), true);

  std::unique_ptr<platform::Platform> platform;
  // OpenClient refuses to work without an X display, so the platform is then made here and the
  // walk runs without shots.
  if (x_.Ok()) {
    platform = OpenClient(x_, Tool.c_str(), Folder);
  } else {
    platform = platform::CreateSdlPlatform();
    if (platform) platform->programFolder = Folder + "/";
  }
  if (!platform) return Fail("no video driver");
  // Client, Form and Game point at locals of Run, so AddSteps and Walk must not keep them for
  // later. The locals go in reverse order: the form first, then the platform, then the servers it
  // talked to.
  Client = platform.get();
  TForm1 form(*platform);
  Form = &form;
  form.FormCreate();
  form.WaitForLoadingThread();
  const int result = Walk();
  form.Close();
  return result;
}

bool ServerWalk::ReachLogin(int MinLines) {
  if (!ChooseServer(MinLines)) return false;
  Se_IDPassored->Hide();
  return true;
}

bool ServerWalk::LogIn(int MinLines) {
  if (!ChooseServer(MinLines) || !KeyInLogin(*Form, *Client)) return false;
  return Until("the login window goes", [] { return !Se_IDPassored->Visible; });
}

bool ServerWalk::ChooseServer(int MinLines) {
  // The window may not exist yet, hence the null test first. Visible alone is not enough: the
  // click below is aimed from the list's place on the screen, so the wait also asks for ShowStep 5
  // and for enough lines.
  if (!Until("the server list drops in", [MinLines] {
        return Se_SelectServer && Se_SelectServer->Visible && Se_SelectServer->ShowStep == 5 &&
               Se_SelectServer->ServerList->LineCount() >= MinLines;
      }))
    return false;
  ClickLine(*Se_SelectServer->ServerList, 0);
  if (!Until("the game server greets", [] { return FCtrl && FCtrl->Connected == 1; })) return false;
  if (!Until("the login window drops in",
             [] { return Se_IDPassored && Se_IDPassored->Visible && Se_IDPassored->ShowStep == 5; }))
    return false;
  return true;
}

// Compares the whole line as text, so Hex must be written just as the server logs it, letter case
// included.
bool ServerWalk::Logged(const std::string& Hex) {
  std::lock_guard lock(mutex_);
  for (const std::string& line : requests_)
    if (line == Hex) return true;
  return false;
}

// The length test keeps Head and Tail from sharing digits and the subtraction from wrapping below
// zero. With Head "0101" and Tail "0100" the line "010100" does not match, though it begins with
// the one and ends with the other.
bool ServerWalk::LoggedAround(const std::string& Head, const std::string& Tail) {
  std::lock_guard lock(mutex_);
  for (const std::string& line : requests_)
    if (line.size() >= Head.size() + Tail.size() && line.compare(0, Head.size(), Head) == 0 &&
        line.compare(line.size() - Tail.size(), Tail.size(), Tail) == 0)
      return true;
  return false;
}

// Gives back 1 so that a step can report and leave in one statement, as Run does with its exit
// code.
int ServerWalk::Fail(const std::string& Why) {
  std::cerr << Tool << ": " << Why << "\n";
  return 1;
}

bool ServerWalk::Until(const char* What, const std::function<bool()>& Done) {
  if (RunTicks(*Form, *Client, 15000, Done)) {
    std::cout << Tool << ": " << What << "\n";
    return true;
  }
  Fail(std::string("timed out waiting until ") + What);
  return false;
}

void ServerWalk::Frames(int Ms) {
  RunTicks(*Form, *Client, Ms);
}

void ServerWalk::Settle(int Ms) {
  if (Grabbing()) Frames(Ms);
}

bool ServerWalk::Grabbing() const {
  return x_.Ok() && !out_.empty();
}

void ServerWalk::Click(const TSe_GrBasic& Element) {
  const TRect r = Element.GetScreenRect();
  screens::Click(*Form, *Client, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  Frames(ClickFrames);
}

void ServerWalk::ClickLine(const TSe_SelectText& List, int Line) {
  const TRect r = List.GetScreenRect();
  screens::Click(*Form, *Client, r.Left + 20,
                 r.Top + (Line - List.TopLine) * List.RowHeight + List.RowHeight / 2);
  Frames(LineFrames);
}

void ServerWalk::Save(const std::string& Name) {
  if (Grabbing()) screens::Save(out_ + "/" + Name + ".png", x_.Grab(kW, kH), kW, kH);
}

// Handing Ok back lets a check stand inside a condition or a return.
bool Check(bool Ok, const std::string& What) {
  std::cout << What << (Ok ? ": yes" : ": NO") << "\n";
  return Ok;
}

bool RunUntil(TForm1& Form, platform::Platform& Client, const std::string& What,
              const std::function<bool()>& Done) {
  return Check(RunTicks(Form, Client, 4000, Done), What);
}

void ClickThenRun(TForm1& Form, platform::Platform& Client, const TSe_GrBasic& Element) {
  ClickOn(Form, Client, Element);
  RunTicks(Form, Client, 150);
}

void ShootScreen(XScreen& X, TForm1& Form, platform::Platform& Client, const std::string& Path) {
  constexpr int kW = 1024, kH = 768;
  MouseAway(Form, Client);
  RunTicks(Form, Client, 400);
  if (!Path.empty() && X.Ok()) Save(Path, X.Grab(kW, kH), kW, kH);
}

namespace {

// The peer the client's settings name as the game server of its server list's first line (set by
// RunPeerCase, which writes them before the client starts); a client started elsewhere knows none.
const testsupport::GameServerPeer* listedPeer = nullptr;

// The client's folder says the agreement was read before.
bool AgreementRead(const std::string& Folder) {
  // A folder without config.ini leaves the text empty, which counts as not read.
  std::ifstream in(Folder + "/config.ini", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text.find("ReadAgree=1") != std::string::npos;
}

void ClickListLine(TForm1& Form, platform::Platform& Client, const TSe_SelectText& List, int Line) {
  const TRect r = List.GetScreenRect();
  screens::Click(Form, Client, r.Left + 20,
                 r.Top + (Line - List.TopLine) * List.RowHeight + List.RowHeight / 2);
}

// As a player: the agreement accepted when it shows, the list's first server picked; the server
// greets the link with 1/9, which brings the login window in.
bool PickListedServer(TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer) {
  // Which of the two comes first depends on the folder's settings, so either ends the wait and the
  // agreement is accepted only if it is up.
  if (!RunUntil(Form, Client, "the agreement or the server list shows", [] {
        return (ft_Agree && ft_Agree->Visible) || (Se_SelectServer && Se_SelectServer->Visible);
      }))
    return false;
  if (ft_Agree && ft_Agree->Visible) ClickThenRun(Form, Client, *ft_Agree->AcceptButton);
  if (!Check(RunTicks(Form, Client, 10000,
                      [] {
                        return Se_SelectServer && Se_SelectServer->Visible &&
                               Se_SelectServer->ShowStep == 5 && Se_SelectServer->ServerList->LineCount() > 0;
                      }),
             "the server list drops in"))
    return false;
  // Counted before the click, because the click itself runs ticks in which the peer may already
  // accept. After a logout the count stands at 1, say, and the wait ends only at 2.
  const int accepted = Peer.Server().Accepted();
  ClickListLine(Form, Client, *Se_SelectServer->ServerList, 0);
  // The client's side may be up before the peer has accepted it (and after a logout the peer still
  // holds the old link); the greeting waits for the peer's side of the new one.
  if (!RunUntil(Form, Client, "connected",
                [&] { return FCtrl->Connected == 1 && Peer.Server().Accepted() > accepted; }))
    return false;
  const std::string greeting = testsupport::ServerChosenReply(1, 1);
  // The sending is itself the condition: a SendFrame that gives false is tried again after the
  // next tick, and the first that succeeds ends the loop, so the greeting is not sent twice.
  if (!RunUntil(Form, Client, "the server greets", [&] { return Peer.SendFrame(greeting); })) return false;
  return RunUntil(Form, Client, "the login window drops in",
                  [] { return Se_IDPassored && Se_IDPassored->Visible && Se_IDPassored->ShowStep == 5; });
}

// As a player at the login window: the account typed, the password keyed on the on-screen
// keyboard, the login button pressed; true once the server has the login (1/1).
bool LogIn(TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer) {
  // Counted before anything is typed, so that a login left from an earlier round cannot pass for
  // this one.
  const int logins = SentCount(Peer, 1, 1);
  if (!KeyInLogin(Form, Client)) return false;
  return RunUntil(Form, Client, "the server has the login", [&] { return SentCount(Peer, 1, 1) > logins; });
}

}  // namespace

bool ConnectToPeer(TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer) {
  // Compared by address: only the very peer object RunPeerCase registered takes the player's way.
  if (&Peer == listedPeer) return PickListedServer(Form, Client, Peer);
  SendGate = 1;  // the server list opens it with the socket when the player picks a server
  Form.GameLink.Open("127.0.0.1", Peer.Port());
  return Check(RunTicks(Form, Client, 3000, [] { return FCtrl->Connected == 1; }), "connected");
}

std::string AcceptLogin(int32_t Id) {
  // Hides the file's kAccount on purpose of this function alone: the account here is "tester",
  // while a login typed by KeyInLogin uses "Tester". The acceptance has to name the one that was
  // sent.
  constexpr char kAccount[] = "tester";
  FCtrl->AccountName = kAccount;
  // The login the window sends at the end of its fly-out: an acceptance answers only a login sent.
  if (Se_IDPassored) Se_IDPassored->AccountBox->SetText(kAccount);
  if (FConnect) FConnect->SedMsg(1, 1);
  return testsupport::LoginAccepted(Id, kAccount);
}

bool LogInThroughPeer(TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer,
                      int32_t Id) {
  const bool listed = &Peer == listedPeer;
  if (listed && !LogIn(Form, Client, Peer)) return false;
  // A listed client has sent its login by now and only needs the answer. For the other,
  // AcceptLogin first makes the client send 1/1 and then builds the reply, so it must run before
  // SendFrame, as an argument does.
  Peer.SendFrame(listed ? testsupport::LoginAccepted(Id, kAccount) : AcceptLogin(Id));
  return true;
}

bool EnterWorldThroughPeer(TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer,
                           int32_t Id, uint16_t MapNo, uint16_t X, uint16_t Y) {
  const bool listed = &Peer == listedPeer;
  if (!ConnectToPeer(Form, Client, Peer)) return false;
  if (!LogInThroughPeer(Form, Client, Peer, Id)) return false;
  Peer.SendFrame(testserver::OwnRecord(Id, MapNo, X, Y, "Tester"));
  Peer.SendFrame(testserver::SceneReady());
  // InWorld does not show that the map is there, so the wait also asks for a Map with a width. The
  // parameter is called MapNo here, which leaves the name Map to the client's global.
  const bool in =
      Check(RunTicks(Form, Client, 5000, [] { return FCtrl->InWorld && Map && Map->MapWidth > 0; }),
            "in the world on map " + std::to_string(MapNo));
  if (!listed) {
    if (Se_SelectServer) Se_SelectServer->Hide();
    if (Se_IDPassored) Se_IDPassored->Hide();
  }
  RunTicks(Form, Client, 1500);  // the entry transition
  return in;
}

// Shot must hold 1024 x 768 pixels even after a failed walk, since the size is passed as constants
// and not taken from the vector. XScreen::Grab with that size gives such a buffer, zeros included.
int FinishPeerShot(TForm1& Form, bool Ok, const std::vector<uint16_t>& Shot, const std::string& Path) {
  if (!Ok)
    for (const std::string& line : Memo1.Lines()) std::cout << "  memo: " << line << "\n";
  // Written before closing, so a close that goes wrong still leaves the picture to look at.
  const bool written = fixture::WritePng565(Path, Shot.data(), kW, kH);
  if (written) std::cout << Path << " written\n";
  SendGate = 0;
  Form.CloseConfirmed = true;  // nobody answers the closing question over the world
  Form.Close();
  // Reads as (written && Ok) ? 0 : 1, so a missing picture fails the program even when each check
  // held.
  return written && Ok ? 0 : 1;
}

int RunPeerShot(int argc, char** argv, const char* Tool, const PeerWalk& Walk) {
  if (argc < 3) {
    std::cerr << "usage: " << Tool << " <sample folder> <out.png>\n";
    return 2;
  }
  XScreen x;
  auto platform = OpenClient(x, Tool, argv[1]);
  if (!platform) return 1;
  // Declared before the form, so the form is destroyed while the peer still exists.
  testsupport::GameServerPeer peer;
  TForm1 form(*platform);
  form.FormCreate();
  form.WaitForLoadingThread();
  bool ok = true;
  const std::vector<uint16_t> shot = Walk(x, form, *platform, peer, ok);
  return FinishPeerShot(form, ok, shot, argv[2]);
}

int RunWorldShot(int argc, char** argv, const char* Tool, int32_t Id, uint16_t Map, uint16_t X, uint16_t Y,
                 const PeerWalk& Walk) {
  return RunPeerShot(
      argc, argv, Tool,
      [&](XScreen& x, TForm1& form, platform::Platform& client, testsupport::GameServerPeer& peer, bool& ok) {
        // The walk runs even when the entry failed, so there is still a shot of where the client
        // stopped; ok is already false by then.
        ok &= EnterWorldThroughPeer(form, client, peer, Id, Map, X, Y);
        return Walk(x, form, client, peer, ok);
      });
}

// Looks at one line at a time, so a text the box has broken over two lines is not found; pass a
// piece short enough to stay on one.
bool NoticeShows(const std::string& Big5) {
  if (!NoticeBox || !NoticeBox->Visible) return false;
  for (int i = 0; i < NoticeBox->Lines.Count(); ++i)
    if (NoticeBox->Lines[i].find(Big5) != std::string::npos) return true;
  return false;
}

PeerSteps::PeerSteps(XScreen& X, TForm1& Form, platform::Platform& Client, testsupport::GameServerPeer& Peer,
                     std::string Out)
    : x_(X), f_(Form), c_(Client), peer_(Peer), out_(std::move(Out)) {}

// Ok remembers a failure for good, while the result is this step's alone: after a failed check,
// one that holds returns true and Ok stays false.
bool PeerSteps::Check(bool Held, const std::string& What) {
  Ok &= screens::Check(Held, What);
  return Held;
}

bool PeerSteps::Until(int Ms, const std::function<bool()>& Done, const std::string& What) {
  return Check(RunTicks(f_, c_, Ms, Done), What);
}

void PeerSteps::Ticks(int Ms) {
  RunTicks(f_, c_, Ms);
}

void PeerSteps::SettleInWorld(int TransitionMs, bool Agree, const std::string& What) {
  if (TransitionMs > 0) Ticks(TransitionMs);
  peer_.SendFrame(testserver::StatsRecord(20));
  // Without an agreement on the screen nothing is checked and Ok stays as it was.
  if (Agree && ft_Agree && ft_Agree->Visible && ft_Agree->AcceptButton) {
    ClickOn(f_, c_, *ft_Agree->AcceptButton);
    Until(
        2000, [] { return !ft_Agree->Visible; }, What);
  }
}

bool CloseDataSetWarning(TForm1& Form, platform::Platform& Client, int WaitMs) {
  const std::string warning = B5("未安裝最新資料片");
  // The result is dropped because a warning that never comes is no failure; the next line looks at
  // what is on the screen. With WaitMs 0 only a warning already up is closed.
  if (WaitMs > 0) RunTicks(Form, Client, WaitMs, [&] { return NoticeShows(warning); });
  if (!NoticeShows(warning)) return true;
  ClickOn(Form, Client, *NoticeBox);
  return Check(RunTicks(Form, Client, 6000, [] { return !NoticeBox->Visible; }),
               "the data-set warning closes");
}

void PeerSteps::CloseDataSetWarning() {
  Ok &= screens::CloseDataSetWarning(f_, c_);
}

void PeerSteps::Shot(const std::string& Suffix, int SettleMs) {
  // Leaves before the warning is closed, so in a run without a screen or Out it stays up, and a
  // case that needs it gone must call CloseDataSetWarning itself.
  if (!x_.Ok() || out_.empty()) return;
  CloseDataSetWarning();
  Mouse(f_, platform::EventKind::MouseMove, 1000, 740);
  Ticks(SettleMs);
  const size_t dot = out_.rfind(".png");
  // With Suffix "-bag" both "shots/walk.png" and "shots/walk" become "shots/walk-bag.png".
  Save((dot == std::string::npos ? out_ : out_.substr(0, dot)) + Suffix + ".png", x_.Grab(kW, kH), kW, kH);
}

int RunPeerCase(const char* Tool, const std::string& Folder, const std::string& Label, const std::string& Out,
                const PeerCase& Walk) {
  XScreen x;
  std::unique_ptr<platform::Platform> platform;
  if (x.Ok()) {
    platform = OpenClient(x, Tool, Folder);
  } else {
    platform = platform::CreateSdlPlatform();
    if (platform) platform->programFolder = Folder + "/";
  }
  if (!platform) {
    std::cerr << Tool << ": no SDL video\n";
    return 1;
  }
  // Lives outside the block below, at whose end the form, the peer and the servers are destroyed
  // in that order, before the result is printed.
  bool ok = true;
  {
    // The client finds the peer as a player does, on its server list.
    testserver::ListAndFeed list(testserver::DefaultServers());
    testsupport::GameServerPeer peer;
    // AgreementRead looks at config.ini before the call can write to the folder, so the folder's
    // own answer is passed on.
    list.WriteClientSettings(Folder, peer.Port(), AgreementRead(Folder));
    // Must be set before Walk, as ConnectToPeer and LogInThroughPeer choose their way by it.
    listedPeer = &peer;
    TForm1 form(*platform);
    form.FormCreate();
    form.WaitForLoadingThread();
    ok = Walk(x, form, *platform, peer, Out);
    if (!ok)
      for (const std::string& line : Memo1.Lines()) std::cout << "  memo: " << line << "\n";
    SendGate = 0;
    form.CloseConfirmed = true;  // nobody answers the closing question over the world
    form.Close();
    // Cleared while the peer still exists, so that a later peer at the same address is not taken
    // for the listed one.
    listedPeer = nullptr;
  }
  std::cout << Tool << (Label.empty() ? "" : " ") << Label << (ok ? ": ok" : ": FAILED") << std::endl;
  return ok ? 0 : 1;
}

}  // namespace screens
