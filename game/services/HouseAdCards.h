// The full-screen cards of the house-ad network: an interstitial card for
// one of the game's own modes with a close button, and a rewarded card that
// plays the skater doing tricks for five seconds, then grants its reward.
//
// A card is a tree of scene objects far from anything a scene places, on a
// layer that only the card's own camera draws; that camera renders after
// every other one, so the card covers the whole screen. The tree survives
// scene changes, because an ad shown just before a scene load stays up over
// the next scene.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace game {

// Textures the cards are drawn with, made once per engine.
struct HouseAdArt {
  static constexpr int kPalettes = 3;
  bool made = false;
  engine::TextureId sky[kPalettes];
  engine::TextureId skyline[kPalettes];
  engine::TextureId ground[kPalettes];
  engine::TextureId bezel, bezelShadow, disc, ring, pill, glow;
  // Skater sheets by number; a missing one is tried once.
  std::vector<int> sheetTried;
  std::vector<engine::TextureId> sheets;

  void Make(engine::Engine& engine);
  engine::TextureId SkaterSheet(engine::Engine& engine, int skaterNumber);
};

enum class HouseAdCardKind { Interstitial, Rewarded };

class HouseAdCard {
 public:
  static constexpr int kLayer = 29;
  static constexpr float kViewHalfHeight = 20.8f;
  static constexpr int kInterstitialVariants = 3;
  // The rewarded card's reward comes after this much of its video; the card
  // then closes by itself a moment later.
  static constexpr double kRewardSeconds = 5;
  static constexpr double kRewardedCloseSeconds = 5.8;
  // The close button takes taps from this age of the card on, so a tap
  // meant for the scene below cannot dismiss an ad that just appeared.
  static constexpr double kCloseEnabledSeconds = 0.75;

  // variant picks the interstitial's mode; palette the rewarded card's colours.
  static HouseAdCard Open(engine::Engine& engine, HouseAdArt& art, HouseAdCardKind kind, int variant,
                          int skaterNumber);

  struct Step {
    bool closeRequested = false;  // by the close button or the back key
    bool rewardEarned = false;    // rewarded: the video ran to its end
    bool finished = false;        // rewarded: closes by itself now
  };
  // One step of the card: animation, countdown, its input.
  Step Update(engine::Engine& engine);
  void Destroy(engine::World& world) const;

  HouseAdCardKind kind() const { return kind_; }
  double age() const { return age_; }
  bool rewardGiven() const { return rewardGiven_; }
  engine::ObjectId root() const { return root_; }
  engine::ObjectId camera() const { return camera_; }
  engine::ObjectId closeButton() const { return closeButton_; }
  // The title, the countdown ("" on an interstitial) and the screen point
  // of the close button's centre, for tests and tools.
  std::string titleText(const engine::World& world) const;
  std::string countdownText(const engine::World& world) const;
  bool CloseButtonScreenPoint(const engine::Engine& engine, engine::Vec2& point) const;

 private:
  // A skater on the card's picture, playing a list of tricks.
  struct Performer {
    engine::ObjectId object;
    engine::MaterialId material;
    std::vector<int> program;  // trick codes
    bool loop = true;
    int step = 0, frame = 0;
    float timer = 0, frameDelay = 0.05f;
    engine::Vec3 base;  // feet on the ground, at the picture's scale
    float size = 1, jumpHeight = 1;
  };
  struct Layer {
    engine::ObjectId object;
    engine::MaterialId material;
    float speed = 0;  // texture widths per second
  };

  void Build(engine::Engine& engine, HouseAdArt& art, int skaterNumber);
  void BuildPicture(engine::Engine& engine, HouseAdArt& art, int palette, int skaterNumber);
  void Layout(engine::Engine& engine);
  bool StepPerformer(Performer& p, float dt);  // true when an air trick starts
  void ShowCaption(const std::string& text);
  // The steps of Update, in order.
  void AnimatePicture(engine::World& w, float dt);
  void AnimateCaption(engine::World& w, float dt);
  bool UpdateCloseButton(engine::World& w);
  void UpdateReward(engine::World& w, Step& result);
  bool CloseAsked(engine::Engine& engine) const;

  engine::ObjectId Quad(engine::World& w, const std::string& name, engine::ObjectId parent, engine::TextureId texture,
                        engine::Color color, engine::Vec3 position, engine::Vec2 size);
  engine::ObjectId Label(engine::World& w, const std::string& name, engine::ObjectId parent, const std::string& text,
                         engine::FontId font, float size, engine::Color color, engine::Vec3 position,
                         engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter,
                         engine::TextAlignment alignment = engine::TextAlignment::Center);

  HouseAdCardKind kind_ = HouseAdCardKind::Interstitial;
  int variant_ = 0;
  double age_ = 0;
  bool rewardGiven_ = false;
  bool closeRequested_ = false;
  float aspect_ = 0;

  engine::ObjectId root_, camera_, backdrop_, glow_, closeButton_, closeGlyph_;
  engine::ObjectId badge_, badgeText_, heading_;
  engine::ObjectId picture_;  // parent of the picture's parts, centred on it
  engine::ObjectId title_, body_, footer_, footerText_;
  engine::ObjectId countdown_, countdownText_, progressTrack_, progressFill_, hint_;
  engine::ObjectId caption_, tapRing_;
  engine::ObjectId letters_[5];
  std::vector<Layer> layers_;
  std::vector<Performer> performers_;
  std::string captionText_;
  float captionAge_ = 10;
  float tapAge_ = 10;
  // Picture size in card units (its parts are laid out at 16 x 9).
  float pictureWidth_ = 16, pictureHeight_ = 9;
  float countdownRight_ = 0, countdownY_ = 0;
};

}  // namespace game
