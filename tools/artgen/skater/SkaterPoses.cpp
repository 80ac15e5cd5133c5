#include "SkaterPoses.h"

#include <cmath>

#include "SkaterRig.h"

namespace skater {

namespace {

// ---- Building blocks -------------------------------------------------------------------

ArmPose Arm(double shoulder, double elbow, double reach = 1) { return {shoulder, elbow, reach}; }

LegPose OnDeck(double station, double lift = 0) {
    LegPose l;
    l.plant = Plant::Deck;
    l.station = station;
    l.lift = lift;
    return l;
}

LegPose OnUnderside(double station, double lift = 0) {
    LegPose l = OnDeck(station, lift);
    l.deckSide = -1;
    return l;
}

LegPose OnGround(double x, double lift = 0) {
    LegPose l;
    l.plant = Plant::Ground;
    l.station = x;
    l.lift = lift;
    return l;
}

LegPose Free(double hip, double knee, double ankle = 0) {
    LegPose l;
    l.hip = hip;
    l.knee = knee;
    l.ankle = ankle;
    return l;
}

SkaterPose Tween(const SkaterPose& a, const SkaterPose& b, double t) { return Blend(a, b, Smooth(t)); }

void SetArms(SkaterPose& p, ArmPose lead, ArmPose trail) {
    p.arm[kLead] = lead;
    p.arm[kTrail] = trail;
}

void SetLegs(SkaterPose& p, LegPose lead, LegPose trail) {
    p.leg[kLead] = lead;
    p.leg[kTrail] = trail;
}

void SetPelvis(SkaterPose& p, double x, double y, double lean) {
    p.pelvisX = x;
    p.pelvisY = y;
    p.lean = lean;
}

void BoardOnRail(SkaterPose& p, RailContact contact, double railY, double pitch = 0, double yaw = 0,
                 double station = 0) {
    p.rest = BoardRest::Rail;
    p.contact = contact;
    p.railY = railY;
    p.contactStation = station;
    p.board.pitch = pitch;
    p.board.yaw = yaw;
}

// ---- Rolling, pushing, landing ---------------------------------------------------------

SkaterPose Ride() {
    SkaterPose p;
    SetPelvis(p, -1.5, 37.5, 4);
    SetArms(p, Arm(14, 18), Arm(12, 14));
    SetLegs(p, OnDeck(13), OnDeck(-15));
    return p;
}

// Extra knee bend while a free leg swings, so the foot clears the ground mid-stride.
SkaterPose LiftKnee(SkaterPose p, int side, double bend) {
    if (p.leg[side].plant == Plant::Free) {
        p.leg[side].hip += bend * 0.5;
        p.leg[side].knee += bend;
    }
    return p;
}

// The back foot steps off, pushes along the ground and comes back onto the tail while the
// front foot stays over the front truck. Keys at 1, 3, 6, 7 and 9; the rest in between.
SkaterPose PushKey(int key) {
    SkaterPose p = Ride();
    p.leg[kLead] = OnDeck(9);
    switch (key) {
        case 1:
            SetPelvis(p, 0, 36, 8);
            SetArms(p, Arm(18, 28), Arm(22, 12));
            p.leg[kTrail] = OnDeck(-15, 3);
            break;
        case 3:
            SetPelvis(p, 2, 29.5, 15);
            SetArms(p, Arm(30, 34), Arm(20, 10, 3));
            p.leg[kTrail] = OnGround(6);
            break;
        case 6:
            SetPelvis(p, 0.5, 29.5, 17);
            SetArms(p, Arm(34, 26), Arm(42, 20));
            p.leg[kTrail] = OnGround(-15);
            break;
        case 7:
            SetPelvis(p, 0.5, 31, 15);
            SetArms(p, Arm(30, 24), Arm(44, 22));
            p.leg[kTrail] = Free(52, 18, -25);
            break;
        default:
            SetPelvis(p, -1, 36.5, 6);
            SetArms(p, Arm(18, 20), Arm(16, 16));
            p.leg[kTrail] = OnDeck(-15, 1.5);
            break;
    }
    return p;
}

SkaterPose Push(int cell) {
    switch (cell) {
        case 2: return LiftKnee(Tween(PushKey(1), PushKey(3), 0.5), kTrail, 30);
        case 4: return Blend(PushKey(3), PushKey(6), 1.0 / 3);
        case 5: return Blend(PushKey(3), PushKey(6), 2.0 / 3);
        case 8: return LiftKnee(Tween(PushKey(7), PushKey(9), 0.5), kTrail, 25);
        default: return PushKey(cell);
    }
}

// Deep landing crouch; the lighter landing frame is its in-between with riding.
SkaterPose Landing() {
    SkaterPose p = Ride();
    SetPelvis(p, -2.5, 29, 17);
    SetArms(p, Arm(32, 8, 4), Arm(28, 6, 4));
    SetLegs(p, OnDeck(13), OnDeck(-15));
    p.headLook = -6;
    p.mouth = Mouth::Flat;
    return p;
}

// Standing before the start: the back foot pins the tail down, the front foot is on the
// ground; then the front foot steps onto the nose and slaps the board down to roll away.
SkaterPose PushOff(int cell) {
    SkaterPose p = Ride();
    p.headTurn = 40;
    switch (cell) {
        case 28:
            SetPelvis(p, -3.5, 30.5, 2);
            SetArms(p, Arm(10, 14), Arm(14, 10));
            SetLegs(p, OnGround(6), OnDeck(-22));
            p.board.pitch = 20;
            break;
        case 29:
            SetPelvis(p, -3.5, 30, 6);
            SetArms(p, Arm(22, 24), Arm(24, 16));
            SetLegs(p, Free(42, 80), OnDeck(-22));
            p.board.pitch = 20;
            p.headTurn = 50;
            break;
        case 30:
            SetPelvis(p, -2.5, 32, 10);
            SetArms(p, Arm(32, 26), Arm(36, 20));
            SetLegs(p, OnDeck(15), OnDeck(-21));
            p.board.pitch = 9;
            p.headTurn = 55;
            break;
        case 31:
            SetPelvis(p, -2, 31.5, 12);
            SetArms(p, Arm(46, 26), Arm(42, 24));
            SetLegs(p, OnDeck(12), OnDeck(-17));
            p.headTurn = 55;
            p.mouth = Mouth::Open;
            break;
        default: {
            SkaterPose slap = PushOff(31);
            slap.mouth = Mouth::Smile;
            p = Tween(slap, Ride(), 0.6);
            break;
        }
    }
    return p;
}

// ---- Pops ------------------------------------------------------------------------------

SkaterPose OllieCrouch() {
    SkaterPose p = Ride();
    SetPelvis(p, -3, 29.5, 16);
    SetArms(p, Arm(28, -25, 5), Arm(34, -6, 3));
    SetLegs(p, OnDeck(3), OnDeck(-22));
    p.headTurn = 55;
    p.headLook = -6;
    p.mouth = Mouth::Flat;
    p.brows = -0.6;
    return p;
}

SkaterPose OlliePop() {
    SkaterPose p = Ride();
    SetPelvis(p, -5, 33.5, 10);
    SetArms(p, Arm(55, 40, 2), Arm(50, 30, 2));
    SetLegs(p, OnDeck(9), OnDeck(-23));
    p.board.pitch = 24;
    p.headLook = 2;
    p.mouth = Mouth::Open;
    p.brows = 0.3;
    return p;
}

// Peak of a plain jump: knees pulled up, the board stuck to the feet.
SkaterPose AirTuckOnBoard() {
    SkaterPose p = Ride();
    SetPelvis(p, -1.5, 40.5, 4);
    SetArms(p, Arm(76, 38), Arm(64, 28));
    SetLegs(p, OnDeck(13), OnDeck(-15));
    p.boardLift = 8.5;
    p.headLook = -8;
    p.mouth = Mouth::Smile;
    return p;
}

SkaterPose OllieReach() {
    SkaterPose p = AirTuckOnBoard();
    SetPelvis(p, -1.5, 40, 4);
    SetArms(p, Arm(44, 24), Arm(40, 26));
    p.boardLift = 3;
    p.headLook = -2;
    return p;
}

SkaterPose NollieCrouch() {
    SkaterPose p = Ride();
    SetPelvis(p, 1, 29.5, 20);
    SetArms(p, Arm(40, -10, 5), Arm(25, -25, 5));
    SetLegs(p, OnDeck(22), OnDeck(-3));
    p.headTurn = 58;
    p.headLook = -8;
    p.mouth = Mouth::Flat;
    p.brows = -0.6;
    return p;
}

SkaterPose NolliePop() {
    SkaterPose p = Ride();
    SetPelvis(p, 4, 33.5, 14);
    SetArms(p, Arm(50, 35, 2), Arm(58, 40, 2));
    SetLegs(p, OnDeck(23), OnDeck(-9));
    p.board.pitch = -24;
    p.mouth = Mouth::Open;
    p.brows = 0.3;
    return p;
}

// Peak of a nollie: the board stuck to the feet, weight a little forward.
SkaterPose NollieTuck() {
    SkaterPose p = AirTuckOnBoard();
    SetPelvis(p, 0.5, 40.5, 9);
    SetArms(p, Arm(70, 34), Arm(78, 30));
    SetLegs(p, OnDeck(16), OnDeck(-13));
    return p;
}

// ---- Flip and shove-it tricks ----------------------------------------------------------

// Which foot does the work in the first frames of the trick.
enum class Kick { LeadFlick, TrailFlick, LeadScoop, TrailScoop };

// Feet off the board, high above it, while the board turns below.
SkaterPose AirTuckFree(bool nollie) {
    SkaterPose p = Ride();
    SetPelvis(p, nollie ? 0 : -1.5, 41.5, nollie ? 9 : 5);
    SetArms(p, Arm(74, 44), Arm(58, 26));
    SetLegs(p, Free(62, 88), Free(60, 88));
    p.headLook = -12;
    p.mouth = Mouth::Oh;
    return p;
}

SkaterPose AirKick(Kick kick, bool nollie) {
    SkaterPose p = AirTuckFree(nollie);
    SetPelvis(p, nollie ? 0.5 : -2, 41, nollie ? 10 : 6);
    SetArms(p, Arm(70, 40), Arm(60, 30));
    switch (kick) {
        case Kick::LeadFlick: SetLegs(p, Free(74, 48, 25), Free(58, 92)); break;
        case Kick::TrailFlick: SetLegs(p, Free(58, 92), Free(74, 48, 25)); break;
        case Kick::LeadScoop: SetLegs(p, Free(64, 40, 10), Free(56, 90)); break;
        case Kick::TrailScoop: SetLegs(p, Free(56, 90), Free(64, 40, 10)); break;
    }
    p.headLook = -10;
    return p;
}

// Feet back on the board, knees still up.
SkaterPose AirCatch(bool nollie) {
    SkaterPose p = AirTuckOnBoard();
    if (nollie) SetPelvis(p, -0.5, 40.5, 7);
    p.boardLift = 5.5;
    p.mouth = Mouth::Smile;
    return p;
}

struct Spin {
    double roll;  // total flip, degrees
    double yaw;   // total spin, degrees
    Kick kick;
    bool nollie;
    double startPitch;  // board pitch in the frame before the first spin frame
    double startRoll = 0;
};

// Frame i of n of a trick's turning part. The board turns a further step every frame and
// is caught level in the last; the body goes from the kick through a tuck to the catch.
SkaterPose SpinFrame(const Spin& s, int i, int n) {
    const double t = double(i + 1) / n;  // board
    const double u = double(i) / (n - 1);  // body
    SkaterPose p;
    const SkaterPose tuck = AirTuckFree(s.nollie);
    if (i == n - 1) {
        p = AirCatch(s.nollie);
    } else if (u < 0.35) {
        p = Tween(AirKick(s.kick, s.nollie), tuck, u / 0.35);
    } else if (u < 0.7) {
        p = tuck;
        // Arms drift up while floating.
        p.arm[kLead].shoulder += 8 * std::sin(kPi * (u - 0.35) / 0.35);
        p.arm[kTrail].elbow += 10 * std::sin(kPi * (u - 0.35) / 0.35);
    } else {
        p = Tween(tuck, AirCatch(s.nollie), (u - 0.7) / 0.3 * 0.75);
        p.rest = BoardRest::Floor;
    }
    if (i < n - 1) p.pelvisY += 1.0 * std::sin(kPi * u);
    p.board.roll = s.startRoll + (s.roll - s.startRoll) * t;
    p.board.yaw = s.yaw * t;
    // Nose and tail look alike: a board turned half round is caught as if unturned, so the
    // feet keep their places on it.
    if (i == n - 1) p.board.yaw = std::fmod(p.board.yaw, 180.0);
    p.board.pitch = s.startPitch * (1 - t) * (1 - t);
    if (i < n - 1) p.boardLift = 3.0 + 1.0 * std::sin(kPi * t);
    return p;
}

// Kickflip's pop: the front foot slides up and off the nose, the board starts to roll.
SkaterPose KickflipPop() {
    SkaterPose p = OlliePop();
    p.leg[kLead] = OnDeck(19, 1.5);
    p.board.pitch = 20;
    p.board.roll = -22;
    return p;
}

// Body and board turn together through a full circle; the head leads the turn.
SkaterPose ThreeSixty(int i) {
    // Turn angles per frame: quicker past side-on, where a body reads worst.
    static const double kTurn[9] = {38, 68, 112, 158, 202, 248, 292, 326, 360};
    const double t = (i + 1) / 9.0;
    SkaterPose p = AirTuckOnBoard();
    p.yaw = kTurn[i];
    p.board.yaw = kTurn[i];
    p.headTurn = 50 + 45 * std::sin(kPi * t);
    p.boardLift = 7 - 1.5 * t;
    SetArms(p, Arm(70 - 20 * std::sin(kPi * t), 40 + 30 * std::sin(kPi * t)),
            Arm(76 - 30 * std::sin(kPi * t), 36 + 40 * std::sin(kPi * t)));
    p.mouth = i == 8 ? Mouth::Grin : Mouth::Oh;
    return p;
}

// ---- Celebration -----------------------------------------------------------------------

SkaterPose VictoryKey(int cell) {
    SkaterPose p = Ride();
    p.mouth = Mouth::Grin;
    p.brows = 0.6;
    // Arms thrown up in a wide V beside the big head, and fist pumps.
    const ArmPose vLead = Arm(134, 8), vTrail = Arm(131, 10), pump = Arm(78, 100, 3);
    struct Key {
        int cell;
        double y, lean;
        ArmPose lead, trail;
        double look, turn;
    };
    static const Key keys[] = {
        {55, 33, 8, {70, 70, 2}, {62, 64, 2}, 0, 50},
        {57, 39, 0, vLead, vTrail, 12, 35},            {58, 38.5, -3, pump, vTrail, 10, 40},
        {59, 39, 3, vLead, pump, 10, 40},              {60, 39.5, 0, {140, 6, 1}, {138, 6, 1}, 14, 30},
        {61, 38.5, -3, pump, vTrail, 10, 35},          {62, 39, 3, vLead, pump, 10, 35},
        {63, 39.5, 0, {136, 12, 1}, {134, 12, 1}, 16, 25},
        {65, 37.5, 3, {85, 48, 1}, {82, 50, 1}, 4, 38},
        {76, 37.5, 4, {24, 22, 1}, {20, 18, 1}, 0, 46},
    };
    for (const Key& k : keys) {
        if (k.cell != cell) continue;
        SetPelvis(p, -1.5, k.y, k.lean);
        SetArms(p, k.lead, k.trail);
        p.headLook = k.look;
        p.headTurn = k.turn;
        if (cell >= 75) p.mouth = Mouth::Smile;
    }
    return p;
}

SkaterPose Victory(int cell) {
    switch (cell) {
        case 56: return Tween(VictoryKey(55), VictoryKey(57), 0.5);
        case 64: return Tween(VictoryKey(63), VictoryKey(65), 0.5);
        case 75: return Tween(VictoryKey(65), VictoryKey(76), 0.55);
        default: return VictoryKey(cell);
    }
}

// ---- Grinds and slides -----------------------------------------------------------------

// Rail tops above the cell's bottom edge follow the game's grind depths (9.2 cell units to the world unit):
// 0.45-0.9 for truck grinds (raised a little so the hanging wheels stay in the cell),
// 1.2-1.4 for the noseslide, 1.7-1.9 for board slides, 2-2.3 for the smith.
constexpr double kTruckRail = kFloor + 4.1;
constexpr double kNoseSlideRail = 13.0;
constexpr double kLedgeRail = 9.0;
constexpr double kBoardSlideRail = 17.5;

SkaterPose Balanced(double x, double y, double lean) {
    SkaterPose p = Ride();
    SetPelvis(p, x, y, lean);
    SetArms(p, Arm(72, 24), Arm(64, 28));
    p.headLook = -4;
    return p;
}

SkaterPose FiftyFifty() {
    SkaterPose p = Balanced(-1.5, 34.5, 6);
    SetLegs(p, OnDeck(12), OnDeck(-14));
    BoardOnRail(p, RailContact::BothTrucks, kTruckRail);
    return p;
}

// Onto the back truck: the nose lifts while the weight moves back. 111 is the in-between.
SkaterPose FiveOKey(bool held) {
    SkaterPose p = FiftyFifty();
    if (held) {
        SetPelvis(p, -4.5, 35.5, -4);
        SetArms(p, Arm(86, 26), Arm(72, 34));
        SetLegs(p, OnDeck(13), OnDeck(-15));
        BoardOnRail(p, RailContact::BackTruck, kTruckRail, 13);
    } else {
        SetPelvis(p, -2, 34, 4);
        SetArms(p, Arm(60, 26), Arm(56, 30));
        BoardOnRail(p, RailContact::BackTruck, kTruckRail, 0);
    }
    return p;
}

SkaterPose FiveO(int cell) {
    if (cell == 111) return Tween(FiveOKey(false), FiveOKey(true), 0.5);
    return FiveOKey(cell == 112);
}

SkaterPose Krooks(int cell) {
    const int k = cell - 113;  // 0..2
    SkaterPose p = Balanced(0.5 + 1.0 * k, 35 + 0.5 * k, 12 + 3.5 * k);
    SetArms(p, Arm(70, 30), Arm(80 + 3 * k, 30));
    SetLegs(p, OnDeck(14), OnDeck(-15));
    BoardOnRail(p, RailContact::FrontTruck, kTruckRail, -6 - 5 * k, 8 + 5 * k);
    return p;
}

SkaterPose NoseBlunt(int cell) {
    const bool deep = cell == 120;
    SkaterPose p = Balanced(-1, deep ? 42 : 40, deep ? 20 : 16);
    p.board.x = -4;
    SetArms(p, Arm(75, 30), Arm(88, 24));
    SetLegs(p, OnDeck(deep ? 15 : 14), OnDeck(deep ? -16 : -15));
    BoardOnRail(p, RailContact::Deck, kLedgeRail, deep ? -38 : -24, 0, 26.5);
    p.headLook = -10;
    return p;
}

SkaterPose BackSmith(int cell) {
    const int k = cell - 116;  // 0..2
    SkaterPose p = Balanced(-1 + 0.8 * k, 42 + 0.5 * k, 8 + 3.5 * k);
    SetArms(p, Arm(66 + 6 * k, 28), Arm(60 + 6 * k, 32));
    SetLegs(p, OnDeck(12), OnDeck(-15));
    BoardOnRail(p, RailContact::BackTruck, 16 + 1.8 * k, -8 - 6.5 * k, 6 + 3.5 * k);
    return p;
}

// The nose's underside rides the rail with the board turned part way across it and the
// tail hovering, weight over the front foot.
SkaterPose NoseSlide(int cell) {
    const bool held = cell == 85;
    SkaterPose p = Balanced(held ? 2.5 : 1.5, held ? 37.5 : 38, held ? 13 : 10);
    p.yaw = held ? 22 : 12;
    SetArms(p, Arm(62, 34), Arm(84, 24));
    SetLegs(p, OnDeck(14), OnDeck(-14));
    BoardOnRail(p, RailContact::Deck, kNoseSlideRail, held ? -12 : -9, held ? 56 : 38, 23);
    p.board.tilt = held ? 6 : 4;
    p.board.x = held ? -3 : -2;
    return p;
}

SkaterPose BoardSlide(bool held, bool lip) {
    SkaterPose p = Balanced(-1, held ? 41 : 41.5, held ? -2 : 2);
    const double turn = lip ? -1 : 1;
    p.yaw = turn * (held ? 32 : 20);
    SetLegs(p, OnDeck(13), OnDeck(-13));
    SetArms(p, Arm(78, 26), Arm(70, 30));
    BoardOnRail(p, RailContact::Deck, kBoardSlideRail, 0, turn * (held ? (lip ? 50 : 58) : 42), lip ? -3 : 0);
    p.board.tilt = held ? 12 : 8;
    return p;
}

SkaterPose DarkSlide(int cell) {
    SkaterPose p = Balanced(-1, 41, 4);
    switch (cell) {
        case 95:
            p = AirTuckFree(false);
            BoardOnRail(p, RailContact::Grip, kBoardSlideRail, 0, 30);
            p.board.roll = -110;
            break;
        case 96:
            SetLegs(p, OnUnderside(11, 3), OnUnderside(-11, 3));
            BoardOnRail(p, RailContact::Grip, kBoardSlideRail, 0, 45);
            p.board.roll = -160;
            p.board.tilt = 10;
            p.mouth = Mouth::Oh;
            break;
        default:
            SetLegs(p, OnUnderside(11), OnUnderside(-11));
            BoardOnRail(p, RailContact::Grip, kBoardSlideRail, 0, 52);
            p.board.roll = -180;
            p.board.tilt = 14;
            p.yaw = 20;
            break;
    }
    return p;
}

}  // namespace

bool CellIsUsed(int cell) {
    switch (cell) {
        case 10: case 18: case 19: case 42: case 98: case 108: case 109: return false;
        default: return cell >= 0 && cell < kSheetCells;
    }
}

namespace {

SkaterPose BuildPose(int cell);

Effect EffectFor(int cell) {
    switch (cell) {
        case 12: case 22: return Effect::PopTail;
        case 34: return Effect::PopNose;
        case 31: case 54: return Effect::Dust;
        case 43: case 110: case 111: case 112: case 113: case 114: case 115:
        case 116: case 117: case 118: return Effect::Sparks;
        case 119: case 120: case 84: case 85: case 86: case 87: case 20: case 21:
        case 96: case 97: return Effect::Scrape;
        default: return Effect::None;
    }
}

}  // namespace

SkaterPose CellPose(int cell) {
    SkaterPose p = BuildPose(cell);
    p.effect = EffectFor(cell);
    p.effectSeed = cell;
    return p;
}

namespace {

SkaterPose BuildPose(int cell) {
    const Spin kickflip{-360, 0, Kick::LeadFlick, false, 16, -22};
    const Spin nollieflip{-360, 0, Kick::TrailFlick, true, -12};
    const Spin treflip{-360, -360, Kick::TrailScoop, false, 12};
    const Spin nollieTre{-360, -360, Kick::LeadScoop, true, -12};
    const Spin shuv{0, -180, Kick::TrailScoop, false, 12};
    const Spin nollieShuv{0, -180, Kick::LeadScoop, true, -24};

    if (cell >= 1 && cell <= 9) return Push(cell);
    if (cell >= 28 && cell <= 32) return PushOff(cell);
    if (cell == 22) return KickflipPop();
    if (cell >= 23 && cell <= 27) return SpinFrame(kickflip, cell - 23, 5);
    if (cell >= 36 && cell <= 41) return SpinFrame(nollieflip, cell - 36, 6);
    if (cell >= 44 && cell <= 52) return SpinFrame(treflip, cell - 44, 9);
    if (cell >= 66 && cell <= 74) return SpinFrame(nollieTre, cell - 66, 9);
    if (cell >= 77 && cell <= 83) return SpinFrame(shuv, cell - 77, 7);
    if (cell >= 88 && cell <= 94) return SpinFrame(nollieShuv, cell - 88, 7);
    if (cell >= 99 && cell <= 107) return ThreeSixty(cell - 99);
    if ((cell >= 55 && cell <= 65) || cell == 75 || cell == 76) return Victory(cell);
    if (cell >= 110 && cell <= 112) return FiveO(cell);
    if (cell >= 113 && cell <= 115) return Krooks(cell);
    if (cell >= 116 && cell <= 118) return BackSmith(cell);
    if (cell >= 119 && cell <= 120) return NoseBlunt(cell);
    switch (cell) {
        case 11: return OllieCrouch();
        case 12: return OlliePop();
        case 13: return Tween(OlliePop(), AirTuckOnBoard(), 0.5);
        case 14: return AirTuckOnBoard();
        case 15: return Tween(AirTuckOnBoard(), OllieReach(), 0.45);
        case 16: return OllieReach();
        case 17: return Tween(OllieReach(), Ride(), 0.6);
        case 20: return BoardSlide(false, true);
        case 21: return BoardSlide(true, true);
        case 33: return NollieCrouch();
        case 34: return NolliePop();
        case 35: return Tween(NolliePop(), NollieTuck(), 0.5);
        case 43: return FiftyFifty();
        case 53: return Tween(Ride(), Landing(), 0.55);
        case 54: return Landing();
        case 84: return NoseSlide(84);
        case 85: return NoseSlide(85);
        case 86: return BoardSlide(false, false);
        case 87: return BoardSlide(true, false);
        case 95: case 96: case 97: return DarkSlide(cell);
        default: return Ride();
    }
}

}  // namespace

}  // namespace skater
