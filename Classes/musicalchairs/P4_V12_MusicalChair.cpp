/*
 * Builds the chairs room and drives each round as a cycle of callbacks: Radio_Test starts a step
 * repeater per child in play, Character_Run moves a child one waypoint, Character_Stop sends the
 * children to the chairs, and Reset_Round opens the next round or ends the game. Steps and blinks
 * are actions run on the layer, while the stop, the reset, touch and the voices are timers, so
 * stopAllActions on the layer ends the first group and leaves the second running. `pos` changes
 * meaning on the way: a waypoint index while the children run, a chair index from Character_Stop
 * on, and a waypoint index again in Reset_Round.
 */
#include "Classes/musicalchairs/P4_V12_MusicalChair.h"

#include "Classes/core/GameState.h"
#include "Classes/core/GoogleAnalytics.h"
#include "Classes/core/ParticleSetup.h"
#include "Classes/core/SpriteEffects.h"
#include "Classes/core/WindowFactors.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "Classes/frontend/SettingPanel.h"
#include "Classes/musicalchairs/ChairSeating.h"
#include "Classes/musicalchairs/PartyRoomActions.h"
#include "platform/actions/BezierTo.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/EaseBackOut.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/Place.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateTo.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/actions/Spawn.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/director/Director.h"
#include "platform/director/TransitionScene.h"
#include "platform/menu/Menu.h"
#include "platform/menu/MenuItemImage.h"
#include "platform/scene/Sprite.h"
#include "platform/settings/UserSettings.h"
#include "platform/skeleton/SkeletonAnimation.h"

#include <cstdio>

SettingPanel* Setting5 = nullptr;
ParticleSetup* Particle_P4_V12 = nullptr;

namespace {

using PRA = PartyRoomActions;
using Layout = ChairsRoomLayout;

// Raw coordinates, not passed through PRA::at: the point only has to lie far outside any window.
constexpr eng::Vec2 kParked(100000, 100000);
constexpr eng::Vec2 kNoteSource(134, 613);
constexpr const char* kTapTheRadio = "v7_tap on the music player.mp3";

// 0 to 1, both ends included.
float unitDraw() { return static_cast<float>(eng::arc4random()) / 4294967295.0f; }

// Appriciation_Vocal draws its index with % 7, so the number of entries here and that 7 must
// change together.
const char* const kCheers[] = {
    "v12_hurry up need to run.mp3", "v12_hurry up.mp3",           "v12_it so much fun.mp3",
    "v12_oho i had so much fun.mp3", "v12_very clever keep going.mp3", "v12_wow i love this.mp3",
    "v12_you doing wonderful.mp3",
};

} // namespace

eng::Scene* P4_V12_MusicalChair::scene() {
    eng::Scene* s = eng::Scene::create();
    // When create() yields null the scene is still returned, just without a layer.
    if (P4_V12_MusicalChair* layer = create()) s->addChild(layer);
    return s;
}

P4_V12_MusicalChair* P4_V12_MusicalChair::create() { return eng::createWith<P4_V12_MusicalChair>(); }

bool P4_V12_MusicalChair::init() {
    if (!Layer::init()) return false;
    const WindowFactors f = WindowFactors::current();

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("P4_V12_MusicalChair");
    demoClass::ZemPromotion_ShowHomeScreenPopup(false);
    setKeypadEnabled(true);

    // The level theme goes on, quieter, until the first round.
    if (sound_flag == 1) eng::AudioEngine::instance().setBackgroundMusicVolume(0.1f);

    Setting5 = SettingPanel::create();
    addChild(Setting5, 1000);
    Particle_P4_V12 = ParticleSetup::create();
    addChild(Particle_P4_V12, 999);

    // Zero means in play for a chair and still in the game for a child; Character_Run,
    // Character_Stop and Reset_Round all read the flags this way.
    for (int j = 0; j < kChairs; ++j) chairRemoved[j] = chairTaken[j] = 0;
    for (int i = 0; i < kKids; ++i) {
        stepTime[i] = 0;
        started[i] = eliminated[i] = 0;
    }

    background = eng::Sprite::create("P4_V12_bg-ipad.png");
    background->setPosition(PRA::at(512, 384));
    background->setScale(f.X, f.Y);
    addChild(background, 1);

    BG_Objects();
    set_Characters();
    Set_Music_particle();

    char bannerFile[40];
    std::snprintf(bannerFile, sizeof bannerFile, "P4_V12_Winner_%d.png", LanguageID);
    winnerBanner = eng::Sprite::create(bannerFile);
    winnerBanner->setScale(f.X, f.Y);
    // The banner waits above the 768-high design space until Identify_Winner moves it down to y
    // 700.
    winnerBanner->setPosition(PRA::at(512, 1200));
    addChild(winnerBanner, 100);

    scheduleOnce(&P4_V12_MusicalChair::First_Sound, 0.2f);

    completeItem = eng::MenuItemImage::create("Common_complete.png", "Common_complete.png",
                                              [this](eng::Ref* sender) { RightAction(sender); });
    // At scale 0 the button shows nothing; the pulse that Reset_Round starts after the last chair
    // is gone makes it grow.
    completeItem->setScale(0);
    completeMenu = eng::Menu::create({completeItem});
    completeMenu->setPosition(PRA::at(847, 693));
    addChild(completeMenu, 1000, 5556);

    // Touch_On lifts this 0.9 s later: 0.2 s until Entry_Effects plus the 0.7 s it waits.
    setTouchEnabled(false);
    return true;
}

void P4_V12_MusicalChair::BG_Objects() {
    const eng::Vec2 centre(0.5f, 0.5f), bottom(0.5f, 0);
    sofa = PRA::flatProp(this, "P4_V11_sofa.png", centre, 488, 518, 1);
    lamp = PRA::flatProp(this, "P4-V10_lamp.png", bottom, 718, 485, 1);
    toysTable = PRA::flatProp(this, "P4_V11_toys-table.png", bottom, 879, 502, 1);
    football = PRA::flatProp(this, "P4_V11_football.png", centre, 784, 485, 1);
    radioTable = PRA::flatProp(this, "P4_V12_table.png", bottom, 151, 414, 1);
    radio = PRA::flatProp(this, "P4_V12_radio.png", bottom, 161, 560, 1);
    scheduleOnce(&P4_V12_MusicalChair::Entry_Effects, 0.2f);
}

void P4_V12_MusicalChair::set_Characters() {
    const WindowFactors f = WindowFactors::current();
    for (int j = 0; j < kChairs; ++j) {
        eng::Sprite* c = eng::Sprite::create("P4_V11_table.png");
        c->setScale(f.X, f.Y);
        c->setAnchorPoint(eng::Vec2(0.5f, 0));
        c->setPosition(PRA::at(Layout::kChairPositions[j]));
        addChild(c, Layout::chairZ(j));
        chairs[j] = c;
    }
    // Waypoints and seats are converted to screen positions once here; the later moves use them as
    // they are, without scaling again.
    for (int i = 0; i < kKids; ++i) waypoint[i] = PRA::at(Layout::kWaypoints[i]);
    for (int j = 0; j < kChairs; ++j) seat[j] = PRA::at(Layout::kSeats[j]);

    for (int i = 0; i < kKids; ++i) {
        const Layout::Kid& row = Layout::kKids[i];
        eng::SkeletonAnimation* c = eng::SkeletonAnimation::createWithFile(row.json, row.atlas, 1);
        // A negative x scale mirrors the skeleton. Whoever turns a child later must write the full
        // 0.6 * f.X with its sign, as the other methods do, or the child changes size.
        c->setScale((row.facesLeft ? -0.6f : 0.6f) * f.X, 0.6f * f.Y);
        c->setAnimation(0, row.startAnimation, true);
        c->setSlotsToSetupPose();
        c->setTimeScale(1.0f);
        c->setPosition(waypoint[i]);
        addChild(c, row.z);
        kids[i] = c;
        // Child i starts on waypoint i, so its first step in round one leads to waypoint i + 1,
        // wrapping at the end of the loop.
        pos[i] = i;
    }
    // Must hold a valid state by the time a blink fires: Char_EyeBlink_Common returns without
    // touching the child for any other value.
    animState = kStanding;
    for (int i = 0; i < kKids; ++i) startBlinkRepeater(i);
}

void P4_V12_MusicalChair::Set_Music_particle() {
    for (int n = 1; n <= kNotes; ++n) {
        char file[32];
        std::snprintf(file, sizeof file, "P4_V12_partical0%d.png", n);
        eng::Sprite* s = eng::Sprite::create(file);
        s->setScale(0);
        s->setPosition(PRA::at(kNoteSource));
        addChild(s, 5);
        notes[n - 1] = s;
    }
}

void P4_V12_MusicalChair::Entry_Effects(float) {
    const WindowFactors f = WindowFactors::current();
    const struct {
        eng::Sprite* prop;
        float delay;
    } pops[] = {{radioTable, 0.1f}, {sofa, 0.3f}, {lamp, 0.5f}, {toysTable, 0.5f}, {football, 0.6f}};
    for (const auto& p : pops) SpriteEffects::BouncingJelly_Square(p.prop, 0.1f, p.delay);
    // The radio grows from flat with its first beat and then invites the tap.
    radio->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::DelayTime::create(0.2),
        eng::ScaleTo::create(0.5, 1.1f * f.X, 1.1f * f.Y),
        eng::ScaleTo::create(0.5, f.X, f.Y),
    })));
    scheduleOnce(&P4_V12_MusicalChair::Touch_On, 0.7f);
}

void P4_V12_MusicalChair::Touch_On(float) { setTouchEnabled(true); }

// The wait is drawn once per repeater, so a child blinks at a fixed interval until the repeater is
// made anew; a draw of 0.5 gives a blink every 3 s. The repeater runs on the layer, not on the
// child: stopping the child's actions leaves it alive, but stopAllActions on the layer ends it,
// which is why Character_Stop and Reset_Round start new ones.
void P4_V12_MusicalChair::startBlinkRepeater(int index) {
    const float wait = 2 + 2 * unitDraw();
    runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::DelayTime::create(wait),
        eng::CallFunc::create([this, index] { Char_EyeBlink_Common(kids[index], index); }),
    })));
}

void P4_V12_MusicalChair::Char_EyeBlink_Common(eng::Node*, int index) {
    struct Blink {
        const char* once;
        const char* loop;
    };
    // One animState serves all children, so the blink and the loop that follows it are chosen for
    // the whole group and not from what this child is playing.
    Blink blink{};
    switch (animState) {
    case kStanding: blink = {"Idle_Eyeblink", "Idle"}; break;
    case kRunning: blink = {"fast walk _happy_eyeblink", "fast walk_Happy"}; break;
    case kSeated: blink = {"seting_look_eyeblink", "seting_look"}; break;
    default: return;
    }
    // Children out of the game blink too, off screen: harmless.
    eng::SkeletonAnimation* c = kids[index];
    // The queue on track 0 is rebuilt as empty, one blink, then the endless loop; the loop has to
    // come last or the child would freeze after blinking.
    c->addEmptyAnimation(0, 0, 0);
    c->addAnimation(0, blink.once, false, 0);
    c->addAnimation(0, blink.loop, true, 0);
}

// Gives each note two independent endless actions, one for the flight and one for the wobble of 10
// degrees to either side. Both random values are drawn once per call, so a note keeps its delay
// and its target for the whole round: with r1 = 0.4 and r2 = 0.5 it leaves every 1.4 s towards x =
// 150 in design units.
void P4_V12_MusicalChair::Set_Music_particle_Action() {
    const WindowFactors f = WindowFactors::current();
    for (eng::Sprite* n : notes) {
        // Clears what an earlier call may have left; two flights on one note would pull it to
        // different targets.
        n->stopAllActions();
        const float r1 = unitDraw();
        const float r2 = static_cast<float>(eng::arc4random()) / 4294967296.0f;
        n->runAction(eng::RepeatForever::create(eng::Sequence::create({
            eng::DelayTime::create(r1),
            eng::ScaleTo::create(0, 0),
            eng::Place::create(PRA::at(kNoteSource)),
            eng::Spawn::create({eng::MoveTo::create(1, eng::Vec2((50 + 200 * r2) * f.X, 900 * f.Y)),
                                eng::ScaleTo::create(0.2, f.avg())}),
        })));
        n->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::RotateTo::create(0.2, -10), eng::RotateTo::create(0.2, 10)})));
    }
}

// The notes keep the scale they had when stopped, so moving them away is what hides them. The
// Place step of the next round brings them back to the radio.
void P4_V12_MusicalChair::Stop_Music_particle_Action() {
    for (eng::Sprite* n : notes) {
        n->stopAllActions();
        n->setPosition(kParked);
    }
}

void P4_V12_MusicalChair::RightAction(eng::Ref*) {
    eng::AudioEngine::instance().playEffect("V7_next tap button.mp3");
    // Ends the pulse, which would otherwise run on until the scene changes.
    completeItem->stopAllActions();
    scheduleOnce(&P4_V12_MusicalChair::navigate2, 0.2f);
}

void P4_V12_MusicalChair::navigate2(float) {
    eng::Director::instance().replaceScene(eng::TransitionFade::create(1, QuintalooLevel::scene()));
}

// ---------------------------------------------------------------- voices

bool P4_V12_MusicalChair::takeVoiceGate() {
    // Callers must play their voice only on true, since taking the gate already closes it.
    // Character_Stop and Reset_Round set voiceBusy directly where a voice has to play whatever the
    // gate says.
    if (voiceBusy != 0) return false;
    voiceBusy = 1;
    scheduleOnce(&P4_V12_MusicalChair::Reset_Vocal, 2);
    return true;
}

void P4_V12_MusicalChair::Reset_Vocal(float) { voiceBusy = 0; }

void P4_V12_MusicalChair::First_Sound(float) {
    if (takeVoiceGate()) eng::AudioEngine::instance().playEffect(kTapTheRadio);
}

void P4_V12_MusicalChair::Appriciation_Vocal(float) {
    if (!takeVoiceGate()) return;
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    // Cuts the previous cheer or consolation. The radio prompt is not stored in voiceId, so it is
    // not cut here.
    audio.stopEffect(voiceId);
    voiceId = audio.playEffect(kCheers[eng::arc4random() % 7]);
}

void P4_V12_MusicalChair::Fail_Vocal() {
    if (!takeVoiceGate()) return;
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.stopEffect(voiceId);
    voiceId = audio.playEffect(eng::arc4random() % 2 == 1 ? "v12_it's ok next time.mp3" : "v12_awww you lost.mp3");
}

// ---------------------------------------------------------------- rounds

void P4_V12_MusicalChair::Radio_Test(eng::Vec2 point) {
    // roundActive is raised before anything else happens and falls only in Reset_Round, so a
    // second tap cannot add a second set of step repeaters, which would move each child two
    // waypoints a second.
    if (!radio->boundingBox().containsPoint(point) || roundActive != 0) return;
    const WindowFactors f = WindowFactors::current();
    roundActive = 1;
    // The pulse may be stopped at any size, so the scale is put back by hand.
    radio->stopAllActions();
    radio->setScale(f.X, f.Y);
    animState = kRunning;
    // Every repeater starts in this frame, so the children step together.
    for (int i = 0; i < kKids; ++i) {
        if (eliminated[i]) continue;
        stepTime[i] = 1.0f;
        // The call comes before the delay, so the first step happens at once and the next ones
        // follow at one second each. Character_Run uses the same stepTime for its move, so a child
        // arrives just as its next step is due.
        runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::CallFunc::create([this, i] { Character_Run(kids[i], i); }), eng::DelayTime::create(stepTime[i])})));
    }
    Set_Music_particle_Action();
    // A draw of 0.25 gives 7 + 8 * 0.25 = 9 s of running.
    scheduleOnce(&P4_V12_MusicalChair::Character_Stop, 7 + 8 * unitDraw());
}

void P4_V12_MusicalChair::Character_Run(eng::Node*, int index) {
    const WindowFactors f = WindowFactors::current();
    eng::SkeletonAnimation* c = kids[index];
    // All children call this method, but only the first call of a round finds musicOn at 0; it
    // starts the track and the cheer timer once for everyone.
    if (musicOn == 0) {
        eng::AudioEngine& audio = eng::AudioEngine::instance();
        musicOn = 1;
        sound_flag_effect = 1;
        audio.stopBackgroundMusic();
        audio.setBackgroundMusicVolume(1.0f);
        audio.playBackgroundMusic(kRoundMusic, true);
        schedule(&P4_V12_MusicalChair::Appriciation_Vocal, 5);
    }
    animState = kRunning;
    eng::log("Value_Get = %d", index);

    // Until all have started, a step also switches the child from its idle to the walk. The check
    // runs before this child's own flag is set, so allStarted rises one call after the last child
    // has started. Children out of the game keep their flag from an earlier round and so do not
    // hold it back.
    if (allStarted == 0) {
        bool all = true;
        for (int s : started) all = all && s != 0;
        if (all) allStarted = 1;
        started[index] = 1;
        c->clearTrack(0);
        c->addEmptyAnimation(0, 0, 0);
        c->addAnimation(0, "fast walk_Happy", true, 0);
    }

    pos[index] = (pos[index] + 1) % Layout::kWaypointCount;
    // Depth and facing change only on the steps to waypoints 1 and 5 and hold in between. A child
    // that starts elsewhere on the loop relies on the values from set_Characters or Reset_Round.
    if (pos[index] == 1) { // along the back, to the right
        reorderChild(c, 3);
        c->setScaleX(0.6f * f.X);
    } else if (pos[index] == 5) { // along the front, to the left
        reorderChild(c, 7);
        c->setScaleX(-0.6f * f.X);
    }
    c->runAction(eng::MoveTo::create(stepTime[index], waypoint[pos[index]]));
}

// Shared by the normal stop and by onExit. Clearing musicOn is what lets the first step of the
// next round start the music again.
void P4_V12_MusicalChair::endRoundMusic() {
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    sound_flag_effect = 0;
    musicOn = 0;
    audio.stopBackgroundMusic();
    audio.setBackgroundMusicVolume(sound_flag == 1 ? 0.2f : 0.0f);
    audio.playBackgroundMusic(kLevelTheme, true);
}

void P4_V12_MusicalChair::Character_Stop(float) {
    const WindowFactors f = WindowFactors::current();
    unschedule(&P4_V12_MusicalChair::Appriciation_Vocal);
    // Opens the gate even if a cheer has just taken it, so that Fail_Vocal is not refused.
    voiceBusy = 0;
    Fail_Vocal();
    endRoundMusic();
    Stop_Music_particle_Action();
    setTouchEnabled(false);
    // One second later than Reset_Round, so the radio is ready again before a tap can reach it.
    scheduleOnce(&P4_V12_MusicalChair::Touch_On, 6);
    animState = kSeated;
    // Ends the step repeaters and the old blinks together. Without it the children would go on
    // stepping around the loop while they take their seats.
    stopAllActions();
    scheduleOnce(&P4_V12_MusicalChair::Reset_Round, 5);

    // The moves run on the children themselves and need their own stop; each child then heads for
    // its chair from wherever it was between two waypoints.
    for (int i = 0; i < kKids; ++i)
        if (!eliminated[i]) kids[i]->stopAllActions();
    // Plans for all children are made before any is carried out, because decide needs `pos` as
    // waypoints and the loops below overwrite it with chair numbers.
    const ChairSeating::Plans plans = ChairSeating::decide(pos, eliminated, chairRemoved, chairTaken);

    for (int i = 0; i < kKids; ++i) {
        if (plans[i].move != ChairSeating::Move::Curve) continue;
        const int c = plans[i].chair;
        pos[i] = c;
        const eng::Vec2 offset = Layout::seatingControlOffset(c);
        const eng::Vec2 control2 = seat[c] + eng::Vec2(offset.x * f.X, offset.y * f.Y);
        const float seconds = Layout::seatingTimeIsRandom(c) ? 0.3f + 0.3f * unitDraw() : 1.0f;
        // The current position serves as the first control point, so only control2 bends the path.
        // The sitting animation is chained behind the move and starts on arrival.
        kids[i]->runAction(eng::Sequence::create({
            eng::BezierTo::create(seconds, kids[i]->getPosition(), control2, seat[c]),
            eng::CallFunc::create([this, i] { Char_Boy_1_Sitting(kids[i], i); }),
        }));
    }
    for (int i = 0; i < kKids; ++i) {
        if (plans[i].move == ChairSeating::Move::Straight) {
            const int j = plans[i].chair;
            pos[i] = j;
            kids[i]->runAction(eng::Sequence::create({
                eng::MoveTo::create(0.5, seat[j]),
                eng::CallFunc::create([this, i] { Char_Boy_1_Sitting(kids[i], i); }),
            }));
        } else if (plans[i].move == ChairSeating::Move::Out) {
            sendOut(i);
        }
    }
    // Has to follow the loop above: sendOut has marked the loser by now, so no seated blink
    // replaces its sad walk. The shortest wait is 2 s and the longest way to a chair 1 s, so the
    // others are seated before they blink.
    for (int i = 0; i < kKids; ++i)
        if (!eliminated[i]) startBlinkRepeater(i);
}

void P4_V12_MusicalChair::sendOut(int index) {
    const WindowFactors f = WindowFactors::current();
    eng::SkeletonAnimation* c = kids[index];
    eliminated[index] = 1;
    c->addEmptyAnimation(0, 0, 0);
    c->addAnimation(0, "slow_walk_Sad", true, 0);
    const eng::Vec2 at = c->getPosition();
    // A child on the lower part of the screen passes in front of the chairs and the others, one
    // further up passes behind them.
    reorderChild(c, at.y < 290 * f.Y ? 8 : 2);
    eng::Vec2 target;
    // The child leaves by the nearer side: from x = 300 it walks to -700, from x = 700 to 1700,
    // both outside the 1024-wide design space. With the 1 s pause and the 4 s walk it is gone when
    // Reset_Round runs.
    if (at.x < 512 * f.X) {
        c->setScaleX(-0.6f * f.X);
        target = eng::Vec2(at.x - 1000 * f.X, at.y);
    } else {
        c->setScaleX(0.6f * f.X);
        target = eng::Vec2(at.x + 1000 * f.X, at.y);
    }
    c->runAction(eng::Sequence::create({eng::DelayTime::create(1), eng::MoveTo::create(4, target)}));
}

void P4_V12_MusicalChair::Char_Boy_1_Sitting(eng::Node*, int index) {
    const WindowFactors f = WindowFactors::current();
    eng::SkeletonAnimation* c = kids[index];
    animState = kSeated;
    c->addEmptyAnimation(0, 0, 0);
    c->addAnimation(0, "seting_start", false, 0);
    c->addAnimation(0, "seting_look", true, 0);
    c->setTimeScale(1.0f);
    // `pos` is a chair number here, so the front row is chairs 4 and up; Reset_Round draws its
    // line at 4 because it deals with waypoints.
    if (pos[index] > 3) { // the front row faces the room
        reorderChild(c, 7);
        c->setScaleX(-0.6f * f.X);
    } else {
        reorderChild(c, 4);
        c->setScaleX(0.6f * f.X);
    }
}

// Ends the seated phase: stands the children up, takes one chair out of play, then either finishes
// the game or frees the radio. The seated blinks are stopped first, since animState changes for
// everyone at once.
void P4_V12_MusicalChair::Reset_Round(float) {
    const WindowFactors f = WindowFactors::current();
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    stopAllActions();
    animState = kStanding;
    for (int i = 0; i < kKids; ++i) startBlinkRepeater(i);

    for (int i = 0; i < kKids; ++i) {
        if (eliminated[i]) continue;
        eng::SkeletonAnimation* c = kids[i];
        // Makes the child's first step of the next round set the walking animation again.
        started[i] = 0;
        c->clearTrack(0);
        c->addEmptyAnimation(0, 0, 0);
        c->addAnimation(0, "Idle_happy", true, 0);
        // The chair number is now read as a waypoint: a child from chair 5 stands on waypoint 5
        // and steps to 6 when the next round starts.
        c->setPosition(waypoint[pos[i]]);
        if (pos[i] > 4) {
            reorderChild(c, 7);
            c->setScaleX(-0.6f * f.X);
        } else {
            reorderChild(c, 3);
            c->setScaleX(0.6f * f.X);
        }
    }

    // Without a chair in play the draw below would never end.
    bool anyInPlay = false;
    for (int r : chairRemoved) anyInPlay = anyInPlay || r == 0;
    if (anyInPlay) {
        int j = 0;
        do {
            // Draws again until it hits a chair still in play. The 7 has to match kChairs: a
            // larger number would read past the array, a smaller one would leave chairs that can
            // never be drawn.
            j = static_cast<int>(eng::arc4random() % 7);
        } while (chairRemoved[j] != 0);
        chairRemoved[j] = 1;
        eng::Sprite* pillow = eng::Sprite::create("P4_V12_pillow.png");
        pillow->setScale(f.X, f.Y);
        const eng::Vec2 at = chairs[j]->getPosition();
        // The chair is anchored at its foot, so the pillow is raised by 50 design units. The chair
        // sprite itself stays; only chairRemoved takes it out of play.
        pillow->setPosition(at.x, at.y + 50 * f.Y);
        addChild(pillow, chairs[j]->getZOrder());
    }
    // Chairs still in play become free for the next seating. One chair and one child go per round,
    // so after round 3 there are 4 chairs for 5 children, and after round 7 no chair and one
    // child: the winner.
    bool allRemoved = true;
    for (int j = 0; j < kChairs; ++j) {
        if (chairRemoved[j] == 0) {
            chairTaken[j] = 0;
            allRemoved = false;
        }
    }

    if (allRemoved) {
        eng::UserSettings& settings = eng::UserSettings::instance();
        settings.setBool("Level_8_Status", true);
        settings.flush();
        audio.playEffect("v7_congratulation you won the game.mp3");
        Particle_P4_V12->ResetParticle(true, eng::Vec2(512, 800), 0);
        completeItem->runAction(PRA::pulse(1.1f * f.avg(), 1.1f * f.avg(), f.avg(), f.avg(), 0.2f));
        Identify_Winner();
        return; // roundActive stays 1: the radio is done
    }
    roundActive = 0;
    allStarted = 0;
    radio->stopAllActions();
    radio->runAction(PRA::pulse(1.1f * f.X, 1.1f * f.Y, f.X, f.Y, 0.5f));
    // Closes the gate by hand, because the prompt below plays without asking it; cheers and
    // consolations are held back for the 2 s.
    voiceBusy = 1;
    scheduleOnce(&P4_V12_MusicalChair::Reset_Vocal, 2);
    audio.playEffect(kTapTheRadio);
    Identify_Winner();
}

// Reset_Round calls this at the end of either branch, and a single chair still in play makes it
// return, so the banner moves only after the last round.
void P4_V12_MusicalChair::Identify_Winner() {
    for (int r : chairRemoved)
        if (r == 0) return;
    winnerBanner->stopAllActions();
    winnerBanner->runAction(eng::EaseBackOut::create(eng::MoveTo::create(1, PRA::at(534, 700))));
}

// ---------------------------------------------------------------- touches and exit

void P4_V12_MusicalChair::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = PRA::designPoint(touches);
    // At most one prop reacts, the lamp before the sofa before the football. A prop that is
    // already moving lets the tap pass to the next, and the radio is tested in any case.
    if (PRA::idleHit(lamp, touchPoint)) {
        lamp->stopAllActions();
        lamp->setRotation(0);
        lamp->runAction(PRA::lampSwing());
    } else if (PRA::idleHit(sofa, touchPoint)) {
        SpriteEffects::BouncingJelly_Square(sofa, 0.1f, 0);
    } else if (PRA::idleHit(football, touchPoint)) {
        football->runAction(PRA::ballBounce());
    }
    Radio_Test(touchPoint);
}

void P4_V12_MusicalChair::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = PRA::designPoint(touches);
    eng::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
}

void P4_V12_MusicalChair::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = PRA::designPoint(touches);
}

void P4_V12_MusicalChair::keyBackClicked() {
    eng::AudioEngine::instance().stopAllEffects();
    eng::Director::instance().replaceScene(QuintalooLevel::scene());
}

void P4_V12_MusicalChair::onExit() {
    // The stop that would end the round's music goes with the scene. The
    // level map, set up before this scene exits, has already put its theme on
    // when the music is on; swapping the track again would restart it.
    if (musicOn != 0) {
        // With the music switch off the round's track is still current here, and endRoundMusic
        // replaces it with the theme at volume 0.
        if (eng::AudioEngine::instance().currentMusicFile() == kRoundMusic) {
            endRoundMusic();
        } else {
            musicOn = 0;
            sound_flag_effect = 0;
        }
    }
    Layer::onExit();
}
