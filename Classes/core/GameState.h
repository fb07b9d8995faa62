#pragma once
// The game's shared state: plain globals, defined once in GameState.cpp.
// Nothing here is stored between launches.
#include <atomic>

namespace eng {
class Layer;
}

// Current language: 0 Chinese, 1 French, 2 German, 3 Spanish, 4 Russian,
// 5 Korean, 6 Japanese, 7 Dutch, 8 Arabic, 9 Hindi, 10 English. Until the main
// menu is first set up it may hold the device language's table position.
extern int LanguageID;
// Music on (1) or off (0); 1 at every launch.
extern int sound_flag;
// 1 while a game round plays its own music.
extern int sound_flag_effect;
// Device squeeze factor of the main menu, picked at start-up.
extern float ScaleingRatio;
// The button-pulse factor; never changed.
extern float ScaleingRatio_Btn;
// The host's squeeze request. Written on the host's thread: the percentage is
// stored (release) before the flag is raised (release); the main menu reads
// the flag with an exchange (acquire), so it sees the matching percentage and
// a request is never lost.
extern std::atomic<float> ScalePixels;
extern std::atomic<bool> IsScaleWithAnimation;
// Page (1-based) of the level map's scroller last shown.
extern int Which_Page;
// 1 once a level card has been chosen in this process.
extern int isScrollLayerFirstTime;
// The language pop-up is open over the level map.
extern bool islanguageopen;
// Sliding across side-panel items fires them.
extern bool isDraggbleMenu;
// Where the language pop-up is open: 0 nowhere, 1 main menu, 2 level map.
extern int isopen_multi_lang;
// The pop-ups the main menu and the level map opened last (not owning).
extern eng::Layer* language_main;
extern eng::Layer* Multi_LevelScreen;

// Back to the values at load (tests start each case from a fresh process state).
void resetGameState();
