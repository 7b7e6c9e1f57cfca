// Local test server for developers and end-to-end runs, all on 127.0.0.1 on ephemeral ports: the
// server list over HTTP, the status feed, and a game server that greets with 1/9, accepts a login,
// leads the account through character creation (the name "Taken" is taken, names with "GM" are
// forbidden) and logs every request ("family/sub name: fields | hex", secrets masked) until
// interrupted; it also answers the IP lock wizard's 78/1 to 78/3. `testserver --help` lists the
// options and the commands (kUsage below); commands come from standard input or, through
// `testserver ctl`, from the control socket beside the Setup.ini it writes.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AchievementSteps.h"
#include "ActivitySteps.h"
#include "ArmyEconomySteps.h"
#include "ArmyFoundSteps.h"
#include "ArmySteps.h"
#include "AwardSteps.h"
#include "BagSteps.h"
#include "BankSteps.h"
#include "ChatSteps.h"
#include "CheatSteps.h"
#include "ChessTableSteps.h"
#include "ControlSocket.h"
#include "CreationSteps.h"
#include "CrowdSteps.h"
#include "EventSteps.h"
#include "FightSteps.h"
#include "FullServer.h"
#include "GameServer.h"
#include "GmSteps.h"
#include "GrowthSteps.h"
#include "InnSteps.h"
#include "IpLockSteps.h"
#include "ItemSteps.h"
#include "LoginSteps.h"
#include "MallSteps.h"
#include "MarriageSteps.h"
#include "MissionSteps.h"
#include "NoticeSteps.h"
#include "OptionSteps.h"
#include "PassSteps.h"
#include "PuzzleSteps.h"
#include "QuizSteps.h"
#include "RenameSteps.h"
#include "RoomSteps.h"
#include "SecuritySteps.h"
#include "ServerList.h"
#include "ServiceSteps.h"
#include "SiegeSteps.h"
#include "SkillSteps.h"
#include "SlotSteps.h"
#include "SmallWindowSteps.h"
#include "SoulSteps.h"
#include "StageRoomSteps.h"
#include "StallSteps.h"
#include "StatusSteps.h"
#include "TableGameSteps.h"
#include "TradeSteps.h"
#include "TrashSteps.h"
#include "UpgradeSteps.h"
#include "WarRoomSteps.h"
#include "WarSteps.h"
#include "WishTreeSteps.h"
#include "WorldSteps.h"

namespace {

// This is a raw string, so line breaks, quotes and the Chinese names stand as typed. It ends at
// the first closing parenthesis directly followed by a double quote, so the text must not hold
// that pair. It goes to standard output for --help and to standard error when the command line is
// wrong. The commands are matched elsewhere, by run in main and the handlers it calls, so a new or
// changed command has to be entered here by hand.
constexpr char kUsage[] =
    R"(usage: testserver [--setup-ini PATH] [--control PATH] [--raw-log PATH]
       testserver ctl [--socket PATH | --setup-ini PATH] COMMAND...
       testserver --help

Serves on 127.0.0.1 until interrupted: the server list over HTTP, the status feed and a game server
that logs every request the client sends (secrets masked). The game master "keeper" (42) enters the
world like "walker", and both get a name search (16/14) there. The account "walker" has a character that
enters the world with a worn helmet and three carried stacks (a use answers 23/9, a move 23/10, equipping
23/17, unequipping 23/16); other accounts go through character creation (the name "Taken" is taken, names
with "GM" are forbidden). The account "challenger" (level 120) enters the world too, with the rooms'
players 2001..2005 standing round him, and is answered in the stage challenge's rooms (family 98:
opening, a room list of three, creating room 77, joining room 72 or 73 as their third member, starting
and leaving). In the world an NPC click is answered with a talk, the end of an event with 20/8, and a
door of map 1002 or 1001 leads to the other map.
The account "ferryman" enters on map 2005 of scene set 1005 (渡口, snow): its door leads to map 2006
of the same set and back.
The account "gambler" (5000 money) enters at the dice table (57/1 kind 1): the bets (58) are thrown
2 3 4, 6 5 4, 3 1 2, 5 5 3 in turn, and a bet wins when its side holds the total (58/1); leaving (57/1) shows the lottery draw machine with two tickets and a draw,
and leaving that ends it. The account "chessman" (100000 money, the chess switch on) asking for the
chess list (57/5) gets six rooms; joining (57/4) seats him at room 1 and deals 11, 12, 13, 25; a draw
(60/1 action 3) brings 25 and the win (action 2) is self-drawn; leaving (57/1: the result window's
summary, then its end button) ends the table. A four-number bet (61/11) is accepted and the draw of
7, 7, 7, 1 shown (61/13).
The account "scholar" enters the quiz event (80/2 with 2): two questions (75/1), 3 s apart, answer 1
right; after the end (75/7) the irrigation field opens (72/24..72/26), and leaving it (72/12) opens
the connect-the-paths game 四通八達 (72/51, 72/52): turning the upright straight in the middle (72/20)
solves it (72/53, 72/56); it closes (80/4 with 11) on its leave request (72/18), 3 s after a result,
or once its 90 s have run out.
The account "puzzler" enters with the sliding puzzle's stage 1 (72/11, 72/18); its
solution (72/6) is answered with the score and the awards, then the food game opens (80/4, 74/1, 76/4,
76/1) and plays ten rounds: each action (76/2) is answered with the state it leaves, a round ends
(76/3, the state, 76/8 when perfect) when both hungry monsters are fed, on the end button (76/3) or
after 60 s; 5 s later the next round's banner (76/4), 3 s later its set-up (76/1); after the tenth
the closing notice (76/4 with 11), 10 s later the top ten (76/5) and the awards (76/6). Leaving
(74/2) ends the game.
The account "lucky" (level 40, 1000 official silver, 50000 money, two generals of level 20) plays
the coin games: the slot machine (84/5 opens it, coins are bought with 84/4 at 9 official silver each
(35/4), a spin stops on board slot 5 with its prize in carried slot 3), the poke board (88/1 opens it
with ten fingers, a poke 88/2 opens its hole) and the experience slot (91/1 opens it, a pull 91/2 stops
on code 13); its switches have the season pass on, which its level opens.

options:
  --setup-ini PATH  write a Setup.ini there that points a client's program folder at this server
                    (marked TestServer=1) and listen for commands on testserver.sock beside it
  --control PATH    listen for commands on this Unix socket instead
  --raw-log PATH    append the exact hex of every request, secrets included (made-up accounts only)
  --help            print this and exit

commands (typed on standard input, or sent from another terminal with `testserver ctl`):
  festival              the sample festival's day (68/4): its two pages open
  memoir INDEX VALUE    byte INDEX (1..200) of the memoir book's unlock set becomes VALUE (5/7,
                        "武將列傳更新"); the walker gets entries 1, 8 and 9 at world entry (5/6)
  blissbags             five lucky bags (40) and three chests (44) into the bag (23/6); with
                        sendfile <sample folder>/Server/BlissBagPage1.bin the lucky bags need
                        two free slots; a use (23/15) is answered by 23/9 and the result 23/15
  figures | npcask | mentor ID | escort | online MINUTES | rank ID KIND PLACE | replies
                        the world's small matters: two bandits placed by the walker (22/11), the
                        first turned into a fox (22/15); map NPC 1 asks the party (20/52); player
                        ID becomes the walker's master with a title (14/16..14/19); two items
                        consigned (73/1, 73/3); the minutes online (71/3); player ID's place in
                        event ranking KIND (81/50); three short replies: the general is already
                        owned (53/10), the item cannot be picked up (23/25), the protective
                        return (53/11)
  bosstalk              the stage challenge's talk bubble: line 1 of the sample's stage 7, driven by
                        the challenger (92/30); its 92/30 is answered with the bubble's end
  warend                the war fields' war ends (92/10 3): the countdown hides; the account
                        "warrior" gets the room list (92/9) on entry, and its list, room (with
                        the rival's record, family 3) and start are answered (92/1, 92/2, 92/3);
                        the account "wisher" gets the wish tree
                        with 43 wishes (85/1, 85/2) on entry, and its wish and deletion are
                        answered (85/3, 85/4)
  inn                   the inn window (31/7): 黃忠 waits in inn 1; storing (31/3), taking out
                        (31/2) and exchanging (31/4) are answered
  send <hex>            a message to the client, its family byte first (send 080C0101001900:
                        counter 1 gained 25; send 177C, send 0F26: the item and general warnings;
                        send 1A01F40100000000: 500 money; send 17450101040000 then send 174E01:
                        bag page 1's bag item 4 back into the bag; send 420303416D791E followed by
                        80 zeros: a gift from "Amy" in treasure box place 30)
                        mission steps: send 1801122702 (mission 10002 at step 2), send 180C01030000
                        then send 180C01050000 (its kill counter: a count, then the finished notice);
                        send 560102 (a timed action: bar and emote, the client answers 32/1),
                        send 5602 (it ends), send 2D0401 (the 60-second action)
                        send 0122: the rename demand (the client answers 1/55, renamed by 1/35)
  sendfile <path>       a message read from a file (the table packer's lucky-bag pages)
  crowd [n] [r]         n other players (30 by default) appear around (400, 400) of map 1002 and
                        walk every three seconds; the last r of them announced by their records
                        alone (no position message 7)
  leave                 one of them leaves the game (1/1)
  drop [reason]         the line to the client closes, after the closing message (family 0) with
                        that reason when one is given; the walker's world entry carries 33/2 with
                        auto-reconnect on, so the client reconnects after its countdown
  joinask | partyinvite crowd member 2001 asks to join the walker's party (13/1) or invites him (13/9)
  pkboard | flypoints | regress
                        the PK boards and the board window (36/9, 36/8), two saved teleport points
                        (23/117), the attribute reset with 5 points (42/1)
  notices               the first of them turns into a guard (5/20) and is renamed (1/35); the
                        walker gets a stall licence with nine places (23/79)
  partyanswers          the first of them shows emote 118 (11/6), is busy (13/2), then agrees to the
                        walker's join request (13/3 with its id)
  party                 the walker leads the first two of the crowd (13/5 each, then 13/6); the
                        next "party" dissolves it (13/4 with the walker's id)
  follow                the walker follows the first of the crowd as a party member (13/5, 13/6);
                        the next "follow" lets him leave (13/4 with the walker's id)
  siege | siege board | siege leave
                        a small city war around the walker: a cart, an arrow post and a gate (41/1)
                        and three troops (41/20) that walk every three seconds; the walker boards
                        the cart (41/2) or leaves it (41/3). A boarding request (41/3) is answered
                        with 41/2, a leave request (41/4) with 41/3
  siege fallen | siege raised
                        the walker's first roster general falls in the city war, or is raised (19/6)
  fight [field [skill [number]]]
                        the walker's fight opens (11/250, field 101 by default; number 5 is the
                        sample map's special fight) against the sample
                        enemies, then its kind (11/10, kind 1) and the first command phase (52/1).
                        Each command (50/1..50/4) gets a round result (50/1: the walker's plain
                        attack on the clicked enemy, one enemy's on the walker), then after 2.5 s
                        the next phase, or 11/1 for the walker's place once every enemy is down.
                        A phase without a command plays its round without the walker's attack
                        once the kind's 20 s (30 s for kinds 2, 4, 7, 8, 9) and 4 s more passed
  fightwatch [field]    a fight the walker watches (his record at column 255, state 4); his escape
                        (11/1 with result 3) is answered by 11/0 for him
  fightjoin | fightleave c r | fightleft [id [slot]] | fightstate id state | npcupdate slot x y flag [ms]
                        a fighter joins (11/5), the one on a place leaves (11/1), a participant left
                        (11/0; the walker's own id ends a watched fight), a player's fight state
                        (11/4), a map NPC moved (22/4)
  tradecode open | tradecode input 1 | tradecode result 2 1 | darkcode 0
                        the trade code windows (10/1, 10/2), a result (10/3), the secondary code (10/4)
  chat <sub> <text>     a chat line of family 2 with that sub-code from crowd member 2001 ("chat 2
                        hello": local talk; "chat gm <text>": a shout of game master 150). At world
                        entry the walker gets three friends, two sworn siblings, two announcements
                        and two mails;
                        his 2/2 and 2/3 come back as his own lines, 14/2 is accepted by the friend
  invite                2001 asks the walker to be his friend (14/2)
  achievements          the switches with titles on and the walker's titles 1, 2, 3 and the timed 4.
                        At world entry he gets role counter 5 at 30 (8/10) and 8/11 that judges;
                        claims (89/6), rewards (89/7), wearing (89/1), taking off (89/2), deleting
                        (89/4) and queries of crowd players (89/5) are answered and logged
  award <flag> <n> <seconds> | swap <category>
                        the online-time award notice (23/130); the item swap window on a
                        category (23/136). At world entry the walker gets the
                        countdown at 600 seconds, five login days (8/10, counter 502) and a choice
                        box (item 43) in slot 5 and five items 4 in slot 8 (the cost of exchange
                        1); the award window's 63/1, 63/2 and 63/3 (the costs taken) and the
                        choice 23/90 are answered (the claimed award's flag, the box used up) and
                        logged decoded with 23/83
  pass on | pass <code> the switches with the season pass and its purchase on; or the refusal 95/255
                        with that code. At world entry (95/4 with 0) every account gets pass 7 in
                        period 1 (95/4) and the pass counters 3001 = 150, 3002 = 60, 3003 = 5 (8/10);
                        opening (95/4 with 1), rewards (95/2), missions (95/3) and the purchase (95/1)
                        are answered with their flags (8/11) and results, and logged decoded
  mall | cardflip       the item mall: the switches with the mall on, the catalogue (66/6) and the
                        walker's official silver (1000 at the start); purchases, take-outs and
                        quick buys are answered, a purchase with the balances after its price
                        (66/1 result 7). "cardflip": the discount table (66/53) and the card-flip window
                        (66/50 mode 1)
  gmreplies             (typed into the GM form's text command) one of each game-master reply; other
                        text commands are answered with 16/28 code 0 ("Commend Success"), a world
                        broadcast (16/34) comes back as a system notice (16/18), the money tool's
                        26/1 adds the amount (26/1); 23/4 and family 24 are logged
  trader                Trader (3001) appears beside the walker, who is given 1000 money, and invites
                        him to an item trade (25/4). A trade with Trader (25/1 in cursor mode 9 or the
                        accepted invitation) opens on 25/1; the walker's offer (25/2) is answered by
                        Trader's, 200 money and a sword (25/3); confirming (25/3) ends it with 25/2
                        code 4, the offered slots used up (23/9), the sword (23/6) and the money (26/4)
  soultrade             Trader (3001) appears beside the walker and invites him to a fight-soul trade
                        (25/64). At login the walker gets five bag souls and one soul his general wears
                        (62/1); 62/2..62/5 are answered (equip, level, lock, dismantle). Accepting
                        opens the trade (25/61); the walker's agreement (25/62) is answered by
                        Trader's offer, 300 money and a soul (25/63); trading (25/63) ends it (25/62
                        code 4)
  army invite           2001 invites the walker into an army (39/3). At world entry the walker
                        gets the army switch on (1/15), the army "測試軍團" of five with himself as
                        副軍團長 (39/2), its resources, a facility and an attribute; a duty change
                        (39/10) comes back as the army record with that member's new duty; the
                        army list (43/4), the cities (41/5) and two siege broadcasts (41/9) follow
  army ally             the rival army "赤壁軍團" asks for an alliance (43/1); an accepting answer
                        (43/2) is confirmed with alliance 2
  army war              the walker's army defends against the rival, three strongholds held (39/80)
  army warscene         that war record, then the walker on the battlefield 47103 among three
                        fighters of each army and the five posts (41/52), three of them the
                        walker's army's (also "warscene"; "ally" is "army ally")
  army leavewar         the walker leaves the battlefield for the large field 1002
  sceneready hold | sceneready release
                        every scene change's 12/1 is answered with 5/4 (the walker may walk
                        again) only once released; by default at once
  cityguests            the walker and 2001 listed as city-war guests (41/51) until their next
                        scene change
  found                 the walker's money of 500000 (26/4) and the founding window (39/66; the
                        founding switch, byte 27 of 1/15, is on); founding (39/1) is answered by
                        result 0 and the new army with the walker as 軍團長 (39/2); a charter
                        (39/9) comes back published (39/11); a self-recommendation (39/71) is
                        announced (39/63 kind 10)
  respond               twelve armies waiting for supporters (39/65) and the response window
                        (39/67); supporting one (39/56) is answered with 39/64 code 2
  salary                the salary policy 3 (39/68) and the salary window (39/78); the exchange
                        (39/63) is logged
  workshop <1..4>       the army's academy 3, drill ground 2, infirmary 5, warehouse 1 and barracks
                        1 (39/61), then the weapon research, weapon take-out, conscription or troop
                        take-out window (39/95); a unit (39/20) is done 3 s later (39/90 result 1);
                        a take-out (39/52, 39/53) is refused outside a city war (39/93 reason 2)
  buy                   the walker made the army's 商人 (39/63 kind 2) and the resource prices (39/97);
                        a purchase (39/74) is answered with what it cost (39/98)
  citystore             the walker's army holding cities 1 and 3 (39/9, 41/5), three carried stacks
                        (23/8), five and three weapons in the city store (23/43) and the city store
                        window (23/46); store (23/34) and take-out (23/35) requests are logged
  donate                seven wood and two resource bundles in carried slots 6 and 7 (23/8); a
                        donation (39/15) is answered with 39/22, the grown resources (39/21), the
                        slots emptied (23/9) and the purse lowered (26/2)
  mail                  one more mail, from 2003 (18/1); the walker's mails are answered with
                        18/2 result 1 and a deleted friend with 14/3
  couple | wedding | venues | gift | invitation
                        the walker, carrying 150000, is married to P2009 (45/10), who comes
                        online (45/9; 45/8 is answered with his record, 45/7); the hall booking
                        window (45/1: three slots, booked 4, 5, 0; a booking gets 45/2 result 1);
                        two open weddings to enter (45/3, the second free; entry gets result 3);
                        the gift money of 50000 (45/11; a withdrawal gets 45/12); the invitation
                        window (45/6; invitations get result 5). A gift recipient (25/31) is logged
  eqview                crowd member 2001's equipment (49/1): three items
  assist                the assist list (68/1): 2001, 2002 and an unknown id; the walker's gift
                        (68/1) is answered with 68/2 code 2
  sworn                 the sworn-title question (68/3)
  notice                the notice board with its text (36/2, 36/1)
  stall                 a buyer takes one piece of the first goods of the walker's open stall (23/34
                        kind 1, 23/9). At world entry the walker gets a stall permit with 16 places
                        (23/79) and the trading skill, and the keeper "攤主" (3101) with 張飛 and
                        黃忠 stands beside him with a general stall (15/31). 23/30 opens the
                        walker's stall (23/30), 23/31 closes it (23/32); 15/32 lists the keeper's
                        generals (15/33), 15/33 sends one's record (15/34), 15/34 buys 張飛 (15/8).
                        The pedlar "貨郎" (3102) keeps an item stall (23/31): 23/32 shows his
                        elixirs and a bound sword (23/33), 23/33 buys elixirs (23/6, 26/4, 23/33)
  growth                the general's growth goods in carried slots 15..19 (23/8): a skill book of 鼓舞,
                        three skill-upgrade books, two summon items of 關平, a rebirth token and an
                        element stone. 28/8 teaches 關平 the book's skill (28/2), 8/5 breaks him
                        through (8/9 with 0 2 0 0 1 0), 44/1 answers result 0, 23/75 changes the
                        walker's element (8/1 code 24); each uses the item up (23/9)
  transform             the shapes of transformation 1 of the sample table (5/21); 5/1 turns the
                        walker into the chosen shape (5/20)
  teacher               the skill teacher's list (20/1 showing surface 2 of map 1002): the walker's
                        基本劍法 to raise and 治療術 to learn; a request (28/1) is answered with
                        28/1 result 1, after two seconds the raised skill (8/1), the martial points
                        and result 2. Forgetting a skill with an item (42/2) is answered with the
                        skill gone, the item used up and 42/3
  hostile               the rival army's hostility-end gift request (39/86) for the walker's army
  citywar               the walker moved to 許昌's main scene in a city war: the rival attacking
                        (41/4), the score panel's scores (41/54, 41/55, 41/56)
  generalteacher        the generals' level-up window (28/3 result 1) with 關平's two skills (28/2);
                        a raise (28/2) is answered like the walker's, with 28/3 results 2 and 3
  board                 the leave-word board with six entries (36/3, 36/4); a post (36/1) comes
                        back as the walker's entry (36/5), a removal (36/2) as 36/6
  bank                  the banker opens the bank (30/14, 30/1 with pages 1 and 2 opened to 25 and 10
                        slots, 30/16). A deposit (30/2) moves the carried stacks into page slots
                        (30/2, 23/9), a withdrawal (30/1) brings them back (30/5, 23/6), money moves
                        (30/4, 30/3) answer 30/11 or 30/12 with 26/2 or 26/1. A drop (23/3) lands at
                        the walker's point (23/3 kind 1, 23/9); a pick-up (23/2) gets 23/2 and 23/6
  bankmoney             the banker's money window (30/14 with 1200, 30/15); money moves as under bank
  treasury              the city treasury window (26/9 with 8000, 23/138); a withdrawal (23/85) or a
                        deposit (23/86) answers the new sum (26/9) and 26/1 or 26/2
  rwhisper              crowd member 2001 whispers in the chat room (82/5). The room list (82/4) holds
                        "Tavern" (open), "Traders" (locked with 1234, owner 2001) and "Full" (30
                        members); a join, a new room, talk, whispers and password changes are
                        answered as the room's server would
missions: at world entry the walker holds missions 10001 and 10002 (24/6) and has solved dungeon
10003 once today (24/15); deleting a mission (24/3) is answered with its removal (24/4), a dungeon
count reset (23/77) with 23/57 byte 13 and 24/16 (count 0).

ctl sends one command to a running server and prints its answer. Without --socket it uses
testserver.sock beside --setup-ini, else the one in the build folder scripts/run.sh uses as the
program folder (two folders above this program).
)";

// The signal handler writes this and two threads read it: main's waiting loop and the loop that
// reads standard input. volatile sig_atomic_t is the type the standard lets a handler assign, and
// volatile makes each loop read it afresh. It goes from 0 to 1 and is not set back.
volatile std::sig_atomic_t gStop = 0;

// Does nothing beyond the assignment, because a handler may interrupt the program anywhere, even
// while it holds a lock or is printing. The shutdown itself happens in main once its loop sees the
// flag.
void OnSignal(int) {
  gStop = 1;
}

// Writes the whole file under a temporary name and then renames it over path, so a script polling
// for path sees either no file, the previous one or the complete new one, but not a half-written
// one. Returns false when writing or renaming fails; the caller then ends the program.
bool WriteSetupIni(const std::string& path, const testserver::ListAndFeed& list, uint16_t gamePort) {
  // The temporary file sits in the same folder as path, because a rename replaces a file in one
  // step only within one file system.
  const std::string temp = path + ".tmp";
  {
    // This inner block closes the stream, and so flushes it, before the rename below; renaming
    // with the stream still open could expose a file whose last bytes are not written yet. Binary
    // mode keeps the explicit \r\n line ends as they are.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    // The list server goes in as a full URL, while the status feed is split into an address and a
    // port. The ports are passed in from the running servers, since they are chosen anew at each
    // start and a file from an earlier run would point to the wrong ones.
    out << "[System]\r\n"
        << "TestServer=1\r\n"
        << "ServerListAddress=" << list.ListUrl() << "\r\n"
        << "LightAddress=127.0.0.1\r\n"
        << "LightPort=" << list.FeedPort() << "\r\n"
        << "GamePort=" << gamePort << "\r\n";
    // Leaving here skips the rename, so an existing file at path stays as it was.
    if (!out) return false;
  }
  // std::rename returns 0 on success. On POSIX systems it replaces an existing path, so the server
  // can be started again with the same --setup-ini.
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

// Turns pairs of hex digits into bytes, in either case and without separators: "080C" becomes the
// two bytes 8 and 12. An empty text succeeds with no bytes, so the caller checks the length
// itself. After a false return, out may hold the bytes decoded before the bad pair and must not be
// used.
bool FromHex(const std::string& hex, std::string& out) {
  out.clear();
  // With an odd count the last digit would have no partner, and substr below would return a single
  // character that stoi would still take as a number.
  if (hex.size() % 2 != 0) return false;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const std::string pair = hex.substr(i, 2);
    // Both characters are tested before stoi sees them, because stoi alone is too lenient and too
    // strict: it would read "+1" as 1 and "5g" as 5, and throw on "zz". After this test it can
    // neither stop early nor throw.
    if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    // The value is 0 to 255. Where char is signed, 128 and above become negative, but the byte
    // that goes out is the same.
    out += static_cast<char>(std::stoi(pair, nullptr, 16));
  }
  return true;
}

// One command line: the message it names, or an empty text with the reason in error.
std::string CommandMessage(const std::string& line, std::string& error) {
  // Extraction splits at white space, so argument is only the second word and whatever follows it
  // is ignored by send and sendfile. Hex must therefore be written without gaps: "send 56 02"
  // yields the single byte 56 and is refused, "send 5602" yields two. A missing argument leaves an
  // empty text, which fails the checks below.
  std::istringstream words(line);
  std::string verb, argument, message;
  words >> verb >> argument;
  if (verb == "send") {
    // Two bytes are the minimum because a message starts with its family byte and its sub-code.
    // The message is returned even when error is set, so callers have to look at error first.
    if (!FromHex(argument, message) || message.size() < 2)
      error = "send: not a hex message of two bytes or more";
    return message;
  }
  if (verb == "sendfile") {
    // Binary mode, since a message may hold any byte values. The path ends at the first white
    // space, as it is a single extracted word.
    std::ifstream in(argument, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    message = bytes.str();
    // The two tests cover different failures. A file that cannot be opened leaves in failed; an
    // empty file leaves in good but yields no bytes, which the length test catches. Lengths from 2
    // to 65535 pass, 65536 does not.
    if (!in || message.size() < 2 || message.size() > 0xFFFF)
      error = "sendfile: cannot read a message from " + argument;
    return message;
  }
  // Gets the whole line, not the split words, because it parses its own arguments. It may return
  // true with error set as well, which the caller's error check covers.
  if (testserver::SecurityCommand(line, message, error)) return message;
  // Reached when no handler knew the verb. As run tries this function last, the text also answers
  // mistyped commands of the other features.
  error =
      "commands: send <hex> | sendfile <path> | tradecode ... | darkcode <mode> | crowd <n> [<records only>] "
      "| leave | party | follow | partyanswers | siege [board | leave | fallen | raised] | fight [field "
      "[skill [number]]] | fightjoin | fightleave c r | fightleft [id "
      "[slot]] "
      "| "
      "fightstate id state | npcupdate slot x y flag [ms]";
  // The empty message has no meaning of its own; the filled error tells the caller that nothing is
  // to be sent.
  return {};
}

// ctl [--socket PATH | --setup-ini PATH] COMMAND...
int ControlClient(const std::string& self, int argc, char** argv) {
  // Stays empty unless an option names a socket. When both options are given, the later one
  // decides, as each assigns the same variable.
  std::string socket;
  int i = 2;
  // Options are read in pairs until the first word that is not one, which starts the command;
  // words after it are left alone even if they look like options. With "ctl --socket /tmp/s crowd
  // 30", i goes from 2 to 4 and stops at "crowd". With "ctl leave" the body does not run, as no
  // second word follows, and "leave" remains for the command.
  for (; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--socket") {
      socket = argv[i + 1];
    } else if (option == "--setup-ini") {
      // Uses the same function as the server does in main, so both sides arrive at the same socket
      // from the same Setup.ini path.
      socket = testserver::ControlPathBeside(argv[i + 1]);
    } else {
      break;
    }
  }
  std::string line;
  // Rebuilds one line from the words the shell split, joined by single spaces, so that it reads as
  // if typed on the server's standard input. Quoting the whole command gives the same line: "chat
  // 2 hello" as one argument or as three. Spaces inside a quoted argument are kept.
  for (; i < argc; ++i) line += (line.empty() ? "" : " ") + std::string(argv[i]);
  // Without a command there is nothing to send, so no connection is tried. 2 is the exit code main
  // uses for a wrong command line too.
  if (line.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  // The default is worked out from the path the program was started with, not from the current
  // folder. Started as build/tools/testserver/testserver, folder is "build/tools/testserver/" and
  // the socket build/testserver.sock. Without any slash in the path, the current folder takes its
  // place.
  if (socket.empty()) {
    const size_t slash = self.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string("./") : self.substr(0, slash + 1);
    socket = folder + "../../testserver.sock";
  }
  // The result becomes the exit code of the process, so a script can act on it.
  return testserver::SendControlCommand(socket, line);
}

}  // namespace

int main(int argc, char** argv) {
  // Handled before the option loop, because the words after ctl are a command and need not come in
  // pairs. argv[0] goes along so that the default socket can be found relative to the program.
  if (argc > 1 && std::string(argv[1]) == "ctl") return ControlClient(argv[0], argc, argv);
  std::string setupIni, rawLog, control;
  // Each option takes exactly one value, hence the step of two; the help options return at once
  // and are tested before a value is demanded. A repeated option overwrites the earlier value.
  for (int i = 1; i < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      std::cout << kUsage;
      return 0;
    }
    // Guards the reads of argv[i + 1] below, which may rely on a value being there.
    if (i + 1 >= argc) {
      std::cerr << option << " needs a value\n" << kUsage;
      return 2;
    }
    if (option == "--setup-ini") {
      setupIni = argv[i + 1];
    } else if (option == "--raw-log") {
      rawLog = argv[i + 1];
    } else if (option == "--control") {
      control = argv[i + 1];
    } else {
      std::cerr << "unknown option " << option << "\n" << kUsage;
      return 2;
    }
  }
  // An explicit --control wins over the place beside Setup.ini. With neither option control stays
  // empty, no socket is opened and commands come from standard input only.
  if (control.empty() && !setupIni.empty()) control = testserver::ControlPathBeside(setupIni);
  // Installed before the servers start, so an interrupt during start-up is remembered in gStop and
  // ends the waiting loop on its first test, instead of killing the process half-way.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  // Guards both standard output and the raw log, since lines arrive from more than one thread. It
  // is not recursive, so code that holds it must not call print or rawLine.
  std::mutex out;
  // The flush by std::endl matters when the output goes to a pipe or a file: a script following it
  // sees each line at once. This function is also the log of the servers, so command replies and
  // logged requests share one stream without mixing within a line.
  auto print = [&](const std::string& line) {
    std::lock_guard lock(out);
    std::cout << line << std::endl;
  };
  std::ofstream raw;
  // Append mode keeps the records of earlier runs in the same file.
  if (!rawLog.empty()) raw.open(rawLog, std::ios::app);
  testserver::GameServer::LogLine rawLine;
  // rawLine is set only when the log is open; otherwise it is handed on default-constructed. It
  // captures raw and out by reference, so both are declared before the server that uses it and are
  // destroyed after it.
  if (raw.is_open()) {
    rawLine = [&](const std::string& hex) {
      std::lock_guard lock(out);
      raw << hex << std::endl;
    };
  }

  // Everything the commands act on lives in this object, and the references below only give its
  // members short names, so it has to outlive run, the control socket and the servers' callbacks.
  // The ports can be read as soon as it is constructed, as the lines printed next do.
  testserver::FullServer full(print, rawLine);
  testserver::ListAndFeed& list = full.list;
  testserver::GameServer& game = full.game;
  // For stalls and bank the reference is to the holder itself, which is dereferenced at each use.
  // For crowd and siege the object behind the holder is bound once, so that object must not be
  // replaced while commands can still run.
  auto& stalls = full.stalls;
  auto& bank = full.bank;
  auto& crowd = *full.crowd;
  auto& siege = *full.siege;
  auto& referee = full.referee;
  // The ports are ephemeral, so these three lines are how someone without a Setup.ini learns where
  // to connect.
  print("server list " + list.ListUrl());
  print("status feed 127.0.0.1:" + std::to_string(list.FeedPort()));
  print("game server 127.0.0.1:" + std::to_string(game.Port()));
  // One command at a time, whether typed here or sent through the control socket.
  std::mutex commandMutex;
  // Offers the line to one handler after another; the first that returns true has claimed it, and
  // its reply is returned. Some handlers get the server and send for themselves, others only build
  // messages that are sent here. The order is therefore part of the behaviour: a handler placed
  // earlier hides the same word in a later one. The lock is held until the messages are sent, so
  // those of two commands do not interleave.
  const auto run = [&](const std::string& line) -> std::string {
    std::lock_guard lock(commandMutex);
    std::string reply;
    // Handlers of this form do the sending and write the reply themselves; when they return false
    // the line goes on unchanged to the next one.
    if (crowd.Handle(line, reply)) return reply;
    if (testserver::SceneCommand(line, full.walker.Id, game, reply)) return reply;
    if (testserver::OptionCommand(game, line, reply)) return reply;
    if (testserver::BankCommand(line, *bank, game, reply)) return reply;
    // The variable in the if statement belongs to this branch alone, so a handler that declines
    // the line cannot leave part of a message behind for the next. The branches below declare
    // theirs in the same way.
    if (std::string inn; testserver::InnCommand(line, inn))
      return game.Send(inn) ? "inn window opened (31/7)" : "not sent (no client)";
    if (std::string festival; testserver::ActivityCommand(line, festival))
      return game.Send(festival) ? "festival pages sent (68/4)" : "not sent (no client)";
    if (siege.Handle(line, reply)) return reply;
    // Has no separate yes or no: an empty list means the line is not a board command, and the
    // search goes on.
    if (const auto board = testserver::BoardCommand(line); !board.empty()) {
      size_t sent = 0;
      // Counts the messages Send accepted and does not stop at a failure, so the reply shows how
      // many got through: with no client connected it is 0. The other branches that send a list
      // count in the same way.
      for (const std::string& m : board) sent += game.Send(m) ? 1 : 0;
      return std::to_string(sent) + " board messages sent";
    }
    if (std::string talk; testserver::StageRoomCommand(line, talk))
      return game.Send(talk) ? "boss talk sent (92/30)" : "not sent (no client)";
    if (std::string end; testserver::WarRoomCommand(line, end))
      return game.Send(end) ? "the war ended (92/10 3)" : "not sent (no client)";
    std::string room;
    if (testserver::RoomCommand(line, room)) return game.Send(room) ? "room whisper sent" : "not sent (no client)";
    // Shared by the handlers below that can refuse their arguments, down to CommandMessage. A
    // handler that returns false has to leave it empty: the check after CommandMessage would
    // otherwise report the old text and a valid send would not go out.
    std::string error;
    std::string chat;
    // A true result with error filled means the verb was recognised but its arguments were not
    // usable. The reply is then the reason, and nothing is sent. The other handlers that take
    // error are treated alike.
    if (testserver::ChatCommand(line, chat, error)) {
      if (!error.empty()) return error;
      // Only the first word is needed for the reply. For a line without a space, find returns
      // npos, and substr with that length yields the whole line.
      const std::string verb = line.substr(0, line.find(' '));
      return game.Send(chat) ? (verb == "chat" ? "chat line sent" : verb + " sent") : "not sent (no client)";
    }
    // Compared as a whole line, so "soultrade now" does not match and goes on down the chain. The
    // same holds for the other commands compared with == below.
    if (line == "soultrade") {
      // A default WorldCharacter supplies the walker's entry point, not the place he may have
      // walked to since.
      const testserver::WorldCharacter w;
      size_t sent = 0;
      // Trader stands 60 to the right of the entry point: 550 + 60 = 610 at the same Y of 590, on
      // map 1002. The sum is an int in C++, so it is cast back to the 16-bit coordinate.
      const auto messages = testserver::SoulTradeInvitation(w.Map, uint16_t(w.X + 60), w.Y);
      for (const std::string& m : messages) sent += game.Send(m) ? 1 : 0;
      return std::to_string(sent) + " of " + std::to_string(messages.size()) + " soul-trade messages sent";
    }
    if (line == "stall") {
      size_t sent = 0;
      // Passes the stall state FullServer keeps, not a fresh one, because what a buyer can take
      // depends on the stall the walker has opened and the goods left in it.
      for (const std::string& m : testserver::StallBuyer(*stalls)) sent += game.Send(m) ? 1 : 0;
      return sent ? "a buyer took one piece" : "no open stall with goods left";
    }
    if (line == "transform") return game.Send(testserver::TransformOffer()) ? "shapes offered" : "not sent (no client)";
    if (line == "growth") {
      size_t sent = 0;
      for (const std::string& m : testserver::GrowthItems()) sent += game.Send(m) ? 1 : 0;
      return std::to_string(sent) + " growth goods given";
    }
    if (line == "teacher") return game.Send(testserver::TeacherMenu()) ? "teacher's list sent" : "not sent (no client)";
    // The general's skills go first and the window second. && stops at the first failure, so the
    // window is not sent when the skills did not get through.
    if (line == "generalteacher")
      return game.Send(testserver::WalkerGeneralSkills()) && game.Send(testserver::GeneralTeacher())
                 ? "generals' level-up window sent"
                 : "not sent (no client)";
    if (line == "trader") {
      const testserver::WorldCharacter w;
      size_t sent = 0;
      // The arrival messages go out before the invitation below, so that the client has the
      // character in its scene when the invitation names him. The default TradeState describes a
      // trade that has not begun.
      for (const std::string& m :
           testserver::TraderArrives(w.Map, uint16_t(w.X + 60), w.Y, testserver::TradeState{}))
        sent += game.Send(m) ? 1 : 0;
      sent += game.Send(testserver::TraderInvites()) ? 1 : 0;
      // The 4 is written out, not counted: it stands for the messages of TraderArrives plus the
      // one invitation, and has to be changed when their number does.
      return std::to_string(sent) + " of 4 trader messages sent";
    }
    if (std::vector<std::string> titles; testserver::AchievementCommand(line, titles)) {
      size_t sent = 0;
      for (const std::string& m : titles) sent += game.Send(m) ? 1 : 0;
      return std::to_string(sent) + " title messages sent";
    }
    if (std::vector<std::string> award; testserver::AwardCommand(line, award)) {
      size_t sent = 0;
      for (const std::string& m : award) sent += game.Send(m) ? 1 : 0;
      return std::to_string(sent) + " award messages sent";
    }
    if (std::vector<std::string> pass; testserver::PassCommand(line, pass)) {
      size_t sent = 0;
      for (const std::string& m : pass) sent += game.Send(m) ? 1 : 0;
      return std::to_string(sent) + " pass messages sent";
    }
    // The mall's state is lent as a plain pointer and stays owned by FullServer, so this command
    // works on the same object as the rest of the server.
    if (std::vector<std::string> mall; testserver::MallCommand(line, mall, full.mall.get())) {
      size_t sent = 0;
      for (const std::string& m : mall) sent += game.Send(m) ? 1 : 0;
      return std::to_string(sent) + " mall messages sent";
    }
    if (std::vector<std::string> small; testserver::SmallWindowCommand(line, small)) {
      size_t sent = 0;
      for (const std::string& m : small) sent += game.Send(m) ? 1 : 0;
      return std::to_string(sent) + " small-window messages sent";
    }
    if (std::vector<std::string> notices; testserver::NoticeCommand(line, notices)) {
      size_t sent = 0;
      for (const std::string& m : notices) sent += game.Send(m) ? 1 : 0;
      return std::to_string(sent) + " notice messages sent";
    }
    if (std::vector<std::string> marriage; testserver::MarriageCommand(line, marriage)) {
      size_t sent = 0;
      for (const std::string& m : marriage) sent += game.Send(m) ? 1 : 0;
      return std::to_string(sent) + " marriage messages sent";
    }
    std::string cheat;
    // Reuses error from above; it is still empty here, since each earlier branch that filled it
    // has returned.
    if (testserver::CheatCommand(line, cheat, error)) {
      if (!error.empty()) return error;
      return game.Send(cheat) ? "auto-play message sent" : "not sent (no client)";
    }
    if (std::vector<std::string> economy;
        testserver::ArmyEconomyCommand(line, testserver::WorldCharacter{}.Id, economy, error)) {
      if (!error.empty()) return error;
      size_t sent = 0;
      for (const std::string& m : economy) sent += game.Send(m) ? 1 : 0;
      // Giving both numbers tells a complete set from a broken-off one: "0 of 3" points to a
      // missing client, "2 of 3" to a line lost on the way.
      return std::to_string(sent) + " of " + std::to_string(economy.size()) + " army messages sent";
    }
    if (std::vector<std::string> found; testserver::ArmyFoundCommand(line, found)) {
      size_t sent = 0;
      for (const std::string& m : found) sent += game.Send(m) ? 1 : 0;
      return std::to_string(sent) + " of " + std::to_string(found.size()) + " army messages sent";
    }
    if (std::vector<std::string> army;
        testserver::ArmyCommand(line, testserver::WorldCharacter{}.Id, army, error)) {
      if (!error.empty()) return error;
      size_t sent = 0;
      for (const std::string& m : army) sent += game.Send(m) ? 1 : 0;
      return std::to_string(sent) + " of " + std::to_string(army.size()) + " army messages sent";
    }
    if (std::vector<std::string> war; testserver::WarCommand(line, testserver::WorldCharacter{}.Id, war)) {
      size_t sent = 0;
      for (const std::string& m : war) sent += game.Send(m) ? 1 : 0;
      return std::to_string(sent) + " of " + std::to_string(war.size()) + " war messages sent";
    }
    std::vector<std::string> fight;
    // Hands over the address of the referee member in FullServer, so that the command and the
    // running server share one referee and not a copy of it.
    if (testserver::FightCommand(line, testserver::WorldCharacter{}.Id, fight, error, &referee)) {
      if (!error.empty()) return error;
      size_t sent = 0;
      for (const std::string& m : fight) sent += game.Send(m) ? 1 : 0;
      return std::to_string(sent) + " of " + std::to_string(fight.size()) + " fight messages sent";
    }
    // The end of the chain: send, sendfile and the security commands, or the list of commands as
    // an error for an unknown line. error is tested before message is used, because message can be
    // empty or partly decoded when it is set.
    const std::string message = CommandMessage(line, error);
    if (!error.empty()) return error;
    // The size counts the family byte too, so "send 5602" answers "sent 2 bytes". It is given even
    // when no client took the message, which shows that the hex or the file was at least read as
    // meant.
    return (game.Send(message) ? "sent " : "not sent (no client) ") + std::to_string(message.size()) +
           " bytes";
  };
  // Declared after full, print, run and the mutexes, all of which its callback uses. Locals are
  // destroyed in reverse order, so the socket goes first, both at the normal end and on the early
  // return below.
  std::unique_ptr<testserver::ControlSocket> controlSocket;
  if (!control.empty()) {
    // The reply goes two ways: it is printed here with the command, so that the server's log shows
    // what ctl did, and returned for the other terminal. run has released its lock before print
    // takes the output lock.
    controlSocket = std::make_unique<testserver::ControlSocket>(control, [&](const std::string& line) {
      const std::string reply = run(line);
      print("ctl " + line + ": " + reply);
      return reply;
    });
    // A socket that cannot be opened does not end the program: the servers go on, and commands can
    // still be typed on standard input. When it works, the printed line is a complete example
    // command that can be copied.
    if (controlSocket->Ok()) {
      print("commands from another terminal: " + std::string(argv[0]) + " ctl --socket " + control +
            " crowd 30");
    } else {
      print("no control socket at " + control);
    }
  }
  // Written last: scripts wait for the file, so everything above is ready when it appears.
  if (!setupIni.empty() && !WriteSetupIni(setupIni, list, game.Port())) {
    // Ends the program, because a script waiting for the file would otherwise go on waiting beside
    // a running server. The exit code 1 sets this apart from a wrong command line, which gives 2.
    std::cerr << "cannot write " << setupIni << std::endl;
    return 1;
  }
  // Reading needs its own thread, as getline blocks until a line arrives while main has to watch
  // gStop. When standard input ends, only this loop ends: a server started with its input from
  // /dev/null goes on running and takes commands through the control socket.
  std::thread commands([&] {
    std::string line;
    while (!gStop && std::getline(std::cin, line)) print(run(line));
  });
  // Not joined, because the thread may sit in getline for as long as nobody types, and joining
  // would hold up the exit after an interrupt. A std::thread that is neither joined nor detached
  // would end the program through std::terminate when destroyed.
  commands.detach();
  while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Reached once SIGINT or SIGTERM has set gStop, which the loop above notices within about a
  // tenth of a second. Being interrupted is the normal way to stop, hence the exit code 0.
  // Returning, instead of exiting from the handler, lets the destructors of the control socket and
  // the servers run.
  return 0;
}
