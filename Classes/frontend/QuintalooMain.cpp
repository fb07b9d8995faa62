/*
 * Builds the animated garden menu and turns timers, touches and the back key into its responses.
 * init adds the scenery, settles LanguageID, then builds controls and characters that mostly start
 * outside the picture; Intro slides them into place 0.1 s later. After that, repeating actions and
 * idle timers keep the picture moving, while touchesBegan hit-tests the controls and puts off a
 * scene change or pop-up by one second, so the press has time to show and sound. sound_flag,
 * LanguageID, isopen_multi_lang and language_main are shared state from outside the class, so a
 * change to their meaning reaches beyond this menu.
 */
#include "Classes/frontend/QuintalooMain.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/DeviceLanguage.h"
#include "Classes/core/GameState.h"
#include "Classes/core/GoogleAnalytics.h"
#include "Classes/core/HostClasses.h"
#include "Classes/core/demoClass.h"
#include "Classes/frontend/GardenScenery.h"
#include "Classes/frontend/LanguageSelection.h"
#include "Classes/frontend/QuintalooLevel.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/EaseBounceIn.h"
#include "platform/actions/EaseBounceInOut.h"
#include "platform/actions/JumpBy.h"
#include "platform/actions/MoveTo.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/RotateTo.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/director/Director.h"
#include "platform/jni/JniHelper.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Sprite.h"
#include "platform/settings/UserSettings.h"
#include "platform/skeleton/SkeletonAnimation.h"

#include <atomic>

namespace {

constexpr const char* kClick = "other button.mp3";
constexpr const char* kTitleVoice = "quintaloo kids game.mp3";
constexpr const char* kSparkle = "toolpickedup.plist";
// Where the notes wait while the music is off.
const eng::Vec2 kNotesAway(500000, 120);
// These are positions inside the sound button, since the note emitters are its children.
// switchSound moves them back here after hideNotes has sent them away.
const eng::Vec2 kNoteGreenAt(50, 43);
const eng::Vec2 kNoteBlue1At(51, 40);
const eng::Vec2 kNoteBlue2At(52, 41);

// Intro's slide and the repeating hops both end on these points; were the two to differ, the
// sprite would shift on its first hop.
const eng::Vec2 kLogoHome(500, 583);
const eng::Vec2 kPlayHome(600, 335);
const eng::Vec2 kShadowHome(605, 216);

// Repeats for ever: wait, hop twice on the spot, settle on `home`.
eng::Action* hopAndSettle(float wait, float height, eng::Vec2 home) {
    // JumpBy also shifts the sprite by (1, 1) each round. The absolute MoveTo takes that drift out
    // again, otherwise the sprite would creep up and to the right. A round lasts wait + 1 s: 3 s
    // for the logo, 4 s for the play button.
    return eng::RepeatForever::create(eng::Sequence::create({eng::DelayTime::create(wait),
                                                             eng::JumpBy::create(0.5, eng::Vec2(1, 1), height, 2),
                                                             eng::MoveTo::create(0.5, home)}));
}

// The logo's needle and gift: grow, shrink, tip over and back.
eng::Action* wobble(float degrees) {
    // One round takes 2.5 + 0.5 + 0.5 + 0.3 + 0.3 = 4.1 s. The needle is given 30 degrees and the
    // gift -30, so they tip opposite ways but stay in step.
    return eng::RepeatForever::create(eng::Sequence::create(
        {eng::DelayTime::create(2.5), eng::ScaleTo::create(0.5, 1.2f), eng::ScaleTo::create(0.5, 1.0f),
         eng::RotateTo::create(0.3, degrees), eng::RotateTo::create(0.3, 0)}));
}

eng::SkeletonAnimation* character(const char* skeleton, const char* atlas, const char* animation, float scale,
                                  eng::Vec2 position) {
    eng::SkeletonAnimation* c = eng::SkeletonAnimation::createWithFile(skeleton, atlas, 1.0f);
    // The walk loops on track 0 until the character's idle method takes over, which works on the
    // same track.
    c->setAnimation(0, animation, true);
    c->setScale(scale);
    c->setSlotsToSetupPose();
    c->setPosition(position);
    return c;
}

int deviceLanguagePosition() {
    // Both branches give a position in the device language list, not a game language id;
    // settledLanguage converts it. Without a delegate the position is worked out from the device's
    // current language code.
    if (AppDelegate* app = AppDelegate::sharedDelegate()) return app->getCurrentLanguage();
    return DeviceLanguage::positionOf(DeviceLanguage::currentCode());
}

} // namespace

eng::Scene* QuintalooMain::scene() {
    eng::Scene* s = eng::Scene::create();
    // When set-up fails the scene is still returned, just without a layer.
    if (QuintalooMain* layer = create()) s->addChild(layer);
    return s;
}

QuintalooMain* QuintalooMain::create() { return eng::createWith<QuintalooMain>(); }

const char* QuintalooMain::logoPictureFor(int languageId) {
    static constexpr const char* kLogos[] = {"ChineseParty.png", "FrenchParty.png",    "GermanParty.png",
                                             "SpanishParty.png", "RussianParty.png",   "KorianParty.png",
                                             "JapanerseParty.png", "DutchParty.png",   "ArabicParty.png",
                                             "HindiParty.png"};
    // Id 10, the English fallback of settledLanguage, is caught here too, as the table ends at 9.
    // The table is indexed by id, so its order must follow the ids, and a file name can change
    // only together with its picture.
    if (languageId < 0 || languageId > 9) return "EnglishParty.png";
    return kLogos[languageId];
}

int QuintalooMain::settledLanguage() {
    eng::UserSettings& settings = eng::UserSettings::instance();
    if (settings.getBool("IsLocalAppLanguage", false)) {
        // If the flag is set but no number is stored, the default 0 is used. It lies within 0 to
        // 10, so it is kept and leads to ChineseParty.png, not to English.
        int id = settings.getInt("MyMultiLanguageID", 0);
        if (id < 0 || id > 10) {
            // A hand-edited or damaged file: every scene would build file
            // names from this number, so it reads as English. The stored
            // value itself is left as it is.
            eng::log("stored MyMultiLanguageID %d is not a game language; English is used", id);
            id = 10;
        }
        eng::log("LanguageID IsLocalAppLanguage true %d", id);
        return id;
    }
    // The device position has its own numbering, so it must pass through gameLanguageFor before it
    // may be used as LanguageID.
    const int id = DeviceLanguage::gameLanguageFor(deviceLanguagePosition());
    eng::log("LanguageID IsLocalAppLanguage false %d", id);
    return id;
}

bool QuintalooMain::init() {
    if (!Layer::init()) return false;

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("QuintalooMain");

    setKeypadEnabled(true);
    demoClass::ZemPromotion_ShowHomeScreenPopup(true);
    demoClass::ZemPromotion_ShowMoreButton();
    setTouchEnabled(true);

    background = GardenScenery::still(this, "ipedbgParty.png", eng::Vec2(512, 384));
    eng::log("iped");

    // The voice line starts at 1.1 s and the title unlocks at 2.79 s. That leaves 1.69 s for the
    // line to play before a tap on the logo can start it again.
    runAction(eng::Sequence::create({eng::DelayTime::create(1.1), eng::CallFunc::create([] {
                                         eng::AudioEngine::instance().playEffect(kTitleVoice, false);
                                     })}));
    titleLocked = 1;
    scheduleOnce(&QuintalooMain::UnlockTitle, 2.79f);

    buildScenery();

    // Must come before buildControls, which picks the logo picture from LanguageID.
    LanguageID = settledLanguage();
    demoClass::My_LanguageCodeIs(LanguageID);

    buildControls();
    buildCharacters();

    using eng::Vec2;
    // Starts below the screen; Intro lifts it to y 175.
    cake = GardenScenery::still(this, "cakeParty.png", Vec2(300, -612));
    GardenScenery::sway(this, "sun-flower.png", Vec2(170, 85), Vec2(0.6f, 0.2f), 2, 1, 1);
    GardenScenery::sway(this, "flowe.png", Vec2(930, 90), Vec2(0.6f, 0.2f), 2, 1.5f, 1);
    GardenScenery::pulse(this, "flower.png", Vec2(584, 127), 1.0f, 1.0f);

    // The first idle comes after the walk has ended. Intro starts the walks at 0.1 s, so the girl
    // arrives at 5.3 s, the boy at 4.6 s and the postman at 5.1 s, against timers of 5.5, 5.0 and
    // 5.5 s. Lengthening a walk in Intro means lengthening its timer too, or the character slides
    // along while standing idle.
    schedule(&QuintalooMain::GirlIdle, 5.5f);
    schedule(&QuintalooMain::BoyIdle, 5.0f);
    schedule(&QuintalooMain::PostmanIdle, 5.5f);
    scheduleOnce(&QuintalooMain::Intro, 0.1f);

    // sound_flag may already be off from an earlier scene. buildControls places the notes as if
    // the music were on, so they must be moved away here, after it has run.
    if (sound_flag == 1) eng::AudioEngine::instance().setBackgroundMusicVolume(0.3f);
    else hideNotes();

    // The engine's layers keep their origin at their position and ignore the
    // anchor, so scaling one pivots on its corner. The squeeze is meant about
    // the top centre: let the anchor count and put it where it was.
    const eng::Size win = getContentSize();
    // The position must change together with the anchor: the top centre of the layer belongs at
    // the middle of the window's top edge.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 1.0f));
    setPosition(win.width / 2, win.height);
    setScaleX(ScaleingRatio);
    // The background is a child of the squeezed layer, so it is widened to make up for the
    // squeeze. With a 1024 wide window and a ratio of 0.9 it gets 1 + 1.05 - 0.9 = 1.15, which the
    // layer brings to 1.15 * 0.9 = 1.035 on screen, still a little over full scale.
    background->setScaleX(win.width / 1024.0f + 1.05f - ScaleingRatio);

    schedule(&QuintalooMain::ScaleMyView);
    return true;
}

void QuintalooMain::buildScenery() {
    using eng::Vec2;
    GardenScenery::garden(this);
    GardenScenery::sway(this, "bg_flower2.png", Vec2(260, 403), Vec2(0.6f, 0.2f), 2, 1, 1);
    GardenScenery::sway(this, "bg_flower.png", Vec2(518, 388), Vec2(0.6f, 0.2f), 2, 2, 2);
}

void QuintalooMain::buildControls() {
    using eng::Vec2;
    // LanguageID is read once here, so a later change of language shows in the logo only when the
    // menu is built again.
    logo = eng::Sprite::create(logoPictureFor(LanguageID));
    demoClass::My_LanguageCodeIs(LanguageID);
    logo->setPosition(512, 3000);
    addChild(logo);
    logo->runAction(hopAndSettle(2.0f, 10, kLogoHome));

    needle = eng::Sprite::create("niddle.png");
    needle->setPosition(618, 195);
    // As children of the logo, the needle and gift are placed in its own space and follow its
    // drop, hops and wiggle.
    logo->addChild(needle, 1);
    needle->runAction(wobble(30));
    gift = eng::Sprite::create("gift.png");
    gift->setPosition(58, 211);
    logo->addChild(gift, 1);
    gift->runAction(wobble(-30));

    // Waits far off to the right until Intro brings it to (100, 700); the sound button waits to
    // the left in the same way.
    languageButton = GardenScenery::still(this, "multiParty.png", Vec2(3859, 285));
    languageButton->setScale(1.2f);

    soundButton = GardenScenery::still(this, "soundParty.png", Vec2(-3434, 138));
    // Shrinks to nothing for an instant in every pulse (ScaleingRatio_Btn is 0).
    soundButton->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::DelayTime::create(3.0), eng::ScaleTo::create(0.1, 1.1f),
                               eng::ScaleTo::create(0.3, 1.0f * ScaleingRatio_Btn), eng::ScaleTo::create(0.1, 1.0f)})));
    noteGreen = eng::ParticleSystem::create("note_green.plist");
    noteGreen->setPosition(kNoteGreenAt);
    soundButton->addChild(noteGreen, 1);
    noteBlue1 = eng::ParticleSystem::create("note_lightBlue.plist");
    noteBlue1->setPosition(kNoteBlue1At);
    soundButton->addChild(noteBlue1, 1);
    noteBlue2 = eng::ParticleSystem::create("note_lightBlue.plist");
    noteBlue2->setPosition(kNoteBlue2At);
    soundButton->addChild(noteBlue2, 1);

    playButton = GardenScenery::still(this, "playParty.png", Vec2(521, 3472));
    playButton->setScale(1.0f);
    // The first hop begins after 3.0 s, when Intro's 2.5 s drop is over, so the two movements do
    // not pull at the button together.
    playButton->runAction(hopAndSettle(3.0f, 8, kPlayHome));
    playShadow = GardenScenery::still(this, "play-shadowParty.png", Vec2(521, 3472));
    // The shadow is a separate sprite, not a child of the button. It needs the same wait and hop
    // height to stay in step with it.
    playShadow->runAction(hopAndSettle(3.0f, 8, kShadowHome));
}

void QuintalooMain::buildCharacters() {
    using eng::Vec2;
    // The girl and boy start beyond the left edge and the postman beyond the right one, which fits
    // his left_walk animation.
    girl = character("Girl-1_Run View.json", "Girl-1_Run View.atlas", "slow_walk_happy", 0.7f, Vec2(-300, 386));
    addChild(girl);
    boy = character("Boy-1-Run.json", "Boy-1-Run.atlas", "slow_walk_happy", 0.8f, Vec2(-300, 34));
    addChild(boy);
    postman = character("postman single.json", "postman single.atlas", "left_walk", 0.65f, Vec2(1500, 275));
    addChild(postman);
}

void QuintalooMain::Intro(float) {
    using eng::Vec2;
    // Each piece has its own duration, so they arrive one after another: the logo first after 2.0
    // s, the girl last after 5.2 s.
    logo->runAction(eng::EaseBounceInOut::create(eng::MoveTo::create(2.0, kLogoHome)));
    playButton->runAction(eng::EaseBounceIn::create(eng::MoveTo::create(2.5, kPlayHome)));
    playShadow->runAction(eng::EaseBounceIn::create(eng::MoveTo::create(2.5, kShadowHome)));
    soundButton->runAction(eng::EaseBounceInOut::create(eng::MoveTo::create(3.5, Vec2(460, 213))));
    languageButton->runAction(eng::EaseBounceIn::create(eng::MoveTo::create(3.7, Vec2(100, 700))));
    cake->runAction(eng::EaseBounceInOut::create(eng::MoveTo::create(4.0, Vec2(290, 175))));
    girl->runAction(eng::MoveTo::create(5.2, Vec2(273, 232)));
    boy->runAction(eng::MoveTo::create(4.5, Vec2(90, 207)));
    postman->runAction(eng::MoveTo::create(5.0, Vec2(901, 275)));
}

void QuintalooMain::UnlockTitle(float) { titleLocked = 0; }

void QuintalooMain::GirlIdle(float) {
    // Clearing the track ends the walk or the previous idle at once, and the setup pose stops a
    // half-finished step from showing through. It also keeps the queue from growing with each run
    // of the timer.
    girl->clearTrack(0);
    girl->setToSetupPose();
    // The lowest random bit decides, so about half of the runs play one blink before the idle
    // loop.
    if (eng::arc4random() & 1) girl->addAnimation(0, "Idle_Eyeblink", false, 0);
    girl->addAnimation(0, "Idle", true, 0);
}

void QuintalooMain::BoyIdle(float) {
    // The track is left running, so the idle queues behind the walk.
    boy->setSlotsToSetupPose();
    // The remainder is 0 or 1, so the sum is 1 or 2 and the blink is queued in about half of the
    // runs.
    if (eng::lrand48() % 2 + 1 == 2) boy->addAnimation(0, "Idle_Eyeblink", false, 0);
    boy->addAnimation(0, "Idle", true, 0);
}

void QuintalooMain::PostmanIdle(float) {
    postman->setSlotsToSetupPose();
    postman->clearTrack(0);
    postman->setToSetupPose();
    postman->addAnimation(0, "idle_normal_with_bag", true, 0);
    // The blink timer is started here and not in init because a blink queued earlier would play in
    // the middle of the walk.
    schedule(&QuintalooMain::PostmanBlink, 2.0f);
}

// No idle is queued behind the blink; the next PostmanIdle clears the track and starts the loop
// again.
void QuintalooMain::PostmanBlink(float) { postman->addAnimation(0, "idle_normal_with_bag_eyeblink", false, 0); }

void QuintalooMain::hideNotes() {
    // The emitters are not stopped, only moved far out of view, so showing them again takes no
    // more than setting their positions.
    noteGreen->setPosition(kNotesAway);
    noteBlue1->setPosition(kNotesAway);
    noteBlue2->setPosition(kNotesAway);
}

void QuintalooMain::addSparkle(eng::Vec2 at) {
    // The point is in the layer's own space, as the sparkle becomes its child and is squeezed
    // along with the buttons.
    eng::ParticleSystem* sparkle = eng::ParticleSystem::create(kSparkle);
    sparkle->setPosition(at);
    addChild(sparkle);
}

void QuintalooMain::switchSound() {
    soundButton->runAction(eng::Sequence::create({eng::ScaleTo::create(0.1, 1.1f, 1.1f),
                                                  eng::ScaleTo::create(0.1, 0.9f, 0.9f),
                                                  eng::ScaleTo::create(0.1, 1.0f, 1.0f)}));
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    // The click plays whichever way the switch goes, since sound_flag governs the music here and
    // not the effects.
    audio.playEffect(kClick, false);
    if (sound_flag == 1) {
        hideNotes();
        // The track keeps running at volume 0, so switching on again needs only the volume and no
        // restart.
        audio.setBackgroundMusicVolume(0.0f);
        sound_flag = 0;
    } else {
        noteGreen->setPosition(kNoteGreenAt);
        noteBlue1->setPosition(kNoteBlue1At);
        noteBlue2->setPosition(kNoteBlue2At);
        audio.setBackgroundMusicVolume(0.3f);
        sound_flag = 1;
    }
    addSparkle(eng::Vec2(460, 213));
}

void QuintalooMain::OpenLanguage(float) {
    // Tells keyBackClicked to close the pop-up instead of calling the host. It is set even if the
    // pop-up cannot be created; language_main is then null and the back key just resets the flag.
    isopen_multi_lang = 1;
    // Undoes the lock touchesBegan set when the language button was pressed.
    setTouchEnabled(true);
    LanguageSelection* popup = LanguageSelection::create();
    language_main = popup;
    if (popup) addChild(popup, 10000);
}

void QuintalooMain::GoToLevelMap(float) { eng::Director::instance().replaceScene(QuintalooLevel::scene()); }

void QuintalooMain::touchesBegan(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    // Only the first touch counts. The conversion is needed because the bounding boxes are in the
    // layer's space, while the layer itself is scaled and moved.
    touchPoint = convertToNodeSpace(touches.front()->getLocation());
    eng::AudioEngine& audio = eng::AudioEngine::instance();

    if (soundButton->boundingBox().containsPoint(touchPoint)) {
        switchSound();
    } else if (languageButton->boundingBox().containsPoint(touchPoint)) {
        audio.playEffect(kClick, false);
        // Blocks further taps during the one-second wait, so a second tap cannot schedule
        // something else before the pop-up opens.
        setTouchEnabled(false);
        scheduleOnce(&QuintalooMain::OpenLanguage, 1.0f);
        addSparkle(eng::Vec2(100, 700));
    }

    if (playButton->boundingBox().containsPoint(touchPoint)) {
        for (eng::Sprite* s : {playButton, playShadow}) {
            // The double pulse takes 0.14 + 0.18 + 0.14 + 0.18 = 0.64 s and so ends before the
            // scene changes at 1.0 s.
            s->runAction(eng::Sequence::create({eng::ScaleTo::create(0.14, 1.2f), eng::ScaleTo::create(0.18, 1.0f),
                                                eng::ScaleTo::create(0.14, 1.2f), eng::ScaleTo::create(0.18, 1.0f)}));
        }
        // Cuts off a title voice still playing. It must come before the play sound, which it would
        // otherwise silence as well.
        audio.stopAllEffects();
        audio.playEffect("Play Button.mp3", false);
        addSparkle(eng::Vec2(580, 335));
        setTouchEnabled(false);
        scheduleOnce(&QuintalooMain::GoToLevelMap, 1.0f);
    }

    // This test stands apart from the sound and language chain, so one touch can count for the
    // logo as well as for another control lying under it.
    if (logo->boundingBox().containsPoint(touchPoint) && titleLocked == 0) {
        // Keeps further taps from stacking voice lines. The lock lasts 2.19 s, well past the five
        // turns of 0.2 s each, whose last one sets the logo upright again.
        titleLocked = 1;
        logo->runAction(eng::Sequence::create({eng::RotateTo::create(0.2, -10), eng::RotateTo::create(0.2, 10),
                                               eng::RotateTo::create(0.2, -5), eng::RotateTo::create(0.2, 5),
                                               eng::RotateTo::create(0.2, 0)}));
        audio.playEffect(kTitleVoice, false);
        scheduleOnce(&QuintalooMain::UnlockTitle, 2.19f);
    }
}

void QuintalooMain::touchesMoved(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = touches.front()->getLocation();
    // A drag is only remembered and logged. The controls answer in touchesBegan, so sliding a
    // finger onto a button does not press it.
    eng::log(" POSX --> %3.0f , POSY-->%3.0f  ", touchPoint.x, touchPoint.y);
}

void QuintalooMain::touchesEnded(const eng::TouchSet& touches) {
    if (touches.empty()) return;
    touchPoint = touches.front()->getLocation();
}

void QuintalooMain::keyBackClicked() {
    if (isopen_multi_lang == 1) {
        if (language_main) removeChild(language_main);
        // The pointer is shared and does not own the pop-up, so it must not outlive the removal.
        language_main = nullptr;
        demoClass::ZemPromotion_ShowHomeScreenPopup(true);
        demoClass::ZemPromotion_ShowMoreButton();
        isopen_multi_lang = 0;
        return;
    }
    eng::JniMethodInfo info;
    if (eng::JniHelper::getStaticMethodInfo(info, HostClasses::kHost, "getInstance", HostClasses::kReturnsHost)) {
        jobject host = info.env->CallStaticObjectMethod(info.classID, info.methodID);
        // A Java exception left pending would upset later JNI calls on this thread, so it is
        // cleared straight after the call.
        eng::JniHelper::clearException(info.env, "getInstance");
        if (host) info.env->DeleteLocalRef(host);
        // Local references otherwise last until the native call returns to Java, so both are
        // released by hand.
        info.env->DeleteLocalRef(info.classID);
    }
    eng::log("Back Key Click");
}

void QuintalooMain::ScaleMyView(float) {
    // The host raises the flag after storing the percentage; taking the flag
    // with acquire makes that percentage visible here.
    if (!IsScaleWithAnimation.exchange(false, std::memory_order_acquire)) return;
    const float percent = ScalePixels.load(std::memory_order_acquire);
    // Written as a negated comparison so that a NaN is refused too. The flag has already been
    // taken, so a refused request is logged once and not on every frame.
    if (!(percent > 0)) {
        eng::log("ScaleMyView: %.0f %% would fold the menu away; request ignored", percent);
        return;
    }
    setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    // 80 % becomes a vertical scale of 0.8, while the horizontal scale stays at ScaleingRatio.
    // With the anchor at the top centre the top edge stays put and the lower edge moves up.
    runAction(eng::ScaleTo::create(0.5, ScaleingRatio, percent / 100.0f));
}
