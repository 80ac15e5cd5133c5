// Screens whose texts must not run into each other or into the pictures
// around them, at the phone shapes we ship for: 4:3, 16:9, 19.5:9 and 21:9.
// Label bounds come from the fonts' own layout of each label, pictures from
// their quads, both in world units on the screen's plane.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/render/Text.h"
#include "game/frontend/CutSceneScript.h"
#include "game/frontend/ParkedItems.h"
#include "game/frontend/StartAndCredits.h"
#include "game/services/AdsManager.h"
#include "game/services/HouseAdNetwork.h"

using namespace game_test;
using GS = GlobalSettings;

namespace {

struct Rect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool Inside(const Rect& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
};

std::string Describe(const std::string& name, const Rect& r) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "%s [%.2f, %.2f]-[%.2f, %.2f]", name.c_str(), r.x0, r.y0, r.x1, r.y1);
  return buf;
}

Rect Bounds(const Mat4& m, Vec3 lo, Vec3 hi) {
  Rect r{1e30f, 1e30f, -1e30f, -1e30f};
  for (Vec3 p : {Vec3{lo.x, lo.y, 0}, Vec3{hi.x, lo.y, 0}, Vec3{hi.x, hi.y, 0}, Vec3{lo.x, hi.y, 0}}) {
    const Vec3 w = m.MultiplyPoint(p);
    r.x0 = std::min(r.x0, w.x), r.y0 = std::min(r.y0, w.y);
    r.x1 = std::max(r.x1, w.x), r.y1 = std::max(r.y1, w.y);
  }
  return r;
}

// What one screen shows: named boxes that must stay apart, and boxes that
// must lie inside another (a picture pinned on a board).
struct Screen {
  std::vector<std::pair<std::string, Rect>> apart;
  std::vector<std::pair<std::string, Rect>> view;  // each must lie inside the view
  std::vector<std::tuple<std::string, Rect, Rect>> inside;
};

class Measure {
 public:
  explicit Measure(Engine& e) : e_(e) { fonts_.Load(e.resources(), false); }
  bool FontsLoaded() const { return fonts_.Get(FontId::UI).loaded() && fonts_.Get(FontId::Heading).loaded(); }
  // What the label's glyphs cover, with their outline.
  Rect Label(ObjectId id) const {
    const TextLabel& t = *e_.world().Get(id).text;
    TextBlock b;
    fonts_.Get(t.font).Layout(t, b);
    EXPECT_FALSE(b.quads.empty()) << e_.world().Get(id).name << " shows no text";
    Vec3 lo{1e30f, 1e30f, 0}, hi{-1e30f, -1e30f, 0};
    for (const GlyphQuad& q : b.quads)
      lo = {std::min(lo.x, q.x0), std::min(lo.y, q.y0), 0}, hi = {std::max(hi.x, q.x1), std::max(hi.y, q.y1), 0};
    const float g = std::max(t.outlineWidth, 0.0f);
    return Bounds(e_.world().LocalToWorld(id), {lo.x - g, lo.y - g, 0}, {hi.x + g, hi.y + g, 0});
  }
  Rect Picture(ObjectId id) const {
    const SceneObject& o = e_.world().Get(id);
    Vec3 lo{-0.5f, -0.5f, 0}, hi{0.5f, 0.5f, 0};
    if (o.renderer && o.renderer->mesh.valid()) {
      const MeshData& m = e_.world().GetMesh(o.renderer->mesh);
      lo = {1e30f, 1e30f, 0}, hi = {-1e30f, -1e30f, 0};
      for (const Vec3& v : m.vertices)
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), 0}, hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), 0};
    }
    return Bounds(e_.world().LocalToWorld(id), lo, hi);
  }
  Rect View(ObjectId camera) const {
    const Vec3 p = e_.world().Position(camera);
    const float h = e_.world().Get(camera).camera->orthographicSize;
    const ScreenSize s = e_.screen();
    const float w = h * static_cast<float>(s.width) / static_cast<float>(s.height);
    return {p.x - w, p.y - h, p.x + w, p.y + h};
  }

 private:
  Engine& e_;
  Fonts fonts_;
};

void Check(const Screen& s, const Rect& view) {
  for (size_t i = 0; i < s.apart.size(); ++i)
    for (size_t j = i + 1; j < s.apart.size(); ++j)
      EXPECT_FALSE(s.apart[i].second.Overlaps(s.apart[j].second))
          << Describe(s.apart[i].first, s.apart[i].second) << " overlaps "
          << Describe(s.apart[j].first, s.apart[j].second);
  for (const auto& [name, r] : s.view) EXPECT_TRUE(r.Inside(view)) << Describe(name, r) << " leaves the view";
  for (const auto& [name, r, board] : s.inside) EXPECT_TRUE(r.Inside(board)) << Describe(name, r) << " leaves its board";
}

const ScreenSize kScreens[] = {{1024, 768}, {1280, 720}, {1950, 900}, {2520, 1080}};

// A game over on a fixture level, with or without a rewarded video.
// The ad network's settings, in place before the run (and its manager)
// starts: with ads on, a video is ready by the game over.
struct AdSettings {
  explicit AdSettings(bool ads) {
    AdsManager::ResetStatics();
    HouseAdNetwork::settings = HouseAdSettings{};
    HouseAdNetwork::settings.enabled = ads;
    HouseAdNetwork::settings.loadDelaySeconds = 0;
  }
  ~AdSettings() {
    AdsManager::ResetStatics();
    HouseAdNetwork::settings = HouseAdSettings::FromRelease();
  }
};

struct LostRun : AdSettings, GameRun {
  explicit LostRun(bool ads = false) : AdSettings(ads), GameRun(FixtureMap(100, {{8, 1, 5}}, {40, 41, 42})) {}
};

}  // namespace

// The level's end: the longest message (three awards) under the skater,
// clear of him, of the controls and of the HUD corners.
TEST(ScreenLayout, TheLevelCompleteMessageClearsTheSkaterAndTheHud) {
  for (ScreenSize screen : kScreens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    GameRun run(FixtureMap(60, {}));
    run.engine.SetHeadlessScreen(screen);
    run.Play();
    Measure m(run.engine);
    if (!m.FontsLoaded()) GTEST_SKIP() << "the game's fonts are not installed";
    SC& c = run.c();
    Seam::SetGuiLevelInfoText(c, " LEVEL COMPLETE!\nHIGH SCORE ACHIEVEMENT!\nALL TOKENS ACHIEVEMENT!\nNO SLAMS ACHIEVEMENT!");
    // The widest line the trick list can show: its two widest names.
    std::vector<std::pair<float, std::string>> names;
    for (const std::string& d : c.View().tricks.trickDescriptions) {
      if (d.empty()) continue;
      Seam::SetLabelText(c, c.View().scene.GUI_tricks3DText, d);
      const Rect r = m.Label(c.View().scene.GUI_tricks3DText);
      names.push_back({r.x1 - r.x0, d});
    }
    std::sort(names.rbegin(), names.rend());
    ASSERT_GE(names.size(), 2u);
    Seam::SetLabelText(c, c.View().scene.GUI_tricks3DText, " + " + names[0].second + " + " + names[1].second + "\n   12000 pts");
    Seam::SetLabelText(c, c.View().scene.GUI_score3DText, "123450");  // a high score is as wide as the score gets
    run.Steps(1);
    Screen s;
    const Rect message = m.Label(c.View().scene.GUI_levelInfo);
    s.apart = {{"message", message},
               {"skater", m.Picture(c.View().scene.theSkater)},
               {"push button", m.Picture(c.View().hud.GUI_buttonPushUpTransform)},
               {"trick button", m.Picture(c.View().hud.GUI_buttonTrickUpTransform)},
               {"pause", m.Picture(c.View().hud.GUI_pauseTransform)},
               {"score", m.Label(c.View().scene.GUI_score3DText)},
               {"lives", m.Label(c.View().scene.GUI_lives3DText)},
               {"tokens", m.Label(c.View().scene.GUI_tokens3DText)},
               {"tricks", m.Label(c.View().scene.GUI_tricks3DText)},
               {"token icon", m.Picture(c.View().hud.GUI_tokenTransform)}};
    for (ObjectId star : c.View().hud.GUI_stars)
      if (c.IsGUIPartShown(star)) s.apart.push_back({"star", m.Picture(star)});
    s.view = {{"message", message}, {"message shadow", m.Label(c.View().scene.GUI_levelInfoShadow)}};
    Check(s, m.View(c.View().scene.mainCamera));
  }
}

// The continue menu in its two phases and the pause menu: items apart from
// each other, inside the view.
TEST(ScreenLayout, TheInGameMenusKeepTheirItemsApart) {
  struct Case {
    const char* name;
    bool video;
    std::function<std::vector<ObjectId>(SC&)> items;
  };
  const Case cases[] = {
      {"continue with a video", true,
       [](SC& c) {
         return std::vector<ObjectId>{c.View().scene.ingameMenuContinueGame, c.View().scene.ingameMenuContinueContinue, c.View().scene.ingameMenuContinueText,
                                      c.View().scene.continuerTimerText};
       }},
      {"continue without a video", false,
       [](SC& c) {
         return std::vector<ObjectId>{c.View().scene.ingameMenuContinueGame, c.View().scene.ingameMenuContinueMenu, c.View().scene.ingameMenuContinueRestart};
       }},
      {"pause", false,
       [](SC& c) {
         return std::vector<ObjectId>{c.View().scene.ingameMenuResumeGame, c.View().scene.ingameMenuNewGame, c.View().scene.ingameMenuMainMenu};
       }},
  };
  for (const Case& k : cases)
    for (ScreenSize screen : kScreens) {
      SCOPED_TRACE(std::string(k.name) + " " + std::to_string(screen.width) + "x" + std::to_string(screen.height));
      LostRun run(k.video);
      run.engine.SetHeadlessScreen(screen);
      run.Play();
      Measure m(run.engine);
      if (!m.FontsLoaded()) GTEST_SKIP() << "the game's fonts are not installed";
      SC& c = run.c();
      if (std::string(k.name) == "pause") {
        // A tap on the pause button in the corner, as on a phone.
        Vec2 p;
        ASSERT_TRUE(run.engine.ScreenPointOfObject(run.engine.world().Find("GEN_PAUSE"), p));
        run.engine.input().FingerDown(5, p);
        run.Steps(1);
        run.engine.input().FingerUp(5, p);
        ASSERT_TRUE(run.StepUntil([&] { return c.View().run.showMenu; }, 10));
      } else {
        GS::levelSelectNumberOfLives = 0;
        ASSERT_TRUE(run.StepUntil([&] { return c.View().run.currentGameState == SC::GAME_STATE_GAME_OVER; }));
        // The menu's phase with a video shows the countdown under the offer.
        ASSERT_TRUE(run.StepUntil([&] { return c.View().menus.currentMenuMode == SC::MENU_CONTINUE_INGAME; }));
        if (k.video) {
          ASSERT_EQ(c.LabelText(c.View().scene.continuerTimerText), "5.0");
        }
      }
      Screen s;
      for (ObjectId id : k.items(c)) {
        ASSERT_TRUE(c.IsGUIPartShown(id)) << run.engine.world().Get(id).name;
        const Rect r = m.Label(id);
        s.apart.push_back({run.engine.world().Get(id).name, r});
        s.view.push_back({run.engine.world().Get(id).name, r});
      }
      Check(s, m.View(c.View().scene.mainCamera));
    }
}

// The cut scene's NEXT SPOT and results pages: the page's texts, the
// postcard pinned inside the board, the skater beside it and the loading
// wheel apart from them all.
TEST(ScreenLayout, TheCutScenePagesKeepTextsPicturesAndTheWheelApart) {
  for (bool results : {false, true})
    for (ScreenSize screen : kScreens) {
      SCOPED_TRACE(std::string(results ? "results" : "next spot") + " " + std::to_string(screen.width) + "x" +
                   std::to_string(screen.height));
      GS::ResetState();
      Engine engine{EngineConfig{VANDRO_ASSETS, "", 1, 1.0 / 60.0, false}, nullptr};
      engine.SetHeadlessScreen(screen);
      RegisterScenes(engine, Options{});
      if (results) {
        GS::currentLevelNumber = 2;
        GS::lastPlayAchievementCount = 3;
        GS::lastPlayGotScoreAchievement = GS::lastPlayGotTokensAchievement = GS::lastPlayGotLivesAchievement = true;
      }
      engine.LoadScene(kSceneCut);
      engine.Step();
      Measure m(engine);
      if (!m.FontsLoaded()) GTEST_SKIP() << "the game's fonts are not installed";
      CutSceneScript& cs = *engine.FindBehaviour<CutSceneScript>();
      ShowItem(engine.world(), cs.loadingIcon);  // as it is once CONTINUE is pressed
      Screen s;
      const Rect board = m.Picture(cs.backgroundPanel);
      const Rect title = m.Label(cs.helpTitle), body = m.Label(cs.helpText);
      s.apart = {{"title", title},
                 {"body", body},
                 {"skater", m.Picture(cs.skaterFlavor)},
                 {"home", m.Picture(engine.world().Find("homeIconPicture"))},
                 {"continue", m.Label(cs.continueText)},
                 {"loading wheel", m.Picture(cs.loadingIcon)}};
      s.inside = {{"title", title, board}, {"body", body, board}};
      ObjectId postcards[] = {cs.locationImage1, cs.locationImage2, cs.locationImage3,
                              cs.locationImage4, cs.locationImage5, cs.locationImage6};
      int shownPostcards = 0;
      for (ObjectId p : postcards)
        if (IsItemVisible(engine.world(), p)) {
          ++shownPostcards;
          s.apart.push_back({"postcard", m.Picture(p)});
          s.inside.push_back({"postcard", m.Picture(p), board});
        }
      EXPECT_EQ(shownPostcards, results ? 0 : 1);
      if (results)
        for (ObjectId a : {cs.achieveNoSlams, cs.achieveHighScore, cs.achieveTokens}) {
          EXPECT_TRUE(IsItemVisible(engine.world(), a));
          s.apart.push_back({engine.world().Get(a).name, m.Picture(a)});
        }
      s.view = {{"title", title}, {"body", body}, {"continue", m.Label(cs.continueText)},
                {"loading wheel", m.Picture(cs.loadingIcon)}};
      Check(s, m.View(cs.theCamera));
    }
}

// Backdrops reach the screen's edges on screens wider than their pictures:
// the picture and its mirrored side strips together cover the view's width,
// each strip joining the picture at the picture's own edge.
TEST(ScreenLayout, BackdropsCoverTheScreensWidth) {
  struct Case {
    const char* scene;
    const char* backdrop;
  };
  const Case cases[] = {{"start", "pemmickBackground"},
                        {"SceneCredits", "endgameBackground"},
                        {"cut", "backgroundPanelPoster"},
                        {"cut", "skateBackground"}};
  for (const Case& k : cases)
    for (ScreenSize screen : kScreens) {
      SCOPED_TRACE(std::string(k.backdrop) + " " + std::to_string(screen.width) + "x" + std::to_string(screen.height));
      GS::ResetState();
      Engine engine{EngineConfig{VANDRO_ASSETS, "", 1, 1.0 / 60.0, false}, nullptr};
      engine.SetHeadlessScreen(screen);
      RegisterScenes(engine, Options{});
      if (std::string(k.scene) == "start") engine.LoadScene(kSceneStart);
      else if (std::string(k.scene) == "cut") engine.LoadScene(kSceneCut);
      else engine.LoadScene(k.scene);
      engine.Step();
      World& w = engine.world();
      Measure m(engine);
      const ObjectId backdrop = w.Find(k.backdrop);
      ASSERT_TRUE(backdrop.valid());
      // Unparked, where the page would show it.
      const Vec3 at = w.Get(backdrop).localPosition;
      w.Get(backdrop).localPosition = {0, at.y, at.z};
      engine.Step();
      const Rect view = m.View(w.Find("theCamera"));
      const Rect face = m.Picture(backdrop);
      float left = face.x0, right = face.x1;
      const Material& faceMaterial = w.GetMaterial(w.Get(backdrop).renderer->material);
      for (const char* side : {"Left", "Right"}) {
        const ObjectId strip = w.Find(std::string(k.backdrop) + side);
        ASSERT_TRUE(strip.valid());
        const SceneObject& o = w.Get(strip);
        if (!o.renderer->enabled) continue;
        const Rect r = m.Picture(strip);
        const Material& mat = w.GetMaterial(o.renderer->material);
        EXPECT_EQ(mat.mainTexture, faceMaterial.mainTexture);
        EXPECT_LT(mat.textureScale.x, 0);  // mirrored
        if (std::string(side) == "Left") {
          EXPECT_NEAR(r.x1, face.x0, 1e-3);
          EXPECT_NEAR(mat.textureOffset.x + mat.textureScale.x, faceMaterial.textureOffset.x, 1e-5);  // u at the seam
          left = r.x0;
        } else {
          EXPECT_NEAR(r.x0, face.x1, 1e-3);
          EXPECT_NEAR(mat.textureOffset.x, faceMaterial.textureOffset.x + faceMaterial.textureScale.x, 1e-5);
          right = r.x1;
        }
      }
      EXPECT_LE(left, view.x0);
      EXPECT_GE(right, view.x1);
    }
}

// The credits' way back stays in its corner, clear of the scrolling text,
// from the first frame to the last.
TEST(ScreenLayout, TheCreditsWayBackIsClearOfTheText) {
  for (ScreenSize screen : kScreens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    GS::ResetState();
    Engine engine{EngineConfig{VANDRO_ASSETS, "", 1, 1.0 / 60.0, false}, nullptr};
    engine.SetHeadlessScreen(screen);
    RegisterScenes(engine, Options{});
    engine.LoadScene("SceneCredits");
    engine.Step();
    Measure m(engine);
    if (!m.FontsLoaded()) GTEST_SKIP() << "the game's fonts are not installed";
    auto& credits = *engine.FindBehaviour<EndGameScript>();
    const Rect view = m.View(credits.theCamera);
    for (int frame = 0; engine.activeSceneIndex() != kSceneMenu && engine.pendingSceneIndex() < 0; ++frame) {
      if (frame % 300 == 0) {
        Screen s;
        s.apart = {{"back", m.Picture(credits.backIcon)},
                   {"back text", m.Label(credits.backText)},
                   {"body", m.Label(credits.textBody)},
                   {"title", m.Label(credits.textTitle)}};
        s.view = {{"back", s.apart[0].second}, {"back text", s.apart[1].second}};
        Check(s, view);
      }
      engine.Step();
      ASSERT_LT(frame, 60 * 60);
    }
    // The last line has come up into view before the scene leaves.
    const Rect body = m.Label(credits.textBody);
    EXPECT_GT(body.y0, view.y0);
  }
}
