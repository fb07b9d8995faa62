#pragma once
// The main menu: the garden with the title, three walking characters and
// four controls (play, sound, language, and the title itself, which replays
// its voice line).
//
// Each set-up sends one analytics hit, shows the host's home-screen pop-up
// and more-games button, and settles the language for the rest of the run:
// the stored choice when there is one, else the device language's game id;
// the host is told the number twice (on settling it and with the logo). It
// never starts a track: it only sets the music volume to 0.3 while the music
// is on.
//
// The layer is squeezed horizontally by the device squeeze factor about its
// top centre, and on the host's request also vertically (polled every frame;
// a request of 0 % or less is refused with a log line, since it would fold
// the menu to nothing). Touches are taken into the squeezed layer's own
// space before the controls are hit-tested.
//
// The back key closes an open language pop-up; otherwise it only pokes the
// host and logs "Back Key Click": the game never ends itself.
#include "platform/base/Geometry.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

namespace eng {
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
} // namespace eng

class QuintalooMain : public eng::Layer {
public:
    static eng::Scene* scene();
    static QuintalooMain* create();
    bool init() override;

    // The logo picture for a language id; anything outside 0 to 9 is English.
    static const char* logoPictureFor(int languageId);
    // The language the menu settles on: a stored choice (English when it is
    // not a game language, 0 to 10), else the device position's game id.
    static int settledLanguage();

    void touchesBegan(const eng::TouchSet& touches) override;
    void touchesMoved(const eng::TouchSet& touches) override;
    void touchesEnded(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    // Per frame: carries out the host's squeeze request, if one came.
    void ScaleMyView(float dt);

    // ---- for tests and the runner ----
    eng::Sprite* logoSprite() const { return logo; }
    eng::Sprite* sound() const { return soundButton; }
    eng::Sprite* language() const { return languageButton; }
    eng::Sprite* play() const { return playButton; }
    eng::Sprite* backgroundSprite() const { return background; }
    eng::ParticleSystem* note(int i) const { return i == 0 ? noteGreen : i == 1 ? noteBlue1 : noteBlue2; }
    bool isTitleLocked() const { return titleLocked == 1; }
    eng::Vec2 lastTouchPoint() const { return touchPoint; }

private:
    void buildScenery();
    void buildControls();
    void buildCharacters();
    void Intro(float dt);
    void UnlockTitle(float dt);
    void OpenLanguage(float dt);
    void GoToLevelMap(float dt);
    void GirlIdle(float dt);
    void BoyIdle(float dt);
    void PostmanIdle(float dt);
    void PostmanBlink(float dt);
    void switchSound();
    void hideNotes();
    void addSparkle(eng::Vec2 at);

    eng::Sprite* background = nullptr;
    eng::Sprite* logo = nullptr;
    eng::Sprite* needle = nullptr;
    eng::Sprite* gift = nullptr;
    eng::Sprite* languageButton = nullptr;
    eng::Sprite* soundButton = nullptr;
    eng::Sprite* playButton = nullptr;
    eng::Sprite* playShadow = nullptr;
    eng::Sprite* cake = nullptr;
    eng::ParticleSystem* noteGreen = nullptr;
    eng::ParticleSystem* noteBlue1 = nullptr;
    eng::ParticleSystem* noteBlue2 = nullptr;
    eng::SkeletonAnimation* girl = nullptr;
    eng::SkeletonAnimation* boy = nullptr;
    eng::SkeletonAnimation* postman = nullptr;
    int titleLocked = 0;
    eng::Vec2 touchPoint;
};
