// One posed moment of the skater: joint angles of a small 2D skeleton, how his body is
// turned, where his feet stand and where and how the board is.
#pragma once

#include "BoardDraw.h"

namespace skater {

// Lowest y anything may reach: the clear ring of one unit plus the outline.
constexpr double kFloor = 1.0 + kOutline;

enum class Plant {
    Free,    // the leg follows its joint angles
    Deck,    // the foot stands on the board at `station`
    Ground,  // the foot stands on the cell floor at x = `station`
};

struct LegPose {
    double hip = 0;    // thigh from straight down, degrees, positive swings outward
    double knee = 0;   // shin folds back toward the body's middle, degrees
    double ankle = 0;  // toes up, degrees
    Plant plant = Plant::Free;
    double station = 0;
    int deckSide = 1;  // a planted foot stands on the grip (+1) or on the underside (-1)
    double lift = 0;   // a planted foot hovers this far above its spot, cell units
    bool kneeIn = false;  // bend the knee toward the body's middle instead of outward
};

struct ArmPose {
    double shoulder = 0;  // upper arm from straight down, degrees, positive raises it outward
    double elbow = 0;     // forearm from the upper arm's line, degrees, positive bends it up/out
    double reach = 0;     // hand toward the chest side (the viewer when unturned), cell units
};

enum class Mouth { Smile, Grin, Open, Flat, Oh };

// Small marks drawn where the board meets the ground or a rail.
enum class Effect {
    None,
    PopTail,  // burst where the tail strikes the ground
    PopNose,  // the same at the nose
    Dust,     // puffs at the wheels (landing, the board slapped down)
    Sparks,   // trucks grinding metal
    Scrape,   // wood sliding: streaks behind the contact
};

enum class BoardRest {
    Free,       // board.x, board.y are the deck centre
    Floor,      // lowest point on the cell floor
    Rail,       // `contact` rests on a rail whose top is at railY
};

enum class RailContact { BackTruck, FrontTruck, BothTrucks, Deck, Grip };

// Index 0 is the lead side (toward the nose, the right of the picture when unturned),
// index 1 the trail side. Limb angles use one convention for both sides, mirrored.
constexpr int kLead = 0;
constexpr int kTrail = 1;

struct SkaterPose {
    double pelvisX = -1.5;
    double pelvisY = 38;
    double yaw = 0;       // body turn, degrees: 0 chest to the viewer, +90 chest to the right
    double lean = 4;      // spine toward the lead side, degrees
    double headTilt = 0;  // head turned in the picture plane, degrees, counter-clockwise
    double headTurn = 50; // face direction relative to the chest, degrees toward the lead side
    double headLook = 0;  // face up (+) or down (-), degrees
    ArmPose arm[2];
    LegPose leg[2];
    BoardPose board;
    BoardRest rest = BoardRest::Floor;
    double boardLift = 0;       // for BoardRest::Floor: lowest point this far above the floor
    RailContact contact = RailContact::BothTrucks;
    double contactStation = 0;  // for RailContact::Deck and Grip
    double railY = 5;
    Mouth mouth = Mouth::Smile;
    double brows = 0;  // eyebrow raise: -1 frown ... +1 surprised
    Effect effect = Effect::None;
    int effectSeed = 0;  // varies the effect's strokes from cell to cell
};

}  // namespace skater
