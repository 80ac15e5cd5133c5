/*
 * Builds and runs the full-screen card shown as an interstitial or a rewarded video. Open makes
 * the art, creates the objects under one root with their own camera, and lays them out for the
 * screen; parts get their depth when built and their position and size from Layout. Update then
 * runs once a frame: it ages the card, lays it out again if the screen's shape changed, moves the
 * scenery and skaters, and reports a close request, an earned reward or the end in a Step. It
 * never removes the card itself; the owner calls Destroy.
 */
#include "game/services/HouseAdCards.h"

#include <algorithm>
#include <cmath>

#include "game/state/SkaterFrames.h"

namespace game {
namespace {

using namespace engine;

// Far from anything a scene builds, so no scene camera sees the card and no
// scene ray reaches its close button.
const Vec3 kCardOrigin{60000, 60000, 0};

const Color kInk{0.11f, 0.09f, 0.2f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kGold{1, 0.82f, 0.3f, 1};
const Color kBadge{1, 0.84f, 0.25f, 1};

// Trick codes and frame lists as the game scene plays them.
constexpr int TRICK_OLLIE = 1, TRICK_KICKFLIP = 2, TRICK_NOLLIE_FLIP = 6, TRICK_PUSH = 8, TRICK_360_OLLIE = 9,
              TRICK_360_KICKFLIP = 10, TRICK_POPSHUV = 15, TRICK_PUSH_OFF = 18;
// The arms-up part of the victory: the reel ends on its last cell.
constexpr int CHEER = 100;

// One move as a list of skater-sheet cells, one per frame delay. A repeated number holds that cell
// longer, as 14, 14, 14 does in the ollie.
struct TrickFrames {
  int trick;
  const char* name;  // shown when an air trick starts; empty for ground moves
  std::vector<int> frames;
};

const std::vector<TrickFrames>& Tricks() {
  static const std::vector<TrickFrames> tricks = {
      {TRICK_PUSH_OFF, "", {28, 28, 29, 30, 31, 32}},
      {TRICK_PUSH, "", {1, 2, 3, 4, 5, 6, 7, 7, 7, 8, 9}},
      {TRICK_OLLIE, "Ollie", {11, 12, 13, 14, 14, 14, 15, 16, 17}},
      {TRICK_KICKFLIP, "Kickflip", {11, 22, 23, 24, 25, 26, 27, 27, 27, 16, 17}},
      {TRICK_360_KICKFLIP, "Tre Flip", {11, 12, 13, 44, 45, 46, 47, 48, 49, 50, 51, 52, 16, 17}},
      {TRICK_POPSHUV, "Popshuvit", {11, 12, 13, 77, 78, 79, 80, 81, 82, 83, 16, 17}},
      {TRICK_360_OLLIE, "360 Ollie", {11, 12, 99, 100, 101, 102, 103, 104, 105, 106, 16, 17}},
      {TRICK_NOLLIE_FLIP, "Nollieflip", {34, 35, 36, 37, 38, 39, 40, 41, 16, 17}},
      {CHEER, "", {55, 56, 57, 58, 59, 60, 61, 62}},
  };
  return tricks;
}

const TrickFrames& FramesOf(int trick) {
  for (const TrickFrames& t : Tricks())
    if (t.trick == trick) return t;
  // An unknown code falls back to the second entry, the push, so the order of the table matters.
  return Tricks()[1];
}

// The caption doubles as the air flag: giving a ground move a name would also make the skater
// jump.
bool IsAir(int trick) { return *FramesOf(trick).name != '\0'; }

// The rewarded video: a push-off, pushes and four tricks, then a cheer,
// timed so the cheer's last cell shows as the reward comes.
const std::vector<int> kReelProgram = {TRICK_PUSH_OFF, TRICK_PUSH, TRICK_KICKFLIP, TRICK_PUSH,     TRICK_360_KICKFLIP,
                                       TRICK_POPSHUV,  TRICK_PUSH, TRICK_360_OLLIE, CHEER};

// The rewarded reel adds up to 96 frames: 6 for the push-off, 33 for three pushes, 11 + 14 + 12 +
// 12 for the four tricks and 8 for the cheer. BuildPicture divides the reward time by this sum.
int ProgramFrames(const std::vector<int>& program) {
  int n = 0;
  for (int t : program) n += static_cast<int>(FramesOf(t).frames.size());
  return n;
}

struct CardText {
  const char* title;
  const char* body;
  const char* footer;
  int palette;
};

// The interstitials advertise the game's own modes.
const CardText kInterstitials[HouseAdCard::kInterstitialVariants] = {
    {"Game of\nSKATE",
     "Two skaters, one phone.\nLose a round, take a letter.\nSpell S-K-A-T-E and the\nmatch is over.",
     "MAIN MENU  >  2 PLAYER", 0},
    {"48 levels,\nsix spots",
     "From DOGTOWN to TAMPA:\nreplay any level you have\nunlocked and go for all\nthree awards on each.",
     "MAIN MENU  >  START", 1},
    {"One-touch\ntricks",
     "Pick the automatic controls\nand a touch on the right\nthrows a random trick or\ngrabs the nearest grind.",
     "MAIN MENU  >  START", 2},
};

void SetCell(World& w, MaterialId m, int cell) { ShowSkaterFrame(w.GetMaterial(m), cell); }

// The card's camera draws only kLayer, so this has to run after the last part is created; a part
// added later would have to be given the layer itself.
void SetLayerRecursive(World& w, ObjectId id, int layer) {
  w.Get(id).layer = layer;
  for (ObjectId c : w.Get(id).children) SetLayerRecursive(w, c, layer);
}

}  // namespace

// Each quad gets a material of its own, so fading, tinting or scrolling one part leaves the others
// alone. The size is stored as the object's scale, which its children inherit.
ObjectId HouseAdCard::Quad(World& w, const std::string& name, ObjectId parent, TextureId texture, Color color,
                           Vec3 position, Vec2 size) {
  Material m;
  m.name = "houseads:" + name;
  m.mainTexture = texture;
  m.color = color;
  ObjectId id = w.Create(name, parent);
  SceneObject& o = w.Get(id);
  o.localPosition = position;
  o.localScale = {size.x, size.y, 1};
  o.renderer = MeshRenderer{true, {}, w.CreateMaterial(m), 0};
  return id;
}

ObjectId HouseAdCard::Label(World& w, const std::string& name, ObjectId parent, const std::string& text, FontId font,
                            float size, Color color, Vec3 position, TextAnchor anchor, TextAlignment alignment) {
  ObjectId id = w.Create(name, parent);
  SceneObject& o = w.Get(id);
  o.localPosition = position;
  TextLabel t;
  t.text = text;
  t.font = font;
  t.characterSize = size;
  t.color = color;
  t.anchor = anchor;
  t.alignment = alignment;
  o.text = t;
  return id;
}

HouseAdCard HouseAdCard::Open(Engine& engine, HouseAdArt& art, HouseAdCardKind kind, int variant, int skaterNumber) {
  HouseAdCard card;
  card.kind_ = kind;
  // The remainder of a negative number is negative in C++, so the count is added and the remainder
  // taken again: -1 becomes the last variant instead of an index before the array.
  card.variant_ = ((variant % kInterstitialVariants) + kInterstitialVariants) % kInterstitialVariants;
  art.Make(engine);
  card.Build(engine, art, skaterNumber);
  // Build gives most root parts a placeholder size and position, so the card is not presentable
  // until Layout has run.
  card.Layout(engine);
  return card;
}

void HouseAdCard::Build(Engine& engine, HouseAdArt& art, int skaterNumber) {
  World& w = engine.world();
  root_ = w.Create("HouseAdCard");
  w.Get(root_).localPosition = kCardOrigin;
  engine.DontDestroyOnLoad(root_);

  camera_ = w.Create("HouseAdCamera", root_);
  // Parts lie between z -0.6 and 8, which is 9.4 to 18 units from the camera and inside its clip
  // range. A smaller z is nearer to the viewer.
  w.Get(camera_).localPosition = {0, 0, -10};
  Camera cam;
  cam.orthographicSize = kViewHalfHeight;
  cam.nearClip = 0.3f;
  cam.farClip = 40;
  cam.depth = 1000;  // after every scene camera
  // Clearing depth alone is enough, as the backdrop paints over the whole view.
  cam.clear = CameraClear::DepthOnly;
  cam.cullingMask = 1u << kLayer;
  w.Get(camera_).camera = cam;

  // Backdrop: a vertical gradient over the whole view.
  MeshData quad;
  quad.vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  quad.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  quad.triangles = {0, 1, 2, 0, 2, 3};
  // The two bottom corners come first in the vertex list, so the first pair of colours is the
  // lower end of the gradient.
  quad.colors = {{0.2f, 0.1f, 0.27f, 1}, {0.2f, 0.1f, 0.27f, 1}, {0.09f, 0.1f, 0.24f, 1}, {0.09f, 0.1f, 0.24f, 1}};
  backdrop_ = Quad(w, "HouseAdBackdrop", root_, {}, kWhite, {0, 0, 8}, {1, 1});
  w.Get(backdrop_).renderer->mesh = w.CreateMesh(std::move(quad));
  w.Get(backdrop_).collider = BoxCollider{};  // swallows rays aimed through the card

  const bool rewarded = kind_ == HouseAdCardKind::Rewarded;
  // A rewarded card has no entry in kInterstitials, so its variant picks the palette directly.
  const int palette = rewarded ? variant_ % HouseAdArt::kPalettes : kInterstitials[variant_].palette;
  const Color accents[HouseAdArt::kPalettes] = {{0.95f, 0.45f, 0.65f, 1}, {1, 0.62f, 0.35f, 1}, {0.35f, 0.75f, 1, 1}};
  const Color accent = accents[palette];

  glow_ = Quad(w, "HouseAdGlow", root_, art.glow, {accent.r, accent.g, accent.b, 0.3f}, {0, 0, 7}, {1, 1});

  closeButton_ = Quad(w, "HouseAdClose", root_, art.disc, {1, 1, 1, 0.35f}, {0, 0, 1}, {1, 1});
  BoxCollider hit;
  hit.size = {1.5f, 1.5f, 1};  // a generous target for a thumb
  // Off until UpdateCloseButton turns it on. Before that, a tap on the disc passes through to the
  // backdrop's collider and closes nothing.
  hit.enabled = false;
  w.Get(closeButton_).collider = hit;

  badge_ = Quad(w, "HouseAdBadge", root_, art.pill, kBadge, {0, 0, 2}, {1, 1});
  // A child of the badge, so it inherits the badge's uneven scale; Layout gives it the inverse
  // scale to keep the letters in shape.
  badgeText_ = Label(w, "HouseAdBadgeText", badge_, "AD", FontId::UI, 0.62f, kInk, {0, -0.02f, -0.1f});
  w.Get(badgeText_).localScale = {1, 1, 1};
  heading_ = Label(w, "HouseAdHeading", root_, rewarded ? "REWARDED VIDEO" : "A MESSAGE FROM VANDRO", FontId::UI, 1.25f,
                   {0.85f, 0.82f, 0.95f, 1}, {0, 0, 2}, TextAnchor::MiddleLeft, TextAlignment::Left);

  BuildPicture(engine, art, palette, skaterNumber);

  if (rewarded) {
    title_ = Label(w, "HouseAdTitle", root_, "Trick Reel", FontId::Heading, 3.4f, kWhite, {0, 0, 2});
    // In front of the picture: it is drawn over the video's corner.
    countdown_ = Quad(w, "HouseAdCountdown", root_, art.pill, kGold, {0, 0, -0.5f}, {1, 1});
    // Attached to the root and not to the pill, because the pill is stretched to fit its text on
    // each update and would distort a child.
    countdownText_ = Label(w, "HouseAdCountdownText", root_, "", FontId::UI, 1.3f, kInk, {0, 0, -0.6f});
    progressTrack_ = Quad(w, "HouseAdProgressTrack", root_, art.pill, {0.3f, 0.28f, 0.42f, 1}, {0, 0, 2}, {1, 1});
    progressFill_ = Quad(w, "HouseAdProgress", root_, art.pill, accent, {0, 0, 1.9f}, {1, 1});
    hint_ = Label(w, "HouseAdHint", root_, "Watch to the end to earn your continue", FontId::UI, 1.25f,
                  {0.85f, 0.82f, 0.95f, 1}, {0, 0, 2});
  } else {
    const CardText& t = kInterstitials[variant_];
    title_ = Label(w, "HouseAdTitle", root_, t.title, FontId::Heading, 4.6f, kWhite, {0, 0, 2});
    body_ = Label(w, "HouseAdBody", root_, t.body, FontId::UI, 1.55f, {0.9f, 0.88f, 0.98f, 1}, {0, 0, 2},
                  TextAnchor::UpperCenter, TextAlignment::Center);
    w.Get(body_).text->lineSpacing = 1.25f;
    footer_ = Quad(w, "HouseAdFooter", root_, art.pill, accent, {0, 0, 2}, {1, 1});
    footerText_ = Label(w, "HouseAdFooterText", root_, t.footer, FontId::UI, 1.2f, kInk, {0, 0, 1.9f});
  }
  for (ObjectId label : {title_}) {
    TextLabel& t = *w.Get(label).text;
    t.outlineWidth = 0.18f;
    t.outlineColor = kInk;
    t.shadowOffset = {0.25f, -0.3f};
    t.shadowColor = {0, 0, 0, 0.45f};
  }
  SetLayerRecursive(w, root_, kLayer);
}

// Builds everything inside the frame. Local z sets the order from back to front: shadow 0.6, sky,
// skyline, ground, skaters 0.3, caption and letters 0.2, tap ring, and the bezel at 0.1. Layout
// keeps the z scale at 1, so these gaps survive resizing.
void HouseAdCard::BuildPicture(Engine& engine, HouseAdArt& art, int palette, int skaterNumber) {
  World& w = engine.world();
  picture_ = w.Create("HouseAdPicture", root_);
  // Parts in a 16 x 9 space centred on the picture; Layout scales it.
  ObjectId shadow = Quad(w, "HouseAdPictureShadow", picture_, art.bezelShadow, {0, 0, 0, 0.35f}, {0.35f, -0.4f, 0.6f},
                         {16 * 1.0506f, 9 * 1.09f});
  (void)shadow;
  Quad(w, "HouseAdSky", picture_, art.sky[palette], kWhite, {0, 0, 0.5f}, {16, 9});
  ObjectId skyline = Quad(w, "HouseAdSkyline", picture_, art.skyline[palette], kWhite, {0, -2.4f + 2.5f, 0.45f}, {16, 5});
  // The two halves of the strip's texture are identical. Showing one half leaves room to slide the
  // offset from 0 to 0.5 and jump back unseen.
  w.GetMaterial(w.Get(skyline).renderer->material).textureScale = {0.5f, 1};
  layers_.push_back({skyline, w.Get(skyline).renderer->material, 0.035f});
  ObjectId ground = Quad(w, "HouseAdGround", picture_, art.ground[palette], kWhite, {0, -3.5f, 0.4f}, {16, 2});
  w.GetMaterial(w.Get(ground).renderer->material).textureScale = {0.5f, 1};
  // Nearer things pass faster. The ground repeats every 0.5 / 0.2 = 2.5 seconds, the skyline about
  // every 14.
  layers_.push_back({ground, w.Get(ground).renderer->material, 0.2f});

  auto performer = [&](int sheetNumber, Color tint, float x, std::vector<int> program, bool loop, float frameDelay,
                       int startStep) {
    TextureId sheet = art.SkaterSheet(engine, sheetNumber);
    // performers_ may therefore stay empty, and index 0 is the first skater whose sheet was found.
    if (!sheet) return;  // no sheet: the card still works without its skater
    Performer p;
    p.size = 4.8f;
    // The quad is placed by its centre. This puts the point 8 % above its lower edge at y -2.42:
    // 4.8 * 0.42 = 2.016, so the centre sits at about -0.404.
    p.base = {x, -2.42f + p.size * (0.5f - 0.08f), 0.3f};
    p.jumpHeight = 2.3f;
    p.program = std::move(program);
    p.loop = loop;
    p.frameDelay = frameDelay;
    // The program must not be empty, or this divides by zero.
    p.step = startStep % static_cast<int>(p.program.size());
    p.object = Quad(w, "HouseAdSkater", picture_, sheet, tint, p.base, {p.size, p.size});
    p.material = w.Get(p.object).renderer->material;
    // Shows the first cell at once, so the skater is right even before the first Update.
    SetCell(w, p.material, FramesOf(p.program[static_cast<size_t>(p.step)]).frames[0]);
    performers_.push_back(p);
  };

  caption_ = Label(w, "HouseAdCaption", picture_, "", FontId::Heading, 1.5f, kGold, {3.2f, 2.6f, 0.2f});
  {
    TextLabel& t = *w.Get(caption_).text;
    t.outlineWidth = 0.12f;
    t.outlineColor = kInk;
  }

  if (kind_ == HouseAdCardKind::Rewarded) {
    // Spreads the reel over the reward time. The cheer's last cell comes up after 95 of the 96
    // delays, one delay before the reward, and is then held.
    float delay = static_cast<float>(kRewardSeconds / ProgramFrames(kReelProgram));
    performer(skaterNumber, kWhite, -2.5f, kReelProgram, false, delay, 0);
  } else if (variant_ == 0) {
    // The two players of a match, in their team colours.
    performer(0, {0.4f, 0.8f, 1.9f, 1}, -3.6f, {TRICK_PUSH, TRICK_KICKFLIP, TRICK_PUSH, TRICK_OLLIE}, true, 0.05f, 0);
    // Starts at its second push, so its first jump is the 360 Ollie. Its loop has 46 frames
    // against 42 for the other skater, so at 0.05 seconds a frame the two drift 0.2 seconds apart
    // each round.
    performer(0, {1.9f, 0.5f, 0.4f, 1}, 3.6f, {TRICK_PUSH, TRICK_POPSHUV, TRICK_PUSH, TRICK_360_OLLIE}, true, 0.05f, 2);
    const char* word = "SKATE";
    for (int i = 0; i < 5; ++i) {
      // The first three letters are lit and the last two faint, like a match in progress. Steps of
      // 1.4 from -2.8 end at 2.8, which centres the word.
      bool earned = i < 3;
      letters_[i] = Label(w, "HouseAdLetter", picture_, std::string(1, word[i]), FontId::UI, 1.7f,
                          earned ? Color{1, 0.4f, 0.35f, 1} : Color{1, 1, 1, 0.55f},
                          {-2.8f + 1.4f * static_cast<float>(i), 3.2f, 0.2f});
      TextLabel& t = *w.Get(letters_[i]).text;
      t.outlineWidth = 0.1f;
      t.outlineColor = kInk;
    }
    w.Get(caption_).localPosition = {0, 1.0f, 0.2f};
  } else if (variant_ == 1) {
    performer(skaterNumber, kWhite, -2.5f,
              {TRICK_PUSH, TRICK_360_KICKFLIP, TRICK_PUSH, TRICK_360_OLLIE, TRICK_PUSH, TRICK_KICKFLIP}, true, 0.05f, 0);
  } else {
    performer(skaterNumber, kWhite, -3.5f,
              {TRICK_PUSH, TRICK_POPSHUV, TRICK_PUSH, TRICK_NOLLIE_FLIP, TRICK_PUSH, TRICK_KICKFLIP}, true, 0.05f, 0);
    // Starts transparent; AnimateCaption makes it flash whenever the first skater begins an air
    // trick.
    tapRing_ = Quad(w, "HouseAdTap", picture_, art.ring, {1, 1, 1, 0}, {4.8f, -0.6f, 0.15f}, {1.5f, 1.5f});
  }

  // Both factors add about 0.81 units, so the rim is about 0.405 wide on all four sides. Being in
  // front, it covers the square corners of the sky behind its rounded window.
  Quad(w, "HouseAdBezel", picture_, art.bezel, kWhite, {0, 0, 0.1f}, {16 * 1.0506f, 9 * 1.09f});
}

// Sets positions and sizes from the current screen and never from their old values, so it can be
// run again whenever the shape changes.
void HouseAdCard::Layout(Engine& engine) {
  World& w = engine.world();
  ScreenSize s = engine.screen();
  float aspect = s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 16.0f / 9.0f;
  aspect = std::max(aspect, 1.0f);  // landscape; a portrait window keeps the square layout
  aspect_ = aspect;
  const float H = kViewHalfHeight, W = H * aspect, m = 2.2f;

  auto place = [&](ObjectId id, float x, float y) {
    // Only x and y are written; z keeps the depth order chosen when the part was built.
    Vec3& p = w.Get(id).localPosition;
    p.x = x, p.y = y;
  };
  auto size = [&](ObjectId id, float sx, float sy) { w.Get(id).localScale = {sx, sy, 1}; };

  // One unit more than the view on each side, so no edge shows.
  size(backdrop_, 2 * W + 2, 2 * H + 2);
  const float closeSize = 3.8f;
  place(closeButton_, W - m - closeSize / 2, H - m - closeSize / 2);
  size(closeButton_, closeSize, closeSize);
  place(badge_, -W + m + 2.1f, H - m - 1.1f);
  size(badge_, 4.2f, 1.9f);
  // Undoes the badge's 4.2 by 1.9 scale, so the text is drawn in its own proportions.
  w.Get(badgeText_).localScale = {1 / 4.2f, 1 / 1.9f, 1};
  w.Get(badgeText_).text->characterSize = 1.25f;
  place(heading_, -W + m + 4.9f, H - m - 1.1f);

  if (kind_ == HouseAdCardKind::Rewarded) {
    // The largest 16:9 picture that meets both limits: the view's width less margins, and the
    // height left once 12.5 units are kept for the title strip, the bar and the hint.
    float pw = std::min(2 * W - 2 * m - 4, (2 * H - 12.5f) * 16 / 9);
    float ph = pw * 9 / 16;
    float py = -0.6f;
    pictureWidth_ = pw, pictureHeight_ = ph;
    place(picture_, 0, py);
    w.Get(picture_).localScale = {pw / 16, pw / 16, 1};
    place(glow_, 0, py);
    size(glow_, pw * 1.25f, pw * 0.9f);
    float stripY = H - m - 1.2f;
    place(title_, 0, stripY);
    // Replaces the corner position set above: on this card the badge starts flush with the
    // picture's left edge, half its 4.2 width in from it.
    place(badge_, -pw / 2 + 2.1f, stripY);
    place(heading_, -pw / 2 + 4.9f, stripY);
    // The countdown sits in the picture's corner, as a video player's would.
    countdownRight_ = pw / 2 - 1.2f;
    // Only remembered here. UpdateReward places the pill, because its width follows the text.
    countdownY_ = py + ph / 2 - 2.2f;
    // The factor 1.09 reaches the lower edge of the bezel, which stands out beyond the picture;
    // the bar lies 1.3 units below that.
    float barY = py - ph / 2 * 1.09f - 1.3f;
    place(progressTrack_, 0, barY);
    size(progressTrack_, pw, 0.9f);
    place(hint_, 0, barY - 1.75f);
  } else {
    // At most 54 % of the view's width, since W is half of it; the rest is for the text column.
    float pw = std::min(W * 1.08f, (2 * H - 2 * m - 6) * 16 / 9);
    float ph = pw * 9 / 16;
    float px = -W + m + 1.2f + pw / 2, py = -0.8f;
    pictureWidth_ = pw, pictureHeight_ = ph;
    place(picture_, px, py);
    w.Get(picture_).localScale = {pw / 16, pw / 16, 1};
    place(glow_, px, py);
    size(glow_, pw * 1.3f, pw * 0.95f);
    // The text column right of the picture, narrower text on narrow screens.
    float left = px + pw / 2 * 1.05f + 2.5f, right = W - m;
    float cx = (left + right) / 2, colW = right - left;
    // Full size from a column 24 units wide, smaller in proportion below that: 18 units give 0.75
    // and a title of 3.45 instead of 4.6. The title-to-body gap and the footer shrink with it.
    float f = std::min(1.0f, colW / 24.0f);
    place(title_, cx, py + ph * 0.32f);
    w.Get(title_).text->characterSize = 4.6f * f;
    place(body_, cx, py + ph * 0.32f - 6.2f * f);
    w.Get(body_).text->characterSize = 1.55f * f;
    float footY = py - ph * 0.38f;
    place(footer_, cx, footY);
    size(footer_, std::min(colW, 22.0f * f), 2.6f * f);
    place(footerText_, cx, footY);
    w.Get(footerText_).text->characterSize = 1.2f * f;
  }
}

// Moves a skater through its program and returns true when an air trick began during this call.
// The first step is never reported, as nothing led into it.
bool HouseAdCard::StepPerformer(Performer& p, float dt) {
  bool airStarted = false;
  p.timer += dt;
  // A long frame may cover several cells: with a delay of 0.05, a step of 0.12 from zero advances
  // two cells and keeps 0.02 for next time. The delay must be above zero or the loop would not
  // end.
  while (p.timer >= p.frameDelay) {
    p.timer -= p.frameDelay;
    ++p.frame;
    // Looked up on each pass, because the step may have changed on the pass before.
    const auto& list = FramesOf(p.program[static_cast<size_t>(p.step)]).frames;
    if (p.frame < static_cast<int>(list.size())) continue;
    if (p.step + 1 < static_cast<int>(p.program.size()) || p.loop) {
      p.step = (p.step + 1) % static_cast<int>(p.program.size());
      p.frame = 0;
      if (IsAir(p.program[static_cast<size_t>(p.step)])) airStarted = true;
    } else {
      p.frame = static_cast<int>(list.size()) - 1;  // the last trick holds its last cell
      p.timer = 0;
      break;
    }
  }
  return airStarted;
}

void HouseAdCard::ShowCaption(const std::string& text) {
  // Only restarts the clock and stores the text; AnimateCaption, which runs later in the same
  // Update, puts it on screen.
  captionAge_ = 0;
  captionText_ = text;
}

// The picture: scrolling layers (held once a rewarded reel is over) and the skaters.
void HouseAdCard::AnimatePicture(World& w, float dt) {
  const bool reelOver = kind_ == HouseAdCardKind::Rewarded && age_ >= kRewardSeconds;
  for (Layer& l : layers_) {
    if (reelOver) continue;
    // Taken from the card's age, so no error builds up. After 3 seconds the ground would be at
    // 0.6, which wraps to 0.1 and looks the same.
    float offset = std::fmod(static_cast<float>(age_) * l.speed, 0.5f);
    w.GetMaterial(l.material).textureOffset.x = offset;
  }
  for (size_t i = 0; i < performers_.size(); ++i) {
    Performer& p = performers_[i];
    // The step has to stay on the left of the test: with i == 0 first, the second skater would
    // never move. Only the first skater drives the caption and the tap ring.
    if (StepPerformer(p, dt) && i == 0) {
      ShowCaption(FramesOf(p.program[static_cast<size_t>(p.step)]).name);
      tapAge_ = 0;
    }
    int trick = p.program[static_cast<size_t>(p.step)];
    const auto& list = FramesOf(trick).frames;
    SetCell(w, p.material, list[static_cast<size_t>(p.frame)]);
    Vec3 pos = p.base;
    if (IsAir(trick)) {
      // Adds the elapsed part of the current cell, so the jump glides between cells instead of
      // moving in steps.
      float t = (static_cast<float>(p.frame) + p.timer / p.frameDelay) / static_cast<float>(list.size());
      t = std::clamp(t, 0.0f, 1.0f);
      // The factor 4t(1 - t) is 0 at both ends and 1 in the middle. With a height of 2.3 the
      // skater is 1.725 up after a quarter of the trick and lands as it ends.
      pos.y += p.jumpHeight * 4 * t * (1 - t);
    }
    w.Get(p.object).localPosition = pos;
  }
}

// The trick's caption and the ring of the tap that started it.
void HouseAdCard::AnimateCaption(World& w, float dt) {
  captionAge_ += dt;
  TextLabel& t = *w.Get(caption_).text;
  t.text = captionText_;
  // Held, then gone quickly: a slow fade muddies the outlined glyphs.
  float a = std::clamp((0.75f - captionAge_) / 0.12f, 0.0f, 1.0f);
  // Opaque until 0.63 seconds, half gone at 0.69 and invisible from 0.75. The outline has an alpha
  // of its own and must fade along with the face.
  t.color.a = a;
  t.outlineColor.a = a;
  // The text starts 25 % too large and settles to its normal size in 0.15 seconds.
  float pop = 1 + 0.25f * std::max(0.0f, 1 - captionAge_ / 0.15f);
  w.Get(caption_).localScale = {pop, pop, 1};
  if (!tapRing_) return;
  tapAge_ += dt;
  // In 0.6 seconds the ring grows from 1.2 to 3.4 units while its alpha falls from 0.9 to 0;
  // halfway it is 2.3 wide at 0.45.
  float k = std::clamp(tapAge_ / 0.6f, 0.0f, 1.0f);
  w.GetMaterial(w.Get(tapRing_).renderer->material).color.a = 0.9f * (1 - k);
  float sz = 1.2f + 2.2f * k;
  w.Get(tapRing_).localScale = {sz, sz, 1};
}

// The close button wakes up after a moment; true once it takes taps.
bool HouseAdCard::UpdateCloseButton(World& w) {
  const bool closable = age_ >= kCloseEnabledSeconds;
  w.Get(closeButton_).collider->enabled = closable;
  // Brightens from 0.35 towards 0.75 while waiting, then jumps to 1 in the same update that turns
  // the collider on, so the look tells when taps count.
  w.GetMaterial(w.Get(closeButton_).renderer->material).color.a =
      closable ? 1.0f : 0.35f + 0.4f * static_cast<float>(age_ / kCloseEnabledSeconds);
  return closable;
}

// A rewarded card's progress bar and countdown, and the reward at its end.
void HouseAdCard::UpdateReward(World& w, Step& result) {
  float progress = static_cast<float>(std::min(age_ / kRewardSeconds, 1.0));
  float fillW = pictureWidth_ * progress;
  const Vec3 track = w.Get(progressTrack_).localPosition;
  SceneObject& fill = w.Get(progressFill_);
  fill.renderer->enabled = fillW > 0.9f;  // a capsule narrower than it is tall would pinch
  // Moves the centre as the bar grows, so its left end stays put: on a track 32 wide at half time,
  // the fill is 16 wide and centred 8 to the left of the middle.
  fill.localPosition = {track.x - pictureWidth_ / 2 + fillW / 2, track.y, track.z - 0.1f};
  fill.localScale = {std::max(fillW, 0.9f), 0.9f, 1};
  TextLabel& count = *w.Get(countdownText_).text;
  if (age_ < kRewardSeconds) {
    // Rounds up, so 4.2 seconds left read as 5 and zero is not shown before the reward. The tiny
    // subtraction keeps a rounding error just above a whole number from showing one second too
    // many.
    count.text = "REWARD IN " + std::to_string(static_cast<int>(std::ceil(kRewardSeconds - age_ - 1e-9)));
  } else {
    if (!rewardGiven_) {
      // Makes rewardEarned true in a single Step, so a caller that acts on it pays out once.
      rewardGiven_ = true;
      result.rewardEarned = true;
      w.GetMaterial(w.Get(countdown_).renderer->material).color = {0.45f, 0.9f, 0.5f, 1};
      w.Get(hint_).text->text = "Continue earned: back to your run";
    }
    count.text = "REWARD EARNED!";
    // Unlike the reward, this is reported again on every later Update until the card is destroyed.
    if (age_ >= kRewardedCloseSeconds) result.finished = true;
  }
  // The pill fits its text and keeps its right edge in the picture's corner.
  float pillW = 0.85f * static_cast<float>(count.text.size()) + 1.05f;
  // The right edge stays fixed and the pill grows leftwards: "REWARD IN 5" has 11 characters and
  // makes it 10.4 wide, "REWARD EARNED!" has 14 and makes it 12.95.
  w.Get(countdown_).localPosition = {countdownRight_ - pillW / 2, countdownY_, -0.5f};
  w.Get(countdown_).localScale = {pillW, 2.2f, 1};
  w.Get(countdownText_).localPosition = {countdownRight_ - pillW / 2, countdownY_, -0.6f};
}

// Taps on the close button, and the back key.
bool HouseAdCard::CloseAsked(Engine& engine) const {
  const Input& in = engine.input();
  auto hits = [&](Vec2 point) {
    RayHit hit;
    // The ray goes through the card's own camera, and the button must be the first thing it meets.
    return engine.RaycastFromScreen(camera_, point, hit) && hit.object == closeButton_;
  };
  // The back key arrives as Escape. Update asks only once the button is awake, so the key cannot
  // close the card early either.
  bool close = in.GetKeyDown(Key::Escape);
  // Only a touch that begins now counts, so a finger already resting on the button when it wakes
  // does not close the card.
  for (const Touch& t : in.touches())
    if (t.phase == TouchPhase::Began && hits(t.position)) close = true;
  if (in.GetMouseButtonDown(0) && hits(in.mousePosition())) close = true;
  return close;
}

HouseAdCard::Step HouseAdCard::Update(Engine& engine) {
  World& w = engine.world();
  Step result;
  const float dt = static_cast<float>(engine.time().unscaledDeltaTime);
  // Unscaled time keeps the card running when the game's time scale is zero.
  age_ += dt;
  ScreenSize s = engine.screen();
  // The same lower limit as in Layout. Without it a portrait window would never match aspect_ and
  // would be laid out on every update. A height of zero keeps the current layout.
  float aspect = s.height > 0 ? std::max(1.0f, static_cast<float>(s.width) / static_cast<float>(s.height)) : aspect_;
  if (std::fabs(aspect - aspect_) > 1e-4f) Layout(engine);
  AnimatePicture(w, dt);
  AnimateCaption(w, dt);
  const bool closable = UpdateCloseButton(w);
  if (kind_ == HouseAdCardKind::Rewarded) UpdateReward(w, result);
  // The request is reported once, however often the player taps. UpdateReward has already run, so
  // a reward due in this same update is in the same Step.
  if (closable && !closeRequested_ && CloseAsked(engine)) {
    closeRequested_ = true;
    result.closeRequested = true;
  }
  return result;
}

void HouseAdCard::Destroy(World& world) const {
  // The check makes a second call harmless. The root survives scene changes, so the card stays
  // until this is called.
  if (world.Alive(root_)) world.Destroy(root_);
}

std::string HouseAdCard::titleText(const World& world) const {
  // Gives an empty string instead of failing once the card's objects are gone.
  const SceneObject* o = world.TryGet(title_);
  return o && o->text ? o->text->text : std::string();
}

std::string HouseAdCard::countdownText(const World& world) const {
  const SceneObject* o = world.TryGet(countdownText_);
  return o && o->text ? o->text->text : std::string();
}

bool HouseAdCard::CloseButtonScreenPoint(const Engine& engine, Vec2& point) const {
  return engine.ScreenPointOfObject(closeButton_, point);
}

}  // namespace game
